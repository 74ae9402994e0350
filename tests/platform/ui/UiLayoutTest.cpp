// The UI layout the renderer draws and the pointer hits: canvas fitting, anchoring at any window
// size, drawing order, canvas-group alpha, and what a press at a point reaches.
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/App.h"
#include "platform/ui/Display.h"
#include "platform/ui/PortraitPlacement.h"
#include "platform/ui/SafeArea.h"
#include "platform/visual/Texture.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

struct FitCase {
    glm::vec2 window;
    float scale;
    glm::vec2 size;
};

// The short sides meet: text and buttons are as large in a portrait window as in a landscape one of
// the same short side, and the layout space runs on along the long side.
TEST(UiLayout, CanvasFitsTheReferenceByTheShortSideInAnyWindow) {
    const FitCase cases[] = {
        {{1280, 720}, 1.f, {1280, 720}},             // the reference itself
        {{960, 540}, 0.75f, {1280, 720}},            // same shape, smaller
        {{2560, 1440}, 2.f, {1280, 720}},            // same shape, larger
        {{1920, 720}, 1.f, {1920, 720}},             // wider: the layout space widens
        {{720, 1280}, 1.f, {720, 1280}},             // portrait: the same scale, a tall layout space
        {{405, 720}, 405.f / 720.f, {720, 1280}},    // a small portrait window
        {{1000, 1000}, 1000.f / 720.f, {720, 720}},  // square
        {{1, 1}, 1.f / 720.f, {720, 720}},           // the smallest window
        {{8000, 8000}, 8000.f / 720.f, {720, 720}},  // a huge one
    };
    for (const auto& c : cases) {
        CanvasFit f = fitCanvas({1280, 720}, c.window);
        EXPECT_NEAR(f.scale, c.scale, 1e-4) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(f.size.x, c.size.x, 0.05) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(f.size.y, c.size.y, 0.05) << c.window.x << "x" << c.window.y;
    }
    EXPECT_EQ(fitCanvas({1280, 720}, {0, 0}).size, glm::vec2(0.f));  // a minimised window
}

class LayoutFixture : public ::testing::Test {
protected:
    std::unique_ptr<App> app = test::makeApp();

    GameObject& canvas(const std::string& name, int sortOrder = 0) {
        GameObject& o = app->createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        o.addComponent<RectTransform>().stretch();
        return o;
    }
    GameObject& element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        GameObject& o = app->createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.sizeDelta = size;
        return o;
    }
    Button& button(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        GameObject& o = element(parent, name, anchor, size);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }
    GameObject& panel(GameObject& parent, const std::string& name, float alpha = 0.8f) {
        GameObject& o = app->createObject(name, &parent);
        o.addComponent<RectTransform>().stretch();
        o.addComponent<Image>().color = {0, 0, 0, alpha};
        return o;
    }
    const UiItem* find(const UiLayout& l, const std::string& name) {
        for (const UiItem& it : l.items())
            if (it.object->name() == name) return &it;
        return nullptr;
    }
};

TEST_F(LayoutFixture, CornerAnchoredElementsKeepToTheirCornersAtAnySize) {
    GameObject& c = canvas("Hud");
    element(c, "Ammo", {1.f, 1.f}, {200, 60}).addComponent<Text>().text = "5/40";
    element(c, "Health", {0.f, 1.f}, {320, 24}).addComponent<Image>();
    for (glm::vec2 window :
         {glm::vec2(1280, 720), glm::vec2(960, 540), glm::vec2(405, 720), glm::vec2(1920, 720)}) {
        UiLayout l;
        l.build(*app, window);
        const UiItem* ammo = find(l, "Ammo");
        const UiItem* health = find(l, "Health");
        ASSERT_TRUE(ammo && health);
        const float s = fitCanvas({1280, 720}, window).scale;
        EXPECT_NEAR(ammo->rect.min.x + ammo->rect.size.x, window.x, 0.01) << window.x;
        EXPECT_NEAR(ammo->rect.min.y + ammo->rect.size.y, window.y, 0.01) << window.x;
        EXPECT_NEAR(ammo->rect.size.x, 200 * s, 0.01) << window.x;
        EXPECT_NEAR(health->rect.min.x, 0, 0.01) << window.x;
        EXPECT_NEAR(health->rect.min.y + health->rect.size.y, window.y, 0.01) << window.x;
        EXPECT_FLOAT_EQ(ammo->scale, s);
    }
}

TEST_F(LayoutFixture, DrawingOrderFollowsSortOrderThenTheHierarchy) {
    GameObject& top = canvas("Top", 5);
    GameObject& bottom = canvas("Bottom", 0);
    GameObject& a = panel(bottom, "A");
    panel(a, "A1");
    panel(bottom, "B");
    panel(top, "T");
    GameObject& hidden = panel(bottom, "Hidden");
    hidden.setActive(false);
    UiLayout l;
    l.build(*app, {1280, 720});
    std::vector<std::string> names;
    for (const UiItem& it : l.items())
        names.push_back(it.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B", "T"}));
}

TEST_F(LayoutFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject& c = canvas("Hud");
    GameObject& outer = panel(c, "Outer");
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = panel(outer, "Inner");
    inner.addComponent<CanvasGroup>().alpha = 0.4f;
    UiLayout l;
    l.build(*app, {1280, 720});
    EXPECT_FLOAT_EQ(find(l, "Outer")->alpha, 0.5f);
    EXPECT_FLOAT_EQ(find(l, "Inner")->alpha, 0.2f);
}

TEST_F(LayoutFixture, APressReachesTheTopmostElementOnly) {
    GameObject& hud = canvas("Hud");
    Button& pause = button(hud, "Pause", {1.f, 0.f}, {100, 100});
    // A label over a button does not take the press from it.
    element(pause.gameObject(), "Label", {0.5f, 0.5f}, {100, 100}).addComponent<Text>().text = "II";
    UiLayout l;
    l.build(*app, {1280, 720});
    const glm::vec2 onPause(1230, 50);
    EXPECT_EQ(l.hit(onPause), &pause);
    EXPECT_EQ(l.hit({640, 360}), nullptr);
    EXPECT_FALSE(l.dialogOpen());

    // A dialog's backdrop shields the HUD beneath; its own button is reachable.
    GameObject& dialogs = canvas("Dialogs", 1);
    GameObject& backdrop = panel(dialogs, "Backdrop");
    Button& resume = button(backdrop, "Resume", {0.5f, 0.5f}, {200, 80});
    l.build(*app, {1280, 720});
    EXPECT_EQ(l.hit(onPause), nullptr);
    EXPECT_EQ(l.hit({640, 360}), &resume);
    EXPECT_TRUE(l.dialogOpen());

    // A non-interactable canvas group makes its buttons unclickable, and still shields what is below.
    backdrop.addComponent<CanvasGroup>().interactable = false;
    l.build(*app, {1280, 720});
    EXPECT_EQ(l.hit({640, 360}), nullptr);
    EXPECT_FALSE(l.dialogOpen());

    // With the dialog closed the HUD button is reachable again.
    backdrop.setActive(false);
    l.build(*app, {1280, 720});
    EXPECT_EQ(l.hit(onPause), &pause);
}

TEST_F(LayoutFixture, AnInactiveOrNonInteractableButtonIsNotHit) {
    GameObject& hud = canvas("Hud");
    Button& b = button(hud, "Use", {0.5f, 0.5f}, {100, 100});
    UiLayout l;
    b.interactable = false;
    l.build(*app, {1280, 720});
    EXPECT_EQ(l.hit({640, 360}), nullptr);
    b.interactable = true;
    b.gameObject().setActive(false);
    l.build(*app, {1280, 720});
    EXPECT_EQ(l.hit({640, 360}), nullptr);
}

TEST_F(LayoutFixture, ADeadButtonIsDrawnFadedWithWhatIsOnIt) {
    GameObject& hud = canvas("Hud");
    Button& b = button(hud, "Place", {0.5f, 0.5f}, {100, 100});
    GameObject& label = app->createObject("Label", &b.gameObject());
    label.addComponent<RectTransform>().stretch();
    label.addComponent<Text>().text = "Place";
    auto alphas = [&] {
        UiLayout l;
        l.build(*app, {1280, 720});
        std::vector<float> out;
        for (const UiItem& it : l.items())
            out.push_back(it.alpha);
        return out;
    };
    EXPECT_EQ(alphas(), (std::vector<float>{1.f, 1.f}));
    b.interactable = false;
    EXPECT_EQ(alphas(), (std::vector<float>{0.45f, 0.45f}));
}

// Only a panel drawn as one opaque rectangle over every pixel hides the world beneath: anything
// see-through, shaped, cut short or short of an edge leaves some of it to be seen.
TEST_F(LayoutFixture, OnlyAPlainOpaquePanelOverTheWholeWindowHidesIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& panel, Image& image)> change;
        bool hides;
    };
    const Case cases[] = {
        {"a plain opaque panel", [](GameObject&, Image&) {}, true},
        {"nearly opaque", [](GameObject&, Image& i) { i.color.a = 0.99f; }, false},
        {"under a canvas group that fades it",
         [](GameObject& p, Image&) { p.addComponent<CanvasGroup>().alpha = 0.9f; }, false},
        {"a sprite's shape", [](GameObject&, Image& i) { i.sprite = "Circle"; }, false},
        {"a picture", [](GameObject&, Image& i) { i.texture = std::make_shared<Texture>(); }, false},
        {"a bar filled part way",
         [](GameObject&, Image& i) {
             i.filled = true;
             i.setFillAmount(0.5f);
         },
         false},
        {"a bar filled all the way", [](GameObject&, Image& i) { i.filled = true; }, true},
        {"moved a pixel off the left edge",
         [](GameObject& p, Image&) {
             p.getComponent<RectTransform>()->anchoredPosition = {1.f, 0.f};
         },
         false},
        {"the style's backdrop gradient", [](GameObject&, Image& i) { i.surface = Surface::Backdrop; }, true},
        {"a dialog's rounded panel", [](GameObject&, Image& i) { i.surface = Surface::Panel; }, false},
        {"a button's face", [](GameObject&, Image& i) { i.surface = Surface::Button; }, false},
        {"an icon", [](GameObject&, Image& i) { i.icon = Icon::Cash; }, false},
        {"inactive", [](GameObject& p, Image&) { p.setActive(false); }, false},
        {"its image disabled", [](GameObject&, Image& i) { i.setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app = test::makeApp();
        GameObject& root = canvas("Splash");
        GameObject& p = panel(root, "Backdrop", 1.f);
        c.change(p, *p.getComponent<Image>());
        for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(333, 111)}) {
            UiLayout l;
            l.build(*app, window);
            EXPECT_EQ(l.hidesWindow(), c.hides) << window.x << "x" << window.y;
        }
    }
}

// The display's safe insets (window pixels) reach every element with a SafeArea: a corner's element
// keeps clear of the notch and the home bar at any scale, a backdrop stretched over the window still
// covers it whole, and insets that would leave nothing are ignored rather than hiding the screen.
TEST_F(LayoutFixture, ElementsWithASafeAreaKeepClearOfTheDisplaysInsets) {
    GameObject& c = canvas("Hud");
    GameObject& pause = element(c, "Pause", {1.f, 0.f}, {80, 80});
    pause.addComponent<Image>();
    auto& safe = pause.addComponent<SafeArea>();
    safe.clearOfAds = false;
    safe.fit = false;
    element(c, "Health", {0.f, 1.f}, {320, 24}).addComponent<Image>();  // not marked: it may go under
    GameObject& back = panel(c, "Backdrop", 1.f);
    back.addComponent<SafeArea>().clearOfAds = false;
    back.getComponent<SafeArea>()->fit = false;
    back.setSiblingIndex(0);
    struct Case {
        glm::vec2 window;
        glm::vec4 insets;
        glm::vec2 pauseCorner;  // its top-right corner, window pixels
    } cases[] = {
        {{1280, 720}, {0, 0, 0, 0}, {1280, 0}},       {{844, 390}, {47, 0, 47, 21}, {797, 0}},
        {{2532, 1170}, {141, 0, 141, 63}, {2391, 0}},  // the same phone at 3 device pixels per CSS pixel
        {{390, 844}, {0, 47, 0, 34}, {390, 47}},       // upright: the notch on top
        {{844, 390}, {500, 0, 500, 0}, {844, 0}},      // nothing would be left
    };
    for (const Case& k : cases) {
        displayFor(*app).safeInsets = k.insets;
        UiLayout l;
        l.build(*app, k.window);
        const UiItem* p = find(l, "Pause");
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->rect.max().x, k.pauseCorner.x, 0.01) << k.window.x << "x" << k.window.y;
        EXPECT_NEAR(p->rect.min.y, k.pauseCorner.y, 0.01) << k.window.x << "x" << k.window.y;
        EXPECT_NEAR(p->rect.size.x, 80 * fitCanvas({1280, 720}, k.window).scale, 0.01);
        EXPECT_NEAR(find(l, "Health")->rect.max().y, k.window.y, 0.01) << "an unmarked element stays put";
    }
    // A stretched SafeArea layer is inset too; a panel that is not marked still covers the window.
    displayFor(*app).safeInsets = {47, 0, 47, 21};
    UiLayout l;
    l.build(*app, {844, 390});
    EXPECT_NEAR(find(l, "Backdrop")->rect.min.x, 47, 0.01);
    EXPECT_NEAR(find(l, "Backdrop")->rect.max().y, 369, 0.01);
    back.getComponent<SafeArea>()->setEnabled(false);
    l.build(*app, {844, 390});
    EXPECT_TRUE(l.hidesWindow());
}

// A portrait placement moves an element only on a screen taller than wide; its size stays.
TEST_F(LayoutFixture, APortraitPlacementAppliesOnlyToATallScreen) {
    GameObject& c = canvas("Hud");
    GameObject& clock = element(c, "Clock", {0.5f, 0.f}, {200, 56});
    clock.addComponent<Text>().text = "60";
    auto& tall = clock.addComponent<PortraitPlacement>();
    tall.anchor = {0.5f, 0.f};
    tall.offset = {0.f, 420.f};
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(720, 720)}) {
        UiLayout l;
        l.build(*app, window);
        const UiItem* it = find(l, "Clock");
        ASSERT_NE(it, nullptr);
        EXPECT_NEAR(it->rect.min.y, window.y > window.x ? 420.f : 0.f, 0.01) << window.x << "x" << window.y;
        EXPECT_NEAR(it->rect.min.x + it->rect.size.x * 0.5f, window.x * 0.5f, 0.01);
        EXPECT_NEAR(it->rect.size.x, 200.f, 0.01);
    }
}

}  // namespace
}  // namespace fh
