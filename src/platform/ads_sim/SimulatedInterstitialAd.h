// The simulated interstitial: the ads SDK's interstitial face on the simulation's full-screen ad.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sim/SimulatedFullScreenAd.h"

namespace fh::ads_sdk {

class SimulatedInterstitialAd final : public InterstitialAd, public SimulatedFullScreenAd {
public:
    static std::shared_ptr<SimulatedInterstitialAd> create(SimulatedAdsSdk& sdk, std::string unitId);

    // Answers after the plan's latency. A failed load leaves the object not loaded.
    void loadAd(const AdRequest& request) override;
    void show() override;
    bool isLoaded() const override { return SimulatedFullScreenAd::isLoaded(); }
    void destroy() override { SimulatedFullScreenAd::destroy(); }
    const std::string& unitId() const override { return SimulatedFullScreenAd::unitId(); }

    SimulatedInterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;
};

}  // namespace fh::ads_sdk
