// The sheet's settings file: the shipped one plays offline; a file that cannot be used names its field.
#include <gtest/gtest.h>

#include "shell/SheetSettings.h"

namespace fh {
namespace {

// Checks the settings reader from both sides: loadSheetSettings on the shipped file, and
// parseSheetSettings on texts with one fault each. Either gives a result that tests false on
// failure and explains it through the error argument. An empty service address is a valid setting,
// not a fault.
TEST(SheetSettings, TheShippedFileNamesNoServiceAndSendsNothing) {
    std::string error;
    auto s = loadSheetSettings(std::filesystem::path(FH_CONTENT_DIR) / "sheet.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->webServiceUrl, "");
    EXPECT_FALSE(s->saveToGS);
    EXPECT_FALSE(s->debugMode);
    EXPECT_EQ(s->maxWaitTime, 10.f);
    EXPECT_EQ(s->moreGameLoadingTime, 8);
}

// Every body has a single fault, so the field named in the error can only be that one. The wait is
// refused at 0 and at 121, and as a text. Query keys are compared decoded and without regard to
// case: %70 is p, so %70ass counts as pass, but the message quotes the key as written.
TEST(SheetSettings, AFaultyFieldIsNamed) {
    // The tail of an object, without its opening brace: a case puts the address and the wait
    // before it and closes it. Cases with a fault in one of these fields spell out the whole
    // object instead.
    const std::string good =
        R"("spreadsheetId": "a", "worksheetName": "b", "statisticsWorksheetName": "Statistics",
        "moreGameLoadingTime": 8, "debugMode": false, "saveToGS": false)";
    struct Case {
        std::string body;
        // Only the start of the message; "f" is the source name handed to the parser.
        const char* error;
    } cases[] = {
        {R"({"webServiceUrl": "https://x/exec", "maxWaitTime": 0, )" + good + "}", "f: maxWaitTime: "},
        {R"({"webServiceUrl": "https://x/exec", "maxWaitTime": 121, )" + good + "}", "f: maxWaitTime: "},
        {R"({"webServiceUrl": "https://x/exec", "maxWaitTime": "10", )" + good + "}", "f: maxWaitTime: "},
        {R"({"webServiceUrl": "ftp://x/exec", "maxWaitTime": 10, )" + good + "}", "f: webServiceUrl: "},
        {R"({"webServiceUrl": "https://x/exec?pass=1", "maxWaitTime": 10, )" + good + "}",
         "f: webServiceUrl: holds a password in the query key 'pass'"},
        {R"({"webServiceUrl": "https://x/exec?PASS=1", "maxWaitTime": 10, )" + good + "}",
         "f: webServiceUrl: holds a password in the query key 'PASS'"},
        {R"({"webServiceUrl": "https://x/exec?%70ass=1", "maxWaitTime": 10, )" + good + "}",
         "f: webServiceUrl: holds a password in the query key '%70ass'"},
        {R"({"webServiceUrl": "https://u:pw@x/exec", "maxWaitTime": 10, )" + good + "}",
         "f: webServiceUrl: holds a password in user info"},
        {R"({"webServiceUrl": 5, "maxWaitTime": 10, )" + good + "}", "f: webServiceUrl: "},
        {R"({"webServiceUrl": "", "maxWaitTime": 10, "password": "x", )" + good + "}", "f: password: "},
        {R"({"webServiceUrl": "", "maxWaitTime": 10, "spreadsheetId": "a", "worksheetName": "b",
            "statisticsWorksheetName": "S", "moreGameLoadingTime": 1.5, "debugMode": false, "saveToGS": false})",
         "f: moreGameLoadingTime: "},
        {R"({"webServiceUrl": "", "maxWaitTime": 10, "spreadsheetId": "a", "worksheetName": "b",
            "statisticsWorksheetName": "S", "moreGameLoadingTime": 1, "debugMode": "yes", "saveToGS": false})",
         "f: debugMode: "},
        {"[1]", "f: not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseSheetSettings(c.body, "f", error)) << c.body;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace fh
