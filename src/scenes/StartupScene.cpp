// The start-up scene (index 0): the ad manager, the app-open caller and the rate-us and update
// prompts, which live for the whole run; then the splash with the first-launch privacy notice, which
// hands over to the menu.
#include "ads/AdPacing.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenCalling.h"
#include "ads/WaterfallOverlay.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/ContentFiles.h"
#include "scenes/RemoteConfigBuilders.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "shell/GameSettings.h"
#include "shell/PrivacyPolicy.h"
#include "shell/RateUS_Popup.h"
#include "shell/UpDateGame.h"
#include "shell/load_ppp.h"
#include "shell/multiRez.h"

namespace fh {

namespace {

// The live ad waterfalls, over every scene's UI and the test ads' captions: top left, below the top
// banner strip.
void buildWaterfallOverlay(App& app) {
    GameObject& root = ui::canvas(app, "WaterfallOverlay");
    root.getComponent<Canvas>()->sortOrder = 30;
    app.keepAcrossLoads(root);
    auto& overlay = root.addComponent<WaterfallOverlay>();
    const auto& formats = WaterfallOverlay::formats();
    const float rowHeight = 26.f;
    const glm::vec2 size{820.f, rowHeight * static_cast<float>(formats.size() + 1) + 16.f};
    GameObject& panel = ui::element(app, root, "Panel", {0.f, 0.f}, {8.f, ui::kTopStrip + 8.f}, size);
    panel.addComponent<Image>().color = {0.02f, 0.02f, 0.05f, 0.78f};
    Text& title = ui::text(app, panel, "Title", "Ad waterfalls (F3)", {0.f, 0.f}, {10.f, 6.f},
                           {size.x - 20.f, rowHeight}, 18);
    title.align = Text::Align::Left;
    title.color = {1.f, 0.85f, 0.4f, 1.f};
    for (std::size_t i = 0; i < formats.size(); ++i) {
        Text& row =
            ui::text(app, panel, std::string("Row_") + formats[i].tag, formats[i].tag, {0.f, 0.f},
                     {10.f, 6.f + rowHeight * static_cast<float>(i + 1)}, {size.x - 20.f, rowHeight}, 16);
        row.align = Text::Align::Left;
        overlay.rows.push_back(&row);
    }
    overlay.panel = &panel;
    overlay.shown = app.config().adOverlay;
}

// The ad identifiers are configuration: data/ads.json. A bad file refuses the scene. The ad manager
// and the app-open caller go into `waitForAccept` built inactive when the privacy notice is still to
// be accepted: then they start with the accept.
bool buildAds(App& app, std::vector<GameObject*>& waitForAccept) {
    // Both objects outlive scene loads; a second visit to this scene finds them and adds none.
    if (app.findFirst<AdmobAdsManager>(true)) return true;
    std::string error;
    auto settings = loadAdsSettings(app.config().contentFile(app.config().adsFile, "ads.json"), error);
    if (!settings) {
        Log::error(error);
        return false;
    }
    // Interstitial pacing and the waterfall backoff sit beside the app's identity in the settings file.
    auto pacing = loadAdPacing(app.config().contentFile(app.config().settingsFile, "settings.json"), error);
    if (!pacing) {
        Log::error(error);
        return false;
    }
    AppOpenAdManager::AD_UNIT_ID = settings->AD_UNIT_ID;

    const bool wait = load_ppp::firstLaunch(prefsFor(app));
    GameObject& managerObject = app.createObject("AdmobAdsManager");
    GameObject& appOpenObject = app.createObject("AppOpenCalling");
    if (wait) {
        for (GameObject* o : {&managerObject, &appOpenObject}) {
            o->setActive(false);
            waitForAccept.push_back(o);
        }
    }
    auto& manager = managerObject.addComponent<AdmobAdsManager>();
    manager.enableTestAds = settings->enableTestAds;
    manager.AndroidAdmob_ID = settings->AndroidAdmob_ID;
    manager.IosAndroid_ID = settings->IosAndroid_ID;
    manager.TestAdmob_ID = settings->TestAdmob_ID;
    manager.pacing = *pacing;

    appOpenObject.addComponent<AppOpenCalling>();
    buildWaterfallOverlay(app);
    return true;
}

// A prompt on its own canvas, drawn above every scene's UI.
GameObject& promptCanvas(App& app, const std::string& name, int sortOrder) {
    GameObject& root = ui::canvas(app, name);
    root.getComponent<Canvas>()->sortOrder = sortOrder;
    return root;
}

void buildRateUs(App& app, const LinkSettings& links) {
    GameObject& root = promptCanvas(app, "RateUsPrompt", 10);
    auto& rate = root.addComponent<RateUS_Popup>();
    rate.storeLinkBase = links.storeLinkBase;
    GameObject& popUp =
        ui::popupDialog(app, root, "PopUp", "Enjoying Forest Hunt?", {0.5f, 0.5f}, {0, 0}, {600, 320});
    ui::choice(app, popUp, "Give us five stars in the store.", rate, "Rate", "btnRateClick", "Not now",
               "btnNoClick");
    rate.popUp = &popUp;
}

void buildUpdatePrompt(App& app, const LinkSettings& links) {
    // The start-up scene comes once a run; a second visit keeps the first prompt (or its dismissal).
    if (app.findFirst<UpDateGame>(true)) return;
    GameObject& root = promptCanvas(app, "UpdatePrompt", 11);
    auto& update = root.addComponent<UpDateGame>();
    update.storeLinkBase = links.storeLinkBase;
    GameObject& popUp =
        ui::popupDialog(app, root, "PopUp", "Update available", {0.5f, 0.5f}, {0, 0}, {600, 320});
    ui::choice(app, popUp, "A new version of Forest Hunt is in the store.", update, "Update", "btnUpdate",
               "Later", "btnCancel");
    update.upgradePopUp = &popUp;
}

}  // namespace

bool buildStartup(App& app) {
    auto links = readLinks(app);
    std::vector<GameObject*> waitForAccept;
    if (!links || !buildAds(app, waitForAccept) || !buildRemoteConfig(app)) return false;
    // The player's settings take effect from the first screen on.
    applyStoredSettings(app);
    // A second copy destroys itself and leaves the first one's count alone.
    buildRateUs(app, *links);
    buildUpdatePrompt(app, *links);

    // The screen stays awake from the first screen on, through every later one (a trail camera's
    // long watch most of all). Its 9:16 camera aspect finds no camera to set here: this scene has
    // none, and the level's player camera keeps following the window.
    app.createObject("ScreenSetup").addComponent<multiRez>();

    GameObject& root = ui::canvas(app, "Startup");
    ui::backdrop(app, root, "Splash");
    ui::text(app, root, "Title", "Forest Hunt", {0.5f, 0.f}, {0, 100}, {800, 90}, ui::type::display);
    auto& gate = root.addComponent<load_ppp>();
    gate.startOnAccept = std::move(waitForAccept);
    // Through the hand-over's wait, the splash says the game is on its way.
    GameObject& wait = ui::element(app, root, "Wait", {0.5f, 1.f}, {0.f, -80.f}, {600.f, 90.f});
    ui::text(app, wait, "Label", "Loading", {0.5f, 0.f}, {0.f, 0.f}, {600.f, 44.f}, ui::type::heading);
    ui::bar(app, wait, "Bar", {0.5f, 1.f}, {0.f, 0.f}, {600.f, 24.f}, ui::palette::meter, &gate.waitBar);
    gate.waitBar->setFillAmount(0.f);
    wait.setActive(false);
    gate.waitIndicator = &wait;

    GameObject& panel =
        ui::popupDialog(app, root, "PrivacyPanel", "Your privacy", {0.5f, 0.5f}, {0, 0}, {760, 420});
    panel.addComponent<CanvasGroup>();  // fades the notice out on the accept
    GameObject& box = *panel.child("Box");
    ui::text(app, box, "Message",
             "Forest Hunt shows ads. The ad network may use your device's advertising identifier to choose "
             "them. Read how we handle your data in our privacy policy.",
             {0.5f, 0.f}, {0, 100}, {680, 150}, ui::type::body);
    auto& policy = panel.addComponent<PrivacyPolicy>();
    policy.privacyPolicyPage = links->privacyPolicyPage;
    ui::button(app, box, "Policy", "Privacy Policy", {0.5f, 1.f}, {-170, -36}, {300, 72})
        .wire(policy, "btnYes");
    ui::primary(ui::button(app, box, "Accept", "Accept", {0.5f, 1.f}, {170, -36}, {300, 72}))
        .wire(gate, "loadpp");
    gate.PrivacyPanel = &panel;
    return true;
}

}  // namespace fh
