// An app-open ad: loaded by the SDK for a unit and a screen orientation and delivered to a
// completion; shown when the player comes back to the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/PresentingAd.h"

namespace fh::ads_sdk {

class AppOpenAd : public PresentingAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;

    // Any thread (the SDK thread too). After the plan's latency `onLoaded` runs on the SDK thread.
    static void load(SimulatedAdsSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback onLoaded);

    // Any thread.
    void show();
    ScreenOrientation orientation() const { return orientation_; }

    AppOpenAd(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unitId, ScreenOrientation orientation);

private:
    ScreenOrientation orientation_;
};

}  // namespace fh::ads_sdk
