// An app-open ad as the ads layer holds it: loaded by the SDK (AdsSdk::loadAppOpen) for a unit and a
// screen orientation and delivered to a completion; shown when the player comes back to the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/PresentingAd.h"

namespace fh::ads_sdk {

class AppOpenAd : public PresentingAd {
public:
    // Runs on the SDK thread with the ad, or with nothing and the load error: exactly one is set.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;

    virtual void show() = 0;  // any thread: presents the ad, or onAdFailedToPresentFullScreenContent follows
    virtual bool isLoaded() const = 0;  // any thread: loaded and not shown yet
};

}  // namespace fh::ads_sdk
