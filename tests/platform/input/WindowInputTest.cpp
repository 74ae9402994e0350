// Window input from SDL events (skipped without a display; CI runs it under Xvfb): walking keys and
// key names, clicks on on-screen buttons through the hit test (acting on release), mouse capture
// released by a dialog and taken again on returning to play, one-frame clicks, fingers on the stick,
// the look area and a held trigger at once, and focus changes raising the ads SDK's app-state
// notification.
#include "platform/input/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"
#include "platform/window/WindowBackend.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(WindowInputKeys, MouseButtonsHaveTheEnginesNames) {
    EXPECT_EQ(WindowInput::mouseButtonName(SDL_BUTTON_LEFT), "Mouse1");
    EXPECT_EQ(WindowInput::mouseButtonName(SDL_BUTTON_RIGHT), "Mouse2");
}

// Counts its clicks; registered so a button can be wired to it by operation name.
class Clicks : public Component {
public:
    int count = 0;
    void OnClickThing() { ++count; }
};

class WindowInputTest : public ::testing::Test {
protected:
    std::unique_ptr<App> app;
    std::unique_ptr<WindowBackend> window;
    Clicks* clicks = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        if (std::string why = test::glWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
        AppConfig c;
        c.headless = false;
        app = std::make_unique<App>(c);
        app->registry().add<Clicks>(
            "Clicks", [](TypeBuilder<Clicks>& t) { t.op("OnClickThing", &Clicks::OnClickThing); });
        window = std::make_unique<WindowBackend>(*app);
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;

        GameObject& canvas = app->createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretch();
        clicks = &canvas.addComponent<Clicks>();
        GameObject& b = app->createObject("Thing", &canvas);
        auto& rt = b.addComponent<RectTransform>();
        rt.sizeDelta = {200, 100};  // centred
        b.addComponent<Image>();
        button = &b.addComponent<Button>();
        button->wire(*clicks, "OnClickThing");
        app->frame();
    }
    void TearDown() override {
        sdk_.reset();  // the app keeps its own hold; the SDK goes with it
        window.reset();
        app.reset();
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->window().sdl());
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    void click(int x, int y) {
        mouseButton(x, y, true);
        mouseButton(x, y, false);
    }
    void mouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->window().sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMove(int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->window().sdl());
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    // A finger in window pixels of the 640x360 window (SDL gives 0..1 of it).
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 640.f;
        e.tfinger.y = y / 360.f;
        e.tfinger.windowID = SDL_GetWindowID(window->window().sdl());
        push(e);
    }
    // A dialog: a backdrop over the whole screen with the button on it.
    GameObject& openDialog(const char* name) {
        GameObject& dialog = app->createObject(name, app->findObject("Canvas"));
        dialog.addComponent<RectTransform>().stretch();
        dialog.addComponent<Image>().color = {0, 0, 0, 0.6f};
        button->gameObject().setParent(&dialog);
        button->gameObject().setActive(true);
        return dialog;
    }
    FPSPlayer& addPlayer() {
        GameObject& player = app->createObject("Player");
        player.setTag("Player");
        return player.addComponent<FPSPlayer>();
    }
    // A player in play on the open view (the button hidden): the window captures the pointer.
    // The simulated SDK installed, every app-state notification it hears kept in the list returned.
    const std::vector<ads_sdk::AppState>& recordAppStates() {
        sdk_ = ads_sdk::SimulatedAdsSdk::create(*app, ads_sdk::AdPlan{});
        ads_sdk::install(*app, sdk_);
        sdk_->subscribeAppState([this](ads_sdk::AppState s) { appStates_.push_back(s); });
        return appStates_;
    }
    std::shared_ptr<ads_sdk::SimulatedAdsSdk> sdk_;
    std::vector<ads_sdk::AppState> appStates_;
    void enterPlay() {
        addPlayer();
        button->gameObject().setActive(false);
        app->frame();
        app->frame();
    }
};

// Counts, in each frame's update, the frames in which the trigger went down and was read as held.
class TriggerFrames : public Component {
public:
    int count = 0;
    void update() override {
        if (app().input().actionDown(InputAction::Fire) && app().input().action(InputAction::Fire)) ++count;
    }
};

TEST_F(WindowInputTest, KeysArriveByTheirSdlNames) {
    key(SDLK_w, true);
    key(SDLK_ESCAPE, true);
    app->frame();
    EXPECT_TRUE(app->input().key("W"));
    EXPECT_FLOAT_EQ(app->input().moveAxis.y, 1.f);
    EXPECT_TRUE(app->input().key("Escape"));
    key(SDLK_w, false);
    key(SDLK_ESCAPE, false);
    app->frame();
    EXPECT_FALSE(app->input().key("W"));
    EXPECT_FLOAT_EQ(app->input().moveAxis.y, 0.f);
}

TEST_F(WindowInputTest, AClickOrATouchOnAButtonClicksItOnlyWhenItIsClickable) {
    click(320, 180);
    app->frame();
    EXPECT_EQ(clicks->count, 1);
    click(20, 20);  // beside it
    app->frame();
    EXPECT_EQ(clicks->count, 1);
    // A finger goes the same way, in the window's 0..1 touch coordinates: down, then up over it.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    f.tfinger.windowID = SDL_GetWindowID(window->window().sdl());
    push(f);
    app->frame();
    EXPECT_EQ(clicks->count, 1) << "a button acts on release";
    f.type = SDL_FINGERUP;
    push(f);
    app->frame();
    EXPECT_EQ(clicks->count, 2);
    button->interactable = false;
    click(320, 180);
    f.type = SDL_FINGERDOWN;
    push(f);
    f.type = SDL_FINGERUP;
    push(f);
    app->frame();
    EXPECT_EQ(clicks->count, 2);
}

TEST_F(WindowInputTest, ThePointerIsCapturedInPlayAndFreedByADialog) {
    enterPlay();
    EXPECT_TRUE(window->input().captured());
    // A dialog: a backdrop over most of the screen with a clickable button on it.
    GameObject& dialog = openDialog("Dialog");
    app->frame();
    app->frame();
    EXPECT_FALSE(window->input().captured());
    dialog.setActive(false);
    app->frame();
    app->frame();
    EXPECT_TRUE(window->input().captured());
    key(SDLK_TAB, true);  // the player asks for the pointer
    key(SDLK_TAB, false);
    app->frame();
    EXPECT_FALSE(window->input().captured());
    click(20, 20);  // a click on the open view takes it back
    app->frame();
    EXPECT_TRUE(window->input().captured());
    key(SDLK_ESCAPE, true);  // the Back key frees it and still reaches the game
    app->frame();
    EXPECT_FALSE(window->input().captured());
    EXPECT_TRUE(app->input().key("Escape"));
}

TEST_F(WindowInputTest, AMouseClickActsOnReleaseOverTheButtonAndADragOffCancels) {
    mouseMove(320, 180);
    app->frame();
    EXPECT_TRUE(button->hovered);
    mouseButton(320, 180, true);
    app->frame();
    EXPECT_EQ(clicks->count, 0) << "nothing on the press";
    EXPECT_TRUE(button->pressed);
    mouseMove(20, 20);  // dragged off
    mouseButton(20, 20, false);
    app->frame();
    EXPECT_EQ(clicks->count, 0);
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(button->hovered);
    mouseButton(320, 180, true);
    mouseButton(330, 185, false);
    app->frame();
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(WindowInputTest, EscapeFreesThePointerForThePauseOnlyAndResumeCapturesItAgain) {
    FPSPlayer& player = addPlayer();
    button->gameObject().setActive(false);
    app->frame();
    app->frame();
    ASSERT_TRUE(window->input().captured());
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    app->frame();
    EXPECT_FALSE(window->input().captured());
    // The pause panel the Back key opens, then Resume closes it: captured again, with no click.
    GameObject& dialog = openDialog("Pause");
    app->frame();
    app->frame();
    EXPECT_FALSE(window->input().captured());
    mouseButton(320, 180, true);  // Resume, clicked with the free mouse
    mouseButton(320, 180, false);
    app->frame();
    EXPECT_EQ(clicks->count, 1);
    dialog.setActive(false);
    app->frame();
    app->frame();  // the layout that the input reads is the one last drawn
    EXPECT_TRUE(window->input().captured());
    const float before = player.heading;
    mouseMove(0, 0, 100, 0);
    app->frame();
    EXPECT_GT(player.heading, before) << "mouse look works again";

    // Freed by Tab in play, the click on the view captures and only captures: no shot.
    auto& trigger = app->findObject("Canvas")->addComponent<TriggerFrames>();
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    app->frame();
    ASSERT_FALSE(window->input().captured());
    mouseButton(20, 20, true);
    mouseButton(20, 20, false);
    app->frame();
    app->frame();
    EXPECT_TRUE(window->input().captured());
    EXPECT_EQ(trigger.count, 0);
}

TEST_F(WindowInputTest, TenOneFrameClicksAreTenTriggerPresses) {
    addPlayer();
    button->gameObject().setActive(false);
    auto& trigger = app->findObject("Canvas")->addComponent<TriggerFrames>();
    app->frame();
    app->frame();
    ASSERT_TRUE(window->input().captured());
    for (int i = 0; i < 10; ++i) {
        mouseButton(320, 180, true);
        mouseButton(320, 180, false);
        app->frame();
        app->frame();
    }
    EXPECT_EQ(trigger.count, 10);
    // Two clicks inside one frame are two presses, one frame after the other.
    for (int i = 0; i < 2; ++i) {
        mouseButton(320, 180, true);
        mouseButton(320, 180, false);
    }
    app->frame();
    app->frame();
    app->frame();
    EXPECT_EQ(trigger.count, 12);
}

TEST_F(WindowInputTest, FingersWalkLookAndHoldTheTriggerTogetherAndShowTheTouchControls) {
    FPSPlayer& player = addPlayer();
    GameObject* canvas = app->findObject("Canvas");
    // The stick over the lower left, the look area over the right half, a held trigger on the right.
    GameObject& stickArea = app->createObject("Stick", canvas);
    auto& srt = stickArea.addComponent<RectTransform>();
    srt.anchorMin = {0.f, 0.5f};
    srt.anchorMax = {0.4f, 1.f};
    srt.sizeDelta = {0, 0};
    stickArea.addComponent<TouchControl>();
    auto& stick = stickArea.addComponent<TouchStick>();
    GameObject& lookArea = app->createObject("Look", canvas);
    auto& lrt = lookArea.addComponent<RectTransform>();
    lrt.anchorMin = {0.5f, 0.f};
    lrt.anchorMax = {1.f, 1.f};
    lrt.sizeDelta = {0, 0};
    lookArea.addComponent<TouchControl>();
    lookArea.addComponent<TouchLook>();
    button->gameObject().addComponent<TouchControl>();
    button->holdKey = "TouchFire";
    auto& rt = *button->gameObject().getComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.9f, 0.8f};
    rt.sizeDelta = {100, 100};  // the 640x360 window is half the reference: centre 576,288
    auto& trigger = canvas->addComponent<TriggerFrames>();
    app->frame();
    app->frame();
    EXPECT_FALSE(app->input().usingTouch);
    EXPECT_TRUE(window->input().captured());

    finger(SDL_FINGERDOWN, 1, 100, 300);  // left thumb
    finger(SDL_FINGERDOWN, 2, 450, 100);  // right finger on the view
    app->frame();
    EXPECT_TRUE(app->input().usingTouch) << "a touch shows the touch controls";
    EXPECT_FALSE(window->input().captured()) << "a touch player looks with a finger";
    EXPECT_TRUE(stick.held);
    finger(SDL_FINGERMOTION, 1, 100, 200);  // pushed far up: full forward
    finger(SDL_FINGERMOTION, 2, 500, 100);
    finger(SDL_FINGERDOWN, 3, 576, 288);  // and the trigger, all at once
    const float heading = player.heading;
    app->frame();
    EXPECT_NEAR(app->input().moveAxis.y, 1.f, 1e-5);
    EXPECT_GT(player.heading, heading);
    EXPECT_EQ(trigger.count, 1);
    EXPECT_TRUE(app->input().action(InputAction::Fire));
    // The trigger's finger lifted outside the window, the thumb's too: each lets go of its control.
    finger(SDL_FINGERUP, 3, 700, 288);
    finger(SDL_FINGERUP, 1, -20, 200);
    app->frame();
    app->frame();
    EXPECT_FALSE(app->input().action(InputAction::Fire));
    EXPECT_FALSE(stick.held);
    EXPECT_EQ(app->input().moveAxis, glm::vec2(0.f));
    EXPECT_EQ(clicks->count, 0) << "a held control's release clicks nothing";
    // Losing the focus lets go of the finger still down; the mouse hides the touch controls again.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window().sdl());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    app->frame();
    EXPECT_EQ(touchInputFor(*app).pointers(), 0u);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    mouseMove(10, 10, 1, 0);
    app->frame();
    app->frame();
    EXPECT_FALSE(window->input().captured()) << "a mouse motion alone does not take the pointer";
    click(10, 10);
    app->frame();
    EXPECT_FALSE(app->input().usingTouch) << "a click says the player took the mouse";
    EXPECT_TRUE(window->input().captured());
}

TEST_F(WindowInputTest, FocusChangesRaiseTheAppStateNotification) {
    const std::vector<ads_sdk::AppState>& seen = recordAppStates();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window().sdl());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;  // the launch: not a return to the app
    push(e);
    app->frame();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    app->frame();
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    app->frame();
    EXPECT_EQ(seen,
              (std::vector<ads_sdk::AppState>{ads_sdk::AppState::Background, ads_sdk::AppState::Foreground}));
    // Minimising takes the player away too, and reaches the game as a loss of focus for one frame.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    bool lostSeen = false;
    int hook =
        app->addStageHook(FrameStage::Update, [&] { lostSeen = lostSeen || app->input().focusLost(); });
    app->frame();
    app->removeStageHook(hook);
    EXPECT_TRUE(lostSeen);
    EXPECT_FALSE(app->input().focused());
    EXPECT_EQ(seen.back(), ads_sdk::AppState::Background);
}

// The browser ends a pointer lock on its own Escape (the page never sees that key): the game hears
// its Escape and the pointer stays free until a click on the view.
TEST_F(WindowInputTest, APointerLockTheBrowserEndsFreesThePointerAndSendsEscape) {
    enterPlay();
    ASSERT_TRUE(window->input().captured());
    bool escape = false;
    int hook =
        app->addStageHook(FrameStage::Update, [&] { escape = escape || app->input().keyUp("Escape"); });
    window->input().pointerLockLost();
    app->frame();
    app->frame();
    app->removeStageHook(hook);
    EXPECT_TRUE(escape);
    EXPECT_FALSE(window->input().captured());
    click(20, 20);
    app->frame();
    EXPECT_TRUE(window->input().captured());
}

// A page reports its visibility instead: its window's focus (lost to the address bar or another
// window) frees the pointer and the keys but leaves the app in the foreground.
TEST_F(WindowInputTest, AFocusThatIsNotPresenceLeavesTheAppInTheForeground) {
    const std::vector<ads_sdk::AppState>& seen = recordAppStates();
    window->input().focusIsPresence = false;
    key(SDLK_w, true);
    app->frame();
    ASSERT_TRUE(app->input().key("W"));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->window().sdl());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    app->frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(app->input().focused());
    EXPECT_FALSE(app->input().key("W"));
}

// A finger the browser cancelled (SDL hears its cancel as a lift over the button) clicks nothing.
TEST_F(WindowInputTest, ACancelledFingerClicksNothing) {
    finger(SDL_FINGERDOWN, 7, 320, 180);
    app->frame();
    EXPECT_TRUE(button->pressed);
    window->input().fingerCancelled(7);
    finger(SDL_FINGERUP, 7, 320, 180);
    app->frame();
    EXPECT_EQ(clicks->count, 0);
    EXPECT_FALSE(button->pressed);
    // The next touch of that finger is a touch like any other.
    finger(SDL_FINGERDOWN, 7, 320, 180);
    finger(SDL_FINGERUP, 7, 320, 180);
    app->frame();
    EXPECT_EQ(clicks->count, 1);
}

// A touch player looks by dragging: a finger frees the pointer (in a browser a captured pointer's
// motion would turn the view and hide the touch controls), and the mouse captures it again.
TEST_F(WindowInputTest, AFingerFreesThePointerAndTheMouseTakesItBack) {
    GameObject& player = app->createObject("Player");
    player.setTag("Player");
    player.addComponent<FPSPlayer>();
    button->gameObject().setActive(false);
    app->frame();
    app->frame();
    ASSERT_TRUE(window->input().captured());
    finger(SDL_FINGERDOWN, 0, 512, 108);
    app->frame();
    EXPECT_FALSE(window->input().captured());
    EXPECT_TRUE(app->input().usingTouch);
    app->frame();
    EXPECT_FALSE(window->input().captured()) << "held, the finger is the player's way to look";
    finger(SDL_FINGERUP, 0, 512, 108);
    app->frame();
    SDL_Delay(300);  // past the motion SDL makes as it lets the pointer go
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = SDL_GetWindowID(window->window().sdl());
    m.motion.x = 100;
    m.motion.y = 100;
    push(m);
    app->frame();
    EXPECT_FALSE(app->input().usingTouch) << "the mouse's own motion shows the desktop's controls";
    EXPECT_FALSE(window->input().captured()) << "a browser grants the pointer only on a click";
    click(100, 100);
    app->frame();
    EXPECT_TRUE(window->input().captured());
}

}  // namespace
}  // namespace fh
