// What the simulated app-open ad and rewarded interstitial share: they report through the
// "full-screen content" events of their face, raised the one way.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/PresentingAd.h"
#include "platform/ads_sim/SimulatedFullScreenAd.h"

namespace fh::ads_sdk {

class SimulatedPresentingAd : public SimulatedFullScreenAd {
protected:
    // `face` is the same object seen as its face (a base built before this one).
    SimulatedPresentingAd(PresentingAd& face, std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId,
                          Format format);

    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;

private:
    PresentingAd& face_;
};

}  // namespace fh::ads_sdk
