// "Gamesscene": the level select a won level's next-level action opens, one Level_Maniger button per
// level of the levels file, a page a place. The level just opened is lit and started by the centred button
// below the grid; Home (or the Back key) goes to the main menu.
#include "ads/MediumBannerHider.h"
#include "platform/core/App.h"
#include "progress/Level_Maniger.h"
#include "scenes/ContentFiles.h"
#include "scenes/LevelButtons.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "shell/LevelSelectFlow.h"

namespace fh {

namespace {

constexpr int kColumns = 5;
const glm::vec2 kCell{200.f, 150.f};
const glm::vec2 kButton = kCell - glm::vec2(20.f, 20.f);
constexpr float kFootHeight = 110.f;  // the Home and play buttons under the grid

Level_Maniger& levelButton(App& app, GameObject& grid, int levelNo, LockedLevelNotice& notice) {
    Button& b =
        ui::button(app, grid, "Level" + std::to_string(levelNo + 1), "", {0.5f, 0.5f}, {0.f, 0.f}, kButton);
    GameObject& o = b.gameObject();
    auto& m = o.addComponent<Level_Maniger>();
    m.levelNo = levelNo;
    m.levelTxt = o.child("Label")->getComponent<Text>();
    m.levelTxt->fontSize = ui::type::title;
    const ui::LevelRecordParts record = ui::levelRecord(app, o);
    m.levelTimeText = record.time;
    m.starPanel = record.starPanel;
    m.star = record.stars;
    m.levelLock = &ui::levelPadlock(app, o, "Lock", kButton, notice, levelNo);
    b.wire(m, "loadLevel");
    return m;
}

}  // namespace

bool buildGamesscene(App& app) {
    std::vector<LevelPageDef> pages;
    if (!readLevelPages(app, pages)) return false;
    int count = 0;
    for (const LevelPageDef& p : pages)
        count += static_cast<int>(p.levels.size());

    GameObject& root = ui::canvas(app, "Gamesscene");
    // A won level's result dialog leaves the medium banner up; it would cover the grid.
    root.addComponent<MediumBannerHider>();
    ui::backdrop(app, root, "Background");
    // The page's head, the grid and the buttons keep to the part of the screen no banner covers; the
    // grid is centred there, five columns on a wide screen, more rows on a tall one.
    GameObject& grid = ui::band(app, root, "Grid", 90.f, {40.f, 90.f + kFootHeight});
    grid.addComponent<SafeArea>().fit = false;
    GameObject& foot = ui::safeLayer(app, root, "Foot");
    ui::grid(grid, kCell, kColumns);
    LockedLevelNotice& notice = ui::lockedLevelNotice(app, foot, kFootHeight);
    auto& flow = root.addComponent<LevelSelectFlow>();
    std::vector<GameObject*> buttons;
    for (int i = 0; i < count; ++i) {
        flow.levels.push_back(&levelButton(app, grid, i, notice));
        buttons.push_back(&flow.levels.back()->gameObject());
    }
    ui::levelPages(app, root, pages, buttons, 0.f, true);

    Button& play = ui::button(app, foot, "PlayNext", "Play", {0.5f, 1.f}, {0.f, -16.f}, {380.f, 80.f});
    play.gameObject().getComponent<Image>()->color = flow.highlight;
    flow.playNextLabel = play.gameObject().child("Label")->getComponent<Text>();
    flow.playNextLabel->fontSize = ui::type::heading;
    ui::withIcon(app, play, Icon::Play);
    play.wire(flow, "OnClickPlayNext");
    flow.playNextButton = &play;
    Button& home = ui::withIcon(
        app, ui::button(app, foot, "Home", "Home", {0.f, 1.f}, {24.f, -20.f}, {220.f, 72.f}), Icon::Back);
    home.wire(flow, "OnClickHome");
    flow.homeButton = &home;
    return true;
}

}  // namespace fh
