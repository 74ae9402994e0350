// The simulated app-open ad: the ads SDK's app-open face on the simulation's full-screen ad.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AppOpenAd.h"
#include "platform/ads_sim/SimulatedPresentingAd.h"

namespace fh::ads_sdk {

class SimulatedAppOpenAd final : public AppOpenAd, public SimulatedPresentingAd {
public:
    // Any thread (the SDK thread too). After the plan's latency `onLoaded` runs on the SDK thread.
    static void load(SimulatedAdsSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback onLoaded);

    void show() override;  // any thread
    bool isLoaded() const override { return SimulatedFullScreenAd::isLoaded(); }
    ScreenOrientation orientation() const { return orientation_; }

    SimulatedAppOpenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, ScreenOrientation orientation);

private:
    ScreenOrientation orientation_;
};

}  // namespace fh::ads_sdk
