// Class-wide access to the stored ads-removed flag ("RemoveAds": integer 1 = removed, absent = 0).
#pragma once

#include <string>

namespace fh {

class PreferenceStore;

class PreferenceManager {
public:
    static inline const std::string RemoveAds = "RemoveAds";

    // "Ads allowed": the live ad manager's `removeAds` is clear. It answers from the value read when
    // the manager was created, not from the store; with no manager alive, ads count as allowed.
    static bool GetAdsStatus();
    // Writes the flag without flushing; it takes effect when the manager is next created.
    static void SetAdsStatus(PreferenceStore& store, int value);
};

}  // namespace fh
