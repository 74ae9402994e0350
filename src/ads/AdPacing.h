// How often interstitials may show and how long a waterfall that found no ad waits before it walks
// again: the "adPacing" object of data/settings.json. Every field 0 (or the object absent) leaves the
// mediation as it is: interstitials whenever a screen asks, and no walk until the next caller.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fh {

struct AdPacing {
    double interstitialMinSeconds = 0;  // from the end of one interstitial to the next; 0: no minimum
    int interstitialsPerLaunch = 0;     // 0: no cap
    double backoffFirstSeconds = 0;     // the wait after one failed walk; 0: no backoff
    double backoffMaxSeconds = 0;       // the wait doubles after each failed walk in a row, up to this

    bool backoffOn() const { return backoffFirstSeconds > 0; }
    // The wait after `failedWalks` (1, 2, ...) walks in a row found nothing: 10, 20, 40, 64, 64 ... s
    // for a first wait of 10 s and a longest of 64 s.
    double backoffAfter(int failedWalks) const;
};

// The settings file's "adPacing". A fault (a negative or non-numeric value, a whole number that is
// not whole, a longest wait below the first, an unknown field) returns nothing with `error` naming
// the file and the field.
std::optional<AdPacing> loadAdPacing(const std::filesystem::path& settingsFile, std::string& error);
std::optional<AdPacing> parseAdPacing(const std::string& text, const std::string& fileName,
                                      std::string& error);

}  // namespace fh
