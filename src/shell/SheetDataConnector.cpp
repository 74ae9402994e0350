// The spreadsheet client.
#include "shell/SheetDataConnector.h"

#include <optional>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/json/DataFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/OutsideText.h"
#include "platform/web/Url.h"
#include "platform/web/WebClient.h"
#include "shell/MoreGame.h"

namespace fh {

namespace {

// Talks to a spreadsheet service through GET addresses: GetData reads the promotion rows, SendData
// adds a row of statistics. Both build their address in query() and wait frame by frame under
// waitedTooLong. A read answer is checked for the password refusal, for size and for shape before
// it replaces ssObjects; LoadDataContainer then picks this app's row and stores its values in the
// preferences. MoreGame reads them from there later, so the two share the stored keys and not a
// call.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A row's value as text: strings as they are, numbers and bools as written; a nested array or
// object is no value of a cell and is refused with a warning.
std::optional<std::string> cellText(const JsonValue& row, const char* key, std::size_t rowIndex) {
    // A missing key gives nothing without a warning, unlike a nested value.
    auto v = row.get(key);
    if (!v) return std::nullopt;
    if (v->isArray() || v->isObject()) {
        Log::warning("Sheet row " + std::to_string(rowIndex) + ": \"" + key +
                     "\" is an array or object, not a text; ignored");
        return std::nullopt;
    }
    return v->text();
}

}  // namespace

// Shared front part of both addresses. Without the password the "&pass=" field stays but is empty,
// which gives the log lines an address of the same form.
std::string SheetDataConnector::query(const std::string& sheet, bool withPassword) const {
    // Whatever the service or the network says back, no line shows the password.
    Log::keepSecret(password);
    // Each value is percent-encoded, so an '&' or '=' inside one cannot start another field.
    return webServiceUrl + "?ssid=" + percentEncode(spreadsheetId) + "&sheet=" + percentEncode(sheet) +
           "&pass=" + (withPassword ? percentEncode(password) : std::string());
}

std::string SheetDataConnector::readAddress(bool withPassword) const {
    return query(worksheetName, withPassword) + "&action=GetData";
}

// The number is formatted first and encoded after, like any other text.
std::string SheetDataConnector::appendAddress(const std::string& first, float second,
                                              bool withPassword) const {
    return query(statisticsWorksheetName, withPassword) + "&val1=" + percentEncode(first) +
           "&val2=" + percentEncode(formatNumber(second)) + "&action=SetData";
}

// Call it once per frame of waiting: each call adds that frame's time to the caller's `elapsed`.
// Reaching maxWaitTime exactly already counts as too long, and the request is aborted before true
// is returned.
bool SheetDataConnector::waitedTooLong(WebRequest& request, float& elapsed) const {
    elapsed += static_cast<float>(app().time().deltaTime());
    if (elapsed < maxWaitTime) return false;
    Log::info("Max wait time reached, connection aborted.");
    request.abort("no answer within " + formatNumber(maxWaitTime) + " seconds");
    return true;
}

void SheetDataConnector::Connect() {
    startRoutine(GetData());
}

void SheetDataConnector::SaveDataOnTheCloud(std::string ballName, float collisionMagnitude) {
    if (!saveToGS) return;
    // A row over the limit is dropped, not queued, so a burst of collisions on a slow connection
    // cannot pile up requests.
    if (rowsInFlight_ >= kMaxRowsInFlight) {
        Log::warning("Statistics row not sent: " + std::to_string(kMaxRowsInFlight) +
                     " rows are still on their way");
        return;
    }
    startRoutine(SendData(std::move(ballName), collisionMagnitude));
}

Routine SheetDataConnector::GetData() {
    // No address configured is a normal state: it is noted as information and no request is made.
    if (webServiceUrl.empty()) {
        currentStatus = kNoService;
        Log::info(currentStatus);
        co_return;
    }
    // The address is built a second time without the password, for the log alone.
    if (debugMode) Log::info("Connecting to webservice on " + quote(readAddress(false), kQuotedAddressChars));
    auto request = WebClient::of(app()).getText(readAddress(true), WebClient::sheetLimits(maxWaitTime + 5.0));
    float elapsed = 0;
    currentStatus = "Stablishing Connection... ";
    while (!request->done()) {
        // Tested before the wait, so the frame in which the limit is reached is the last.
        if (waitedTooLong(*request, elapsed)) {
            currentStatus = "Max wait time reached, connection aborted.";
            break;
        }
        co_await NextFrame();
    }
    if (!request->error().empty()) {
        currentStatus = "Connection error after" + formatNumber(elapsed) + "seconds: " + request->error();
        Log::error("Connection error after" + formatNumber(elapsed) +
                   "seconds: " + quote(Log::masked(request->error())));
        co_return;
    }
    Log::info(formatNumber(elapsed) + " : " + quote(Log::masked(request->text())));
    currentStatus = "Connection stablished, parsing data...";
    // The service sends its refusal as a JSON string, so the quotes are part of the comparison. It
    // has to come before the parsing, which would report it as malformed data.
    if (trimmed(request->text()) == "\"Incorrect Password.\"") {
        currentStatus = "Connection error: Incorrect Password.";
        Log::error(currentStatus);
        co_return;
    }
    std::vector<JsonValue> rows;
    std::string why;
    // Counted on the raw text, before any values are built from it, so an oversized answer is
    // turned away early.
    if (data::moreValuesThan(request->text(), kMaxAnswerValues)) {
        Log::warning("Sheet answer refused: more than " + std::to_string(kMaxAnswerValues) +
                     " values, far more than a sheet of promotion rows holds");
        currentStatus = "Data error: could not parse retrieved data as json.";
        Log::error(currentStatus);
        co_return;
    }
    if (!parseObjectArray(request->text(), rows, why)) {
        // The error quotes a piece of the answer, cut: told of the masked answer, so that the cut
        // cannot leave the start of a password.
        std::vector<JsonValue> unused;
        parseObjectArray(Log::masked(request->text()), unused, why);
        Log::warning("Sheet answer refused: " + why);
        currentStatus = "Data error: could not parse retrieved data as json.";
        Log::error(currentStatus);
        co_return;
    }
    // Reached only by a fully parsed answer; after a failure the rows of an earlier read remain.
    ssObjects = std::move(rows);
    currentStatus = "Data Successfully Retrieved!";
    LoadDataContainer(ssObjects);
}

void SheetDataConnector::LoadDataContainer(const std::vector<JsonValue>& rows) {
    Log::info("Lenght count " + std::to_string(rows.size()));
    if (rows.empty()) {
        Log::warning("The sheet has no rows: nothing stored");
        return;
    }
    const std::string& identifier = deviceFor(app()).identifier();
    // The first row is the fallback when no row carries this app's identifier.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto id = rows[i].get("bundleIdentifier");
        // The type is tested before the text is compared, so a nested value cannot match. The
        // first match wins, and later duplicates are ignored.
        if (id && !id->isArray() && !id->isObject() && id->text() == identifier) {
            Log::info("cubdle identifier " + quote(Log::masked(id->text())));
            chosen = i;
            break;
        }
    }
    const JsonValue& row = rows[chosen];
    MoreGame::DataContainer data;
    auto links = cellText(row, "MoreGamesLink", chosen);
    auto images = cellText(row, "moreGamesImageLink", chosen);
    auto version = cellText(row, "Version", chosen);
    data.MoreGamesLinks = links.value_or("");
    data.moreGamesImageLink = images.value_or("");
    data.version = version.value_or("");
    PreferenceStore& prefs = prefsFor(app());
    // The two lists match by position, so they are stored as a pair. If either is empty, both
    // stored lists stay as they were, which keeps new links from being joined to old pictures.
    if (!data.MoreGamesLinks.empty() && !data.moreGamesImageLink.empty()) {
        prefs.setString(MoreGame::MoreGameLink, data.MoreGamesLinks);
        prefs.setString(MoreGame::MoreGameImageLink, data.moreGamesImageLink);
    }
    // The version does not depend on the lists and is stored even when they are not.
    if (!data.version.empty()) prefs.setString(MoreGame::Version, data.version);
    prefs.flush();
    Log::info("version " + quote(Log::masked(data.version)));
}

Routine SheetDataConnector::SendData(std::string first, float second) {
    if (debugMode)
        Log::info("Connection String: " + quote(appendAddress(first, second, false), kQuotedAddressChars));
    auto request = WebClient::of(app()).getText(appendAddress(first, second, true),
                                                WebClient::sheetLimits(maxWaitTime + 5.0));
    // Raised for the time of the wait and lowered on the single way out of the loop, so success,
    // failure and timeout all free the place that SaveDataOnTheCloud counts.
    ++rowsInFlight_;
    float elapsed = 0;
    // done() is asked first, so a request that has finished is not aborted for being late.
    while (!request->done() && !waitedTooLong(*request, elapsed))
        co_await NextFrame();
    --rowsInFlight_;
    // The answer is not acted upon; a failure is only worth a warning.
    if (!request->error().empty())
        Log::warning("Statistics row not sent: " + quote(Log::masked(request->error())));
}

}  // namespace fh
