// "Gamesscene": the level select, one Level_Maniger button per level of the levels file.
#include "ads/MediumBannerHider.h"
#include "platform/core/App.h"
#include "progress/Level_Maniger.h"
#include "scenes/ContentFiles.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace fh {

namespace {

constexpr int kColumns = 5;
constexpr int kStarIcons = 3;
const glm::vec2 kCell{200.f, 150.f};

void levelButton(App& app, GameObject& grid, int levelNo) {
    Button& b = ui::button(app, grid, "Level" + std::to_string(levelNo + 1), "", {0.5f, 0.5f}, {0.f, 0.f},
                           kCell - glm::vec2(20.f, 20.f));
    GameObject& o = b.gameObject();
    auto& m = o.addComponent<Level_Maniger>();
    m.levelNo = levelNo;
    m.levelTxt = o.child("Label")->getComponent<Text>();
    m.levelTxt->fontSize = 40;
    m.levelTimeText = &ui::text(app, o, "Time", "--:--", {0.5f, 1.f}, {0, -8}, {160, 28}, 20);
    GameObject& stars = ui::element(app, o, "Stars", {0.5f, 0.f}, {0, 8}, {120, 32});
    stars.setActive(false);  // shown once the level is won
    m.starPanel = &stars;
    for (int i = 0; i < kStarIcons; ++i) {
        GameObject& s = ui::element(app, stars, "Star" + std::to_string(i + 1), {0.f, 0.5f},
                                    {static_cast<float>(i) * 40.f, 0.f}, {32, 32});
        s.addComponent<Image>().sprite = "Star";
        s.setActive(false);
        m.star.push_back(&s);
    }
    // Beside the number, which stays readable (dimmed while the level is locked).
    GameObject& lock = ui::element(app, o, "Lock", {0.5f, 0.5f}, {56, 0}, {40, 40});
    lock.addComponent<Image>().sprite = "Padlock";
    m.levelLock = &lock;
    b.wire(m, "loadLevel");
}

}  // namespace

bool buildGamesscene(App& app) {
    int count = 0;
    if (!countLevels(app, count)) return false;

    GameObject& root = ui::canvas(app, "Gamesscene");
    // A won level's result dialog leaves the medium banner up; it would cover the grid.
    root.addComponent<MediumBannerHider>();
    ui::panel(app, root, "Background", {0.05f, 0.14f, 0.08f, 1.f});
    // The title and the grid keep to the part of the screen no banner covers; the grid is centred
    // there, five columns on a wide screen, more rows on a tall one.
    ui::text(app, root, "Title", "Select Level", {0.5f, 0.f}, {0, 0}, {800, 80}, 56)
        .gameObject()
        .addComponent<SafeArea>()
        .fit = false;
    GameObject& grid = ui::element(app, root, "Grid", {0.5f, 0.f}, {0, 0}, {0, 0});
    auto& rt = *grid.getComponent<RectTransform>();
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 1.f};
    rt.pivot = {0.5f, 0.f};
    rt.anchoredPosition = {0.f, 90.f};
    rt.sizeDelta = {-40.f, -110.f};
    grid.addComponent<SafeArea>().fit = false;
    ui::grid(grid, kCell, kColumns);
    for (int i = 0; i < count; ++i)
        levelButton(app, grid, i);
    return true;
}

}  // namespace fh
