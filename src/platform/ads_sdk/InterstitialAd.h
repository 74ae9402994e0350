// An interstitial: a full-screen ad object created for one unit, loaded and shown again and again.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/FullScreenAd.h"

namespace fh::ads_sdk {

class InterstitialAd : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> create(SimulatedAdsSdk& sdk, std::string unitId);

    AdEvent<> onAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    AdEvent<> onAdOpening;  // presented
    AdEvent<> onAdClosed;   // dismissed
    AdEvent<const AdErrorEventArgs&> onAdFailedToShow;
    AdEvent<> onAdDidRecordImpression;
    AdEvent<const AdValueEventArgs&> onPaidEvent;

    // Answers after the plan's latency. A failed load leaves the object not loaded.
    void loadAd(const AdRequest& request);
    // Shows the loaded ad; with none loaded, onAdFailedToShow follows.
    void show();

    InterstitialAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId);

protected:
    void raisePresented() override;
    void raiseFailedToShow(const AdError& error) override;
    void raiseDismissed() override;
    void raisePaid(const AdValue& value) override;
};

}  // namespace fh::ads_sdk
