// The "Gamesscene" builder run in the real game: one button per entry of the levels file, and a
// levels file it cannot count refused with one error line and exit code 3.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include <sys/wait.h>

#include "support/TestSupport.h"

namespace fh {
namespace {

test::GameRun runGame(const std::string& args, const std::string& script) {
    test::TempDir data;
    const auto scriptFile = data.path() / "run.script";
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string(FH_BINARY) + " --headless --data-dir '" + (data.path() / "d").string() +
                      "' " + args + " --script '" + scriptFile.string() + "'";
    return test::runCommand(cmd);
}

TEST(GamesSceneTest, OneButtonPerLevelOfTheFile) {
    test::TempDir dir;
    const auto levels = dir.path() / "seven.json";
    // Only the count matters to this screen; the entries' contents are the level loader's.
    std::ofstream(levels) << R"({"levels": [{}, {}, {}, {}, {}, {}, {}]})";
    test::GameRun r = runGame("--levels '" + levels.string() + "'",
                              "set-pref CurrentLevel6Status Unlocked\n"
                              "load-scene Gamesscene\nframes 2\n"
                              "expect Level_Maniger[6].levelTxt 7\n"
                              "expect Level_Maniger[6].levelButton true\n"
                              "expect Level_Maniger[5].levelButton false\n"
                              "expect Gamesscene/Grid/Level7 active\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    r = runGame("--levels '" + levels.string() + "'",
                "load-scene Gamesscene\nframes 2\nexpect Gamesscene/Grid/Level8 active\n");
    EXPECT_EQ(r.exitCode, 2) << r.out;  // no eighth button to name
}

TEST(GamesSceneTest, LevelsFileItCannotCountIsRefused) {
    test::TempDir dir;
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* error;
    };
    for (const Case& c : {Case{"missing", nullptr, ": cannot be read"},
                          Case{"not json", "{\"levels\": [", ": parse error at line 1"},
                          Case{"levels not an array", R"({"levels": 3})", ": \"levels\" must be an array"},
                          Case{"no levels", R"({"level": []})", ": \"levels\" must be an array"}}) {
        SCOPED_TRACE(c.what);
        const auto file = dir.path() / (std::string(c.what) + ".json");
        if (c.text) std::ofstream(file) << c.text;
        test::GameRun r = runGame("--levels '" + file.string() + "' --scene Gamesscene", "frames 1\n");
        EXPECT_EQ(r.exitCode, 3) << r.out;
        EXPECT_NE(r.out.find("E: Levels file " + file.string() + c.error), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace fh
