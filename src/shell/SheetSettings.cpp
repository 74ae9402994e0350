// Reading the sheet's settings and password.
#include "shell/SheetSettings.h"

#include <cmath>
#include <cstdlib>

#include "platform/json/DataFile.h"
#include "platform/json/JsonReader.h"
#include "platform/text/Passwords.h"
#include "platform/web/Url.h"
#include "shell/SheetDataConnector.h"

namespace fh {

// Turns the sheet's JSON settings into a checked SheetSettings, and finds the service password by
// a separate route. Loading from disk and parsing from text both end in settingsFrom, which checks
// one field after another and stops at the first fault, so a caller gets a complete set of
// settings or none. applyTo then copies them onto the connector; it leaves out moreGameLoadingTime
// and does not touch the connector's password, which sheetPassword looks up.
void SheetSettings::applyTo(SheetDataConnector& c) const {
    c.webServiceUrl = webServiceUrl;
    c.spreadsheetId = spreadsheetId;
    c.worksheetName = worksheetName;
    c.statisticsWorksheetName = statisticsWorksheetName;
    c.maxWaitTime = maxWaitTime;
    c.debugMode = debugMode;
    c.saveToGS = saveToGS;
}

namespace {

// The limit is inclusive: a text of exactly this size still passes.
constexpr std::size_t kMaxText = 2048;

std::optional<SheetSettings> settingsFrom(const JsonValue& root, const std::string& file,
                                          std::string& error) {
    const JsonValue* doc = &root;
    if (!doc->isObject()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    SheetSettings s;
    // Fills `error` and yields nullopt, so a check can report and leave in one return statement.
    auto fail = [&](const char* field, const std::string& what) {
        error = file + ": " + field + ": " + what;
        return std::nullopt;
    };
    struct TextField {
        const char* name;
        std::string* out;
    };
    // All four must be present, even statisticsWorksheetName, which has a default in the struct.
    // An empty text is accepted here; for webServiceUrl it means offline.
    for (const TextField& f :
         {TextField{"webServiceUrl", &s.webServiceUrl}, TextField{"spreadsheetId", &s.spreadsheetId},
          TextField{"worksheetName", &s.worksheetName},
          TextField{"statisticsWorksheetName", &s.statisticsWorksheetName}}) {
        auto v = doc->get(f.name);
        if (!v || !v->isString()) return fail(f.name, "missing or not a text");
        if (v->text().size() > kMaxText)
            return fail(f.name, "longer than " + std::to_string(kMaxText) + " characters");
        *f.out = v->text();
    }
    if (std::string why; !checkServiceAddress(s.webServiceUrl, why)) return fail("webServiceUrl", why);
    auto wait = doc->get("maxWaitTime");
    // The finite test is needed because NaN would slip through both comparisons. The upper bound
    // is inclusive: 120 passes, 0 and 120.5 do not.
    if (!wait || !wait->number() || !std::isfinite(*wait->number()) || *wait->number() <= 0 ||
        *wait->number() > 120)
        return fail("maxWaitTime", "missing or not a number of seconds above 0 and at most 120");
    s.maxWaitTime = static_cast<float>(*wait->number());
    auto loading = doc->get("moreGameLoadingTime");
    // isInteger() stands before the dereferences of number(), and the range test before the cast,
    // so the conversion to int cannot overflow.
    if (!loading || !loading->isInteger() || *loading->number() < 0 || *loading->number() > 600)
        return fail("moreGameLoadingTime", "missing or not a whole number of seconds from 0 to 600");
    s.moreGameLoadingTime = static_cast<int>(*loading->number());
    for (auto [name, out] : {std::pair{"debugMode", &s.debugMode}, std::pair{"saveToGS", &s.saveToGS}}) {
        auto v = doc->get(name);
        if (!v || !v->isBool()) return fail(name, "missing or not true/false");
        *out = v->text() == "true";
    }
    // A password in the file fails the whole load instead of being ignored.
    if (doc->get("password"))
        return fail("password",
                    "the password is never kept in the game's content; set FOREST_HUNT_SHEET_PASSWORD");
    return s;
}

}  // namespace

bool checkServiceAddress(const std::string& url, std::string& why) {
    // Empty means offline, so it passes before a scheme is asked for; `why` is left untouched on
    // success.
    if (url.empty()) return true;
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") {
        why = "not an http or https address";
        return false;
    }
    if (const std::string where = passwordInAddress(url); !where.empty()) {
        why = "holds a password in " + where + "; set FOREST_HUNT_SHEET_PASSWORD instead";
        return false;
    }
    return true;
}

std::optional<SheetSettings> parseSheetSettings(const std::string& text, const std::string& file,
                                                std::string& error) {
    std::string why;
    auto doc = parseJson(text, why);
    if (!doc) {
        error = file + ": " + why;
        return std::nullopt;
    }
    return settingsFrom(*doc, file, error);
}

std::optional<SheetSettings> loadSheetSettings(const std::filesystem::path& file, std::string& error) {
    auto doc = readJsonFile(file, error);
    if (!doc) return std::nullopt;
    return settingsFrom(*doc, file.string(), error);
}

std::filesystem::path sheetPasswordFile() {
    // An empty variable counts as unset: XDG_CONFIG_HOME="" falls through to HOME. With neither,
    // the path is empty and sheetPassword returns no password.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::filesystem::path(x) / "foresthunt/sheet-password";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".config/foresthunt/sheet-password";
    return {};
}

std::string sheetPassword() {
    // A variable set to an empty text also returns here, so it hides the password file.
    if (const char* p = std::getenv("FOREST_HUNT_SHEET_PASSWORD")) return p;
    const auto file = sheetPasswordFile();
    if (file.empty()) return {};
    // Through the checked path too: a fifo there must not stop the game, nor a huge file fill memory.
    std::string error;
    auto text = data::readText(file, error);
    if (!text) return {};
    // Without a newline, find gives npos and substr keeps the whole text. With "abc\r\ndef" the
    // line is "abc\r", and the next step leaves "abc".
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace fh
