// The ads SDK's port on its own: a bridge written from this folder's headers alone is the app's SDK
// once installed, and an app that installed none stops at its first use with a line saying so.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace fh::ads_sdk {
namespace {

// What a phone's bridge writes: every operation of the face, here answering nothing.
class SilentSdk final : public AdsSdk {
public:
    void initialize(std::function<void(const InitializationStatus&)>) override {}
    bool initialized() const override { return false; }
    void setUnitAliases(std::map<std::string, std::string>) override {}
    void setUnitTiers(std::map<std::string, AdTier>) override {}
    MainThreadExecutor& mainThread() override { return executor_; }
    int subscribeAppState(std::function<void(AppState)>) override { return 0; }
    void unsubscribeAppState(int) override {}
    void setAppState(AppState state) override { state_ = state; }
    AppState appState() const override { return state_; }
    std::chrono::system_clock::time_point utcNow() const override { return {}; }
    std::shared_ptr<BannerView> createBanner(std::string, AdSize, AdPosition) override { return nullptr; }
    std::shared_ptr<InterstitialAd> createInterstitial(std::string) override { return nullptr; }
    std::shared_ptr<RewardedAd> createRewarded(std::string) override { return nullptr; }
    void loadRewardedInterstitial(const std::string&, const AdRequest&,
                                  RewardedInterstitialAd::LoadCallback) override {}
    void loadAppOpen(const std::string&, ScreenOrientation, const AdRequest&,
                     AppOpenAd::LoadCallback) override {}

private:
    MainThreadExecutor executor_;
    AppState state_ = AppState::Foreground;
};

TEST(AdsSdkPort, ABridgeOfThePortsOwnHeadersIsTheAppsSdkOnceInstalled) {
    auto app = test::makeApp();
    auto bridge = std::make_shared<SilentSdk>();
    install(*app, bridge);
    EXPECT_EQ(&sdkFor(*app), bridge.get());
    sdkFor(*app).setAppState(AppState::Background);
    EXPECT_EQ(bridge->appState(), AppState::Background);
}

TEST(AdsSdkPortDeathTest, AnAppWithNoSdkInstalledSaysSoAndExitsWithCode3) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto app = test::makeApp();
    // The program's log goes to standard output; the death test reads standard error.
    EXPECT_EXIT(
        {
            Log::setSink([](LogLevel level, std::string_view text) {
                std::fprintf(stderr, "%s\n", formatLogLine(level, text).c_str());
            });
            sdkFor(*app);
        },
        ::testing::ExitedWithCode(3),
        "E: No ads SDK is installed: the program must install one \\(ads_sdk::install\\) before the first "
        "scene that shows ads");
}

}  // namespace
}  // namespace fh::ads_sdk
