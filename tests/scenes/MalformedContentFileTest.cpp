// The game refuses a faulty levels or guns file as a whole: one error line naming the file, the level
// or gun and the field, exit code 3, and a preference store left exactly as it was.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

// Exit code and output lines of one run; -1 stands until a run has filled it in.
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The data folder and the file names in args are relative to dir, the working directory. That is
// why the error is expected to say plain "bad.json" with no path before it.
RunResult runGame(const std::filesystem::path& dir, const std::string& args) {
    const auto run = fh::test::runGame("--headless --data-dir data " + args, dir);
    return {run.exitCode, run.lines()};
}

// Binary mode, so the bytes arrive unaltered. A file that cannot be opened gives an empty string,
// which the test rules out before it compares.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sound level for the cases to spoil: levelsEnemy is 1 and the wave holds one creature that is
// not friendly. The cases replace pieces of this text by exact match, so a change of spacing or
// order here breaks them.
const char* kLevel = R"({"mode": "TimeTrial", "levelsTime": 60, "timeFor3Star": 40, "timeFor2Star": 20,
    "LevelStartMessage": "Go", "headShotCount": 0,
    "playerStartPosition": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
    "waves": [{"levelsEnemy": 1, "levelsFriendly": 0,
               "creatures": [{"name": "b1", "kind": "beast", "friendly": false, "position": [5, 0, 5]}]}]})";

// The starting gun, id 1. Its price comes last, so a case can cut that field out together with the
// comma before it and leave valid JSON.
const char* kGun = R"({"id": 1, "name": "Rifle", "damage": 40, "fireInterval": 0.8, "magazine": 5,
    "ammunition": 40, "zoom": 30, "price": 0})";

struct Fault {
    // Also becomes the end of the test's name, where GoogleTest wants plain letters and digits,
    // and no two cases of one suite may share it.
    const char* name;
    // Written without the leading dashes, which the test adds: "levels" becomes "--levels
    // bad.json".
    const char* option;                 // the command-line option that names the faulty file
    std::string text;                   // the whole file
    std::vector<std::string> mentions;  // what the error line names
};

// Test lists show the case by its name.
void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

class MalformedContentFile : public testing::TestWithParam<Fault> {};

// Seeds a store with good content, then enters the scene twice with the bad file on that same
// store. After each run it wants the error, the exit code and an untouched store, and at the end
// the game itself reads the values back.
TEST_P(MalformedContentFile, GivesOneErrorLineAndExitCode3AndTouchesNoStoredValue) {
    const Fault& f = GetParam();
    fh::test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game is started.
    std::ofstream(dir.path() / "bad.json") << f.text;
    // "firsttime": the privacy notice was seen, so the start-up scene writes nothing of its own.
    std::ofstream(dir.path() / "seed.script") << "set-pref firsttime 1\nset-pref PlayerTotalCash 500\n"
                                                 "set-pref CurrentLevel 0\nset-pref Level0Stars 2\nquit\n";
    ASSERT_EQ(runGame(dir.path(), "--script seed.script").exitCode, 0);
    // Bytes and not rows: even a rewrite that left all values equal could show up as a difference.
    const std::string before = readBytes(dir.path() / "data" / "prefs.sqlite");
    // Without this, a store that could not be read would compare equal to itself as two empty
    // strings.
    ASSERT_FALSE(before.empty());

    // Both ways into the scene: at start-up, and from a script.
    std::ofstream(dir.path() / "enter.script") << "load-scene Gameplay\nframes 5\nquit\n";
    // The space at the end separates it from the scene or script option added in the loop.
    const std::string file = std::string("--") + f.option + " bad.json ";
    for (const std::string& args : {file + "--scene Gameplay", file + "--script enter.script"}) {
        RunResult r = runGame(dir.path(), args);
        EXPECT_EQ(r.exitCode, 3) << args;  // the exit code of a scene whose data is refused
        std::vector<std::string> errors;
        for (const std::string& l : r.lines)
            if (l.rfind("E: ", 0) == 0) errors.push_back(l);
        // Fatal, as errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << args;
        EXPECT_EQ(errors[0].rfind("E: bad.json: ", 0), 0u) << errors[0];
        for (const std::string& m : f.mentions)
            EXPECT_NE(errors[0].find(m), std::string::npos) << "'" << m << "' missing from: " << errors[0];
        EXPECT_EQ(readBytes(dir.path() / "data" / "prefs.sqlite"), before) << args;
    }
    // Level0BestTime was not seeded, so its absence shows that the refused runs recorded no result
    // for the level.
    std::ofstream(dir.path() / "check.script")
        << "expect-pref PlayerTotalCash 500\nexpect-pref CurrentLevel 0\n"
           "expect-pref Level0Stars 2\nexpect-pref Level0BestTime absent\n";
    EXPECT_EQ(runGame(dir.path(), "--script check.script").exitCode, 0);
}

// Changes the first match only, in its own copy of the text. If the piece is not there, find gives
// npos and replace throws std::out_of_range, so a pattern that no longer fits cannot pass on an
// unspoiled file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Two levels; the second one's creature is renamed, as names are unique in the file.
std::string levels(const std::string& a, const std::string& b) {
    // The first argument is level 0 in the errors and the second level 1. The second must still
    // contain "b1" when it comes in, or the renaming throws.
    return std::string(R"({"levels": [)") + a + ", " + replaced(b, R"("name": "b1")", R"("name": "b2")") +
           "]}";
}

// Gun 0 as given, then the starting gun 1 and any more.
std::string guns(const std::string& first, const std::string& more = "") {
    // The starting gun lands at position 1, so anything in more is gun 2 onwards and must bring
    // its own leading comma.
    return std::string(R"({"guns": [)") + first + ", " + kGun + more + "]}";
}
// An empty from gives a sound gun 0. Otherwise one piece of it is swapped, after the id has been
// changed, so from must match the text with id 0.
std::string gun0(const std::string& from = "", const std::string& to = "") {
    std::string g = replaced(kGun, R"("id": 1)", R"("id": 0)");
    return from.empty() ? g : replaced(g, from, to);
}

// The level with more fields (the hunting gear's) before its closing brace.
std::string withFields(const std::string& level, const std::string& fields) {
    // The last closing brace is the level's own, as the inner ones come before it. A level {"a":
    // 1} with the field "b": 2 becomes {"a": 1, "b": 2}.
    return level.substr(0, level.rfind('}')) + ", " + fields + "}";
}

// Has a single closing brace, so replacing that brace is enough to add a field at the end of the
// item.
const char* kItem = R"({"name": "i1", "kind": "trap", "position": [1, 0, 1]})";

// The number cases sit just outside their limits: -1 where 0 is the least, 4 where 3 is the most,
// 0 where 1 is the least. Most faults are put in the second level, so the error must give the
// right index and not simply the first. The unknown operation aims at "b2", the name levels()
// gives the second level's creature, so its target is sound and the operation alone is wrong.
INSTANTIATE_TEST_SUITE_P(
    GearFaults, MalformedContentFile,
    testing::Values(
        Fault{"UnknownGearKind",
              "levels",
              levels(kLevel,
                     withFields(kLevel,
                                R"("gearItems": [{"name": "i1", "kind": "rope", "position": [1, 0, 1]}])")),
              {"level 1", "gear item 0", "\"kind\"", "rope"}},
        Fault{"NegativeCountInHand",
              "levels",
              levels(kLevel, withFields(kLevel, R"("gear": {"trapsInHand": -1})")),
              {"level 1", "gear", "\"trapsInHand\"", "at least 0"}},
        Fault{"CountInHandPastTheMost",
              "levels",
              levels(withFields(kLevel, R"("gear": {"cameraInHand": 4})"), kLevel),
              {"level 0", "gear", "\"cameraInHand\"", "at most 3"}},
        Fault{"TrapToAddZero",
              "levels",
              levels(kLevel, withFields(kLevel, std::string(R"("gearItems": [)") +
                                                    replaced(kItem, "}", R"(, "TrapToAdd": 0})") + "]")),
              {"level 1", "gear item 0", "\"TrapToAdd\"", "at least 1"}},
        Fault{"EnablerNamesNothing",
              "levels",
              levels(kLevel, withFields(kLevel, R"("enablers": [{"name": "e1", "onShow": [{"target": "ghost",
                  "operation": "SetActive", "argument": "true"}]}])")),
              {"level 1", "enabler \"e1\"", "onShow 0", "\"target\"", "ghost"}},
        Fault{"EnablerUnknownOperation",
              "levels",
              levels(kLevel, withFields(kLevel, R"("enablers": [{"name": "e1", "onHide": [{"target": "b2",
                  "operation": "CreatureAI.Fly", "argument": "high"}]}])")),
              {"level 1", "enabler \"e1\"", "onHide 0", "\"operation\"", "CreatureAI.Fly"}}),
    [](const testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

// Each file has one fault. The id cases add a third gun: ids 0, 1, 1 repeat one, and 0, 1, 5 leave
// a gap, so both errors name gun 2. The last case writes its list without guns(), since that
// helper puts the starting gun in. The enemy count case claims 2 where the wave holds one hostile
// creature.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedContentFile,
    testing::Values(
        Fault{"LevelsNotJson", "levels", R"({"levels": [ { "mode": "TimeTrial", )", {"not valid JSON"}},
        Fault{"LevelFieldMissing",
              "levels",
              levels(kLevel, replaced(kLevel, R"("headShotCount": 0,)", "")),
              {"level 1", "\"headShotCount\"", "missing"}},
        Fault{"EnemyCountDiffers",
              "levels",
              levels(kLevel, replaced(kLevel, R"("levelsEnemy": 1)", R"("levelsEnemy": 2)")),
              {"level 1", "wave 0", "\"levelsEnemy\""}},
        Fault{"UnknownKind",
              "levels",
              levels(replaced(kLevel, R"("kind": "beast")", R"("kind": "griffin")"), kLevel),
              {"level 0", "wave 0", "\"kind\"", "griffin"}},
        Fault{"GunFieldNotANumber",
              "guns",
              guns(gun0(R"("damage": 40)", R"("damage": "lots")")),
              {"gun 0: field \"damage\""}},
        Fault{
            "PriceMissing", "guns", guns(gun0(R"(, "price": 0)", "")), {"gun 0: field \"price\" is missing"}},
        Fault{"PriceNegative",
              "guns",
              guns(gun0(R"("price": 0)", R"("price": -500)")),
              {"gun 0: field \"price\" must be at least 0"}},
        Fault{"PriceNotWhole",
              "guns",
              guns(gun0(R"("price": 0)", R"("price": 1999.99)")),
              {"gun 0: field \"price\" must be a whole number"}},
        Fault{"GunIdTwice",
              "guns",
              guns(gun0(), std::string(", ") + kGun),
              {"gun 2: field \"id\" 1 is used twice"}},
        Fault{"GunIdsWithAGap",
              "guns",
              guns(gun0(), ", " + replaced(kGun, R"("id": 1)", R"("id": 5)")),
              {"gun 2: field \"id\" 5 leaves a gap"}},
        Fault{"NoStartingGun", "guns", std::string(R"({"guns": [)") + gun0() + "]}", {"the starting gun"}}),
    [](const testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
