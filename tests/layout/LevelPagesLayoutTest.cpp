// The level grids' pages as the real builders lay them out on a phone on its side and on the desktop:
// each page's head and buttons on screen and apart, and the pages turned by touch as a finger does it
// (arrows, sideways swipes), a turn at most once however fast the taps come. Headless: the layout and
// the touch table need no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Display.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "progress/LevelPages.h"
#include "shell/UI_gamesm.h"
#include "support/GameApp.h"

namespace fh {
namespace {

struct Screen {
    glm::vec2 window;
    glm::vec4 insets;  // window pixels: left, top, right, bottom
};

// 844x390 CSS pixels with the notch's and home bar's insets, at 1x and 3x, and the desktop window.
const Screen kScreens[] = {
    {{844, 390}, {47, 0, 47, 21}}, {{2532, 1170}, {141, 0, 141, 63}}, {{1280, 720}, {}}};

bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool overlap(const UiRect& a, const UiRect& b) {
    constexpr float kSlack = 0.5f;
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y &&
           b.min.y + kSlack < a.max().y;
}

class LevelPagesLayout : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    LevelPages* pages = nullptr;
    UiLayout layout;

    // The level select after a win, or the menu's grid opened from the gun selection.
    void open(const std::string& scene, int currentLevel) {
        app = test::makeGameApp();
        prefsFor(*app).setInt("CurrentLevel", currentLevel);
        prefsFor(*app).setString("FirstTimePlayer", "No");  // the first visit's grant would store level 0
        ASSERT_TRUE(app->loadSceneNow(scene));
        if (scene == "Main") {
            auto* menu = app->findFirst<UI_gamesm>();
            ASSERT_NE(menu, nullptr);
            app->frame();
            // The first launch's intro overlay would take every tap until closed.
            if (GameObject* intro = app->findObject("Main/IntroOverlay")) intro->setActive(false);
            menu->OnClickPlay();
            menu->OnClickGunSelectionPlay();
        }
        // The panel fades in: a second later it takes taps.
        for (int i = 0; i < 60; ++i)
            app->frame();
        pages = app->findFirst<LevelPages>();
        ASSERT_NE(pages, nullptr);
    }
    void layOut(const Screen& s) {
        displayFor(*app).safeInsets = s.insets;
        layout.build(*app, s.window);
    }
    const UiItem* itemOf(const GameObject* o) const {
        for (const UiItem& it : layout.items())
            if (it.object == o) return &it;
        return nullptr;
    }
    glm::vec2 centreOf(const GameObject* o) const {
        const UiItem* it = itemOf(o);
        return it ? it->rect.min + it->rect.size * 0.5f : glm::vec2(-1.f);
    }
    // A finger from `from` to `to`, lifted there, in the frame after it landed.
    void swipe(glm::vec2 from, glm::vec2 to) {
        TouchInput& touch = touchInputFor(*app);
        touch.down(1, from, layout);
        app->frame();
        touch.move(1, to, layout);
        touch.up(1, to, layout);
        app->frame();
    }
};

TEST_F(LevelPagesLayout, EveryPageFitsThePhoneWithItsHeadClearOfItsButtons) {
    for (const char* scene : {"Gamesscene", "Main"}) {
        open(scene, 0);
        ASSERT_EQ(pages->pages.size(), 3u) << "a page a place";
        for (const Screen& s : kScreens)
            for (int p = 0; p < 3; ++p) {
                SCOPED_TRACE(std::string(scene) + " page " + std::to_string(p + 1) + " on " +
                             std::to_string(static_cast<int>(s.window.x)) + "x" +
                             std::to_string(static_cast<int>(s.window.y)));
                pages->show(p);
                layOut(s);
                const UiRect safe{{s.insets.x, s.insets.y},
                                  s.window - glm::vec2(s.insets.x + s.insets.z, s.insets.y + s.insets.w)};
                std::vector<const UiItem*> buttons;
                for (GameObject* b : pages->buttons)
                    if (const UiItem* it = itemOf(b)) buttons.push_back(it);
                EXPECT_EQ(buttons.size(), pages->pages[static_cast<std::size_t>(p)].levels.size())
                    << "only the page's own buttons are laid out";
                GameObject* head = pages->title->gameObject().parent();
                std::vector<const UiItem*> headItems;
                for (const UiItem& it : layout.items())
                    if (under(it.object, head) && it.object != head) headItems.push_back(&it);
                for (const UiItem* it : buttons) {
                    EXPECT_TRUE(safe.contains(it->rect.min) && safe.contains(it->rect.max()))
                        << it->object->path();
                    for (const UiItem* h : headItems)
                        EXPECT_FALSE(overlap(it->rect, h->rect))
                            << it->object->path() << " and " << h->object->path();
                    for (const UiItem* other : buttons)
                        if (other != it) {
                            EXPECT_FALSE(overlap(it->rect, other->rect)) << it->object->path();
                        }
                }
                for (const UiItem* h : headItems)
                    EXPECT_TRUE(safe.contains(h->rect.min) && safe.contains(h->rect.max()))
                        << h->object->path();
                // Each arrow there is a page to go to is what a finger on it reaches.
                for (Button* arrow : {pages->previousButton, pages->nextButton})
                    if (arrow->gameObject().activeInHierarchy()) {
                        const TouchTarget t = layout.touchTarget(centreOf(&arrow->gameObject()));
                        EXPECT_EQ(layout.hit(centreOf(&arrow->gameObject())), arrow)
                            << (t.blocker ? t.blocker->object->path() : std::string("nothing"));
                    }
                EXPECT_EQ(pages->previousButton->gameObject().activeSelf(), p > 0);
                EXPECT_EQ(pages->nextButton->gameObject().activeSelf(), p < 2);
            }
    }
}

TEST_F(LevelPagesLayout, TheCurrentLevelsPageOpensFirstAndAgainEachTimeTheGridOpens) {
    struct Case {
        int level;
        int page;
        const char* title;
    };
    for (const Case& c :
         {Case{0, 0, "Pine Forest"}, Case{10, 0, "Pine Forest"}, Case{11, 1, "Snowy Pine Slope"},
          Case{30, 2, "Dusk Marsh"}, Case{99, 0, "Pine Forest"}}) {
        SCOPED_TRACE(c.level);
        open("Main", c.level);
        EXPECT_EQ(pages->current(), c.page);
        EXPECT_EQ(pages->title->text, c.title);
        EXPECT_EQ(pages->pageNumber->text, std::to_string(c.page + 1) + " / 3");
    }
    open("Main", 21);
    pages->show(0);
    auto* menu = app->findFirst<UI_gamesm>();
    menu->OnClickBack();
    app->frame();
    menu->OnClickGunSelectionPlay();
    EXPECT_EQ(pages->current(), 2) << "closing the grid forgets the page turned to";
}

TEST_F(LevelPagesLayout, FingersTurnPagesByArrowOrSwipeAndNeverStartALevelOnTheWay) {
    open("Gamesscene", 0);
    const Screen phone = kScreens[0];
    layOut(phone);
    TouchInput& touch = touchInputFor(*app);

    // Two taps on the arrow in one frame, then one in the next: one page, then no more.
    const glm::vec2 next = centreOf(&pages->nextButton->gameObject());
    for (int tap = 0; tap < 2; ++tap) {
        touch.down(tap + 1, next, layout);
        touch.up(tap + 1, next, layout);
    }
    EXPECT_EQ(pages->current(), 1);
    app->frame();
    layOut(phone);
    touch.down(3, next, layout);
    touch.up(3, next, layout);
    EXPECT_EQ(pages->current(), 1) << "a tap in the next frame is the same quick double tap";
    app->frame();
    app->frame();

    // A swipe that starts on a level's button turns the page and loads nothing.
    layOut(phone);
    const glm::vec2 onButton = centreOf(pages->buttons[12]);
    swipe(onButton, onButton - glm::vec2(300.f, 10.f));
    EXPECT_EQ(pages->current(), 2);
    EXPECT_FALSE(app->sceneLoadPending());
    app->frame();
    app->frame();
    layOut(phone);

    struct Drag {
        const char* what;
        glm::vec2 by;  // window pixels on the 844x390 screen (about 0.54 per reference pixel)
        int page;      // after it, from page 3
    };
    for (const Drag& d :
         {Drag{"short: a slipped tap", {-60.f, 0.f}, 2}, Drag{"mostly down", {150.f, 120.f}, 2},
          Drag{"rightwards: back a page", {150.f, 0.f}, 1}, Drag{"leftwards: on a page", {-150.f, 0.f}, 2},
          Drag{"leftwards past the last page", {-150.f, 0.f}, 2}}) {
        SCOPED_TRACE(d.what);
        const glm::vec2 from = phone.window * glm::vec2(0.5f, 0.55f);
        swipe(from, from + d.by);
        EXPECT_EQ(pages->current(), d.page);
        app->frame();
        app->frame();
        layOut(phone);
    }
    EXPECT_FALSE(app->sceneLoadPending());
    EXPECT_EQ(app->sceneName(), "Gamesscene");
}

}  // namespace
}  // namespace fh
