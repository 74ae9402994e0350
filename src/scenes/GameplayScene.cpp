// "Gameplay": a level being played. Reads the levels and creatures files, refuses them whole when they
// are faulty, then builds the forest, the player, one level object per level with its waves and
// creatures, the HUD with its dialogs, and the level controller that ties them together.
#include <algorithm>
#include <filesystem>

#include "level/CreatureLookData.h"
#include "level/Game_UI_Main.h"
#include "level/Game_levels.h"
#include "level/HuntedKind.h"
#include "level/LevelData.h"
#include "level/LevelFreeTime.h"
#include "level/LevelTimeTrial.h"
#include "level/PauseOnFocusLoss.h"
#include "level/PortraitPause.h"
#include "level/ShotFeedback.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/PortraitPlacement.h"
#include "platform/ui/SafeArea.h"
#include "progress/PrefsManager.h"
#include "scenes/ContentFiles.h"
#include "scenes/GearBuilders.h"
#include "scenes/HuntBuilders.h"
#include "scenes/LevelButtons.h"
#include "scenes/PlayFeelHud.h"
#include "scenes/RemoteConfigBuilders.h"
#include "scenes/ResultCardBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiBuilder.h"
#include "shell/SettingsPanel.h"

namespace fh {

namespace {

// The HUD's top edge starts below the strip a banner at the top may take: an adaptive one is up to 15 %
// of the screen's short side, 108 of the 720 reference pixels.
constexpr float kBannerStrip = 110.f;

// Chooses the component by mode, with every mode other than TimeTrial becoming LevelFreeTime, then
// sets the shared fields once through the common base. levelsTime is copied for a time trial
// alone. The casts to int drop any fraction, so 90.5 would become 90.
Level_Plays& addDefinition(GameObject& level, const LevelDef& def) {
    Level_Plays* plays = nullptr;
    if (def.mode == LevelMode::TimeTrial) {
        auto& t = level.addComponent<LevelTimeTrial>();
        t.levelsTime = static_cast<int>(def.levelsTime);
        t.timeFor3Star = static_cast<int>(def.timeFor3Star);
        t.timeFor2Star = static_cast<int>(def.timeFor2Star);
        plays = &t;
    } else {
        auto& f = level.addComponent<LevelFreeTime>();
        f.timeFor3Star = static_cast<int>(def.timeFor3Star);
        f.timeFor2Star = static_cast<int>(def.timeFor2Star);
        plays = &f;
    }
    plays->LevelStartMessage = def.LevelStartMessage;
    plays->headShotCount = def.headShotCount;
    plays->rewardFor1HeadShot = def.rewardFor1HeadShot;
    plays->rewardFor1SavedFriendly = def.rewardFor1SavedFriendly;
    plays->cashFor1Star = def.cashFor1Star;
    return *plays;
}

// One level object, inactive, with its definition, start marker and waves of creatures.
GameObject& buildLevel(App& app, GameObject& parent, int index, const LevelDef& def, const LevelsFile& file) {
    GameObject& level = app.createObject("Level" + std::to_string(index), &parent);
    level.setActive(false);
    Level_Plays& plays = addDefinition(level, def);
    addLevelLight(level, def.light);
    GameObject& start = app.createObject("PlayerStartPosition", &level);
    start.transform.setPosition(PhysicsWorld::of(app).ground().raised(def.startPosition));
    start.transform.setEulerAngles(def.startRotation);
    plays.playerStartPosition = &start;
    int characterNumber = 0;
    for (std::size_t w = 0; w < def.waves.size(); ++w) {
        const WaveDef& wave = def.waves[w];
        GameObject& waveParent = app.createObject("Wave" + std::to_string(w), &level);
        // Inactive from the start, so a later wave's creatures do not wake before their wave begins.
        waveParent.setActive(false);
        for (const CreaturePlacement& p : wave.creatures) {
            GameObject& creature =
                buildCreature(app, waveParent, p, file.kinds.at(p.kind), file.looks.of(p.friendly),
                              file.models.count(p.kind) ? &file.models.at(p.kind) : nullptr, characterNumber);
            if (auto* damage = creature.getComponentInChildren<CreatureDamage>(true)) {
                damage->isFriendly = p.friendly;
                damage->characterNumber = characterNumber;
                damage->gameObject().addComponent<HuntedKind>().kind = p.kind;
            }
            ++characterNumber;
        }
        plays.levelsWave.push_back(Wave{&waveParent, wave.levelsEnemy, wave.levelsFriendly});
    }
    return level;
}

Text& labelled(App& app, GameObject& parent, const std::string& name, const std::string& label,
               glm::vec2 anchor, glm::vec2 offset, float labelWidth = 140.f, float valueWidth = 100.f) {
    Text& l =
        ui::text(app, parent, name + "Label", label, anchor, offset, {labelWidth, 40.f}, ui::type::caption);
    l.align = Text::Align::Left;
    l.color = ui::palette::ink;
    Text& v = ui::text(app, parent, name, "0", anchor,
                       offset + glm::vec2(anchor.x < 0.5f ? labelWidth : -labelWidth - 10.f, 0.f),
                       {valueWidth, 40.f}, ui::type::heading);
    v.align = Text::Align::Left;
    return v;
}

// Dialog boxes are centred in the part of the screen no banner covers: every dialog asks for a
// medium banner at the bottom right, and the top banner may be showing.
GameObject& dialogBox(App& app, GameObject& canvas, const std::string& name, const std::string& title) {
    return ui::dialog(app, canvas, name, title, {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 480.f});
}

// The pause panel's way to the settings (which hold its buttons still while they show), and the
// pause for a player who leaves the game.
void buildPauseExtras(App& app, Game_UI_Main& hud) {
    GameObject& canvas = hud.gameObject();
    SettingsPanel& settings =
        buildSettingsPanel(app, canvas, &hud.pauseDialog->addComponent<CanvasGroup>(), false);
    ui::withIcon(app,
                 ui::button(app, *hud.pauseDialog->child("Box"), "Settings", "Settings", {0.5f, 0.5f},
                            {0.f, 168.f}, {280.f, 72.f}),
                 Icon::Settings)
        .wire(settings, "OnClickSettings");
    canvas.addComponent<PauseOnFocusLoss>().hud = &hud;
}

// On a screen taller than wide, `o` goes to `offset` from the top-left corner instead.
void inPortrait(GameObject& o, glm::vec2 offset, glm::vec2 anchor = {0.f, 0.f}) {
    auto& p = o.addComponent<PortraitPlacement>();
    p.anchor = anchor;
    p.offset = offset;
}

// What the HUD shows along the edges keeps clear of a notch, rounded corners and a home bar: every
// element placed at a point of the screen. The layers stretched over it (dialog shades, the loading
// screen, the touch areas) still cover it all; their own contents keep clear as they need.
void keepClearOfTheInsets(GameObject& canvas) {
    for (GameObject* c : canvas.children()) {
        const RectTransform* rt = c->getComponent<RectTransform>();
        if (!rt || rt->anchorMin != rt->anchorMax || c->getComponent<SafeArea>()) continue;
        auto& safe = c->addComponent<SafeArea>();
        safe.clearOfAds = false;
        safe.fit = false;
    }
}

// Over everything else: the panel that holds play while a touch player holds the phone upright.
void buildPortraitPause(App& app, Game_UI_Main& hud) {
    GameObject& canvas = hud.gameObject();
    GameObject& panel = ui::backdrop(app, canvas, "TurnYourPhone");
    panel.getComponent<Image>()->color.a = 0.97f;
    GameObject& content = ui::fittedLayer(app, panel, "Content", {640.f, 460.f});
    Text& title = ui::text(app, content, "Title", "Turn your phone", {0.5f, 0.f}, {0.f, 20.f}, {620.f, 64.f},
                           ui::type::title);
    title.color = ui::palette::gold;
    ui::text(app, content, "Message", "Forest Hunt is played with the phone on its side. Turn it to go on.",
             {0.5f, 0.f}, {0.f, 120.f}, {600.f, 120.f}, ui::type::body);
    auto& pause = canvas.addComponent<PortraitPause>();
    ui::button(app, content, "PauseMenu", "Pause menu", {0.5f, 1.f}, {0.f, -30.f}, {320.f, 80.f})
        .wire(pause, "OnClickPauseMenu");
    panel.setActive(false);
    pause.hud = &hud;
    pause.panel = &panel;
}

// Gear lying in the level counts as much as gear in hand, so a level that starts the player with
// nothing but has one trap to find still shows the counters. Edge climbs and enablers do not
// count.
bool hasGear(const LevelDef& level) {
    return level.cameraInHand > 0 || level.meatInHand > 0 || level.trapsInHand > 0 ||
           !level.gearItems.empty();
}

// The shot's answers on the HUD: the gun's name over its ammunition, the reload's magazine, the
// headshot sign; and where the clock and stars go while a scope is up (right of its circle).
void buildShotFeedback(App& app, GameObject& canvas, Game_UI_Main& hud) {
    auto& shot = canvas.addComponent<ShotFeedback>();
    // Under the ammunition, left of the pause button: the gun's name, then "Reloading" over the
    // magazine's bar.
    shot.gunNameText = &ui::text(app, canvas, "GunName", "", {1.f, 0.f}, {-110.f, kBannerStrip + 54.f},
                                 {230.f, 34.f}, ui::type::caption);
    shot.gunNameText->color = ui::palette::muted;
    shot.gunNameText->align = Text::Align::Right;
    GameObject& reload =
        ui::element(app, canvas, "ReloadIndicator", {1.f, 0.f}, {-110.f, kBannerStrip + 92.f}, {130.f, 44.f});
    Text& label =
        ui::text(app, reload, "Label", "Reloading", {0.f, 0.f}, {0.f, 0.f}, {130.f, 28.f}, ui::type::caption);
    label.align = Text::Align::Left;
    ui::bar(app, reload, "Magazine", {0.f, 1.f}, {0.f, 0.f}, {130.f, 12.f}, ui::palette::meter,
            &shot.reloadFill);
    shot.reloadIndicator = &reload;
    // Above the crosshair, below the last wave's note.
    Text& sign = ui::text(app, canvas, "Headshot", ShotFeedback::kHeadshotText, {0.5f, 0.f},
                          {0.f, kBannerStrip + 142.f}, {260.f, 64.f}, ui::type::title);
    inPortrait(sign.gameObject(), {0.f, 560.f}, {0.5f, 0.f});
    sign.color = ui::palette::alarm;
    shot.headshotSign = &sign.gameObject();
    shot.clock = &hud.hudTimeText->gameObject();
    shot.stars = hud.hudLevelStar.empty() ? nullptr : hud.hudLevelStar.front()->parent();
    // Beside the scope's circle the edges are taken on any landscape screen, by the minimap, the
    // ammunition and the thumbs' buttons: the clock and the stars stay at the top of the circle.
    shot.clockScopedOffset = {0.f, kBannerStrip};
    shot.starsScopedOffset = {0.f, kBannerStrip + 60.f};
}

}  // namespace

Game_UI_Main& buildHud(App& app, int healthBars, bool gearCounters) {
    GameObject& canvas = ui::canvas(app, "HUD");
    auto& hud = canvas.addComponent<Game_UI_Main>();

    // Everything but the thumbs' buttons runs along the top, below the strip left to the small banners
    // the menu may have left showing: on the left the player's health, the level's counts and the
    // gear's; the clock and the stars in the middle; the minimap, the ammunition and the pause button
    // on the right. A portrait screen stacks the middle below the corners.
    hud.hudWaveText =
        &labelled(app, canvas, "Wave", "Wave", {0.f, 0.f}, {20.f, kBannerStrip + 34.f}, 240.f, 50.f);
    Text& wavesDone = ui::text(app, canvas, "AllWavesDone", "All waves done", {0.5f, 0.f},
                               {0.f, kBannerStrip + 100.f}, {220.f, 34.f}, ui::type::caption);
    wavesDone.gameObject().setActive(false);
    inPortrait(wavesDone.gameObject(), {0.f, 520.f}, {0.5f, 0.f});
    hud.allWavesDone = &wavesDone.gameObject();
    hud.hudEnemyText =
        &labelled(app, canvas, "Enemies", "Enemies", {0.f, 0.f}, {20.f, kBannerStrip + 74.f}, 240.f, 50.f);
    // The number is the headshots still to make, as the quota counts down.
    hud.hudHeadshotText = &labelled(app, canvas, "Headshots", "Headshots needed", {0.f, 0.f},
                                    {20.f, kBannerStrip + 114.f}, 240.f, 50.f);
    hud.hudTimeText =
        &ui::text(app, canvas, "Time", "0", {0.5f, 0.f}, {0.f, kBannerStrip}, {200.f, 56.f}, ui::type::title);
    inPortrait(hud.hudTimeText->gameObject(), {0.f, 420.f}, {0.5f, 0.f});
    hud.hudLevelStar =
        ui::starSlots(app, canvas, "Stars", {0.5f, 0.f}, {0.f, kBannerStrip + 60.f}, 36.f, false);
    inPortrait(*hud.hudLevelStar.front()->parent(), {0.f, 480.f}, {0.5f, 0.f});

    const char* gear[][2] = {{"Cameras", "Cameras"}, {"Meat", "Meat"}, {"Traps", "Traps"}};
    Text* counts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const float row = 40.f * static_cast<float>(i);
        counts[i] = &labelled(app, canvas, gear[i][0], gear[i][1], {0.f, 0.f}, {330.f, kBannerStrip + row},
                              120.f, 60.f);
        inPortrait(*canvas.child(std::string(gear[i][0]) + "Label"), {20.f, 370.f + row});
        inPortrait(counts[i]->gameObject(), {140.f, 370.f + row});
    }
    hud.cameraText = counts[0];
    hud.meatText = counts[1];
    hud.trapText = counts[2];
    // A level without gear shows no gear counters (the gear still writes them).
    if (!gearCounters)
        for (const char* name : {"Cameras", "CamerasLabel", "Meat", "MeatLabel", "Traps", "TrapsLabel"})
            canvas.child(name)->setActive(false);

    GameObject& health = ui::bar(app, canvas, "PlayerHealth", {0.f, 0.f}, {20.f, kBannerStrip}, {300.f, 26.f},
                                 ui::palette::health, &hud.playerHealth);
    // The heart sits on the bar's left end, inside its height, so the bar keeps its place and size.
    ui::icon(app, health, "Heart", Icon::Health, {0.f, 0.5f}, {2.f, 0.f}, {28.f, 28.f});
    // The cartridges left of the count, in the room the count's box always had.
    hud.ammoText = &ui::text(app, canvas, "Ammo", "0/0", {1.f, 0.f}, {-110.f, kBannerStrip}, {186.f, 52.f},
                             ui::type::title);
    hud.ammoText->align = Text::Align::Left;
    ui::icon(app, hud.ammoText->gameObject(), "Cartridges", Icon::Ammo, {0.f, 0.5f}, {-44.f, 0.f},
             {36.f, 36.f});
    buildShotFeedback(app, canvas, hud);

    // The creatures' health in two short columns under the counts, above the stick's corner.
    GameObject& bars =
        ui::element(app, canvas, "EnemyHealth", {0.f, 0.f}, {20.f, kBannerStrip + 162.f}, {290.f, 86.f});
    for (int i = 0; i < healthBars; ++i) {
        const int column = i % 2, row = i / 2;
        const glm::vec2 cell(150.f * static_cast<float>(column), 13.f * static_cast<float>(row));
        GameObject& b = ui::bar(app, bars, "Bar" + std::to_string(i), {0.f, 0.f}, cell, {140.f, 8.f},
                                {0.9f, 0.3f, 0.1f, 1.f}, nullptr);
        b.setActive(false);
        hud.EnemyHeathBar.push_back(&b);
    }

    // Beside the crosshair that found the item, on the right thumb's side.
    Button& pickup = ui::button(app, canvas, "PickUp", "Pick up", {0.5f, 0.5f}, {80.f, 80.f}, {140.f, 80.f});
    hud.pickupButton = &pickup.gameObject();
    hud.pickupButton->setActive(false);
    ui::iconOnly(ui::button(app, canvas, "Pause", "II", {1.f, 0.f}, {-20.f, kBannerStrip}, {80.f, 80.f}),
                 Icon::Pause)
        .wire(hud, "OnCLickPause");
    // Left of the ammunition; a portrait screen has it under the ammunition instead. Its image is
    // clear: the map draws its own disc.
    GameObject& map = ui::element(app, canvas, "Minimap", {1.f, 0.f}, {-360.f, kBannerStrip}, {150.f, 150.f});
    map.addComponent<Image>().color = glm::vec4(0.f);
    inPortrait(map, {-20.f, kBannerStrip + 150.f}, {1.f, 0.f});

    GameObject& start = dialogBox(app, canvas, "StartDialog", "Get Ready");
    GameObject& startBox = *start.child("Box");
    hud.startLevelText =
        &ui::text(app, startBox, "Message", "", {0.5f, 0.5f}, {0.f, -30.f}, {580.f, 160.f}, ui::type::body);
    Button& go =
        ui::primary(ui::button(app, startBox, "Start", "Start", {0.5f, 1.f}, {0.f, -40.f}, {240.f, 72.f}));
    ui::withIcon(app, go, Icon::Play).wire(hud, "OnCLickLevelStart");
    hud.levelsStartDialog = &start;

    GameObject& pause = dialogBox(app, canvas, "PauseDialog", "Paused");
    GameObject& pauseBox = *pause.child("Box");
    Button& resume =
        ui::primary(ui::button(app, pauseBox, "Resume", "Resume", {0.5f, 0.5f}, {0.f, -84.f}, {280.f, 72.f}));
    ui::withIcon(app, resume, Icon::Play).wire(hud, "OnCLickUnPause");
    ui::button(app, pauseBox, "Replay", "Replay", {0.5f, 0.5f}, {0.f, 0.f}, {280.f, 72.f})
        .wire(hud, "OnCLickReplay");
    ui::withIcon(app, ui::button(app, pauseBox, "Home", "Home", {0.5f, 0.5f}, {0.f, 84.f}, {280.f, 72.f}),
                 Icon::Back)
        .wire(hud, "OnCLickHome");
    hud.pauseDialog = &pause;

    buildResultDialogs(app, canvas, hud);

    GameObject& loading = ui::backdrop(app, canvas, "Loading");
    ui::text(app, loading, "Text", "Loading...", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 60.f}, ui::type::title);
    loading.setActive(false);
    hud.loading = &loading;
    return hud;
}

bool buildGameplay(App& app) {
    const auto levelsPath = app.config().contentFile(app.config().levelsFile, "levels.json");
    const auto creaturesPath = app.config().contentFile(app.config().creaturesFile, "creatures.json");
    LevelsFile file;
    std::string error;
    if (!loadLevelsFile(levelsPath, creaturesPath, file, error, LevelLimits::mostCreaturesOf(app)) ||
        !checkGearActions(file, app.registry(), levelsPath.string(), error)) {
        Log::error(error);
        return false;
    }
    GunsFile guns;
    if (!loadGuns(app, guns)) return false;
    ItemLooks looks;
    if (!loadItemLooks(app.config().contentFile(app.config().itemsFile, "items.json"), looks, error)) {
        Log::error(error);
        return false;
    }
    for (const std::string& w : levelWarnings(file))
        Log::warning(w);
    for (const std::string& w : creatureModelWarnings(file.kinds, file.models, file.creaturesFile))
        Log::warning(w);

    // The forest is laid out around the level that will be played; the controller warns when the
    // stored level is out of range and plays the nearest one.
    const int last = static_cast<int>(file.levels.size()) - 1;
    const int current = std::clamp(PrefsManager::getCurrentLevel(prefsFor(app)), 0, last);
    const LevelDef& played = file.levels[current];

    GameObject& environment = app.createObject("Environment");
    environment.setActive(false);
    buildForest(app, environment, file.placeOf(played), played);
    buildTerrain(app, environment, file.placeOf(played).environment);
    buildBounceBall(app, environment, played);

    GameObject& player = buildPlayer(app, played, guns.guns);
    buildPlayerGear(app, player, played, looks);

    GameObject& levelsRoot = app.createObject("Levels");
    std::vector<GameObject*> levels;
    std::size_t mostCreatures = 0;
    for (int i = 0; i <= last; ++i) {
        levels.push_back(&buildLevel(app, levelsRoot, i, file.levels[i], file));
        buildLevelGear(app, *levels.back(), file.levels[i], looks);
        std::size_t n = 0;
        for (const WaveDef& w : file.levels[i].waves)
            n += w.creatures.size();
        mostCreatures = std::max(mostCreatures, n);
    }

    Game_UI_Main& hud = buildHud(app, static_cast<int>(mostCreatures), hasGear(played));
    buildGearHud(app, hud, player);
    buildPauseExtras(app, hud);
    buildPlayFeelHud(app, hud, player);
    keepClearOfTheInsets(hud.gameObject());
    buildPortraitPause(app, hud);
    // The map is made here, before the player wakes, so that it is drawn in its place on the HUD.
    if (auto* fps = player.getComponentInChildren<FPSPlayer>(true)) {
        auto* map = fps->getComponent<Minimap>();
        if (!map) map = &fps->gameObject().addComponent<Minimap>();
        map->frame = hud.gameObject().child("Minimap");
    }
    GameObject& controllerObject = app.createObject("Game_levels");
    auto& controller = controllerObject.addComponent<Game_levels>();
    controller.enviroment = &environment;
    controller.levels = levels;
    controller._UIController = &hud;
    controller.player = player.getComponentInChildren<WeaponSet>(true);
    controller.ourPlayer = &player;

    hud._levelController = &controller;
    hud.player = player.getComponentInChildren<FPSPlayer>(true);
    hud.playerWeapon = controller.player;
    if (auto* shot = hud.getComponent<ShotFeedback>()) shot->weapons = controller.player;
    return true;
}

}  // namespace fh
