// One set of AdMob identifiers: the application id and the sixteen ad units the ad manager requests.
// The values are configuration (data/ads.json); the field names are how ad plans and scripts name units,
// and each field's tier says where its unit stands in the waterfall, so nothing reads it from the name.
#pragma once

#include <array>
#include <string>

#include "platform/ads_sdk/AdTypes.h"

namespace fh {

struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
    std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
    std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
    std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
    std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
    std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
    std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;
    std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
    std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
    std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
    std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
    std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
    std::string ADMOB_REWARDED_AD_ID_High_ECPM;
    std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
    std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
    std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID;

    using Member = std::string AdmobId::*;
    struct Field {
        const char* name;
        Member member;
        ads_sdk::AdTier tier;  // the unit's place in its format's waterfall; None outside one
    };
    // Every field by name, in declared order.
    static const std::array<Field, 17>& fields();

    // True when `id` looks like an AdMob unit: "ca-app-pub-" + 16 digits + "/" + 10 digits.
    static bool isUnitId(const std::string& id);
    // True when `id` looks like an AdMob application id: "ca-app-pub-" + 16 digits + "~" + 10 digits.
    static bool isAppId(const std::string& id);
};

}  // namespace fh
