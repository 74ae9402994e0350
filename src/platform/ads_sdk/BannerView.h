// A banner view as the ads layer holds it: a rectangle of ad space at a screen position, loaded with
// a request. The SDK makes it (AdsSdk::createBanner); a phone's bridge wraps its native view in one.
#pragma once

#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

// A new view is shown (not hidden): it appears once an ad fills it, and a failed load empties it.
// After destroy() every operation does nothing and no more events come. The SDK keeps a view that is
// dropped without destroy() alive (and on screen if shown), and a dropped view still delivers the
// events of its pending loads.
class BannerView {
public:
    virtual ~BannerView() = default;

    // Raised on the SDK thread.
    AdEvent<> onAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    AdEvent<> onAdOpening;  // the user tapped it and its content opens
    AdEvent<> onAdClosed;   // the user came back from that content
    AdEvent<const AdValueEventArgs&> onPaidEvent;

    // Main thread: onAdLoaded or onAdFailedToLoad follows (the ad in the view stays until one loads).
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;                            // main thread
    virtual void hide() = 0;                            // main thread
    virtual void setPosition(AdPosition position) = 0;  // main thread
    virtual void destroy() = 0;                         // main thread; a second call does nothing
    virtual const std::string& unitId() const = 0;      // any thread
    virtual AdPosition position() const = 0;            // any thread: the position last set
    virtual bool visible() const = 0;                   // any thread: shown and not destroyed
    virtual bool filled() const = 0;                    // any thread: its last load filled it
    virtual bool destroyed() const = 0;                 // any thread
};

}  // namespace fh::ads_sdk
