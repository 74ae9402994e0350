// Reading data/ads.json.
#include "ads/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

// Fills one identifier set and stops at the first fault. `out` may then be partly filled, which
// does no harm because parseAdsSettings drops the whole result.
bool readSet(const nlohmann::json& root, const char* name, AdmobId& out, const std::string& file,
             std::string& error) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_object()) {
        error = file + ": " + name + ": missing or not an object";
        return false;
    }
    // The loop follows AdmobId::fields(), so a row added there becomes a required key in all three
    // sets.
    for (const auto& [field, member, tier] : AdmobId::fields()) {
        auto f = it->find(field);
        const std::string where = file + ": " + name + "." + field;
        if (f == it->end() || !f->is_string()) {
            error = where + ": missing or not a string";
            return false;
        }
        std::string value = f->get<std::string>();
        // Only this field takes the "~" form; the other sixteen need "/", so swapped ids are
        // caught here.
        const bool isApp = std::string(field) == "ADMOB_APP_ID";
        if (isApp ? !AdmobId::isAppId(value) : !AdmobId::isUnitId(value)) {
            error = where + ": '" + quote(value) + "' is not an AdMob " +
                    (isApp ? "application" : "ad-unit") + " id";
            return false;
        }
        out.*member = std::move(value);
    }
    return true;
}

}  // namespace

std::optional<AdsSettings> parseAdsSettings(const std::string& text, const std::string& file,
                                            std::string& error) {
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (data::nestedDeeperThan(text, data::kMaxDepth)) {
        error = file + ": nested deeper than " + std::to_string(data::kMaxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions turned off by `false`, malformed text gives a discarded value, which the
    // next test catches.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    AdsSettings s;
    auto test = root.find("enableTestAds");
    // An absent switch is an error, so the default of true in AdsSettings never stands in for it.
    if (test == root.end() || !test->is_boolean()) {
        error = file + ": enableTestAds: missing or not true/false";
        return std::nullopt;
    }
    s.enableTestAds = test->get<bool>();
    // The || stops at the first bad set, so `error` keeps that set's message.
    if (!readSet(root, "AndroidAdmob_ID", s.AndroidAdmob_ID, file, error) ||
        !readSet(root, "IosAndroid_ID", s.IosAndroid_ID, file, error) ||
        !readSet(root, "TestAdmob_ID", s.TestAdmob_ID, file, error))
        return std::nullopt;
    auto unit = root.find("AD_UNIT_ID");
    // is_string must come before get, which throws on another type.
    if (unit == root.end() || !unit->is_string() || !AdmobId::isUnitId(unit->get<std::string>())) {
        error = file + ": AD_UNIT_ID: missing or not an AdMob ad-unit id";
        return std::nullopt;
    }
    s.AD_UNIT_ID = unit->get<std::string>();
    return s;
}

std::optional<AdsSettings> loadAdsSettings(const std::filesystem::path& file, std::string& error) {
    auto text = data::readText(file, error);
    if (!text) return std::nullopt;
    return parseAdsSettings(*text, file.string(), error);
}

}  // namespace fh
