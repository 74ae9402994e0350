// The simulated rewarded video: the ads SDK's rewarded face on the simulation's full-screen ad.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sim/SimulatedFullScreenAd.h"

namespace fh::ads_sdk {

class SimulatedRewardedAd final : public RewardedAd, public SimulatedFullScreenAd {
public:
    static std::shared_ptr<SimulatedRewardedAd> create(SimulatedAdsSdk& sdk, std::string unitId);

    void loadAd(const AdRequest& request) override;
    void show() override;
    bool isLoaded() const override { return SimulatedFullScreenAd::isLoaded(); }
    void destroy() override { SimulatedFullScreenAd::destroy(); }
    const std::string& unitId() const override { return SimulatedFullScreenAd::unitId(); }
    // The plan's reward; meaningful once loaded.
    Reward getRewardItem() const;

    SimulatedRewardedAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;
    void raiseEarnedReward(const Reward& reward) override;
};

}  // namespace fh::ads_sdk
