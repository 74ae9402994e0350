// The simulated banner view: the ads SDK's banner face, with the state the simulation shows on
// screen and the user's taps, returns and paid reports that the simulation's controls play.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/BannerView.h"

namespace fh::ads_sdk {

class SimulatedAdsSdk;

// As BannerView says; its loads answer after the plan's latency, as the plan has them.
class SimulatedBannerView final : public BannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
public:
    static std::shared_ptr<SimulatedBannerView> create(SimulatedAdsSdk& sdk, std::string unitId, AdSize size,
                                                       AdPosition position);

    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void setPosition(AdPosition position) override;
    void destroy() override;

    const std::string& unitId() const override { return unitId_; }
    AdPosition position() const override;
    bool visible() const override;
    bool filled() const override;
    bool destroyed() const override;
    AdSize size() const { return size_; }  // resolved against the screen
    bool opened() const;                   // the user is visiting its content
    float heightInPixels() const;
    float widthInPixels() const;

    // The user's actions and the paid report, raised on the SDK thread (see SimulatedAdsSdk's user* calls).
    void userTap();
    void userReturn();
    void reportPaid();

    SimulatedBannerView(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, AdSize size,
                        AdPosition position);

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
