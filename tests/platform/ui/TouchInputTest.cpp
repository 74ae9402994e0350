// The touch owner table and the floating stick: what a finger landing at a point owns, that it keeps
// it however it is dragged, many fingers at once, lifts and cancels, buttons acting on release, held
// controls holding their key, and the stick's dead zone, walk, run and clamp.
#include "platform/ui/TouchInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/App.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using Owner = TouchInput::Owner;

struct Clicks : Component {
    int count = 0;
    void hit() { ++count; }
};

// A 1280x720 play screen: the stick over the lower-left part, the look area over the right half, a
// held trigger and a reload button in the right thumb's reach, a faded button, and a banner picture
// over the look area that is no button.
class TouchTable : public ::testing::Test {
protected:
    std::unique_ptr<App> app = test::makeApp();
    UiLayout layout;
    Clicks* clicks = nullptr;
    TouchStick* stick = nullptr;
    Button* fire = nullptr;
    Button* reload = nullptr;
    Button* faded = nullptr;
    GameObject* canvas = nullptr;

    static constexpr glm::vec2 kStick{150, 600}, kLook{900, 200}, kFire{1152, 576}, kReload{1152, 360},
        kFaded{960, 360}, kBanner{900, 40}, kNowhere{100, 100};

    GameObject& element(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 size = {0, 0}) {
        GameObject& o = app->createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = size;
        return o;
    }
    Button& button(const char* name, glm::vec2 centre) {
        GameObject& o =
            element(name, *canvas, centre / glm::vec2(1280, 720), centre / glm::vec2(1280, 720), {100, 100});
        o.addComponent<TouchControl>();
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.wire(*clicks, "hit");
        return b;
    }

    void SetUp() override {
        app->registry().add<Clicks>("Clicks", [](TypeBuilder<Clicks>& t) { t.op("hit", &Clicks::hit); });
        canvas = &app->createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>().stretch();
        clicks = &canvas->addComponent<Clicks>();
        GameObject& s = element("Stick", *canvas, {0, 0.5f}, {0.4f, 1});
        s.addComponent<TouchControl>();
        stick = &s.addComponent<TouchStick>();
        for (const char* part : {"Ring", "Knob"}) {
            GameObject& p = element(part, s, {0, 0}, {0, 0}, {60, 60});
            p.addComponent<Image>();
            p.setActive(false);
        }
        GameObject& look = element("Look", *canvas, {0.5f, 0}, {1, 1});
        look.addComponent<TouchControl>();
        look.addComponent<TouchLook>().degreesPerPixel = 0.5f;
        element("Banner", *canvas, {0.5f, 0}, {1, 0.1f}).addComponent<Image>();
        fire = &button("Fire", kFire);
        fire->holdKey = "TouchFire";
        reload = &button("Reload", kReload);
        faded = &button("Faded", kFaded);
        faded->interactable = false;
        app->input().lookActive = true;  // a player in play
        app->input().usingTouch = true;
        layout.build(*app, {1280, 720});
    }
    TouchInput& touch() { return touchInputFor(*app); }
    Input& in() { return app->input(); }
};

TEST_F(TouchTable, AFingerBelongsToWhatItLandsOn) {
    struct Case {
        const char* what;
        glm::vec2 at;
        Owner owner;
    };
    const Case cases[] = {
        {"the stick's area", kStick, Owner::Stick},
        {"the look area", kLook, Owner::Look},
        {"a picture over the look area that is no button", kBanner, Owner::Look},
        {"a held trigger", kFire, Owner::Button},
        {"a button that clicks", kReload, Owner::Button},
        {"a faded button: no click, and no look either", kFaded, Owner::Nothing},
        {"neither area", kNowhere, Owner::Nothing},
    };
    long long id = 10;
    for (const Case& c : cases) {
        EXPECT_EQ(touch().down(id, c.at, layout), c.owner) << c.what;
        EXPECT_EQ(touch().ownerOf(id), c.owner) << c.what;
        touch().cancel(id++);
    }
    // With the mouse and keyboard in use the touch-only controls are not there to hit; and a mouse
    // never takes the stick or the look area.
    in().usingTouch = false;
    EXPECT_EQ(touch().down(1, kFire, layout), Owner::Nothing);
    touch().cancel(1);
    in().usingTouch = true;
    EXPECT_EQ(touch().down(TouchInput::kMouse, kLook, layout, true), Owner::Nothing);
    EXPECT_EQ(touch().down(TouchInput::kMouse, kReload, layout, true), Owner::Button);
}

TEST_F(TouchTable, AFingerThatStartsOnAButtonNeverTurnsTheViewAndClicksOnlyWhenLiftedOverIt) {
    touch().down(1, kReload, layout);
    EXPECT_TRUE(reload->pressed);
    touch().move(1, kLook, layout);  // dragged off, across the look area
    EXPECT_EQ(in().lookDelta, glm::vec2(0.f));
    EXPECT_FALSE(reload->pressed) << "dragged off: the press shows it would cancel";
    EXPECT_EQ(touch().up(1, kLook, layout), nullptr);
    EXPECT_EQ(clicks->count, 0) << "a press dragged off cancels";

    touch().down(2, kReload, layout);
    EXPECT_EQ(clicks->count, 0) << "nothing happens on the press";
    touch().move(2, kLook, layout);
    touch().move(2, kReload + glm::vec2(20, 0), layout);  // and back on
    EXPECT_EQ(touch().up(2, kReload + glm::vec2(20, 0), layout), reload);
    EXPECT_EQ(clicks->count, 1);
    EXPECT_FALSE(reload->pressed);

    // Lifted outside the window, over nothing: no click.
    touch().down(3, kReload, layout);
    EXPECT_EQ(touch().up(3, {1400, 360}, layout), nullptr);
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(TouchTable, AHeldTriggerFiresFromTheTouchDownUntilTheLiftAndClicksNothing) {
    touch().down(1, kFire, layout);
    EXPECT_TRUE(in().actionDown(InputAction::Fire)) << "fires at the touch-down";
    EXPECT_TRUE(fire->pressed);
    in().endFrame();
    touch().move(1, kLook, layout);  // a thumb slipping off keeps the trigger held
    EXPECT_TRUE(in().action(InputAction::Fire));
    EXPECT_EQ(in().lookDelta, glm::vec2(0.f));
    // A second finger on the same trigger: the key is held until both have lifted.
    touch().down(2, kFire, layout);
    touch().up(1, kLook, layout);
    in().endFrame();
    EXPECT_TRUE(in().action(InputAction::Fire));
    touch().up(2, kFire, layout);
    EXPECT_TRUE(in().actionUp(InputAction::Fire));
    in().endFrame();
    EXPECT_FALSE(in().action(InputAction::Fire));
    EXPECT_EQ(clicks->count, 0) << "a held control's release runs no handlers";
    EXPECT_FALSE(fire->pressed);

    // The trigger taken away under the finger (the HUD changes, the scene ends): the lift still lets
    // go of its key.
    touch().down(3, kFire, layout);
    in().endFrame();
    app->destroy(fire->gameObject());
    app->frame();
    EXPECT_TRUE(in().action(InputAction::Fire));
    touch().up(3, kFire, layout);
    in().endFrame();
    EXPECT_FALSE(in().action(InputAction::Fire));
}

TEST_F(TouchTable, ManyFingersAtOnceEachKeepTheirOwnControl) {
    // Stick, look, trigger, reload, and two resting on nothing: six fingers down together.
    touch().down(1, kStick, layout);
    touch().down(2, kLook, layout);
    touch().down(3, kFire, layout);
    touch().down(4, kReload, layout);
    touch().down(5, kNowhere, layout);
    touch().down(6, kStick + glm::vec2(40, 0), layout);  // the stick is taken: this one owns nothing
    EXPECT_EQ(touch().pointers(), 6u);
    EXPECT_EQ(touch().ownerOf(6), Owner::Nothing);
    in().endFrame();

    touch().move(1, kStick + glm::vec2(0, -90), layout);  // full forward
    touch().move(2, kLook + glm::vec2(10, 0), layout);
    touch().move(5, kNowhere + glm::vec2(300, 0), layout);  // dragging on nothing turns nothing
    touch().move(6, kStick + glm::vec2(200, 0), layout);    // nor does it push the stick
    EXPECT_NEAR(in().moveAxis.y, 1.f, 1e-5);
    EXPECT_NEAR(in().moveAxis.x, 0.f, 1e-5);
    EXPECT_NEAR(in().lookDelta.x, 5.f, 1e-4) << "10 px at 0.5 degrees per px, the look finger only";
    EXPECT_TRUE(in().action(InputAction::Fire));

    // Lifting in another order than they landed.
    touch().up(4, kReload, layout);
    touch().up(2, kLook, layout);
    touch().up(6, kStick, layout);
    EXPECT_TRUE(stick->held);
    EXPECT_TRUE(in().action(InputAction::Fire));
    touch().up(1, kStick, layout);
    EXPECT_FALSE(stick->held);
    EXPECT_EQ(in().moveAxis, glm::vec2(0.f));
    EXPECT_EQ(clicks->count, 1) << "the reload finger lifted over its button";
    touch().cancelAll();
    EXPECT_EQ(touch().pointers(), 0u);
    in().endFrame();
    EXPECT_FALSE(in().action(InputAction::Fire));
}

TEST_F(TouchTable, ACancelledFingerOrAStopInPlayLetsGoOfItsControl) {
    touch().down(1, kStick, layout);
    touch().move(1, kStick + glm::vec2(90, 0), layout);
    touch().down(2, kFire, layout);
    touch().cancel(1);
    EXPECT_FALSE(stick->held);
    EXPECT_EQ(in().moveAxis, glm::vec2(0.f));
    touch().cancel(2);
    EXPECT_TRUE(in().actionUp(InputAction::Fire));
    in().endFrame();

    // A dialog opens while fingers hold the stick, the view and the trigger: all three let go, and a
    // finger that keeps dragging turns nothing until it lifts and lands again.
    touch().down(3, kStick, layout);
    touch().move(3, kStick + glm::vec2(0, -90), layout);
    touch().down(4, kLook, layout);
    touch().down(5, kFire, layout);
    in().lookActive = false;
    touch().update(layout);
    EXPECT_FALSE(stick->held);
    EXPECT_FALSE(in().action(InputAction::Fire) && !in().actionUp(InputAction::Fire));
    in().endFrame();
    EXPECT_FALSE(in().action(InputAction::Fire));
    in().lookActive = true;
    touch().move(4, kLook + glm::vec2(50, 0), layout);
    EXPECT_EQ(in().lookDelta, glm::vec2(0.f));
    EXPECT_EQ(touch().ownerOf(4), Owner::Nothing);
}

TEST_F(TouchTable, TheStickAppearsWhereTheThumbLandsAndFollowsItToItsRing) {
    touch().down(1, kStick, layout);
    GameObject* ring = stick->gameObject().child("Ring");
    GameObject* knob = stick->gameObject().child("Knob");
    EXPECT_TRUE(ring->activeSelf() && knob->activeSelf());
    // The area starts at y 360: the thumb landed 150 across and 240 down inside it.
    EXPECT_EQ(stick->centre, glm::vec2(150, 240));
    EXPECT_EQ(ring->getComponent<RectTransform>()->anchoredPosition, glm::vec2(150, 240));
    touch().move(1, kStick + glm::vec2(300, 0), layout);  // far past the ring
    EXPECT_NEAR(knob->getComponent<RectTransform>()->anchoredPosition.x, 150 + stick->radius, 1e-3);
    touch().up(1, kStick, layout);
    EXPECT_FALSE(ring->activeSelf() || knob->activeSelf());
}

TEST(TouchStickPush, DeadZoneWalkRunAndFullPastTheRadius) {
    auto app = test::makeApp();
    auto& s = app->createObject("Stick").addComponent<TouchStick>();
    s.radius = 100;
    s.deadZone = 0.2f;
    s.runFrom = 0.8f;
    struct Case {
        const char* what;
        glm::vec2 offset;  // reference pixels, y down
        glm::vec2 axis;
        bool running;
    };
    const Case cases[] = {
        {"at rest", {0, 0}, {0, 0}, false},
        {"inside the dead zone", {0, -19}, {0, 0}, false},
        {"half way between dead zone and run ring: half walk", {0, -50}, {0, 0.5f}, false},
        {"at the run ring: full walk, running", {0, -80}, {0, 1}, true},
        {"past the radius: stays full", {0, -400}, {0, 1}, true},
        {"backwards and right", {35.355339f, 35.355339f}, {0.70710678f * 0.5f, -0.70710678f * 0.5f}, false},
        {"sideways far past the radius", {-1000, 0}, {-1, 0}, true},
    };
    for (const Case& c : cases) {
        s.grab({0, 0});
        s.push(c.offset);
        EXPECT_NEAR(s.axis.x, c.axis.x, 1e-4) << c.what;
        EXPECT_NEAR(s.axis.y, c.axis.y, 1e-4) << c.what;
        EXPECT_EQ(s.running, c.running) << c.what;
        EXPECT_LE(glm::length(s.knob), s.radius + 1e-3f) << c.what;
    }
    s.letGo();
    EXPECT_FALSE(s.held);
    EXPECT_EQ(s.axis, glm::vec2(0.f));
}

}  // namespace
}  // namespace fh
