// The ad configuration the start-up scene reads from data/ads.json: the three identifier sets, the
// test-ads switch and the app-open unit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ads/AdmobId.h"

namespace fh {

struct AdsSettings {
    bool enableTestAds = true;
    AdmobId AndroidAdmob_ID;
    AdmobId IosAndroid_ID;
    AdmobId TestAdmob_ID;
    std::string AD_UNIT_ID;  // the app-open unit
};

// Reads and checks the whole file. On any fault returns nothing, with `error` naming the file and
// the field ("data/ads.json: TestAdmob_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM: ...").
std::optional<AdsSettings> loadAdsSettings(const std::filesystem::path& file, std::string& error);
std::optional<AdsSettings> parseAdsSettings(const std::string& text, const std::string& fileName,
                                            std::string& error);

}  // namespace fh
