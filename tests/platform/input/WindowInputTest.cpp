// Window input from SDL events (skipped without a display; CI runs it under Xvfb): walking keys and
// key names, clicks on on-screen buttons through the hit test, mouse capture released by a dialog,
// and focus changes raising the ads SDK's app-state notification.
#include "platform/input/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/ui/RectTransform.h"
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
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window->window().sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        push(e);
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
    GameObject& player = app->createObject("Player");
    player.setTag("Player");
    player.addComponent<FPSPlayer>();
    button->gameObject().setActive(false);
    app->frame();
    app->frame();
    EXPECT_TRUE(window->input().captured());
    // A dialog: a backdrop over most of the screen with a clickable button on it.
    GameObject& dialog = app->createObject("Dialog", app->findObject("Canvas"));
    dialog.addComponent<RectTransform>().stretch();
    dialog.addComponent<Image>().color = {0, 0, 0, 0.6f};
    button->gameObject().setParent(&dialog);
    button->gameObject().setActive(true);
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

// A finger the browser cancelled (SDL hears its cancel as a lift over the button) clicks nothing.
TEST_F(WindowInputTest, ACancelledFingerClicksNothing) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    f.tfinger.windowID = SDL_GetWindowID(window->window().sdl());
    push(f);
    app->frame();
    EXPECT_TRUE(button->pressed);
    window->input().fingerCancelled(7);
    f.type = SDL_FINGERUP;
    push(f);
    app->frame();
    EXPECT_EQ(clicks->count, 0);
    EXPECT_FALSE(button->pressed);
    // The next touch of that finger is a touch like any other.
    f.type = SDL_FINGERDOWN;
    push(f);
    f.type = SDL_FINGERUP;
    push(f);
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
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.8f;
    f.tfinger.y = 0.3f;
    f.tfinger.windowID = SDL_GetWindowID(window->window().sdl());
    push(f);
    app->frame();
    EXPECT_FALSE(window->input().captured());
    EXPECT_TRUE(app->input().usingTouch);
    app->frame();
    EXPECT_FALSE(window->input().captured()) << "held, the finger is the player's way to look";
    f.type = SDL_FINGERUP;
    push(f);
    app->frame();
    SDL_Delay(300);  // past the motion SDL makes as it lets the pointer go
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = SDL_GetWindowID(window->window().sdl());
    m.motion.x = 100;
    m.motion.y = 100;
    push(m);
    app->frame();
    EXPECT_FALSE(app->input().usingTouch);
    EXPECT_TRUE(window->input().captured());
}

TEST_F(WindowInputTest, FocusChangesRaiseTheAppStateNotification) {
    ads_sdk::AdPlan plan;
    auto sdk = ads_sdk::SimulatedAdsSdk::create(*app, plan);
    ads_sdk::install(*app, sdk);
    std::vector<ads_sdk::AppState> seen;
    sdk->subscribeAppState([&](ads_sdk::AppState s) { seen.push_back(s); });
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

}  // namespace
}  // namespace fh
