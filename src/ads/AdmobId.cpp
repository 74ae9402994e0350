// AdMob identifier sets.
#include "ads/AdmobId.h"

#include <cctype>

namespace fh {

// Pairs each identifier field's name with its member pointer, so that a reader can fill and check
// a set in a loop, and tests the textual form of ids. Both public tests share one matcher and
// differ only in the separator, so an application id does not pass as a unit id. A field added to
// AdmobId needs a row and a larger array size here, or loops over fields() miss it.
const std::array<std::pair<const char*, AdmobId::Member>, 17>& AdmobId::fields() {
    static const std::array<std::pair<const char*, Member>, 17> all{{
        {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID},
        {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
        {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
        {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
        {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM},
        {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
        {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
        {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM},
        {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM},
        {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
        {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM},
        {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM},
        {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
        {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM},
        {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM},
        {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
        {"ADMOB_REWARDED_INTERSTITIAL_AD_ID", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID},
    }};
    return all;
}

namespace {
bool digits(const std::string& s, std::size_t from, std::size_t count) {
    if (s.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
bool matchesForm(const std::string& id, char separator) {
    static const std::string prefix = "ca-app-pub-";
    // The length must be exactly 11 + 16 + 1 + 10 = 38, tested first so that the later indexing
    // stays in range. Digits fill positions 11..26, the separator sits at 27 and digits fill
    // 28..37; trailing text fails on the length.
    return id.size() == prefix.size() + 16 + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
           digits(id, prefix.size(), 16) && id[prefix.size() + 16] == separator &&
           digits(id, prefix.size() + 17, 10);
}
}  // namespace

bool AdmobId::isUnitId(const std::string& id) {
    return matchesForm(id, '/');
}
bool AdmobId::isAppId(const std::string& id) {
    return matchesForm(id, '~');
}

}  // namespace fh
