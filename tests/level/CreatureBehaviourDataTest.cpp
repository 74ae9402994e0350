// A kind's behaviour fields in the creatures file: every one read with its values, all off without
// them, and each fault refused with one line naming the file, the kind and the field.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/CreatureBehaviourData.h"
#include "level/LevelData.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// The wave places one wolf and one deer, the two kinds creatures() defines, so both names resolve
// and a refused load points at the deer's behaviour fields.
const char* kLevels = R"({"levels": [
    {"mode": "FreeTime", "timeFor3Star": 60, "timeFor2Star": 120, "LevelStartMessage": "Hunt",
     "headShotCount": 0, "playerStartPosition": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
     "waves": [{"levelsEnemy": 1, "levelsFriendly": 1, "creatures": [
        {"name": "w1", "kind": "wolf", "friendly": false, "position": [3, 0, 3]},
        {"name": "d1", "kind": "deer", "friendly": true, "position": [9, 0, 9]}]}]}]})";

// Only the deer takes the fields under test. The wolf stays bare, which gives the tests a kind
// with no behaviour fields in the same loaded file.
json creatures(const json& deerBehaviour) {
    json deer = {{"name", "deer"},    {"health", 60},      {"walkSpeed", 1.4},       {"runSpeed", 7},
                 {"injuredSpeed", 1}, {"attackDamage", 0}, {"size", {0.8, 1.5, 1.8}}};
    // update() merges by top-level key, so blocks such as "grazing" land beside "health" and
    // "size" in the kind itself, not under a key of their own.
    deer.update(deerBehaviour);
    json wolf = {{"name", "wolf"},      {"health", 70},       {"walkSpeed", 2},         {"runSpeed", 7.5},
                 {"injuredSpeed", 1.2}, {"attackDamage", 10}, {"size", {0.7, 1.1, 1.6}}};
    // The inner braces hold two objects, which the JSON library turns into an array. The outer
    // pair starts with a string, so it becomes an object with the one key "kinds".
    return {{"kinds", {wolf, deer}}};
}

class CreatureBehaviourData : public testing::Test {
protected:
    bool load(const json& deerBehaviour) {
        // The stream is a temporary that closes at the end of the statement. Both files are
        // therefore flushed to disk before loadLevelsFile opens them; a named stream still open
        // here could leave it reading a partial file.
        std::ofstream(dir.path() / "levels.json") << kLevels;
        std::ofstream(dir.path() / "creatures.json") << creatures(deerBehaviour).dump();
        return loadLevelsFile(dir.path() / "levels.json", dir.path() / "creatures.json", out, error);
    }
    test::TempDir dir;
    // Kept in the fixture so that a test can fill it before load() and see afterwards what a
    // refusal left in it.
    LevelsFile out;
    std::string error;
};

TEST_F(CreatureBehaviourData, EveryBehaviourIsReadWithItsValues) {
    // Within each block the numbers all differ, so a value stored in a neighbouring field shows up
    // as a mismatch.
    ASSERT_TRUE(load(json::parse(R"({
        "grazing": {"shortest": 3, "longest": 7},
        "startle": {"shotRadius": 30, "runRadius": 10, "runningSpeed": 4.5, "fleeDistance": 40,
                    "returnAfter": 12},
        "pack": {"spread": 180, "flankDistance": 8},
        "turning": {"rate": 45},
        "toughness": {"bodyDamage": 0.25},
        "stalking": {"coverRadius": 6, "sneakSpeed": 0.5, "chargeDistance": 12}})")))
        << error;
    const CreatureBehaviour& b = out.kinds.at("deer").behaviour;
    // Turning has no flag in this check; its rate is compared below. The ownPause flag is expected
    // because the file gives grazing times, while the next test expects it off for an empty
    // grazing block.
    EXPECT_TRUE(b.grazing.on && b.grazing.ownPause && b.startle.on && b.pack.on && b.toughness.on &&
                b.stalking.on);
    struct Value {
        const char* field;
        float got, expected;
    };
    // EXPECT rather than ASSERT keeps the loop going, so one run reports each wrong field by its
    // name.
    for (const Value& v :
         {Value{"grazing.shortest", b.grazing.shortest, 3}, Value{"grazing.longest", b.grazing.longest, 7},
          Value{"startle.shotRadius", b.startle.shotRadius, 30},
          Value{"startle.runRadius", b.startle.runRadius, 10},
          Value{"startle.runningSpeed", b.startle.runningSpeed, 4.5f},
          Value{"startle.fleeDistance", b.startle.fleeDistance, 40},
          Value{"startle.returnAfter", b.startle.returnAfter, 12}, Value{"pack.spread", b.pack.spread, 180},
          Value{"pack.flankDistance", b.pack.flankDistance, 8}, Value{"turning.rate", b.turning.rate, 45},
          Value{"toughness.bodyDamage", b.toughness.bodyDamage, 0.25f},
          Value{"stalking.coverRadius", b.stalking.coverRadius, 6},
          Value{"stalking.sneakSpeed", b.stalking.sneakSpeed, 0.5f},
          Value{"stalking.chargeDistance", b.stalking.chargeDistance, 12}})
        EXPECT_FLOAT_EQ(v.got, v.expected) << v.field;
}

TEST_F(CreatureBehaviourData, AKindWithoutThemHasThemAllOffAndAnEmptyOneTakesItsDefaults) {
    ASSERT_TRUE(load(json::parse(R"({"grazing": {}, "turning": {}})"))) << error;
    const CreatureBehaviour& wolf = out.kinds.at("wolf").behaviour;
    EXPECT_FALSE(wolf.grazing.on || wolf.startle.on || wolf.pack.on || wolf.toughness.on || wolf.stalking.on);
    // Zero stands for a kind without turning. A file that writes a rate of 0 is refused, as the
    // fault list shows, so the two cases cannot be confused.
    EXPECT_EQ(wolf.turning.rate, 0);
    const CreatureBehaviour& deer = out.kinds.at("deer").behaviour;
    EXPECT_TRUE(deer.grazing.on);
    EXPECT_FALSE(deer.grazing.ownPause);
    // Only the sign is checked, so the default rate can be tuned without changing this test.
    EXPECT_GT(deer.turning.rate, 0);
    EXPECT_FALSE(deer.startle.on);
}

struct Fault {
    const char* behaviour;  // the deer's behaviour fields, as JSON
    // A fault inside a block is named by its dotted path, such as "grazing.longest"; a block of
    // the wrong type is named by the block alone.
    std::string field;      // the error line names this field
};

// Test lists show the case by the field it spoils.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.field;
}

// The base fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class CreatureBehaviourFault : public CreatureBehaviourData, public testing::WithParamInterface<Fault> {};

TEST_P(CreatureBehaviourFault, IsOneLineNamingFileKindAndField) {
    const Fault& f = GetParam();
    // This kind is in neither file. If a refused load had cleared, replaced or added to the map,
    // the count of 1 at the end would no longer hold.
    out.kinds["kept"] = CreatureKind{};
    EXPECT_FALSE(load(json::parse(f.behaviour)));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The closing quote matters: a search for "grazing" must not be satisfied by a message about
    // "grazing.shortest".
    EXPECT_NE(error.find("creatures.json: kind \"deer\": \"" + f.field + "\""), std::string::npos) << error;
    EXPECT_EQ(out.kinds.size(), 1u) << "the caller's data is untouched";
}

// Each text is valid JSON, so the fault lies in its content: a wrong type, a value out of range,
// an unknown key or two fields that disagree. A flee distance of 40 loads with a shot radius of 30
// in the first test, but here the radius is 50, so the flee distance is refused. The misspelt
// "shortes" is an error instead of quietly leaving the default, and null does not count as a field
// left out.
INSTANTIATE_TEST_SUITE_P(
    Faults, CreatureBehaviourFault,
    testing::Values(Fault{R"({"grazing": 5})", "grazing"},
                    Fault{R"({"grazing": {"shortest": 0.1}})", "grazing.shortest"},
                    Fault{R"({"grazing": {"shortest": 8, "longest": 4}})", "grazing.longest"},
                    Fault{R"({"grazing": {"shortes": 3}})", "grazing.shortes"},
                    Fault{R"({"startle": {"shotRadius": -1}})", "startle.shotRadius"},
                    Fault{R"({"startle": {"runningSpeed": "fast"}})", "startle.runningSpeed"},
                    Fault{R"({"startle": {"shotRadius": 50, "fleeDistance": 40}})", "startle.fleeDistance"},
                    Fault{R"({"startle": {"returnAfter": 1e9}})", "startle.returnAfter"},
                    Fault{R"({"pack": {"spread": 400}})", "pack.spread"},
                    Fault{R"({"pack": {"flankDistance": 0}})", "pack.flankDistance"},
                    Fault{R"({"turning": {"rate": 0}})", "turning.rate"},
                    Fault{R"({"toughness": {"bodyDamage": 1.5}})", "toughness.bodyDamage"},
                    Fault{R"({"toughness": []})", "toughness"},
                    Fault{R"({"stalking": {"sneakSpeed": 0}})", "stalking.sneakSpeed"},
                    Fault{R"({"stalking": {"chargeDistance": null}})", "stalking.chargeDistance"}));

}  // namespace
}  // namespace fh
