// The start-up scene (index 0): the ad manager and the app-open caller, which live for the whole run,
// then a short splash that hands over to the menu.
#include "ads/AdmobAdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenCalling.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "shell/LoadLevel.h"

namespace fh {

namespace {

// The ad identifiers are configuration: data/ads.json. A bad file refuses the scene.
bool buildAds(App& app) {
    // Both objects outlive scene loads; a second visit to this scene finds them and adds none.
    if (app.findFirst<AdmobAdsManager>(true)) return true;
    std::string error;
    auto settings = loadAdsSettings(app.contentFile("ads", "ads.json"), error);
    if (!settings) {
        Log::error(error);
        return false;
    }
    AppOpenAdManager::AD_UNIT_ID = settings->AD_UNIT_ID;

    auto& manager = app.createObject("AdmobAdsManager").addComponent<AdmobAdsManager>();
    manager.enableTestAds = settings->enableTestAds;
    manager.AndroidAdmob_ID = settings->AndroidAdmob_ID;
    manager.IosAndroid_ID = settings->IosAndroid_ID;
    manager.TestAdmob_ID = settings->TestAdmob_ID;

    app.createObject("AppOpenCalling").addComponent<AppOpenCalling>();
    return true;
}

}  // namespace

bool buildStartup(App& app) {
    if (!buildAds(app)) return false;
    GameObject& root = ui::canvas(app, "Startup");
    ui::panel(app, root, "Splash", {0.05f, 0.12f, 0.07f, 1.f});
    ui::text(app, root, "Title", "Forest Hunt", {0.5f, 0.45f}, {0, 0}, {800, 120}, 72);
    root.addComponent<LoadLevel>().Delay = 2.2f;
    return true;
}

}  // namespace fh
