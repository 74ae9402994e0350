// A banner view: a rectangle of ad space at a screen position, loaded with a request.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace fh::ads_sdk {

class SimulatedAdsSdk;

// A new view is shown (not hidden): it appears once an ad fills it. Operations are main-thread;
// events come on the SDK thread. After destroy() every operation does nothing and no more events
// come. The SDK keeps a view that is dropped without destroy() alive (and on screen if shown), and
// a dropped view still delivers the events of its pending loads.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(SimulatedAdsSdk& sdk, std::string unitId, AdSize size,
                                              AdPosition position);

    AdEvent<> onAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    AdEvent<> onAdOpening;  // the user tapped it and its content opens
    AdEvent<> onAdClosed;   // the user came back from that content
    AdEvent<const AdValueEventArgs&> onPaidEvent;

    // Answers after the plan's latency with loaded or failed to load. An ad already in the view
    // stays until a new one loads; a failed load empties it.
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void setPosition(AdPosition position);
    void destroy();

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }  // resolved against the screen
    AdPosition position() const;
    bool visible() const;  // shown and not destroyed
    bool filled() const;   // holds a loaded ad
    bool destroyed() const;
    bool opened() const;  // the user is visiting its content
    float heightInPixels() const;
    float widthInPixels() const;

    // The user's actions and the paid report, raised on the SDK thread (see SimulatedAdsSdk's user* calls).
    void userTap();
    void userReturn();
    void reportPaid();

    BannerView(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, AdSize size, AdPosition position);

private:
    std::string describe() const;  // "banner ID (smart 800x32)"
    std::weak_ptr<SimulatedAdsSdk> sdk_;
    std::string unitId_;
    AdSize size_;
    // The SDK thread writes filled_ when a load answers; the rest changes on the main thread.
    mutable std::mutex mutex_;
    AdPosition position_;
    bool visible_ = true;
    bool filled_ = false;
    bool destroyed_ = false;
    bool opened_ = false;
};

}  // namespace fh::ads_sdk
