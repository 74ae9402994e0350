// The first-launch privacy gate.
#include "shell/load_ppp.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Widgets.h"

namespace fh {

bool load_ppp::firstLaunch(PreferenceStore& store) {
    return store.getInt("firsttime", 0) != 1;
}

void load_ppp::start() {
    PreferenceStore& store = prefsFor(app());
    if (!firstLaunch(store)) {
        if (PrivacyPanel) PrivacyPanel->setActive(false);
        loadpp();
        return;
    }
    if (PrivacyPanel) PrivacyPanel->setActive(true);
    store.setInt("firsttime", 1);
    store.flush();
}

void load_ppp::loadpp() {
    if (loading_) return;
    loading_ = true;
    // The ads start with the player's accept, before the wait, as they started with the scene on a
    // later launch.
    for (GameObject* o : startOnAccept)
        setActive(o, true);
    startOnAccept.clear();
    if (PrivacyPanel)
        if (auto* fade = PrivacyPanel->getComponent<CanvasGroup>()) fade->interactable = false;
    setActive(waitIndicator, true);
    waitStart_ = app().time().time();
    startRoutine(LoadScenes());
}

void load_ppp::update() {
    if (!loading_) return;
    // The wait is on the game clock, as the hand-over's is: the bar follows it.
    const double waited = app().time().time() - waitStart_;
    if (waitBar) waitBar->setFillAmount(static_cast<float>(waited / kHandOverDelay));
    if (PrivacyPanel && PrivacyPanel->activeSelf()) {
        if (waited >= kNoticeFade)
            PrivacyPanel->setActive(false);
        else if (auto* fade = PrivacyPanel->getComponent<CanvasGroup>())
            fade->alpha = static_cast<float>(std::clamp(1.0 - waited / kNoticeFade, 0.0, 1.0));
    }
}

Routine load_ppp::LoadScenes() {
    co_await WaitForSeconds(kHandOverDelay);
    app().loadScene(1);
}

}  // namespace fh
