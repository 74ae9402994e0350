// The one clickable test that fingers, mice and scripts share.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks when a button takes a click and what its handlers then do, and ends with the numbers of
// an image's fill and a rectangle's place. Target is the component that clicks land on: a test
// registers it with its named ops, and the button's onClick list holds a target, an op name and
// arguments for each handler. A type has to be registered with an op before a click can run it.
// The counter and the stored argument show which handlers ran.
struct Target : Component {
    int clicks = 0;
    std::string arg;
    void hit() { ++clicks; }
    void named(const std::string& a) { arg = a; }
};

TEST(Button, ClickableOnlyWhenActiveInteractableAndUnderNoLockedCanvasGroup) {
    struct Case {
        const char* what;
        bool parentActive, buttonInteractable, groupInteractable, componentEnabled;
        bool clickable;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"parent inactive", false, true, true, true, false},
        {"button not interactable", true, false, true, true, false},
        {"canvas group above locks it", true, true, false, true, false},
        {"button component disabled", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        auto app = test::makeApp();
        app->registry().add<Target>("Target", [](TypeBuilder<Target>& t) { t.op("hit", &Target::hit); });
        // The canvas group and the target sit on the root, with a panel between them and the
        // button. The lock therefore has to be found two levels up, and switching the panel off
        // leaves the target active.
        GameObject& root = app->createObject("Canvas");
        auto& group = root.addComponent<CanvasGroup>();
        GameObject& panel = app->createObject("Panel", &root);
        GameObject& bo = app->createObject("Button", &panel);
        auto& target = root.addComponent<Target>();
        auto& b = bo.addComponent<Button>();
        b.wire(target, "hit");
        panel.setActive(c.parentActive);
        b.interactable = c.buttonInteractable;
        group.interactable = c.groupInteractable;
        b.setEnabled(c.componentEnabled);

        EXPECT_EQ(b.clickable(), c.clickable) << c.what;
        // click must agree with clickable, and the counter shows that a refused click ran no
        // handler.
        EXPECT_EQ(b.click(), c.clickable) << c.what;
        EXPECT_EQ(target.clicks, c.clickable ? 1 : 0) << c.what;
    }
}

TEST(Button, HandlersRunInOrderWithTheirArgumentsEvenIfOneClosesTheDialog) {
    auto app = test::makeApp();
    app->registry().add<Target>("Target", [](TypeBuilder<Target>& t) {
        t.op("hit", &Target::hit);
        t.op("named", &Target::named);
    });
    GameObject& dialog = app->createObject("Dialog");
    auto& target = dialog.addComponent<Target>();
    auto& b = app->createObject("Button", &dialog).addComponent<Button>();
    b.wire(target, "hit");
    // No op named close is registered yet. The entry holds only the name, and the second add below
    // supplies the op before the click.
    b.onClick.push_back({&target, "close", {}});
    b.wire(target, "named", {"level-3"});
    app->registry().add<Target>("Target", [](TypeBuilder<Target>& t) {
        t.op("hit", &Target::hit);
        t.op("named", &Target::named);
        t.op("close", 0, [](Target& tg, TextArgs, std::string&) {
            // The button is a child of the dialog, so it stops being active here with one handler
            // still to run. The argument checked below proves that the rest of the list is not
            // dropped.
            tg.gameObject().setActive(false);
            return true;
        });
    });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(target.arg, "level-3");
    EXPECT_FALSE(dialog.activeSelf());
}

TEST(Image, FillIsClampedToZeroToOne) {
    auto app = test::makeApp();
    auto& img = app->createObject("bar").addComponent<Image>();
    // The value read back is the clamped one, not the one passed in.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-0.5f, 0.f}, {0.25f, 0.25f}, {3.f, 1.f}}) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out);
    }
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangle) {
    auto app = test::makeApp();
    GameObject& canvas = app->createObject("Canvas");
    // Filling the whole screen makes the child's anchors count from 1280 x 720.
    canvas.addComponent<RectTransform>().stretch();
    GameObject& corner = app->createObject("Corner", &canvas);
    auto& rt = corner.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1.f, 1.f};  // bottom right
    rt.anchoredPosition = {-10.f, -10.f};
    rt.sizeDelta = {300.f, 250.f};
    // The anchor is at 1280, 720 and the offset moves the pivot to 1270, 710. The pivot is the
    // rectangle's own far corner, so it covers 970 to 1270 across and 460 to 710 down.
    UiRect r = rt.screenRect({1280.f, 720.f});
    EXPECT_FLOAT_EQ(r.min.x, 1280 - 10 - 300);
    EXPECT_FLOAT_EQ(r.min.y, 720 - 10 - 250);
    EXPECT_TRUE(r.contains({1200.f, 600.f}));
    EXPECT_FALSE(r.contains({10.f, 10.f}));
}

}  // namespace
}  // namespace fh
