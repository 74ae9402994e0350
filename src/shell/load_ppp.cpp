// The first-launch privacy gate.
#include "shell/load_ppp.h"

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

void load_ppp::start() {
    PreferenceStore& store = prefsFor(app());
    if (store.getInt("firsttime", 0) == 1) {
        if (PrivacyPanel) PrivacyPanel->setActive(false);
        // This shares the accept button's path, so the 2.2 s wait in LoadScenes applies here too.
        loadpp();
        return;
    }
    if (PrivacyPanel) PrivacyPanel->setActive(true);
    store.setInt("firsttime", 1);
    store.flush();
}

void load_ppp::loadpp() {
    if (loading_) return;
    // The flag is not cleared again here, so one component starts at most one LoadScenes routine.
    loading_ = true;
    startRoutine(LoadScenes());
}

Routine load_ppp::LoadScenes() {
    co_await WaitForSeconds(kHandOverDelay);
    app().loadScene(1);
}

}  // namespace fh
