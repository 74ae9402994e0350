// AdMob identifier sets.
#include "ads/AdmobId.h"

#include <cctype>

namespace fh {

// The table is built on the first call and the same array is returned from then on, so callers may
// keep the reference. All 17 rows are needed: std::array accepts fewer and would leave the last
// names null, while readSet builds strings from them.
const std::array<AdmobId::Field, 17>& AdmobId::fields() {
    using T = ads_sdk::AdTier;
    // A row joins a name to a pointer to member, so a reader reaches the value as `set.*member`
    // with no branch for each field. readSet uses the name as its JSON key, so spelling and case
    // matter.
    static const std::array<Field, 17> all{{
        {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID, T::None},
        {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, T::High},
        {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM, T::Medium},
        {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM, T::Low},
        {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, T::High},
        {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM, T::Medium},
        {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM, T::Low},
        {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM, T::High},
        {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM, T::Medium},
        {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM, T::Low},
        {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM, T::High},
        {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM, T::Medium},
        {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM, T::Low},
        {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, T::High},
        {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM, T::Medium},
        {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM, T::Low},
        {"ADMOB_REWARDED_INTERSTITIAL_AD_ID", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID, T::None},
    }};
    return all;
}

namespace {
bool digits(const std::string& s, std::size_t from, std::size_t count) {
    if (s.size() < from + count) return false;
    // The cast is needed because isdigit is undefined for the negative values a plain char can
    // hold.
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
bool matchesForm(const std::string& id, char separator) {
    static const std::string prefix = "ca-app-pub-";
    // The length must be 11 + 16 + 1 + 10 = 38, which puts the separator at index 27 and the last
    // digits at 28 to 37. Testing the size first keeps index 27 in range.
    return id.size() == prefix.size() + 16 + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
           digits(id, prefix.size(), 16) && id[prefix.size() + 16] == separator &&
           digits(id, prefix.size() + 17, 10);
}
}  // namespace

bool AdmobId::isUnitId(const std::string& id) {
    return matchesForm(id, '/');
}
// Only the separator differs from a unit id, so no text passes both checks.
bool AdmobId::isAppId(const std::string& id) {
    return matchesForm(id, '~');
}

}  // namespace fh
