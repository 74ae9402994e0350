// The "Gamesscene" builder run in the real game: one button per entry of the levels file on a page
// of its place, and a levels file it cannot count or place refused with one error line and exit code 3.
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

// Pages follow the places' order, each its levels by index however the file interleaves them, and a
// place no level names has no page. A button keeps its level's index on any page.
TEST(GamesSceneTest, APageAPlaceInThePlacesOrder) {
    test::TempDir dir;
    const auto levels = dir.path() / "places.json";
    std::ofstream(levels)
        << R"({"places": [{"name": "a", "title": "Alder Wood"}, {"name": "empty", "title": "E"},
                                             {"name": "b", "title": "Bog"}],
                               "levels": [{"place": "b"}, {}, {"place": "b"}, {"place": "a"}]})";
    test::GameRun r = runGame("--levels '" + levels.string() + "'",
                              "set-pref CurrentLevel 2\n"
                              "set-pref CurrentLevel2Status Unlocked\n"
                              "load-scene Gamesscene\nframes 2\n"
                              "expect LevelPages.pageNumber 2 / 2\n"
                              "expect LevelPages.title Bog\n"
                              "expect Gamesscene/Grid/Level1 active\n"
                              "expect Gamesscene/Grid/Level3 active\n"
                              "expect Gamesscene/Grid/Level2 inactive\n"
                              "expect Level_Maniger[2].levelButton true\n"
                              "expect Gamesscene/PageHead/NextPage inactive\n"
                              "press Gamesscene/PageHead/PreviousPage\n"
                              "expect LevelPages.title Alder Wood\n"
                              "expect Gamesscene/Grid/Level2 active\n"
                              "expect Gamesscene/Grid/Level4 active\n"
                              "expect Gamesscene/Grid/Level1 inactive\n"
                              "frames 2\n"
                              "key Right\n"
                              "frames 1\n"
                              "expect LevelPages.title Bog\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST(GamesSceneTest, ALevelsPlaceTheFileDoesNotHoldIsRefusedByBothGrids) {
    test::TempDir dir;
    const auto levels = dir.path() / "bad.json";
    std::ofstream(levels)
        << R"({"places": [{"name": "a", "title": "A"}], "levels": [{}, {"place": "marsh"}]})";
    for (const char* scene : {"Gamesscene", "Main"}) {
        SCOPED_TRACE(scene);
        test::GameRun r = runGame("--levels '" + levels.string() + "' --scene " + scene, "frames 1\n");
        EXPECT_EQ(r.exitCode, 3) << r.out;
        EXPECT_NE(r.out.find("E: " + levels.string() + ": level 1: \"place\" names no place: \"marsh\""),
                  std::string::npos)
            << r.out;
    }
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
