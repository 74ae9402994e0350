// "Main" (index 1), the main menu: the main panel, the weapon shop, the level grid and the loading
// screen on the main canvas; the settings, quit, rate, more-games, exit and privacy dialogs above it;
// the intro overlay on top. The panels and dialogs lay out in the part of the screen no banner
// covers, so a banner at the top or a medium banner in a lower corner never hides a title or a
// button; the panels stack their buttons into a column or a grid that fits any window shape.
#include "ads/MediumBannerHider.h"
#include "level/Game_levels.h"
#include "platform/core/App.h"
#include "platform/visual/Camera.h"
#include "progress/LevelRecord.h"
#include "progress/RecordsPage.h"
#include "scenes/ContentFiles.h"
#include "scenes/HuntBuilders.h"
#include "scenes/LevelButtons.h"
#include "scenes/MenuCameraDrift.h"
#include "scenes/RecordsPageBuilder.h"
#include "scenes/RemoteConfigBuilders.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponShopPanel.h"
#include "shell/FacebookPage.h"
#include "shell/Loading.h"
#include "shell/LoadingGame_Manager.h"
#include "shell/MM_Controlers.h"
#include "shell/PrivacyPolicy.h"
#include "shell/QuitGame_Manager.h"
#include "shell/SettingsPanel.h"
#include "shell/ShowLeaderBoard.h"
#include "shell/SimpleMove.h"
#include "shell/UI_gamesm.h"
#include "shell/_MoreGames.h"
#include "shell/facebook.h"
#include "shell/popupExit.h"

namespace fh {

namespace {

constexpr float kTopStrip = 100.f;  // below a small banner at the top of a 1280x720 screen
const glm::vec2 kMenuButton{320.f, 56.f};
const glm::vec2 kMenuCell{360.f, 68.f};
const glm::vec2 kLevelCell{200.f, 150.f};
constexpr int kLevelColumns = 5;
constexpr float kTitleHeight = 100.f;

GameObject& layer(App& app, GameObject& parent, const std::string& name) {
    GameObject& o = app.createObject(name, &parent);
    o.addComponent<RectTransform>().stretch();
    return o;
}

void buildMainPanel(App& app, GameObject& panel, UI_gamesm& menu, MM_Controlers& controls,
                    FacebookPage& social, SettingsPanel& settings) {
    // The title slides in from the left after a beat, each time the main panel shows.
    Text& title = ui::text(app, panel, "Title", "Forest Hunt", {0.5f, 0.f}, {-900.f, 10.f}, {800, 100},
                           ui::type::display);
    // A drop shadow under the name, so it reads over the forest's bright sky.
    Text& shadow = ui::text(app, title.gameObject(), "Shadow", "Forest Hunt", {0.5f, 0.5f}, {3.f, 4.f},
                            {800, 100}, ui::type::display);
    shadow.color = {0.f, 0.f, 0.f, 0.5f};
    title.color = {0.f, 0.f, 0.f, 0.f};
    ui::text(app, title.gameObject(), "Face", "Forest Hunt", {0.5f, 0.5f}, {0.f, 0.f}, {800, 100},
             ui::type::display);
    auto& slide = title.gameObject().addComponent<SimpleMove>();
    slide.finalPosition = {0.f, 10.f, 0.f};
    slide.time = 0.5f;
    struct Entry {
        const char* name;
        const char* label;
        Component* target;
        const char* op;
        Icon icon;
    };
    const Entry entries[] = {{"Play", "Play", &menu, "OnClickPlay", Icon::Play},
                             {"Settings", "Settings", &settings, "OnClickSettings", Icon::Settings},
                             {"RateUs", "Rate Us", &controls, "OnClickRateus", Icon::StarFilled},
                             {"MoreGames", "More Games", &menu, "OnClickMoreGames", Icon::None},
                             {"Facebook", "Our Page", &social, "ButtonClick", Icon::None},
                             {"Privacy", "Privacy Policy", &controls, "OnClickPrivcyPolicy", Icon::None},
                             {"Exit", "Exit", &controls, "OnClickExit", Icon::Back}};
    // One column below the title, shrinking only where the screen is too short for it.
    GameObject& column = ui::band(app, panel, "Buttons", kTitleHeight + 20.f, {0.f, kTitleHeight + 30.f});
    ui::grid(column, kMenuCell, 1).alignment = {0.5f, 0.f};
    for (const Entry& e : entries) {
        const bool play = std::string(e.name) == "Play";
        Button& b = ui::button(app, column, e.name, e.label, {0.5f, 0.5f}, {0, 0},
                               play ? glm::vec2(360.f, 64.f) : kMenuButton);
        b.wire(*e.target, e.op);
        if (play) ui::primary(b);
        if (e.icon != Icon::None) ui::withIcon(app, b, e.icon);
    }
}

void buildLevelPanel(App& app, GameObject& panel, const std::vector<LevelPageDef>& pages, int levels,
                     UI_gamesm& menu, MM_Controlers& controls) {
    // The board the grid stands on, the same panel as a dialog's.
    ui::board(ui::band(app, panel, "Board", 80.f, {20.f, 180.f}), 0.88f);
    // The grid takes the room between the title and the Back button: five columns on a wide screen,
    // fewer and more rows on a tall one, centred either way.
    GameObject& grid = ui::band(app, panel, "Levels", 90.f, {40.f, 200.f});
    ui::grid(grid, kLevelCell, kLevelColumns);
    LockedLevelNotice& notice = ui::lockedLevelNotice(app, panel, 110.f);
    const glm::vec2 size = kLevelCell - glm::vec2(20.f);
    for (int i = 0; i < levels; ++i) {
        Button& b = ui::button(app, grid, "Level" + std::to_string(i + 1), std::to_string(i + 1),
                               {0.5f, 0.5f}, {0.f, 0.f}, size);
        GameObject& o = b.gameObject();
        o.child("Label")->getComponent<Text>()->fontSize = ui::type::title;
        // A won level shows its record here as on the level select after a win.
        const ui::LevelRecordParts parts = ui::levelRecord(app, o);
        auto& record = o.addComponent<LevelRecord>();
        record.levelNo = i;
        record.starPanel = parts.starPanel;
        record.star = parts.stars;
        record.levelTimeText = parts.time;
        ui::levelPadlock(app, o, "_locks", size, notice, i);
        b.wire(controls, "OnClickPlay", {std::to_string(i)});
        b.wire(menu, "loadingOn");
        controls.Levels.push_back(&b);
    }
    std::vector<GameObject*> buttons;
    for (Button* b : controls.Levels)
        buttons.push_back(&b->gameObject());
    ui::levelPages(app, panel, pages, buttons, 0.f, false);
    ui::withIcon(app, ui::button(app, panel, "Back", "Back", {0.5f, 1.f}, {0, -20}, {260, 72}), Icon::Back)
        .wire(menu, "OnClickBack");
}

// The bar and the counter sit in the upper middle: the medium banner takes the lower left meanwhile.
GameObject& buildLoadingScreen(App& app, GameObject& parent) {
    GameObject& screen = ui::backdrop(app, parent, "Loading");
    screen.setActive(false);
    auto& loading = screen.addComponent<Loading>();
    ui::fadeIn(screen);
    ui::text(app, screen, "Title", "Loading", {0.5f, 0.f}, {0, kTopStrip + 40.f}, {600, 70}, ui::type::title);
    ui::bar(app, screen, "Bar", {0.5f, 0.f}, {0, kTopStrip + 130.f}, {600, 30}, ui::palette::meter,
            &loading.loadingBar);
    loading.LoadingCounter = &ui::text(app, screen, "Counter", "0 %", {0.5f, 0.f}, {0, kTopStrip + 170.f},
                                       {300, 50}, ui::type::heading);
    return screen;
}

template <class Popup>
Popup& describedPopup(GameObject& dialog, const LinkSettings& links, const char* key) {
    auto& popup = dialog.addComponent<Popup>();
    popup.descritions = links.descriptions.at(key);
    popup.showRandomDescriptions = !popup.descritions.empty();
    popup.descriptionText = dialog.child("Box")->child("Description")->getComponent<Text>();
    return popup;
}

void buildExitPopup(App& app, GameObject& root, MM_Controlers& controls, const LinkSettings& links) {
    // The exit button asks for a medium banner at the bottom right: the dialog keeps clear of it.
    GameObject& dialog =
        ui::popupDialog(app, root, "PopupExit", "Leaving already?", {0.5f, 0.5f}, {0, 0}, {660, 500});
    GameObject& box = *dialog.child("Box");
    ui::text(app, box, "Description", "", {0.5f, 0.f}, {0, 90}, {600, 70}, ui::type::body);
    auto& popup = describedPopup<popupExit>(dialog, links, "popupExit");
    ui::button(app, box, "Yes", "Quit", {0.5f, 1.f}, {-140, -30}, {240, 70}).wire(popup, "btnYes");
    // Staying is what the game would like the player to do.
    ui::primary(ui::button(app, box, "No", "Stay", {0.5f, 1.f}, {140, -30}, {240, 70})).wire(popup, "btnNo");
    // One promotion tile, picked each time the popup shows.
    GameObject& tiles = ui::element(app, box, "Games", {0.5f, 0.f}, {0, 175}, {560, 170});
    auto& picker = tiles.addComponent<QuitGame_Manager>();
    for (std::size_t i = 0; i < links.tiles.size(); ++i) {
        const PromotionTile& t = links.tiles[i];
        Button& tile = ui::button(app, tiles, "Game" + std::to_string(i + 1), "Try " + t.title, {0.5f, 0.5f},
                                  {0, 0}, {560, 150});
        tile.wire(picker, "OpenLink", {t.link});
        picker.Games.push_back(&tile.gameObject());
    }
    controls.popupExit = &dialog;
}

void buildPrivacyPopup(App& app, GameObject& root, MM_Controlers& controls, const LinkSettings& links) {
    GameObject& dialog =
        ui::popupDialog(app, root, "PopupPrivacyPolicy", "Privacy Policy", {0.5f, 0.5f}, {0, 0}, {700, 380});
    ui::text(app, *dialog.child("Box"), "Description", "", {0.5f, 0.f}, {0, 96}, {640, 110}, ui::type::body);
    auto& popup = describedPopup<PrivacyPolicy>(dialog, links, "PrivacyPolicy");
    popup.privacyPolicyPage = links.privacyPolicyPage;
    GameObject& box = *dialog.child("Box");
    ui::primary(ui::button(app, box, "Yes", "Read", {0.5f, 1.f}, {-140, -30}, {240, 70}))
        .wire(popup, "btnYes");
    ui::button(app, box, "No", "Close", {0.5f, 1.f}, {140, -30}, {240, 70}).wire(popup, "btnNo");
    controls.popupPrivcyPolicy = &dialog;
}

// The social-page and more-games offers and the leaderboard have no behaviour yet: they are built for
// scripts and later screens, and no menu button opens them.
void buildPopupShells(App& app, GameObject& root, const LinkSettings& links) {
    for (const char* key : {"facebook", "_MoreGames"}) {
        GameObject& dialog = ui::popupDialog(app, root, std::string("Popup") + key, "Forest Hunt",
                                             {0.5f, 0.5f}, {0, 0}, {700, 380});
        ui::text(app, *dialog.child("Box"), "Description", "", {0.5f, 0.f}, {0, 96}, {640, 110},
                 ui::type::body);
        DescriptionPopup& popup =
            std::string(key) == "facebook"
                ? static_cast<DescriptionPopup&>(describedPopup<facebook>(dialog, links, key))
                : describedPopup<_MoreGames>(dialog, links, key);
        GameObject& box = *dialog.child("Box");
        ui::primary(ui::button(app, box, "Yes", "Yes", {0.5f, 1.f}, {-140, -30}, {240, 70}))
            .wire(popup, "btnYes");
        ui::button(app, box, "No", "Close", {0.5f, 1.f}, {140, -30}, {240, 70}).wire(popup, "btnNo");
    }
    layer(app, root, "LeaderBoard").addComponent<ShowLeaderBoard>();
}

void buildMenuDialogs(App& app, GameObject& root, UI_gamesm& menu) {
    GameObject& quit =
        ui::popupDialog(app, root, "QuitDialog", "Quit the game?", {0.5f, 0.5f}, {0, 0}, {600, 320});
    ui::choice(app, quit, "Your progress is saved.", menu, "Yes", "OnClickYes", "No", "OnClickNo");
    menu.quitDialog = &quit;

    GameObject& rate =
        ui::popupDialog(app, root, "RateUsDialog", "Rate Forest Hunt", {0.5f, 0.5f}, {0, 0}, {600, 320});
    ui::choice(app, rate, "Tell other hunters what you think.", menu, "Rate", "OnRateUs", "Close",
               "objectDeactive", {rate.path()});
    menu.rateUsDialog = &rate;

    // Taller than the other dialogs: the promotion strip sits between the message and the buttons.
    GameObject& more =
        ui::popupDialog(app, root, "MoreGamesDialog", "More Games", {0.5f, 0.5f}, {0, 0}, {760, 460});
    GameObject& moreBox = ui::choice(app, more, "More games from the makers of Forest Hunt.", menu, "Open",
                                     "OnMoreGames", "Close", "objectDeactive", {more.path()});
    buildPromotionStrip(app, moreBox, {0.f, 212.f}, {700.f, 136.f});
    menu.moreGamesDialog = &more;
}

// The forest of the levels behind the menu, seen from a camera drifting round its clearing. Nothing
// lives in it: it is scenery for the menu to stand on.
void buildMenuForest(App& app) {
    GameObject& forest = app.createObject("MenuForest");
    buildForest(app, forest, PlaceDef{}, LevelDef{});
    GameObject& eye = app.createObject("MenuCamera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>().fieldOfView = 55.f;
    eye.addComponent<MenuCameraDrift>();
}

void buildIntroOverlay(App& app, GameObject& root, const LinkSettings& links) {
    GameObject& overlay = ui::backdrop(app, root, "IntroOverlay");
    auto& intro = overlay.addComponent<LoadingGame_Manager>();
    // Shown once a run: a later entry builds it hidden, so not even one frame of it is drawn.
    overlay.setActive(!LoadingGame_Manager::isDisplayed);
    ui::text(app, overlay, "Title", "Forest Hunt", {0.5f, 0.f}, {0, kTopStrip + 40.f}, {900, 110},
             ui::type::display);
    ui::text(app, overlay, "Message", "Track them down. Spare the deer. Make every shot count.", {0.5f, 0.f},
             {0, kTopStrip + 170.f}, {900, 60}, ui::type::body)
        .color = ui::palette::muted;
    Button& play = ui::button(app, overlay, "Play", "Play", {0.5f, 0.f}, {0, kTopStrip + 280.f}, {360, 84});
    ui::withIcon(app, ui::primary(play), Icon::Play).wire(intro, "btnPlayClick");
    ui::button(app, overlay, "Link", "Visit our page", {0.5f, 0.f}, {0, kTopStrip + 384.f}, kMenuButton)
        .wire(intro, "OpenLink", {links.introLink});
}

}  // namespace

bool buildMain(App& app) {
    if (!checkWeaponShopData(app)) return false;
    std::vector<LevelPageDef> pages;
    if (!readLevelPages(app, pages)) return false;
    int levels = 0;
    for (const LevelPageDef& p : pages)
        levels += static_cast<int>(p.levels.size());
    auto links = readLinks(app);
    if (!links) return false;

    GameObject& root = ui::canvas(app, "Main");
    auto& menu = root.addComponent<UI_gamesm>();
    auto& controls = root.addComponent<MM_Controlers>();
    menu.storeLinkBase = controls.storeLinkBase = links->storeLinkBase;
    menu.developerPage = controls.developerPage = links->developerPage;
    menu.privacyPolicyPage = links->privacyPolicyPage;
    // Coming back from a won level is an occasion to ask for a rating.
    controls.afterWonLevel = Game_levels::isLevelComplete;

    GameObject& main = layer(app, root, "MainCanvas");
    auto& canvasGroup = main.addComponent<CanvasGroup>();
    menu.mainCanvas = &canvasGroup;
    // The forest shows through: the ground only darkens it a little, more towards the foot.
    Image& ground = *ui::panel(app, main, "Background", ui::palette::shade).getComponent<Image>();
    ground.color.a = 0.4f;
    ground.surface = Surface::Shade;
    buildMenuForest(app);

    auto& social = root.addComponent<FacebookPage>();
    social.pageId = links->socialPageId;
    social.pageWebAddress = links->socialPageWeb;

    // Above the main canvas, so it holds the menu's buttons still while it shows.
    SettingsPanel& settings = buildSettingsPanel(app, root, &canvasGroup, true);

    GameObject& mainPanel = ui::safeLayer(app, main, "MainMenu");
    ui::fadeIn(mainPanel);
    buildMainPanel(app, mainPanel, menu, controls, social, settings);
    menu.mainMenu = &mainPanel;
    // The records page opens over the menu from the button under Play.
    Button& records =
        ui::button(app, *mainPanel.child("Buttons"), "Records", "Records", {0.5f, 0.5f}, {0, 0}, kMenuButton);
    records.wire(buildRecordsPage(app, root, mainPanel, levels), "OnClickRecords");
    records.gameObject().setSiblingIndex(1);

    // The shop is drawn for the reference screen: a narrower window shows it whole, smaller.
    GameObject& gunPanel = ui::fittedLayer(app, main, "GunSelection", {1280.f, 720.f});
    ui::fadeIn(gunPanel);
    gunPanel.setActive(false);
    buildWeaponShopPanel(app, gunPanel, menu, canvasGroup);
    menu.gunSelection = &gunPanel;

    GameObject& levelPanel = ui::safeLayer(app, main, "LevelSelection");
    ui::fadeIn(levelPanel);
    levelPanel.setActive(false);
    levelPanel.addComponent<MediumBannerHider>();  // the banner would cover the grid
    buildLevelPanel(app, levelPanel, pages, levels, menu, controls);
    menu.levelsSelection = &levelPanel;

    GameObject& loading = buildLoadingScreen(app, main);
    menu.loading = controls.loading = &loading;

    buildMenuDialogs(app, root, menu);
    buildExitPopup(app, root, controls, *links);
    buildPrivacyPopup(app, root, controls, *links);
    buildPopupShells(app, root, *links);
    // Last, so it is drawn over the menu; while it shows, the Back key is its own.
    buildIntroOverlay(app, root, *links);
    return true;
}

}  // namespace fh
