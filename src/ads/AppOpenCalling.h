// Starts app-open ads for the run: loads the first ad when it starts and shows the held ad each time
// the application comes back to the foreground. Kept across scene loads; holds no state of its own.
#pragma once

#include "platform/ads_sdk/AdTypes.h"
#include "platform/core/Component.h"

namespace fh {

class AppOpenCalling : public Component {
public:
    void start() override;
    void onDestroy() override;
    // Main thread: the SDK raises the app-state notification there.
    void OnAppStateChanged(ads_sdk::AppState state);

private:
    int subscription_ = 0;
};

}  // namespace fh
