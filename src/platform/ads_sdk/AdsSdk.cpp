// The app's ads SDK: the one the program installed.
#include "platform/ads_sdk/AdsSdk.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/App.h"
#include "platform/core/Log.h"

namespace fh::ads_sdk {

void install(App& app, std::shared_ptr<AdsSdk> sdk) {
    app.setService<AdsSdk>(std::move(sdk));
}

AdsSdk& sdkFor(App& app) {
    if (AdsSdk* sdk = app.findService<AdsSdk>()) return *sdk;
    // A program that shows ads chose no SDK: playing on would only hide the mistake behind ads that
    // never come, so stop where it shows.
    Log::error(
        "No ads SDK is installed: the program must install one (ads_sdk::install) before the first "
        "scene that shows ads");
    std::fflush(nullptr);
    std::_Exit(3);
}

}  // namespace fh::ads_sdk
