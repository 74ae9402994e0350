// A mediation handler for tests: records every call by name, and has a rewarded video "ready" on
// request, keeping the reward and left-screen callbacks of the last one shown for the test to call.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ads/MediationHandler.h"

namespace fh::test {

// Stands in for a real ad handler by writing down what the game asks for and showing nothing.
// Load, show and hide calls go into one list in the order they come, while the readiness questions
// leave no trace. A test sets rewardedReady, lets the game show a video, then calls the kept
// callback itself to play the part of the viewer.
class RecordingAds : public MediationHandler {
public:
    // Banner shows are recorded with their position after a space, the other calls by name alone.
    std::vector<std::string> calls;
    // Showing a video does not reset this; it stays as the test left it.
    bool rewardedReady = false;
    // Set by both rewarded video calls, each replacing the one before, and empty until the first.
    RewardUserDelegate reward;
    RewardUserDelegate leftScreen;  // of the last ShowRewardedVideoWithClose

    bool IsRewardedAdReady() override { return rewardedReady; }
    bool IsRewardedInterstitialAdReady() override { return false; }
    bool IsMediumBannerReady() override { return false; }
    bool IsSmallBannerReady() override { return false; }
    bool IsSmallAdaptiveBannerReady() override { return false; }
    bool IsSmallSmartBannerReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsInterstitialAdReady() override { return false; }
    void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
    void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
    void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void LoadVideo() override { calls.push_back("LoadVideo"); }
    void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowVideo() override { calls.push_back("ShowVideo"); }
    void ShowSmallBanner(BannerPosition p) override { calls.push_back("ShowSmallBanner " + name(p)); }
    void ShowSmallAdaptiveBanner(BannerPosition p) override {
        calls.push_back("ShowSmallAdaptiveBanner " + name(p));
    }
    void ShowSmallSmartBanner(BannerPosition p) override {
        calls.push_back("ShowSmallSmartBanner " + name(p));
    }
    void ShowMediumBanner(BannerPosition p) override { calls.push_back("ShowMediumBanner " + name(p)); }
    void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
    void HideSmallAdaptiveBannerEvent() override { calls.push_back("HideSmallAdaptiveBannerEvent"); }
    void HideSmallSmartBannerEvent() override { calls.push_back("HideSmallSmartBannerEvent"); }
    void HideMediumBannerEvent() override { calls.push_back("HideMediumBannerEvent"); }
    // Leaves leftScreen alone, so a callback from an earlier show with close is still there
    // afterwards.
    void ShowRewardedVideo(RewardUserDelegate d) override {
        calls.push_back("ShowRewardedVideo");
        reward = std::move(d);
    }
    void ShowRewardedVideoWithClose(RewardUserDelegate d, RewardUserDelegate gone) override {
        calls.push_back("ShowRewardedVideoWithClose");
        reward = std::move(d);
        leftScreen = std::move(gone);
    }
    // The callback is dropped, so reward still belongs to the last rewarded video.
    void ShowRewardedInterstitialAd(RewardUserDelegate) override {
        calls.push_back("ShowRewardedInterstitialAd");
    }

    // Compares whole entries: a banner show is counted only when the position is part of the text
    // asked for.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    static std::string name(BannerPosition p) { return FieldCodec<BannerPosition>::get(p); }
};

}  // namespace fh::test
