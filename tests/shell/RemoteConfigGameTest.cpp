// The real game against the test sheet service: where the password comes from and that no line the
// game prints ever holds it, whatever the service answers.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "platform/web/Url.h"
#include "support/TestSheetService.h"
#include "support/TestSupport.h"

namespace fh::test {
namespace {

// Holds characters that mean something in a query or a shell, so a missing encoding or quote would
// change it on the way. It has no single quote, because the command lines below wrap it in them.
const char* kPassword = "Zq9!pa$$ w&rd=7";

// Settings with short times, so that both the read's limit of 2 s and the picture delay of 1 s
// fall within the script's 3.5 s. Debug mode makes the game print the addresses it asks, which is
// where a password could slip out. The service address is left empty and comes from `--sheet-url`.
std::string debugSettings(const TempDir& dir) {
    const auto file = dir.path() / "sheet.json";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the game reads it.
    std::ofstream(file) << R"({"webServiceUrl": "", "spreadsheetId": "sheet-1", "worksheetName": "Config",
        "statisticsWorksheetName": "Statistics", "maxWaitTime": 2, "moreGameLoadingTime": 1,
        "debugMode": true, "saveToGS": true})";
    return file.string();
}

// Runs the game for a few seconds with the password in its environment (or only in the player's
// settings file when `fromFile`), uploading one statistics row.
GameRun play(TestSheetService& service, const TempDir& dir, const std::string& path, bool fromFile = false,
             std::string url = "") {
    // A given `url` wins over `path`; the refusal tests use it to pass addresses that the service
    // would not build.
    if (url.empty()) url = service.url(path);
    std::ofstream(dir.path() / "run.script") << "wait 0.5\n"
                                                "call SheetDataConnector.SaveDataOnTheCloud Ball 3.5\n"
                                                "wait 3\n"
                                                "quit\n";
    std::filesystem::create_directories(dir.path() / "config/foresthunt");
    // Written on every run, with an empty line when the environment carries the password, so a
    // file from an earlier run can't supply it instead.
    std::ofstream(dir.path() / "config/foresthunt/sheet-password") << (fromFile ? kPassword : "") << "\n";
    // Each run starts without stored preferences, otherwise a second run would begin from the
    // first one's lists and print other lines.
    std::filesystem::remove_all(dir.path() / "data");
    // The single quotes keep the shell from expanding `$$` or splitting at `&`. For a run from the
    // file, `env -u` also removes a variable inherited from the test's own environment.
    const std::string env = std::string("XDG_CONFIG_HOME='") + (dir.path() / "config").string() + "' " +
                            (fromFile ? "env -u FOREST_HUNT_SHEET_PASSWORD "
                                      : "FOREST_HUNT_SHEET_PASSWORD='" + std::string(kPassword) + "' ");
    return runCommand(env + "'" FH_BINARY "' --headless --data-dir '" + (dir.path() / "data").string() +
                      "' --sheet '" + debugSettings(dir) + "' --sheet-url '" + url + "' --script '" +
                      (dir.path() / "run.script").string() + "'");
}

// Looks for the password as it is, percent-encoded, and by its first three characters, which also
// catches a cut or partly encoded copy.
void expectNoPassword(const GameRun& run, const char* scenario) {
    for (const std::string& form : {std::string(kPassword), percentEncode(kPassword), std::string("Zq9")})
        EXPECT_EQ(run.out.find(form), std::string::npos) << scenario << ": the output holds " << form << "\n"
                                                         << run.out;
}

TEST(RemoteConfigGame, ThePasswordIsInNoLineTheGamePrints) {
    TestSheetService service;
    service.setPassword(kPassword);
    service.serve("/p.png", {200, makePicture(8, 8, 0xff0000), "image/png", 0});
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://g/1","moreGamesImageLink":")" +
        service.url("/p.png") + R"(","Version":"1.0"}])");
    TempDir dir;
    GameRun ok = play(service, dir, "/exec");
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    // The debug line keeps the `pass` key but leaves its value out, so the printed address still
    // shows the shape of the request.
    EXPECT_NE(ok.out.find("Connecting to webservice on " + service.url("/exec") +
                          "?ssid=sheet-1&sheet=Config&pass=&action=GetData"),
              std::string::npos)
        << ok.out;
    EXPECT_NE(ok.out.find("Connection String: " + service.url("/exec") +
                          "?ssid=sheet-1&sheet=Statistics&pass=&val1=Ball&val2=3.5&action=SetData"),
              std::string::npos);
    EXPECT_NE(ok.out.find("Lenght count 1"), std::string::npos);
    expectNoPassword(ok, "a good answer");
    // It was sent, and arrived whole.
    int withPassword = 0;
    // The service holds the decoded parameters, so equality shows that the special characters
    // survived the encoding.
    for (auto& s : service.seen())
        withPassword += s.params.count("pass") && s.params.at("pass") == kPassword;
    // One request reads the sheet and one uploads the row, and both need the password.
    EXPECT_EQ(withPassword, 2);

    // From here the service expects another password, which turns the game's own into a wrong one.
    service.setPassword("another");
    expectNoPassword(play(service, dir, "/exec"), "a wrong password");
    expectNoPassword(play(service, dir, "/stall"), "no answer");
    expectNoPassword(play(service, dir, "/missing"), "404");
    // The password comes back twice, as the row's version and as loose text after the JSON, so
    // both the parsed value and the raw answer are put to the test.
    service.setSheetAnswer(
        {200, std::string("[{\"Version\":\"") + kPassword + "\"}] " + kPassword, "text/plain", 0});
    expectNoPassword(play(service, dir, "/exec"), "an answer echoing it");
}

// Each form a password can take on its way in is refused before anything is sent, and each spelling
// an answer can echo it in is masked in every line (debug mode on, so the addresses are printed too).
TEST(RemoteConfigGame, EveryFormOfAPasswordIsRefusedOrMasked) {
    TestSheetService service;
    service.setPassword(kPassword);
    TempDir dir;
    // The address without its scheme, so that user info can be put in front of the host as well as
    // a query behind it.
    const std::string host = service.url("/exec").substr(std::string("http://").size());
    struct Refused {
        std::string path;  // what follows http:// in --sheet-url
        const char* why;
    } refused[] = {
        {"me:Hx7vq2@" + host, "user info"},
        {host + "?pass=Hx7vq2", "'pass'"},
        {host + "?PASS=Hx7vq2", "'PASS'"},
        {host + "?%70ass=Hx7vq2", "'%70ass'"},
        {host + "?a=1&PaSsWoRd=Hx7vq2", "'PaSsWoRd'"},
    };
    // The key is recognised whatever its case and after decoding (`%70` is `p`), but the message
    // names it as it was typed. The value must not appear even in the refusal.
    for (const Refused& r : refused) {
        GameRun run = play(service, dir, "", false, "http://" + r.path);
        EXPECT_NE(run.exitCode, 0) << r.path;
        EXPECT_NE(run.out.find("E: --sheet-url: holds a password in"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(r.why), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Hx7vq2"), std::string::npos) << run.out;
    }
    // Counted over all five runs: the address is refused before any request goes out, not after a
    // first try.
    EXPECT_EQ(service.seen().size(), 0u) << "nothing was sent";

    // The answer echoes the address it was asked on, as services do, in several spellings.
    auto lowerEncoded = [](const std::string& text) {
        // Lowers only the two hex digits after each percent sign, so `=` goes from `%3D` to `%3d`
        // while the password's own letters keep their case. Both spellings decode to the same
        // text, and a mask that knew just one would let the other through.
        std::string out = percentEncode(text);
        // Written as `i + 2 < size` because `size - 2` would wrap round to a huge number for a
        // text shorter than two characters.
        for (std::size_t i = 0; i + 2 < out.size(); ++i)
            if (out[i] == '%')
                for (std::size_t h : {i + 1, i + 2})
                    out[h] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[h])));
        return out;
    };
    const std::string address = service.url("/exec") +
                                "?ssid=sheet-1&sheet=Config&pass=" + percentEncode(kPassword) +
                                "&action=GetData";
    for (const std::string& echo : {address, lowerEncoded(address), lowerEncoded(kPassword),
                                    std::string("Zq9\\u0021pa$$ w\\u0026rd=7")}) {
        // Every echo is tried twice, as an error page and as a good answer, since the two can be
        // logged in different ways.
        service.setSheetAnswer({500, "[\"asked: " + echo + "\"]", "text/plain", 0});
        expectNoPassword(play(service, dir, "/exec"), "an error page echoing the address");
        // First in the answer, so that the logged answer shows it, masked, before its cut.
        service.setSheetAnswer({200, echo + " [{\"echo\": \"" + echo + "\"}]", "text/plain", 0});
        GameRun run = play(service, dir, "/exec");
        expectNoPassword(run, echo.c_str());
        // A long echo is cut before the password; a short one shows it masked.
        if (echo.size() < 60) {
            EXPECT_NE(run.out.find("***"), std::string::npos) << run.out;
        }
    }
}

TEST(RemoteConfigGame, RunsAgainstRealSocketsRepeatLineForLine) {
    TestSheetService service;
    service.setPassword(kPassword);
    // The delays of 30 ms here and 40 ms for the sheet make the answers arrive after a real wait,
    // whose exact length differs between runs; the printed lines must not show it.
    service.serve("/p.png", {200, makePicture(8, 8, 0xff0000), "image/png", 30});
    service.setSheetDelay(40);
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://g/1","moreGamesImageLink":")" +
        service.url("/p.png") + R"(","Version":"1.0"}])");
    TempDir dir;
    for (const char* path : {"/exec", "/stall"}) {
        // Both runs share one service and one folder, so the addresses and paths they print are
        // the same and only timing could make them differ. `/stall` covers the path that ends in a
        // timeout.
        GameRun first = play(service, dir, path);
        GameRun second = play(service, dir, path);
        EXPECT_EQ(first.exitCode, 0);
        EXPECT_EQ(first.out, second.out) << path;
    }
}

TEST(RemoteConfigGame, ThePasswordCanComeFromThePlayersSettingsFile) {
    TestSheetService service;
    service.setPassword(kPassword);
    service.setRows(R"([{"bundleIdentifier":"com.foresthunt.game","Version":"4.2"}])");
    TempDir dir;
    // The last argument leaves the password in the settings file alone, where a line break follows
    // it. Finding the row's version in the output shows that the read went through with it.
    GameRun run = play(service, dir, "/exec", true);
    EXPECT_NE(run.out.find("version 4.2"), std::string::npos) << run.out;
    expectNoPassword(run, "from the file");
}

TEST(RemoteConfigGame, TheLevelsBallReportsEveryBumpWithItsSpeed) {
    TestSheetService service;
    service.setPassword(kPassword);
    TempDir dir;
    // The ball rests at (1.5, 0.35, -1.5), by level 0's start; the player runs into it three times.
    std::ofstream(dir.path() / "run.script")
        << "set-pref CurrentLevel 0\n"
           "load-scene Gameplay\n"
           "frames 2\n"
           "press Game_UI_Main.OnCLickLevelStart\n"
           "frames 2\n"
           "move-player 1.5 0 -3.0\nframes 2\nmove-player 1.5 0 -1.7\nframes 2\n"
           "move-player 1.5 0 -2.5\nframes 2\nmove-player 1.5 0 -1.6\nframes 2\n"
           "move-player 1.5 0 -2.3\nframes 2\nmove-player 1.5 0 -1.5\nframes 2\n"
           "move-player 1.5 0 -4\nwait 0.5\nquit\n";
    // Replaces `play`'s settings: a picture delay of 8 s keeps the downloads out of this short
    // run, and uploading stays on.
    std::ofstream(dir.path() / "sheet.json")
        << R"({"webServiceUrl": "", "spreadsheetId": "s", "worksheetName": "c",
        "statisticsWorksheetName": "Bounces", "maxWaitTime": 2, "moreGameLoadingTime": 8,
        "debugMode": false, "saveToGS": true})";
    GameRun run =
        runCommand("XDG_CONFIG_HOME='" + dir.path().string() + "' FOREST_HUNT_SHEET_PASSWORD='" + kPassword +
                   "' '" FH_BINARY "' --headless --data-dir '" + (dir.path() / "data").string() +
                   "' --sheet '" + (dir.path() / "sheet.json").string() + "' --sheet-url '" +
                   service.url("/exec") + "' --script '" + (dir.path() / "run.script").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<double> speeds;
    // The service has also seen the game's read of the sheet, so only the uploads are picked out.
    // They are kept in the order they came, which the comparison below relies on.
    for (auto& seen : service.seen())
        if (seen.params.count("action") && seen.params.at("action") == "SetData") {
            EXPECT_EQ(seen.params.at("val1"), "Ball");
            EXPECT_EQ(seen.params.at("sheet"), "Bounces");
            speeds.push_back(std::stod(seen.params.at("val2")));
        }
    // Exactly three: backing away from the ball between the run-ins must not be reported as a
    // bump.
    ASSERT_EQ(speeds.size(), 3u) << run.out;
    // From -3.0 to -1.7 is 1.3, from -2.5 to -1.6 is 0.9 and from -2.3 to -1.5 is 0.8. Covered in
    // one step of 1/60 s, they give speeds of 78, 54 and 48.
    const double expected[] = {1.3 * 60, 0.9 * 60, 0.8 * 60};  // each run-in's distance in one step
    // The tolerance of 0.5 is far below the smallest gap between two speeds, 6, so swapped or
    // repeated reports would fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(speeds[i], expected[i], 0.5) << i;
}

TEST(RemoteConfigGame, TheSheetsVersionDrivesTheNextRunsUpdatePrompt) {
    TestSheetService service;
    service.setPassword(kPassword);
    service.setRows(R"([{"bundleIdentifier":"com.foresthunt.game","Version":"2.0"}])");
    TempDir dir;
    // On the first frame no version is stored, so there is no prompt. The 0.2 s that follow give
    // the answer time to arrive and be stored.
    std::ofstream(dir.path() / "first.script") << "frames 1\nexpect UpdatePrompt/PopUp inactive\nwait 0.2\n"
                                                  "expect-pref Version 2.0\nquit\n";
    // Checks after a single frame, so the prompt has to come from the version the first run
    // stored.
    std::ofstream(dir.path() / "second.script") << "frames 1\nexpect UpdatePrompt/PopUp active\nquit\n";
    // The order matters and the data folder is kept between the two runs, unlike in `play`, which
    // empties it.
    for (const char* script : {"first.script", "second.script"}) {
        GameRun run = runCommand(
            "XDG_CONFIG_HOME='" + dir.path().string() + "' FOREST_HUNT_SHEET_PASSWORD='" + kPassword +
            "' '" FH_BINARY "' --headless --data-dir '" + (dir.path() / "data").string() + "' --sheet-url '" +
            service.url("/exec") + "' --script '" + (dir.path() / script).string() + "'");
        // The checks are the `expect` lines in the scripts; the exit code brings their result back
        // here.
        EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.out;
    }
}

TEST(RemoteConfigGame, SettingsThatCannotBeUsedStopTheStartWithOneErrorLine) {
    TempDir dir;
    // The settings hold a `password` key, which is refused for being there at all, whatever its
    // value.
    std::ofstream(dir.path() / "bad.json")
        << R"({"webServiceUrl": "https://x.example/exec", "spreadsheetId": "",
        "worksheetName": "", "statisticsWorksheetName": "Statistics", "maxWaitTime": 10,
        "moreGameLoadingTime": 8, "debugMode": false, "saveToGS": false, "password": "Zq9"})";
    // `--seconds 1` ends the run soon even if the settings were accepted, so the test would fail
    // on the exit code and not hang.
    GameRun run = runGame("--headless --data-dir '" + (dir.path() / "data").string() + "' --sheet '" +
                          (dir.path() / "bad.json").string() + "' --seconds 1");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.out.find("E: " + (dir.path() / "bad.json").string() +
                           ": password: the password is never kept in the game's content; set "
                           "FOREST_HUNT_SHEET_PASSWORD"),
              std::string::npos)
        << run.out;
    // The error names the file and the key, but must not repeat the value it found there.
    EXPECT_EQ(run.out.find("Zq9"), std::string::npos);
}

}  // namespace
}  // namespace fh::test
