// The program as shipped: it finds its content at run time wherever its tree is put, and its
// command line says what each option does.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// The program copied to `dir/rel`, with the data folder `dir/dataRel` (none when empty).
fs::path placeProgram(const fs::path& dir, const fs::path& rel, const fs::path& dataRel) {
    // copy_file does not create folders, so the parent comes first: "build/src/foresthunt" needs
    // build/src.
    const fs::path program = dir / rel;
    fs::create_directories(program.parent_path());
    fs::copy_file(FH_BINARY, program);
    if (!dataRel.empty()) {
        fs::create_directories(dir / dataRel);
        // The target folder already exists, so the recursive copy puts the content's entries
        // directly into it and not in a subfolder named after the source.
        fs::copy(FH_CONTENT_DIR, dir / dataRel, fs::copy_options::recursive);
    }
    return program;
}

test::GameRun run(const fs::path& program, const std::string& args, const fs::path& cwd) {
    // The shell changes folder first, so the program really starts in `cwd`, and its saved state
    // stays under that folder. `args` goes in as it is, for the shell to split, so a caller
    // passing a path must quote it itself.
    return test::runCommand("cd '" + cwd.string() + "' && '" + program.string() +
                            "' --headless --seconds 0.1 " + "--data-dir '" + (cwd / "state").string() + "' " +
                            args);
}

TEST(Program, FindsItsContentBesideItselfOrInTheInstalledShareFolderFromAnyWorkingFolder) {
    struct Case {
        const char* what;
        const char* program;
        const char* data;
    };
    // The two layouts differ in where the data lies relative to the program: in a "data" folder
    // next to it, or in share/foresthunt next to its bin folder.
    for (const Case& c : {Case{"a moved build tree", "build/src/foresthunt", "build/src/data"},
                          Case{"an installed tree", "prefix/bin/foresthunt", "prefix/share/foresthunt"}}) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the content placed for one layout cannot serve the other.
        test::TempDir dir;
        const fs::path program = placeProgram(dir.path(), c.program, c.data);
        // It must exist for the cd to work, and it holds no content, so a run that succeeds has
        // searched from the program's place and not from the working folder.
        fs::create_directories(dir.path() / "elsewhere");
        const auto r = run(program, "", dir.path() / "elsewhere");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // A run can log an error and still exit with 0, so the output is searched as well.
        EXPECT_EQ(r.out.find("E: "), std::string::npos) << r.out;
    }
}

TEST(Program, WithoutContentItSaysWhereItLookedAndAGivenFolderServes) {
    test::TempDir dir;
    const fs::path program = placeProgram(dir.path(), "bin/foresthunt", "");
    const auto lost = run(program, "", dir.path());
    EXPECT_EQ(lost.exitCode, 3);
    // The whole output is compared: one line naming both searched places, here bin/data and
    // share/foresthunt under the temporary folder, and nothing after it.
    EXPECT_EQ(lost.lines(),
              (std::vector<std::string>{"E: No content folder: none beside the program (" +
                                        (dir.path() / "bin/data").string() + ") nor installed (" +
                                        (dir.path() / "share/foresthunt").string() +
                                        "); give one with --content DIR"}));
    const auto given = run(program, "--content '" FH_CONTENT_DIR "'", dir.path());
    EXPECT_EQ(given.exitCode, 0) << given.out;
}

TEST(Program, HelpNamesEveryOptionAndABadOneIsRefusedWithTheUsage) {
    const auto help = test::runGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Each entry is searched with two spaces before and one after, as in "  --seed N ", so it has
    // to stand as an entry of its own; a mention inside a sentence or a longer word does not
    // count.
    for (const char* option : {"--headless",   "--data-dir DIR",       "--content DIR",
                               "--seed N",     "--scene NAME",         "--script FILE|-",
                               "--seconds S",  "--levels FILE",        "--creatures FILE",
                               "--items FILE", "--guns FILE",          "--links FILE",
                               "--sheet FILE", "--sheet-url URL",      "--ad-plan FILE",
                               "--sdk-log",    "--device-memory-mb N", "--reachability none|carrier|lan",
                               "--portrait",   "--screenshot FILE"})
        EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option;

    struct Case {
        const char* args;
        const char* error;
    };
    // One case for each kind of refusal: an unknown option, a missing value, a value that is not a
    // number, and a word outside the allowed set.
    for (const Case& c :
         {Case{"--bogus", "foresthunt: unknown option '--bogus'"},
          Case{"--seed", "foresthunt: --seed needs a value"},
          Case{"--seed x1", "foresthunt: --seed: 'x1' is not a number"},
          Case{"--reachability wifi", "foresthunt: --reachability: 'wifi' is not none, carrier or lan"}}) {
        const auto r = test::runGame(c.args);
        // Bad usage has its own code, apart from 3 for missing content and 4 for no display.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // An assertion and not an expectation, because the next line indexes the first entry,
        // which an empty output does not have.
        ASSERT_FALSE(r.lines().empty()) << c.args;
        EXPECT_EQ(r.lines()[0], c.error);
        EXPECT_NE(r.out.find("usage: foresthunt"), std::string::npos) << c.args;
    }
}

// A windowed start opens the store while it opens the window. What the store found still comes
// first in the log, and a damaged store is moved aside there as in a headless run; with no display
// the store is opened all the same before the run stops.
TEST(Program, AWindowedStartSaysWhatTheStoreFoundBeforeWhatTheWindowFound) {
    struct Case {
        const char* what;
        bool display;
        int exitCode;
        const char* after;  // the line that must follow the store's
    };
    for (const Case& c :
         {Case{"under a display", true, 0, "Window "},
          Case{"without one", false, 4, "E: Cannot open the game window: no display found"}}) {
        SCOPED_TRACE(c.what);
        // Only the case that needs a display is passed over on a machine that cannot open a
        // window; the other still runs.
        if (c.display)
            if (std::string why = test::glWindowUnavailable(); !why.empty()) continue;
        test::TempDir dir;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the program starts.
        std::ofstream(dir.path() / "prefs.sqlite") << "these bytes are no database";
        // With these variables unset, the program inherits neither a display nor a forced video
        // driver from the environment of the test.
        const std::string env = c.display ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
        const auto r =
            test::runCommand(env + "'" FH_BINARY "' --seconds 0.2 --data-dir '" + dir.path().string() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        const auto lines = r.lines();
        // Gives the position of the first line with that prefix, so two results can be compared
        // for order.
        auto starting = [&](const std::string& prefix) {
            return std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(prefix); });
        };
        const auto store = starting("E: Preference store " + (dir.path() / "prefs.sqlite").string() +
                                    " could not be read (file is not a database): moved aside");
        const auto next = starting(c.after);
        // Both lines must be found before they are compared: a missing second line would be end(),
        // which comes after any found line and would let the order check pass.
        ASSERT_NE(store, lines.end()) << r.out;
        ASSERT_NE(next, lines.end()) << r.out;
        EXPECT_LT(store, next) << r.out;
        EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt-1"));
    }
}

}  // namespace
}  // namespace fh
