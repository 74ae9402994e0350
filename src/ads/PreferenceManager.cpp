// The stored ads-removed flag.
#include "ads/PreferenceManager.h"

#include "ads/AdmobAdsManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

// Reads go to the live manager and writes to the store, so GetAdsStatus does not reflect a
// SetAdsStatus just made.
bool PreferenceManager::GetAdsStatus() {
    const AdmobAdsManager* m = AdmobAdsManager::instance;
    return !(m && m->removeAds);
}

void PreferenceManager::SetAdsStatus(PreferenceStore& store, int value) {
    store.setInt(RemoveAds, value);
}

}  // namespace fh
