// The `ad` and `app` script commands: the user's actions, and lines that are wrong.
#include <gtest/gtest.h>

#include "platform/ads_sim/AdsSdkCommands.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/ads_sim/SimulatedInterstitialAd.h"
#include "platform/core/Log.h"
#include "platform/script/ScriptRunner.h"
#include "support/TestSupport.h"

namespace fh::ads_sdk {
namespace {

// Plays `script` to its end on a fresh app whose SDK `setUp` may prepare; returns the exit code.
int play(const std::string& script, const std::function<void(App&, SimulatedAdsSdk&)>& setUp = {}) {
    auto app = test::makeApp();
    install(*app, SimulatedAdsSdk::create(*app));
    SimulatedAdsSdk& sdk = *app->findService<SimulatedAdsSdk>();
    if (setUp) setUp(*app, sdk);
    ScriptRunner runner(*app);
    registerAdsSdkCommands(runner);
    runner.loadText(script);
    // The cap ends the loop for a script that never asks to quit; the exit code is then read from
    // an app that is still running.
    for (int i = 0; i < 100000 && !app->quitRequested(); ++i) {
        runner.step();
        // A step may itself ask the app to quit, and no further frame is drawn after that.
        if (!app->quitRequested()) app->frame();
    }
    return app->exitCode();
}

TEST(AdsSdkCommands, BadLinesStopTheScriptWithExitCode2) {
    LogCapture log;
    for (const char* line :
         {"ad", "ad wave", "ad tap", "ad tap banner", "ad return smallBanner extra", "ad close now",
          "ad paid bigBanner", "ad skip-clock soon", "ad expect-banner mediumBanner", "app", "app sideways"})
        EXPECT_EQ(play(line), 2) << line;
}

TEST(AdsSdkCommands, ActingOnNothingFailsTheScriptWithExitCode1) {
    LogCapture log;
    // These lines are well formed, so the code is 1, not the 2 of a line that cannot be read: each
    // finds no ad to act on or an expectation unmet.
    for (const char* line :
         {"ad close", "ad reward", "ad tap mediumBanner", "ad return smallAdaptiveBanner", "ad paid",
          "ad expect-presented interstitial", "ad expect-banner mediumBanner Top"})
        EXPECT_EQ(play(line), 1) << line;
}

TEST(AdsSdkCommands, TheUserClosesTheInterstitialOnScreen) {
    std::shared_ptr<InterstitialAd> ad;
    bool closed = false;
    // The wait gives the load time to answer and the ad time to appear. The last `frames 1` lets
    // the SDK thread raise the closed event, which comes in the frame after the close.
    const int code =
        play("wait 0.5\nad expect-presented interstitial\nad close\nad expect-presented none\nframes 1\n",
             [&](App&, SimulatedAdsSdk& sdk) {
                 ad = SimulatedInterstitialAd::create(sdk, "i");
                 // The handler runs on the SDK thread, so show() is handed to the main thread.
                 // `ad` is captured by reference and has to outlive play(), hence its place
                 // outside the call.
                 ad->onAdLoaded += [&, s = &sdk] { s->mainThread().enqueue([&] { ad->show(); }); };
                 ad->onAdClosed += [&] { closed = true; };
                 ad->loadAd({});
             });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(closed);
}

TEST(AdsSdkCommands, TheAppCommandsRaiseTheAppStateNotification) {
    std::vector<AppState> heard;
    EXPECT_EQ(play("app background\napp foreground\n",
                   [&](App&, SimulatedAdsSdk& sdk) {
                       // No frames are scripted here: the subscriber is called from within the
                       // state change itself.
                       sdk.subscribeAppState([&](AppState s) { heard.push_back(s); });
                   }),
              0);
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

}  // namespace
}  // namespace fh::ads_sdk
