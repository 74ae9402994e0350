// Where the remote sheet is: data/sheet.json (the service address, the sheet names, the waits and
// switches) and the service's password, which comes only from the player's environment
// (FOREST_HUNT_SHEET_PASSWORD) or a file of the player's own outside the game's content.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fh {

class SheetDataConnector;

struct SheetSettings {
    std::string webServiceUrl;
    std::string spreadsheetId;
    std::string worksheetName;
    std::string statisticsWorksheetName = "Statistics";
    float maxWaitTime = 10;
    bool debugMode = false;
    bool saveToGS = false;
    int moreGameLoadingTime = 8;

    void applyTo(SheetDataConnector& connector) const;
};

// Reads and checks the whole file; on a fault returns nothing with `error` naming the file and the
// field ("data/sheet.json: maxWaitTime: ...").
std::optional<SheetSettings> loadSheetSettings(const std::filesystem::path& file, std::string& error);
std::optional<SheetSettings> parseSheetSettings(const std::string& text, const std::string& fileName,
                                                std::string& error);

// Whether `url` may be the sheet service's address, wherever it comes from (the settings file, the
// command line): empty (offline), or http or https with no password in it in any form (see
// passwordInAddress); else false with `why` saying what is wrong.
bool checkServiceAddress(const std::string& url, std::string& why);

// The password: FOREST_HUNT_SHEET_PASSWORD when it is set, else the first line of
// $XDG_CONFIG_HOME/foresthunt/sheet-password (~/.config/... without XDG_CONFIG_HOME), else "".
std::string sheetPassword();
std::filesystem::path sheetPasswordFile();

}  // namespace fh
