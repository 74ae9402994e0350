// The client of the spreadsheet web service: reads this app's row of the remote sheet (promotion
// links, their pictures, the current version) into the preference store, and appends statistics
// rows. Shares the persistent remote-configuration object with MoreGame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/json/JsonReader.h"

namespace fh {

class WebRequest;

class SheetDataConnector : public Component {
public:
    std::string webServiceUrl;
    std::string spreadsheetId;
    std::string worksheetName;
    // The service's password: from the environment or the player's own settings, never from the
    // game's content, and never written to the log.
    std::string password;
    float maxWaitTime = 10;  // seconds of game time before a request is given up
    std::string statisticsWorksheetName = "Statistics";
    bool debugMode = false;  // log the request address (without the password)
    std::string currentStatus = "Offline";
    std::vector<JsonValue> ssObjects;  // the rows of the last successful read
    bool saveToGS = false;             // whether statistics rows are sent at all

    // The status when no service address is set: the game plays offline and reads nothing.
    static constexpr const char* kNoService = "Offline: no web service address is set";
    // An answer is at most 1 MiB, but parsed it costs many times its bytes in small values: more
    // values than this (tens of thousands of rows) are refused before parsing.
    static constexpr std::size_t kMaxAnswerValues = 100000;
    // Statistics rows on their way at once: a slow service cannot pile up a transfer per bounce.
    static constexpr int kMaxRowsInFlight = 4;

    // Starts a read (routine GetData).
    void Connect();
    // Takes this app's row from the rows read and stores its non-empty values.
    void LoadDataContainer(const std::vector<JsonValue>& rows);
    // With saveToGS, starts an append of (ballName, collisionMagnitude) to the statistics sheet.
    void SaveDataOnTheCloud(std::string ballName, float collisionMagnitude);

    // The two request addresses; every query value is percent-encoded. `withPassword` false leaves
    // the password out (what debug mode logs).
    std::string readAddress(bool withPassword) const;
    std::string appendAddress(const std::string& first, float second, bool withPassword) const;

private:
    Routine GetData();
    Routine SendData(std::string first, float second);
    // Counts one frame of waiting for the request; true once the maximum wait has passed, when the
    // timeout is logged and the request aborted.
    bool waitedTooLong(WebRequest& request, float& elapsed) const;
    std::string query(const std::string& sheet, bool withPassword) const;

    int rowsInFlight_ = 0;
};

}  // namespace fh
