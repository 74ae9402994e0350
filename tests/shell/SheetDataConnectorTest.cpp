// The sheet reader: which row it takes, what it stores, and how every wrong answer ends.
#include <cmath>
#include <functional>

#include "shell/RemoteConfigFixture.h"

namespace fh::test {
namespace {

using SheetRows = RemoteConfigFixture;

// Two rows that differ in every value, so whatever ends up stored tells which row it came from.
// Only the second one names com.foresthunt.game, the app these tests run as.
const std::string kOtherRow =
    R"({"bundleIdentifier":"com.other.app","MoreGamesLink":"https://other/1","moreGamesImageLink":"https://other/1.png","Version":"7.0"})";
const std::string kOurRow =
    R"({"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://a/1,https://a/2","moreGamesImageLink":"https://a/1.png,https://a/2.png","Version":"2.0"})";

// The matching row stands second, so a reader that simply took the first row would store 7.0 and
// fail here.
TEST_F(SheetRows, ASecondRowNamingThisAppIsTheOneStored) {
    service.setRows("[" + kOtherRow + "," + kOurRow + "]");
    makeObject(sheetUrl());
    runUntilRead();
    EXPECT_EQ(connector->currentStatus, "Data Successfully Retrieved!");
    // The stored keys are not spelled like the sheet's: MoreGamesLink is kept under
    // MoreGamesLinks, and moreGamesImageLink under MoreGameImageLink. The comma-separated list is
    // stored as one text, not split.
    EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://a/1,https://a/2");
    EXPECT_EQ(prefsFor(*app).getString("MoreGameImageLink"), "https://a/1.png,https://a/2.png");
    EXPECT_EQ(prefsFor(*app).getString("Version"), "2.0");
    // Log texts are matched with their spelling as it stands, so rewording a message in the
    // connector also means changing it here.
    EXPECT_TRUE(log.contains("Lenght count 2"));
    EXPECT_TRUE(log.contains("cubdle identifier com.foresthunt.game"));
    EXPECT_TRUE(log.contains("version 2.0"));
    EXPECT_EQ(connector->ssObjects.size(), 2u);
}

// The fallback is the first row, not the last: the second row's Version 9 would show a wrong
// choice.
TEST_F(SheetRows, WithNoRowForThisAppTheFirstRowIsStored) {
    service.setRows("[" + kOtherRow + R"(,{"bundleIdentifier":"com.third","Version":"9"}])");
    makeObject(sheetUrl());
    runUntilRead();
    EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://other/1");
    EXPECT_EQ(prefsFor(*app).getString("MoreGameImageLink"), "https://other/1.png");
    EXPECT_EQ(prefsFor(*app).getString("Version"), "7.0");
    // Searching with rfind at position 0 tests only the start of the line, so npos means the line
    // does not begin with this text. The fallback must not report a matching identifier.
    for (const auto& l : log.lines())
        EXPECT_EQ(l.rfind("cubdle identifier", 0), std::string::npos) << l;
}

// Each value is judged by itself: the links are replaced in the same read that leaves the old
// version 0.9 in place.
TEST_F(SheetRows, AnEmptyVersionLeavesTheStoredVersion) {
    storeOld();
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://n/1","moreGamesImageLink":"https://n/1.png","Version":""}])");
    makeObject(sheetUrl());
    runUntilRead();
    EXPECT_EQ(connector->currentStatus, "Data Successfully Retrieved!");
    EXPECT_EQ(prefsFor(*app).getString("Version"), "0.9");
    EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://n/1");
    EXPECT_TRUE(log.contains("version "));
}

TEST_F(SheetRows, ValuesAreReadAsTextAndOnlyNonEmptyPairsAreStored) {
    storeOld();
    // A number version becomes its text; links without pictures are not stored; a nested value is
    // refused for its key only.
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://n/1","moreGamesImageLink":"","Version":3}])");
    makeObject(sheetUrl());
    runUntilRead();
    EXPECT_EQ(prefsFor(*app).getString("Version"), "3");
    EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://old.example/1");

    // A second read on the same object. The refused array leaves the links without their half of
    // the pair, so the old ones stay, yet the rest of the row still counts and Version becomes the
    // text "true".
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":["x"],"moreGamesImageLink":"https://n/1.png","Version":true}])");
    connector->Connect();
    runUntilRead();
    app->frame();
    app->frame();
    EXPECT_TRUE(log.contains("W: Sheet row 0: \"MoreGamesLink\" is an array or object, not a text; ignored"));
    EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://old.example/1");
    EXPECT_EQ(prefsFor(*app).getString("Version"), "true");
}

TEST_F(SheetRows, QueryValuesAreEncodedAndTheDebugAddressLeavesThePasswordOut) {
    service.setRows("[]");
    makeObject(sheetUrl()).debugMode = true;
    runUntilRead();
    EXPECT_EQ(connector->currentStatus, "Data Successfully Retrieved!");
    const auto seen = service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].params.at("pass"), kPassword);  // arrived whole, not split into more keys
    EXPECT_EQ(seen[0].params.at("ssid"), "sheet 1");
    EXPECT_EQ(seen[0].params.count("x"), 0u);
    // The raw target is checked as well as the decoded values, because decoding hides how
    // characters were sent: & must travel as %26, = as %3D and a space as %20.
    EXPECT_NE(seen[0].target.find("pass=s3cret%26pass%3Dx%20y&action=GetData"), std::string::npos);
    // The logged address keeps the pass key but with an empty value, so the shape of the request
    // stays readable.
    EXPECT_TRUE(log.contains("Connecting to webservice on " + sheetUrl() +
                             "?ssid=sheet%201&sheet=Config&pass=&action=GetData"));
    EXPECT_TRUE(log.contains("W: The sheet has no rows: nothing stored"));
}

// The answer holds a line break followed by text that looks like an error line, then the password.
// No log line may start with that text or contain the password anywhere.
TEST_F(SheetRows, AnswersCannotForgeLogLinesOrEchoThePassword) {
    service.setSheetAnswer(
        {200, std::string("[{\"Version\":\"1\"}]\nE: forged ") + kPassword, "text/plain", 0});
    makeObject(sheetUrl());
    runUntilRead();
    for (const auto& l : log.lines()) {
        EXPECT_EQ(l.find(kPassword), std::string::npos) << l;
        EXPECT_NE(l.rfind("E: forged", 0), 0u) << l;
    }
}

// The read never finishes, and neither do the rows. Of six saves, four may be under way and the
// other two are refused with a warning, so at most 4 + 1 requests are open.
TEST_F(SheetRows, AStalledServiceHoldsAFewStatisticsRowsAtOnceNotOnePerBounce) {
    auto& c = makeObject(service.url("/stall"));
    c.saveToGS = true;
    c.maxWaitTime = 60;
    app->frame();
    for (int i = 0; i < 6; ++i)
        c.SaveDataOnTheCloud("Ball", 1.f);
    app->frame();
    int refused = 0;
    for (const auto& l : log.lines())
        refused += l == "W: Statistics row not sent: 4 rows are still on their way";
    EXPECT_EQ(refused, 2);
    EXPECT_LE(WebClient::of(*app).inFlight(), 5u) << "the read and four rows";
}

TEST_F(SheetRows, WithoutAServiceAddressTheGameStaysOffline) {
    storeOld();
    makeObject("");
    app->frame();
    EXPECT_EQ(connector->currentStatus, "Offline: no web service address is set");
    EXPECT_EQ(service.seen().size(), 0u);
    expectOldStored();
}

// ---------------------------------------------------------------- bad input: every case ends with
// the read's status text (and, unless it is data, an error line) in bounded frames, storing nothing.

struct BadAnswer {
    const char* name;
    // A function rather than a text, because the service's port is known only once the service
    // runs. A case may also ignore the service and name an address of its own.
    std::function<std::string(TestSheetService&)> url;  // the service address to use
    // Runs after the object is made and before the first frame, so it can change both the
    // service's answer and the connector's own fields.
    std::function<void(TestSheetService&, SheetDataConnector&)> setup;
    std::string status;     // the status, or its start when it ends with `detail`
    std::string detail;     // part of the request's error text
    bool errorLine = true;  // the status is logged as an error
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const BadAnswer& b, std::ostream* os) {
    *os << b.name;
}

// No row names this app, so the first one is taken, and its values are empty: a successful read
// that has nothing to store.
std::string rows(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"bundleIdentifier":"com.other.)" + std::to_string(i) +
             R"(","MoreGamesLink":"","moreGamesImageLink":"","Version":""})";
    return s + "]";
}

// The first {} is written before the loop, so the text is 3n + 1 bytes for n of 1 or more.
std::string emptyRows(int n) {
    std::string s = "[{}";
    for (int i = 1; i < n; ++i)
        s += ",{}";
    return s + "]";
}

auto sheet(const std::string& path = "/exec") {
    return [path](TestSheetService& s) { return s.url(path); };
}
auto answer(int status, std::string body) {
    return [=](TestSheetService& s, SheetDataConnector&) {
        s.setSheetAnswer({status, body, "application/json", 0});
    };
}
// For cases whose address alone brings the failure. It has to be a callable that does nothing,
// since calling an empty std::function throws.
auto nothing() {
    return [](TestSheetService&, SheetDataConnector&) {};
}

const std::string kParseError = "Data error: could not parse retrieved data as json.";
// The seconds that follow differ between runs, so most cases stop here; only those that use up the
// maximum wait add "10". It must be defined above the table, which reads it during static
// initialisation.
const std::string kAfter = "Connection error after";

// Each entry becomes one test. "onnect" drops its first letter so that either capitalisation
// matches.
const BadAnswer kBadAnswers[] = {
    {"ConnectionRefused", [](TestSheetService&) { return std::string("http://127.0.0.1:1/exec"); }, nothing(),
     kAfter, "onnect"},
    {"DnsFailure", [](TestSheetService&) { return std::string("http://nohost.invalid/exec"); }, nothing(),
     kAfter, "resolve"},
    {"AcceptsAndNeverAnswers", sheet("/stall"), nothing(), kAfter + "10",
     "seconds: no answer within 10 seconds"},
    {"SlowerThanMaxWaitTime", sheet(),
     [](TestSheetService& s, SheetDataConnector&) { s.setSheetDelay(4000); }, kAfter + "10",
     "seconds: no answer within 10 seconds"},
    {"Http404", sheet(), answer(404, "not here"), kAfter, "seconds: HTTP error 404"},
    {"Http500", sheet(), answer(500, "broken"), kAfter, "seconds: HTTP error 500"},
    {"IncorrectPassword", sheet(), [](TestSheetService&, SheetDataConnector& c) { c.password = "wrong"; },
     "Connection error: Incorrect Password.", ""},
    {"EmptyBody", sheet(), answer(200, ""), kParseError, ""},
    {"NotJson", sheet(), answer(200, "<html>Service unavailable</html>"), kParseError, ""},
    {"JsonNotAnArray", sheet(), answer(200, R"({"Version":"5"})"), kParseError, ""},
    {"ArrayOfNonObjects", sheet(), answer(200, R"(["5", 6, null])"), kParseError, ""},
    {"RowsWithMissingKeys", sheet(), answer(200, R"([{"bundleIdentifier":"com.foresthunt.game"},{}])"),
     "Data Successfully Retrieved!", "", false},
    {"TenThousandRows", sheet(), answer(200, rows(10000)), "Data Successfully Retrieved!", "", false},
    // 360 KB of empty rows would parse into 120,000 values, many times their bytes.
    {"ManyMoreValuesThanASheetHolds", sheet(), answer(200, emptyRows(120000)), kParseError, ""},
    {"Nesting100000Deep", sheet(), answer(200, std::string(100000, '[') + std::string(100000, ']')),
     kParseError, ""},
    {"Body50MiB", sheet("/big/52428800"), nothing(), kAfter,
     "seconds: the answer is larger than 1048576 bytes"},
    {"EndlessChunkedBody", sheet("/endless"), nothing(), kAfter,
     "seconds: the answer is larger than 1048576 bytes"},
    {"InvalidUtf8", sheet(),
     answer(200, "[{\"bundleIdentifier\":\"com.foresthunt.game\",\"Version\":\"\xff\xfe\"}]"), kParseError,
     ""},
    {"RedirectToHttp", sheet("/moved"),
     [](TestSheetService& s, SheetDataConnector&) {
         // The target is the service's own working /exec, so a followed redirect would get an
         // answer there instead of the expected error.
         s.serve("/moved", {302, "", "", 0, s.url("/exec")});
     },
     kAfter, "not supported"},
    {"RedirectToFile", sheet("/moved"),
     [](TestSheetService& s, SheetDataConnector&) {
         s.serve("/moved", {302, "", "", 0, "file:///etc/passwd"});
     },
     kAfter, "not supported"},
};

// The fixture is already a test class, so only the parameter interface is added to it; every case
// gets a fresh service and app.
class SheetBadAnswer : public RemoteConfigFixture, public ::testing::WithParamInterface<BadAnswer> {};

// Old values are stored and the service starts with a good row for this app. If a case's fault did
// not take effect, version 2.0 would replace the old one and the last check would fail.
TEST_P(SheetBadAnswer, EndsWithItsStatusAndStoresNothing) {
    const BadAnswer& c = GetParam();
    storeOld();
    service.setRows("[" + kOurRow + "]");
    auto& conn = makeObject(c.url(service), 100000);
    c.setup(service, conn);
    const int frames = runUntilRead();
    // Bounded: at most the maximum wait of ten seconds, and a frame to spare.
    EXPECT_LE(frames, 602);
    const std::string& status = connector->currentStatus;
    EXPECT_EQ(status.substr(0, c.status.size()), c.status) << status;
    // With a detail, the status is checked by its start and by the part it contains; without one
    // it must match in full.
    if (!c.detail.empty()) {
        EXPECT_NE(status.find(c.detail), std::string::npos) << status;
    } else {
        EXPECT_EQ(status, c.status);
    }
    // Compared for equality, so the two successful cases also prove that their status was not
    // logged as an error.
    EXPECT_EQ(log.contains("E: " + status), c.errorLine) << status;
    if (c.status.rfind(kAfter + "10", 0) == 0) {
        EXPECT_TRUE(log.contains("Max wait time reached, connection aborted."));
    }
    // Holds for the successful cases too: their chosen row has missing or empty values, and those
    // never overwrite stored ones.
    expectOldStored();
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BadInput, SheetBadAnswer, ::testing::ValuesIn(kBadAnswers),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fh::test
