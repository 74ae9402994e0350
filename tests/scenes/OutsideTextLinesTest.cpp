// Every line that repeats outside text keeps to one line of a few dozen characters of it, whatever
// the text: a data file that fails to parse is not repeated to its end, and a stored value cannot
// forge a line of its own or make a line of megabytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// The longest line of a run's output, and whether any line starts with `forged`.
std::size_t longestLine(const std::string& out) {
    std::istringstream in(out);
    std::size_t longest = 0;
    for (std::string line; std::getline(in, line);)
        longest = std::max(longest, line.size());
    return longest;
}

bool anyLineStartsWith(const std::string& out, const std::string& forged) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(forged, 0) == 0) return true;
    return false;
}

TEST(OutsideTextLines, AFileThatFailsToParseIsNotRepeatedToItsEnd) {
    test::TempDir dir;
    // An unterminated text: the parser's "last read" is the whole rest of the file.
    const std::string rest(100000, 'x');
    for (const char* option :
         {"--links", "--settings", "--sheet", "--levels", "--guns", "--creatures", "--items", "--ads"}) {
        SCOPED_TRACE(option);
        const fs::path file = dir.path() / "bad.json";
        std::ofstream(file) << "{\"storeLinkBase\": \"" << rest << "\nE: forged";
        std::ofstream(dir.path() / "run.script") << "load-scene Gameplay\nframes 2\nquit\n";
        auto run =
            test::runGame("--headless --data-dir '" + (dir.path() / "data").string() + "' " + option + " '" +
                          file.string() + "' --script '" + (dir.path() / "run.script").string() + "'");
        EXPECT_NE(run.exitCode, 0) << run.out.substr(0, 2000);
        EXPECT_LT(longestLine(run.out), 500u) << run.out.substr(0, 2000);
        EXPECT_FALSE(anyLineStartsWith(run.out, "E: forged"));
    }
}

TEST(OutsideTextLines, AStoredValueCannotForgeALineOrMakeAHugeOne) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    {
        PreferenceStore store(data / "prefs.sqlite");
        const std::string forged = "5\nE: forged\n";
        store.setString("LookSensitivity", forged + std::string(5 << 20, 'y'));
        store.setString("RenderScale", forged + std::string(5 << 20, 'z'));
        store.setString("Line\nE: forged key", "1");
        ASSERT_TRUE(store.flush());
    }
    std::ofstream(dir.path() / "run.script") << "wait 1\nexpect-pref LookSensitivity 100\nquit\n";
    auto run = test::runGame("--headless --data-dir '" + data.string() + "' --script '" +
                             (dir.path() / "run.script").string() + "'");
    EXPECT_FALSE(anyLineStartsWith(run.out, "E: forged")) << run.out.substr(0, 4000);
    EXPECT_LT(longestLine(run.out), 500u);
    EXPECT_NE(run.out.find("LookSensitivity \"5\\nE: forged\\nyyyy"), std::string::npos)
        << run.out.substr(0, 4000);
    EXPECT_NE(run.out.find("RenderScale: '5\\nE: forged\\nzzzz"), std::string::npos)
        << run.out.substr(0, 4000);
}

}  // namespace
}  // namespace fh
