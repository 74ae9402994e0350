// Reading the ad pacing settings.
#include "ads/AdPacing.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {
// Upper bound passed to the range check for each of the three settings in seconds: one hour.
constexpr double kMaxSeconds = 3600;
constexpr long long kMaxPerLaunch = 1000;
}  // namespace

double AdPacing::backoffAfter(int failedWalks) const {
    if (!backoffOn() || failedWalks < 1) return 0;
    // The exponent stops at 30, so a long row of failures cannot push the power to infinity. With
    // a first wait of 5 s and a longest of 60 s, the fourth failure gives 5 * 8 = 40, and the
    // fifth gives 80, cut to 60 below.
    const double wait = backoffFirstSeconds * std::pow(2.0, std::min(failedWalks - 1, 30));
    // A longest wait below the first counts as the first. parseAdPacing rejects such a pair, but a
    // struct filled in directly does not pass through it.
    return std::min(wait, std::max(backoffMaxSeconds, backoffFirstSeconds));
}

std::optional<AdPacing> parseAdPacing(const std::string& text, const std::string& file, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "Settings " + file + ": not a JSON object";
        return std::nullopt;
    }
    AdPacing p;
    auto it = doc.find("adPacing");
    if (it == doc.end()) return p;
    auto fail = [&](const std::string& field, const std::string& what) {
        error = "Settings " + file + ": \"adPacing." + field + "\" " + what;
        return std::nullopt;
    };
    if (!it->is_object()) {
        error = "Settings " + file + ": \"adPacing\" must be an object";
        return std::nullopt;
    }
    for (auto f = it->begin(); f != it->end(); ++f) {
        const std::string& key = f.key();
        std::string what;
        if (key == "interstitialsPerLaunch") {
            long long n = 0;
            if (!data::wholeIn(*f, 0, kMaxPerLaunch, n, what)) return fail(key, what);
            p.interstitialsPerLaunch = static_cast<int>(n);
            continue;
        }
        // Picks the field to write by key. A null pointer means an unknown key, so a misspelled
        // setting is reported instead of being dropped.
        double* out = key == "interstitialMinSeconds" ? &p.interstitialMinSeconds
                      : key == "backoffFirstSeconds"  ? &p.backoffFirstSeconds
                      : key == "backoffMaxSeconds"    ? &p.backoffMaxSeconds
                                                      : nullptr;
        if (!out)
            return fail(quote(key),
                        "is not a pacing setting (interstitialMinSeconds, interstitialsPerLaunch, "
                        "backoffFirstSeconds, backoffMaxSeconds)");
        if (!data::numberIn(*f, 0, kMaxSeconds, *out, what)) return fail(key, what);
    }
    // Checked only after the loop, because the fields can come in any order. A first wait of 30
    // with no longest wait given fails here, since the longest is still 0.
    if (p.backoffOn() && p.backoffMaxSeconds < p.backoffFirstSeconds)
        return fail("backoffMaxSeconds", "must be at least backoffFirstSeconds when the backoff is on");
    return p;
}

std::optional<AdPacing> loadAdPacing(const std::filesystem::path& settingsFile, std::string& error) {
    auto text = data::readText(settingsFile, error);
    if (!text) {
        error = "Settings " + error;
        return std::nullopt;
    }
    return parseAdPacing(*text, settingsFile.string(), error);
}

}  // namespace fh
