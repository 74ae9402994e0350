// The program as shipped: it finds its content at run time wherever its tree is put, and its
// command line says what each option does.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// The program copied to `dir/rel`, with the data folder `dir/dataRel` (none when empty).
fs::path placeProgram(const fs::path& dir, const fs::path& rel, const fs::path& dataRel) {
    const fs::path program = dir / rel;
    fs::create_directories(program.parent_path());
    fs::copy_file(FH_BINARY, program);
    if (!dataRel.empty()) {
        fs::create_directories(dir / dataRel);
        fs::copy(FH_CONTENT_DIR, dir / dataRel, fs::copy_options::recursive);
    }
    return program;
}

test::GameRun run(const fs::path& program, const std::string& args, const fs::path& cwd) {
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
    for (const Case& c : {Case{"a moved build tree", "build/src/foresthunt", "build/src/data"},
                          Case{"an installed tree", "prefix/bin/foresthunt", "prefix/share/foresthunt"}}) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path program = placeProgram(dir.path(), c.program, c.data);
        fs::create_directories(dir.path() / "elsewhere");
        const auto r = run(program, "", dir.path() / "elsewhere");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.find("E: "), std::string::npos) << r.out;
    }
}

TEST(Program, WithoutContentItSaysWhereItLookedAndAGivenFolderServes) {
    test::TempDir dir;
    const fs::path program = placeProgram(dir.path(), "bin/foresthunt", "");
    const auto lost = run(program, "", dir.path());
    EXPECT_EQ(lost.exitCode, 3);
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
    for (const char* option :
         {"--headless", "--data-dir DIR", "--content DIR", "--seed N", "--scene NAME", "--script FILE|-",
          "--seconds S", "--levels FILE", "--creatures FILE", "--guns FILE", "--links FILE", "--sheet FILE",
          "--sheet-url URL", "--ad-plan FILE", "--sdk-log", "--device-memory-mb N",
          "--reachability none|carrier|lan", "--portrait", "--screenshot FILE"})
        EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option;

    struct Case {
        const char* args;
        const char* error;
    };
    for (const Case& c :
         {Case{"--bogus", "foresthunt: unknown option '--bogus'"},
          Case{"--seed", "foresthunt: --seed needs a value"},
          Case{"--seed x1", "foresthunt: --seed: 'x1' is not a number"},
          Case{"--reachability wifi", "foresthunt: --reachability: 'wifi' is not none, carrier or lan"}}) {
        const auto r = test::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        ASSERT_FALSE(r.lines().empty()) << c.args;
        EXPECT_EQ(r.lines()[0], c.error);
        EXPECT_NE(r.out.find("usage: foresthunt"), std::string::npos) << c.args;
    }
}

}  // namespace
}  // namespace fh
