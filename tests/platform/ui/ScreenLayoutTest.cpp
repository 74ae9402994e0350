// Laying screens out in any window: the part clear of banners, fitting into it, the grid that stacks
// on a tall screen, and children drawn at their parent's scale.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/SafeArea.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks where rectangles land on screens of different shapes, with and without banners. The first
// tests give numbers straight to safeRect, fitInside and shapeFor; the later ones build a small
// tree of objects and ask one of them for its placement in a UiSpace, which holds the screen size
// and the covered rectangles. An element's placement depends on its parent, so the grid's settings
// and a parent's scale show in the child's answer. Rectangles are a corner and a size, not two
// corners, and are compared to within 0.01.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01) << what;
}

struct SafeCase {
    const char* what;
    UiRect area;
    // Rectangles taken out of the area; they may lie outside it or reach past its edges.
    std::vector<UiRect> covered;
    UiRect safe;
};

TEST(SafeArea, EachBannerIsCutAwayAlongTheEdgeThatLeavesTheMost) {
    const UiRect wide{{0, 0}, {1280, 720}}, tall{{0, 0}, {720, 1280}};
    const UiRect topBanner{{0, 0}, {1280, 86}}, mediumRight{{800, 320}, {480, 400}};
    // The cut that leaves the larger area wins. On the wide screen the medium banner leaves 800 x
    // 720 = 576000 as a column but 1280 x 320 = 409600 as a strip, so the column is cut. On the
    // tall one a strip leaves 720 x 1055 = 759600 against 450 x 1280 = 576000. When nothing would
    // be left, as in the last case, the area stays whole.
    const SafeCase cases[] = {
        {"no banner", wide, {}, wide},
        {"a banner elsewhere", {{0, 100}, {1280, 620}}, {topBanner}, {{0, 100}, {1280, 620}}},
        {"a full-width banner at the top", wide, {topBanner}, {{0, 86}, {1280, 634}}},
        {"a small banner centred at the top", wide, {{{480, 0}, {320, 50}}}, {{0, 50}, {1280, 670}}},
        {"a medium banner bottom right, wide screen: a column", wide, {mediumRight}, {{0, 0}, {800, 720}}},
        {"top and medium together", wide, {topBanner, mediumRight}, {{0, 86}, {800, 634}}},
        {"a medium banner bottom right, tall screen: a strip",
         tall,
         {{{450, 1055}, {270, 225}}},
         {{0, 0}, {720, 1055}}},
        {"a medium banner bottom left", wide, {{{0, 320}, {480, 400}}}, {{480, 0}, {800, 720}}},
        {"a banner over everything keeps the area", wide, {{{-10, -10}, {1300, 740}}}, wide},
    };
    for (const SafeCase& c : cases) {
        const UiRect r = safeRect(c.area, c.covered);
        expectRect(r, c.safe.min, c.safe.size, c.what);
    }
}

TEST(SafeArea, FittingShrinksWhatIsTooLargeAboutItsCentreAndKeepsItInside) {
    const UiRect room{{0, 86}, {800, 634}};
    // Fits: untouched.
    UiPlacement small = fitInside({{{80, 163}, {640, 480}}, 1.f}, room);
    expectRect(small.rect, {80, 163}, {640, 480}, "fits");
    EXPECT_FLOAT_EQ(small.scale, 1.f);
    // Too tall: shrunk by the room's height, its contents with it, and moved inside.
    UiPlacement tall = fitInside({{{50, 0}, {700, 800}}, 2.f}, room);
    // The height sets the factor, 634 / 800 = 0.7925, which multiplies the scale passed in: 2
    // becomes 1.585.
    EXPECT_NEAR(tall.scale, 2.f * 634.f / 800.f, 1e-4);
    EXPECT_NEAR(tall.rect.size.y, 634.f, 0.01);
    // Shrunk about its centre at y = 400 it would span 83 to 717, so it also has to move down by 3
    // to start at the room's 86.
    EXPECT_GE(tall.rect.min.y, room.min.y - 0.01f);
    EXPECT_LE(tall.rect.max().y, room.max().y + 0.01f);
    // A room with no area (a minimised window) leaves it alone rather than dividing by nothing.
    UiPlacement none = fitInside({{{0, 0}, {100, 100}}, 1.f}, {{0, 0}, {0, 0}});
    EXPECT_FLOAT_EQ(none.scale, 1.f);
}

struct GridCase {
    const char* what;
    int count;
    // Zero sets no limit, as the last case below shows: four cells still get four columns.
    int maxColumns;
    glm::vec2 room;
    int columns, rows;
    // How much the cells are shrunk to fit; spare room does not enlarge them past 1.
    float scale;
};

TEST(GridLayout, TakesTheColumnsThatDrawTheCellsLargest) {
    const glm::vec2 cell{200, 150};
    // On the tall screen five columns need 1000 of 680 and would shrink to 0.68, and four to 0.85.
    // Three fit at full size, and so do two, so a tie goes to more columns. In the 680 x 300 room
    // five columns give 0.68, just ahead of four, whose three rows need 450 of 300 and give 0.667.
    const GridCase cases[] = {
        {"wide screen: five a row", 10, 5, {1240, 430}, 5, 2, 1.f},
        {"tall screen: stacked three a row", 10, 5, {680, 990}, 3, 4, 1.f},
        {"few levels: one row", 3, 5, {1240, 430}, 3, 1, 1.f},
        {"too little room: the cells shrink", 10, 5, {680, 300}, 5, 2, 0.68f},
        {"a single column for a menu", 7, 1, {360, 400}, 1, 7, 400.f / (7 * 150.f)},
        {"nothing to lay out", 0, 5, {100, 100}, 1, 1, 1.f},
        {"no room at all", 4, 0, {0, 0}, 4, 1, 0.f},
    };
    GridLayout grid;
    for (const GridCase& c : cases) {
        grid.maxColumns = c.maxColumns;
        GridLayout::Shape s = grid.shapeFor(c.count, cell, c.room);
        EXPECT_EQ(s.columns, c.columns) << c.what;
        EXPECT_EQ(s.rows, c.rows) << c.what;
        EXPECT_NEAR(s.scale, c.scale, 1e-3) << c.what;
    }
}

class PlacementTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no objects carry over from one to
    // the next.
    std::unique_ptr<App> app = test::makeApp();
    GameObject& element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        GameObject& o = app->createObject(name, parent);
        auto& rt = o.addComponent<RectTransform>();
        // With anchors and pivot at one point and no offset, that point of the element lies on the
        // same point of its parent: 0.5, 0.5 centres it and 0.5, 1 stands it on the bottom edge.
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.sizeDelta = size;
        return o;
    }
    UiPlacement at(GameObject& o, const UiSpace& space) {
        // The object needs a RectTransform already, since the pointer is used without a check.
        return o.getComponent<RectTransform>()->placement(space);
    }
};

TEST_F(PlacementTest, AGridCentresItsCellsAndHidesNoChildBehindAnother) {
    GameObject& root = app->createObject("Root");
    root.addComponent<RectTransform>().stretch();
    GameObject& g = element(&root, "Grid", {0.5f, 0.5f}, {700, 1000});
    auto& grid = g.addComponent<GridLayout>();
    grid.cellSize = {200, 150};
    grid.maxColumns = 5;
    std::vector<GameObject*> cells;
    // Cells are filled in the order the children are created.
    for (int i = 0; i < 5; ++i)
        cells.push_back(&element(&g, "Level" + std::to_string(i + 1), {0.5f, 0.5f}, {180, 130}));
    const UiSpace tall{{720, 1280}, {}};
    // The grid spans 10..710 x 140..1140; three columns of 200 and two rows of 150 are centred in
    // it (60..660 x 490..790), each child centred in its cell.
    expectRect(at(*cells[0], tall).rect, {70, 500}, {180, 130}, "first");
    // Two cells along and 10 in: 60 + 2 x 200 + 10 = 470.
    expectRect(at(*cells[2], tall).rect, {470, 500}, {180, 130}, "third ends the row");
    expectRect(at(*cells[3], tall).rect, {70, 650}, {180, 130}, "fourth starts the next");
    // A hidden child takes no cell.
    cells[1]->setActive(false);
    // Four shown children still go three to a row, as four columns would need 800 of 700. The
    // third child now has the second cell: 60 + 200 + 10 = 270.
    expectRect(at(*cells[2], tall).rect, {270, 500}, {180, 130}, "third moves up");
    // Aligned to the top, as a menu's column is under its title.
    grid.alignment = {0.5f, 0.f};
    // Only the block of cells moves, up to the grid's top edge at 140; the child is still 10
    // inside its cell.
    expectRect(at(*cells[0], tall).rect, {70, 150}, {180, 130}, "first at the top");
}

TEST_F(PlacementTest, ChildrenAreDrawnAtTheirParentsScale) {
    GameObject& root = app->createObject("Root");
    root.addComponent<RectTransform>().stretch();
    GameObject& box = element(&root, "Box", {0.5f, 0.5f}, {600, 400});
    box.getComponent<RectTransform>()->scale = glm::vec2(0.5f);  // a dialog popping open
    GameObject& button = element(&box, "Button", {0.5f, 1.f}, {200, 60});
    button.getComponent<RectTransform>()->anchoredPosition = {0, -20};
    const UiSpace space{{1280, 720}, {}};
    expectRect(at(box, space).rect, {490, 260}, {300, 200}, "box");
    UiPlacement b = at(button, space);
    EXPECT_FLOAT_EQ(b.scale, 0.5f);
    // The box's bottom centre is at 640, 460. The offset of -20 is halved too, so the button ends
    // at 450, and at 100 x 30 it starts at 590, 420.
    expectRect(b.rect, {590, 420}, {100, 30}, "button inside the box, at half size");
}

TEST_F(PlacementTest, ADialogBoxKeepsClearOfTheBannersAndShrinksToFitBesideThem) {
    GameObject& shade = app->createObject("Shade");
    shade.addComponent<RectTransform>().stretch();
    GameObject& box = element(&shade, "Box", {0.5f, 0.5f}, {640, 480});
    box.addComponent<SafeArea>();
    const UiSpace clear{{1280, 720}, {}};
    expectRect(at(box, clear).rect, {320, 120}, {640, 480}, "centred on a clear screen");
    const UiSpace banners{{1280, 720}, {{{0, 0}, {1280, 86}}, {{800, 320}, {480, 400}}}};
    // The banners leave 800 x 634 starting at 0, 86, with its centre at 400, 403. Taking off half
    // the box gives 80, 163.
    expectRect(at(box, banners).rect, {80, 163}, {640, 480}, "centred left of the medium banner");
    // A short window leaves less than the box's height: it shrinks, never under a banner.
    const UiSpace shortOne{{1280, 500}, {{{0, 0}, {1280, 86}}}};
    // 500 - 86 = 414 is left for a box 480 high, so it cannot keep its full scale.
    UiPlacement p = at(box, shortOne);
    EXPECT_GE(p.rect.min.y, 86.f - 0.01f);
    EXPECT_LE(p.rect.max().y, 500.f + 0.01f);
    EXPECT_LT(p.scale, 1.f);
}

}  // namespace
}  // namespace fh
