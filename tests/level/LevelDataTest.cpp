// The levels and creatures files: a good pair loads with every value; each kind of fault is refused
// with one line naming the file, the level and the field, and leaves the caller's data untouched.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "level/LevelData.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// Parses a new document on each call, so a test can spoil its copy without touching another's. The
// fault cases pick kinds by index, beast at 0 and deer at 1, so the order matters. The deer's
// attack damage of 0 shows that a harmless kind is accepted.
json goodCreatures() {
    return json::parse(R"({"kinds": [
        {"name": "beast", "health": 120, "walkSpeed": 1.5, "runSpeed": 5, "injuredSpeed": 0.8,
         "attackDamage": 15, "size": [1.2, 1.6, 2.4]},
        {"name": "deer", "health": 60, "walkSpeed": 1.4, "runSpeed": 7, "injuredSpeed": 1,
         "attackDamage": 0, "size": [0.8, 1.5, 1.8]}]})");
}

// One level of each mode, valid as it stands, so that a single edit produces a single kind of
// fault. The count-down level has its three-star time above its two-star time (90 and 45) and the
// count-up level the reverse (60 and 120). Some optional values are left out on purpose, such as
// the yaw of b2 and the size of the second hiding place, to exercise the defaults. Creature names
// differ across both levels, as the loader demands.
json goodLevels() {
    return json::parse(R"({
        "environment": {"radius": 50, "trees": 20, "seed": 3},
        "levels": [
          {"mode": "TimeTrial", "levelsTime": 120, "timeFor3Star": 90, "timeFor2Star": 45,
           "LevelStartMessage": "Hunt", "headShotCount": 1, "cashFor1Star": 25,
           "playerStartPosition": {"position": [1, 0, 2], "rotation": [0, 90, 0]},
           "waves": [{"levelsEnemy": 2, "levelsFriendly": 1, "creatures": [
               {"name": "b1", "kind": "beast", "friendly": false, "position": [10, 0, 20], "yaw": 180},
               {"name": "b2", "kind": "beast", "friendly": false, "position": [-10, 0, 20]},
               {"name": "d1", "kind": "deer", "friendly": true, "position": [0, 0, 30], "yaw": 90}]}],
           "hidingPlaces": [{"position": [5, 0, 5], "size": [4, 3, 4]}, {"position": [6, 0, 6]}]},
          {"mode": "FreeTime", "timeFor3Star": 60, "timeFor2Star": 120,
           "LevelStartMessage": "Take your time", "headShotCount": 0,
           "playerStartPosition": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
           "waves": [
             {"levelsEnemy": 1, "levelsFriendly": 0, "creatures": [
               {"name": "c1", "kind": "beast", "friendly": false, "position": [3, 0, 3]}]},
             {"levelsEnemy": 1, "levelsFriendly": 0, "creatures": [
               {"name": "c2", "kind": "beast", "friendly": false, "position": [4, 0, 4]}]}]}]})");
}

// Adds `counts[i]` more hostile beasts to wave i of `level`, its counts kept right.
void addHostiles(json& level, const std::vector<int>& counts) {
    // `counts` may be shorter than the level's list of waves, which leaves the remaining waves
    // alone, but must not be longer, because each entry needs an existing wave to edit.
    for (std::size_t w = 0; w < counts.size(); ++w) {
        json& wave = level["waves"][w];
        for (int i = 0; i < counts[w]; ++i) {
            // The size is read before the new entry goes in, so it grows with each one and the
            // names stay unique. A wave 1 that holds one creature gets "extra-1-1", then
            // "extra-1-2".
            const std::size_t n = wave["creatures"].size();
            wave["creatures"].push_back({{"name", "extra-" + std::to_string(w) + "-" + std::to_string(n)},
                                         {"kind", "beast"},
                                         {"friendly", false},
                                         {"position", {n, 0, 10 + w}}});
        }
        // The loader compares this count with the hostiles listed. Without the update a file would
        // be refused for the mismatch, and the tests of the creature limit would never reach that
        // limit.
        wave["levelsEnemy"] = wave["levelsEnemy"].get<int>() + counts[w];
    }
}

// Writes both files into a temporary folder and loads them into `out`, with any complaint left in
// `error`. The test framework builds a new fixture for each test, but several loads within one
// test share the same `out`, `error` and file names, so a later load sees what an earlier one left
// behind.
class LevelData : public testing::Test {
protected:
    // The stream is a temporary that is destroyed at the end of its statement, which flushes and
    // closes the file before the loader opens it. Writing the same name again replaces the earlier
    // text.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto p = dir.path() / name;
        std::ofstream(p) << text;
        return p;
    }
    // Both files are on disk before the loader starts, and they stay there after a refusal, so a
    // test can load the same pair again with other arguments. The creature limit is left at the
    // loader's default.
    bool load(const std::string& levelsText, const std::string& creaturesText) {
        return loadLevelsFile(write("levels.json", levelsText), write("creatures.json", creaturesText), out,
                              error);
    }
    test::TempDir dir;
    LevelsFile out;
    std::string error;
};

TEST_F(LevelData, AGoodPairLoadsEveryValue) {
    ASSERT_TRUE(load(goodLevels().dump(), goodCreatures().dump())) << error;
    // The size is asserted, not just expected, because the lines below index into the list and
    // would read past its end if it were short.
    ASSERT_EQ(out.levels.size(), 2u);
    const LevelDef& a = out.levels[0];
    EXPECT_EQ(a.mode, LevelMode::TimeTrial);
    EXPECT_EQ(a.levelsTime, 120);
    EXPECT_EQ(a.timeFor3Star, 90);
    EXPECT_EQ(a.timeFor2Star, 45);
    EXPECT_EQ(a.LevelStartMessage, "Hunt");
    EXPECT_EQ(a.headShotCount, 1);
    EXPECT_EQ(a.rewardFor1HeadShot, 100);  // absent: the default
    EXPECT_EQ(a.rewardFor1SavedFriendly, 50);
    EXPECT_EQ(a.cashFor1Star, 25);
    EXPECT_EQ(a.startPosition, glm::vec3(1, 0, 2));
    EXPECT_EQ(a.startRotation, glm::vec3(0, 90, 0));
    ASSERT_EQ(a.waves.size(), 1u);
    EXPECT_EQ(a.waves[0].levelsEnemy, 2);
    EXPECT_EQ(a.waves[0].levelsFriendly, 1);
    ASSERT_EQ(a.waves[0].creatures.size(), 3u);
    EXPECT_EQ(a.waves[0].creatures[2].name, "d1");
    EXPECT_TRUE(a.waves[0].creatures[2].friendly);
    EXPECT_EQ(a.waves[0].creatures[0].yaw, 180);
    EXPECT_EQ(a.waves[0].creatures[1].yaw, 0);  // absent: facing +z
    ASSERT_EQ(a.hidingPlaces.size(), 2u);
    EXPECT_EQ(a.hidingPlaces[1].size, glm::vec3(3.f));  // absent: the default size
    EXPECT_EQ(out.levels[1].mode, LevelMode::FreeTime);
    EXPECT_EQ(out.levels[1].waves.size(), 2u);
    // The file's single top-level environment arrives as the first entry of `places`.
    EXPECT_EQ(out.places[0].environment.radius, 50);
    EXPECT_EQ(out.places[0].environment.trees, 20);
    // The file gives no number of rocks, so the expected value is taken from a default-built
    // EnvironmentDef and the test keeps working if that default changes.
    EXPECT_EQ(out.places[0].environment.rocks, EnvironmentDef{}.rocks);
    EXPECT_EQ(out.places[0].environment.seed, 3u);
    EXPECT_EQ(out.kinds.at("beast").health, 120);
    EXPECT_EQ(out.kinds.at("deer").size, glm::vec3(0.8f, 1.5f, 1.8f));
}

// Each side's look is what the file says, and what it leaves out is the shipped look.
TEST_F(LevelData, CreatureLooksComeFromTheCreaturesFile) {
    json creatures = goodCreatures();
    // The hostile side gets only a body and a fur colour, and the friendly side is absent
    // altogether. That covers both a look with gaps and a missing look. The deer body differs from
    // the shipped hostile one, so a value that was ignored would show.
    creatures["looks"] = {{"hostile", {{"body", "deer"}, {"fur", {0.1, 0.2, 0.3, 1}}}}};
    ASSERT_TRUE(load(goodLevels().dump(), creatures.dump())) << error;
    EXPECT_EQ(out.looks.hostile.body, ShapeMesh::DeerBody);
    EXPECT_EQ(out.looks.hostile.fur, glm::vec4(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(out.looks.hostile.mark, CreatureLook{}.mark);
    EXPECT_EQ(out.looks.friendly.body, CreatureLooks{}.friendly.body);
    EXPECT_EQ(out.looks.friendly.fur, CreatureLooks{}.friendly.fur);

    // The shipped file spells out the looks the builders had before they came from data.
    const std::filesystem::path content = FH_CONTENT_DIR;
    // This loads into the `out` that still holds the altered look, so the beast body expected
    // below also proves that a successful load replaces what was there.
    ASSERT_TRUE(loadLevelsFile(content / "levels.json", content / "creatures.json", out, error)) << error;
    EXPECT_EQ(out.looks.friendly.body, ShapeMesh::DeerBody);
    EXPECT_EQ(out.looks.friendly.fur, glm::vec4(0.6f, 0.45f, 0.3f, 1.f));
    EXPECT_EQ(out.looks.friendly.mark, glm::vec4(0.35f, 0.9f, 0.4f, 1.f));
    EXPECT_EQ(out.looks.hostile.body, ShapeMesh::BeastBody);
    EXPECT_EQ(out.looks.hostile.fur, glm::vec4(0.3f, 0.22f, 0.2f, 1.f));
    EXPECT_EQ(out.looks.hostile.mark, glm::vec4(0.95f, 0.25f, 0.2f, 1.f));
    EXPECT_EQ(out.looks.hostile.sounds.charge, "growl");
    EXPECT_EQ(out.looks.friendly.sounds.step, "footstep");
}

// A side's clips come from its look; a clip that is not text, empty, or a sound of no known use is
// refused with the field named.
TEST_F(LevelData, CreatureSoundsComeFromTheLookAndBadOnesAreNamed) {
    json creatures = goodCreatures();
    // Only one sound is named, so the others on the same side must keep their defaults; the hurt
    // clip stands for them below.
    creatures["looks"] = {{"hostile", {{"sounds", {{"charge", "roar"}}}}}};
    ASSERT_TRUE(load(goodLevels().dump(), creatures.dump())) << error;
    EXPECT_EQ(out.looks.hostile.sounds.charge, "roar");
    EXPECT_EQ(out.looks.hostile.sounds.hurt, CreatureSounds{}.hurt);
    // Each entry pairs a faulty `sounds` value with the word its error must contain. When the
    // value is not an object there is no single sound to blame, so the last entry expects the name
    // of the whole field.
    const std::pair<json, std::string> bad[] = {
        {{{"charge", 5}}, "charge"},
        {{{"death", ""}}, "death"},
        {{{"sneeze", "achoo"}}, "sneeze"},
        {json::array(), "sounds"},
    };
    for (const auto& [sounds, field] : bad) {
        // Replaces both looks, so the valid hostile sounds from above are gone and each round has
        // exactly one fault.
        creatures["looks"] = {{"friendly", {{"sounds", sounds}}}};
        EXPECT_FALSE(load(goodLevels().dump(), creatures.dump())) << sounds.dump();
        // `error` carries over between rounds, but each round looks for a different word, so a
        // message left from the round before would not pass.
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

TEST_F(LevelData, TheShippedContentLoadsWithThreeOrMoreLevelsOfBothModes) {
    std::filesystem::path content = FH_CONTENT_DIR;
    ASSERT_TRUE(loadLevelsFile(content / "levels.json", content / "creatures.json", out, error)) << error;
    // A lower bound, so levels can be added to the shipped content without changing the test.
    ASSERT_GE(out.levels.size(), 3u);
    // These are collected over all the levels, because no single level can have both modes. One
    // level with two waves is enough for the third.
    bool countDown = false, countUp = false, twoWaves = false;
    for (const LevelDef& l : out.levels) {
        countDown |= l.mode == LevelMode::TimeTrial;
        countUp |= l.mode == LevelMode::FreeTime;
        twoWaves |= l.waves.size() >= 2;
        for (const WaveDef& w : l.waves)
            for (const CreaturePlacement& c : w.creatures)
                EXPECT_LE(glm::length(c.position), out.places[0].environment.radius)
                    << c.name << " is outside the forest";
    }
    EXPECT_TRUE(countDown && countUp && twoWaves);
    EXPECT_TRUE(levelWarnings(out).empty());
}

// One way to break the good pair, together with what the refusal must say. `spoil` edits the
// parsed documents; it is null for text that cannot be expressed as an edit, and `rawLevels` then
// supplies the whole file. Cases that leave `rawLevels` out get an empty string, which means the
// edited document is used.
struct Fault {
    std::string name;
    std::function<void(json& levels, json& creatures)> spoil;
    std::string file;                   // "levels.json" or "creatures.json"
    std::vector<std::string> mentions;  // the error line names these
    std::string rawLevels;              // set: the levels file's whole text instead
};

// Test lists show the case by its name.
void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

// Takes its files and loader from LevelData and its case from the parameter, so the test body
// below runs once for each Fault, each time with a new fixture and folder.
class LevelDataFault : public LevelData, public testing::WithParamInterface<Fault> {};

TEST_P(LevelDataFault, IsRefusedWithOneLineAndNothingStored) {
    const Fault& f = GetParam();
    json levels = goodLevels(), creatures = goodCreatures();
    // A case built with nullptr holds an empty function, and calling that would throw, so it is
    // checked first.
    if (f.spoil) f.spoil(levels, creatures);
    // Seven matches neither the two levels of the good file nor an emptied list, so a partial load
    // and a cleared result would both be noticed.
    out.levels.resize(7);  // what the caller had must survive a refusal
    EXPECT_FALSE(load(f.rawLevels.empty() ? levels.dump() : f.rawLevels, creatures.dump()));
    EXPECT_EQ(out.levels.size(), 7u);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The colon ties the name to the start of the complaint, and the name itself tells which of
    // the two files is blamed.
    EXPECT_NE(error.find(f.file + ":"), std::string::npos) << error;
    for (const std::string& m : f.mentions)
        EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing from: " << error;
}

// The list of faults. The function at its end turns each case's name into the test's name, so a
// new case needs a name that is unique and made of letters, digits or underscores, as the
// framework requires. Every string in a case's mentions must appear in the error, so rewording a
// message in the loader means changing the cases that quote it.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDataFault,
    testing::Values(
        Fault{"NotJson", nullptr, "levels.json", {"not valid JSON"}, "{\"levels\": [ {\"mode\": "},
        Fault{
            "NoLevels", [](json& l, json&) { l.erase("levels"); }, "levels.json", {"\"levels\"", "missing"}},
        Fault{"EmptyLevelList",
              [](json& l, json&) { l["levels"] = json::array(); },
              "levels.json",
              {"\"levels\""}},
        Fault{"MissingStartMessage",
              [](json& l, json&) { l["levels"][1].erase("LevelStartMessage"); },
              "levels.json",
              {"level 1", "\"LevelStartMessage\"", "missing"}},
        Fault{"MissingLevelsTimeInATimeTrial",
              [](json& l, json&) { l["levels"][0].erase("levelsTime"); },
              "levels.json",
              {"level 0", "\"levelsTime\""}},
        Fault{"UnknownMode",
              [](json& l, json&) { l["levels"][0]["mode"] = "Sprint"; },
              "levels.json",
              {"level 0", "\"mode\"", "Sprint"}},
        Fault{"FractionalTime",
              [](json& l, json&) { l["levels"][0]["timeFor3Star"] = 9.5; },
              "levels.json",
              {"level 0", "\"timeFor3Star\""}},
        Fault{"EnemyCountDiffersFromHostiles",
              [](json& l, json&) { l["levels"][0]["waves"][0]["levelsEnemy"] = 3; },
              "levels.json",
              {"level 0", "wave 0", "\"levelsEnemy\"", "2 hostile"}},
        Fault{"FriendlyCountDiffersFromFriendlies",
              [](json& l, json&) { l["levels"][0]["waves"][0]["levelsFriendly"] = 0; },
              "levels.json",
              {"level 0", "wave 0", "\"levelsFriendly\""}},
        Fault{"WaveWithoutHostiles",
              [](json& l, json&) {
                  // With the only creature made friendly, a count of 0 agrees with the hostiles
                  // present. The complaint about this field is therefore about a wave with nobody
                  // to hunt, not about a wrong count.
                  l["levels"][1]["waves"][1]["levelsEnemy"] = 0;
                  l["levels"][1]["waves"][1]["creatures"][0]["friendly"] = true;
              },
              "levels.json",
              {"level 1", "wave 1", "\"levelsEnemy\""}},
        Fault{"NoWaves",
              [](json& l, json&) { l["levels"][1]["waves"] = json::array(); },
              "levels.json",
              {"level 1", "\"waves\""}},
        Fault{"UnknownKind",
              [](json& l, json&) { l["levels"][0]["waves"][0]["creatures"][1]["kind"] = "dragon"; },
              "levels.json",
              {"level 0", "wave 0", "\"b2\"", "\"kind\"", "dragon"}},
        Fault{"DuplicateCreatureNamesInALevel",
              [](json& l, json&) { l["levels"][1]["waves"][1]["creatures"][0]["name"] = "c1"; },
              "levels.json",
              {"level 1", "wave 1", "\"c1\"", "\"name\""}},
        // Scripts name creatures across the whole scene, inactive levels included.
        Fault{"DuplicateCreatureNamesAcrossLevels",
              [](json& l, json&) { l["levels"][1]["waves"][0]["creatures"][0]["name"] = "b2"; },
              "levels.json",
              {"level 1", "wave 0", "\"b2\"", "\"name\""}},
        Fault{"BadPosition",
              [](json& l, json&) {
                  // Two numbers where a position needs three; each is valid by itself, so it is
                  // the length of the array that has to be checked.
                  l["levels"][0]["waves"][0]["creatures"][0]["position"] = json::array({1, 2});
              },
              "levels.json",
              {"level 0", "\"b1\"", "\"position\""}},
        Fault{"MissingStartRotation",
              [](json& l, json&) { l["levels"][0]["playerStartPosition"].erase("rotation"); },
              "levels.json",
              {"level 0", "playerStartPosition", "\"rotation\""}},
        Fault{"BadEnvironment",
              [](json& l, json&) { l["environment"]["trees"] = -4; },
              "levels.json",
              {"environment", "\"trees\""}},
        Fault{"CreatureKindWithoutHealth",
              [](json&, json& c) { c["kinds"][1].erase("health"); },
              "creatures.json",
              {"deer", "\"health\""}},
        Fault{"DuplicateKind",
              [](json&, json& c) { c["kinds"][1]["name"] = "beast"; },
              "creatures.json",
              {"beast", "\"name\""}},
        Fault{"LookWithAnUnknownBody",
              [](json&, json& c) { c["looks"]["hostile"]["body"] = "dragon"; },
              "creatures.json",
              {"looks, hostile", "\"body\"", "\"deer\" or \"beast\""}},
        Fault{"LookWithAColourOfThreeChannels",
              [](json&, json& c) {
                  // Three channels describe a colour but leave out the fourth, alpha, which the
                  // loader insists on and does not fill in.
                  c["looks"]["friendly"]["fur"] = {0.5, 0.5, 0.5};
              },
              "creatures.json",
              {"looks, friendly", "\"fur\"", "four numbers"}},
        Fault{"LookWithAChannelAboveOne",
              [](json&, json& c) {
                  // The array has the right length and only its second channel is outside the
                  // range, so the check has to look at each channel.
                  c["looks"]["friendly"]["mark"] = {0.5, 2, 0.5, 1};
              },
              "creatures.json",
              {"looks, friendly", "\"mark\""}},
        Fault{"LooksThatAreNotAnObject",
              [](json&, json& c) { c["looks"] = "brown"; },
              "creatures.json",
              {"\"looks\"", "an object"}},
        // Values that once passed and then broke the game: a NaN player, an allocation until killed,
        // an unkillable creature, a quota no level can meet, a creature so high that line of sight hung.
        Fault{"StartPositionBeyondAFloat",
              [](json& l, json&) {
                  // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38.
                  // The range has to be checked before the value is narrowed to a float.
                  l["levels"][0]["playerStartPosition"]["position"] = {0, 1e39, 0};
              },
              "levels.json",
              {"level 0", "playerStartPosition", "\"position\"", "-10000 to 10000"}},
        Fault{"CreatureAboveTheWorld",
              [](json& l, json&) {
                  // Unlike 1e39 this height is finite as a float, so a test for infinity alone
                  // would let it through; it takes a limit on the size of coordinates to refuse
                  // it.
                  l["levels"][0]["waves"][0]["creatures"][0]["position"] = {9.6, 16777216, 20};
              },
              "levels.json",
              {"level 0", "\"b1\"", "\"position\""}},
        Fault{"BillionTrees",
              [](json& l, json&) { l["environment"]["trees"] = 1000000000; },
              "levels.json",
              {"environment", "\"trees\"", "at most 10000", "1000000000"}},
        Fault{"FractionalTrees",
              [](json& l, json&) { l["environment"]["trees"] = 2.5; },
              "levels.json",
              {"environment", "\"trees\"", "whole number"}},
        Fault{"HealthBeyondAFloat",
              [](json&, json& c) { c["kinds"][0]["health"] = 1e39; },
              "creatures.json",
              {"beast", "\"health\""}},
        Fault{"ZeroHealth",
              [](json&, json& c) { c["kinds"][0]["health"] = 0; },
              "creatures.json",
              {"beast", "\"health\"", "above 0"}},
        Fault{"NegativeHidingPlaceSize",
              [](json& l, json&) {
                  // Replaces both hiding places with one, so the faulty entry has index 0 in the
                  // message. Only its width is negative, which means each component must be
                  // checked.
                  l["levels"][0]["hidingPlaces"] =
                      json::array({{{"position", {1, 0, 1}}, {"size", {-3, 2, 3}}}});
              },
              "levels.json",
              {"level 0", "hiding place 0", "\"size\""}},
        Fault{"HeadshotQuotaNoLevelCanMeet",
              [](json& l, json&) { l["levels"][0]["headShotCount"] = 1000000000; },
              "levels.json",
              {"level 0", "\"headShotCount\"", "at most 100000"}},
        Fault{"HugeYaw",
              [](json& l, json&) { l["levels"][0]["waves"][0]["creatures"][0]["yaw"] = 1e308; },
              "levels.json",
              {"level 0", "\"b1\"", "\"yaw\""}},
        Fault{"OverflowingRotation",
              [](json& l, json&) {
                  // Large enough to overflow a float but not a double, as with the start position,
                  // here for an angle.
                  l["levels"][0]["playerStartPosition"]["rotation"] = {0, 1e300, 0};
              },
              "levels.json",
              {"level 0", "\"rotation\""}},
        Fault{"TimeBeyondAnInt",
              [](json& l, json&) { l["levels"][0]["levelsTime"] = 10000000000LL; },
              "levels.json",
              {"level 0", "\"levelsTime\"", "at most 86400"}},
        Fault{"LongUnknownKindIsCutInTheLine",
              [](json& l, json&) {
                  // The name is far too long to print and ends in a control character, which
                  // dump() writes as an escape so the file stays valid JSON. The message is
                  // expected to keep eighty x's followed by dots and the closing quote, so the
                  // control character falls in the part that is cut off.
                  l["levels"][0]["waves"][0]["creatures"][0]["kind"] = std::string(500, 'x') + "\x01";
              },
              "levels.json",
              {"\"kind\"", std::string(80, 'x') + "...\""}},
        // Over its waves: neither wave alone has more than the HUD's 14 health bars.
        Fault{"MoreCreaturesOverItsWavesThanTheHudShows",
              [](json& l, json&) { addHostiles(l["levels"][1], {7, 6}); },
              "levels.json",
              {"level 1", "\"waves\"", "15 creatures", "at most 14"}},
        Fault{
            "CreatureNameOf81Characters",
            [](json& l, json&) { l["levels"][0]["waves"][0]["creatures"][0]["name"] = std::string(81, 'n'); },
            "levels.json",
            {"level 0", "wave 0", "\"name\"", "at most 80 characters"}},
        Fault{"KindNameOf81Characters",
              [](json&, json& c) { c["kinds"][1]["name"] = std::string(81, 'k'); },
              "creatures.json",
              {"kind 1", "\"name\"", "at most 80 characters"}},
        Fault{"NestedTenThousandDeep",
              nullptr,
              "levels.json",
              {"nested deeper than 256 levels"},
              std::string(R"({"levels": )") + std::string(10000, '[') + std::string(10000, ']') + "}"}),
    [](const testing::TestParamInfo<Fault>& i) { return i.param.name; });

// The limits themselves load: 14 creatures over a level's waves (the HUD's bars), and names of 80
// characters however many bytes each takes.
TEST_F(LevelData, ALevelAtTheHudsCreatureLimitAndNamesOf80CharactersLoad) {
    json levels = goodLevels(), creatures = goodCreatures();
    // Each wave of this level starts with one beast, so adding 6 and 6 gives 7 + 7 = 14, exactly
    // the limit. The refused case in the list above adds 7 and 6 and reaches 8 + 7 = 15.
    addHostiles(levels["levels"][1], {6, 6});
    std::string eighty;
    // Eighty characters take 160 bytes here, so a limit that counted bytes would refuse this name.
    for (int i = 0; i < 80; ++i)
        eighty += "\xc3\xa9";  // é, two bytes
    levels["levels"][0]["waves"][0]["creatures"][0]["name"] = eighty;
    ASSERT_TRUE(load(levels.dump(), creatures.dump())) << error;
    // The sum matters because the limit covers the level as a whole and not each wave.
    EXPECT_EQ(out.levels[1].waves[0].creatures.size() + out.levels[1].waves[1].creatures.size(), 14u);
    EXPECT_EQ(out.levels[0].waves[0].creatures[0].name, eighty);

    // A caller may let a level place more: a benchmark crowding the hunt.
    addHostiles(levels["levels"][1], {1, 0});
    // One more hostile makes 15, which the default limit refuses. The call still leaves both files
    // on disk, and the two direct loads below read them again.
    EXPECT_FALSE(load(levels.dump(), creatures.dump()));
    // The last argument is the largest number of creatures a level may place, and the limit is
    // inclusive: 15 creatures pass with 15.
    EXPECT_TRUE(loadLevelsFile(dir.path() / "levels.json", dir.path() / "creatures.json", out, error, 15))
        << error;
    // The same files fail with 14, so the success above came from the argument and not from a
    // change in the files.
    EXPECT_FALSE(loadLevelsFile(dir.path() / "levels.json", dir.path() / "creatures.json", out, error, 14));
}

TEST_F(LevelData, AMissingFileIsNamed) {
    // Neither file exists yet, and the error is about the creatures file, so the loader must
    // complain about that one first.
    EXPECT_FALSE(loadLevelsFile(dir.path() / "nowhere.json", dir.path() / "creatures.json", out, error));
    EXPECT_NE(error.find("creatures.json"), std::string::npos) << error;
    // With a good creatures file in place, the missing levels file is the only thing left to
    // complain about.
    write("creatures.json", goodCreatures().dump());
    EXPECT_FALSE(loadLevelsFile(dir.path() / "nowhere.json", dir.path() / "creatures.json", out, error));
    EXPECT_NE(error.find("nowhere.json: cannot be read"), std::string::npos) << error;
}

// A path that is a folder or a fifo is refused with a line that says so (a folder once threw out of
// the reader; a fifo would block the game until something wrote to it).
TEST_F(LevelData, APathThatIsNotAFileIsRefusedAndSaysWhy) {
    // A valid creatures file is needed first, or the loader would stop at that one and never
    // report on the levels path.
    write("creatures.json", goodCreatures().dump());
    std::filesystem::create_directory(dir.path() / "folder.json");
    // mkfifo comes from POSIX, so this test needs a system that has it. Nothing ever writes to the
    // fifo, so a loader that simply opened it for reading would hang here instead of failing. The
    // result is asserted because without the fifo the second case would only test a missing file.
    ASSERT_EQ(mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    for (auto [name, why] : {std::pair{"folder.json", "cannot be read: it is a folder"},
                             std::pair{"fifo.json", "cannot be read: it is not a regular file"}}) {
        EXPECT_FALSE(loadLevelsFile(dir.path() / name, dir.path() / "creatures.json", out, error));
        // The whole message is compared, not searched, so the full path and the exact reason are
        // both fixed here.
        EXPECT_EQ(error, (dir.path() / name).string() + ": " + why);
    }
}

TEST_F(LevelData, ThresholdsTheClockMeetsOutOfOrderAreAWarningNotARefusal) {
    json levels = goodLevels();
    // A count-down from 120 should reach the three-star time of 90 before the two-star time. With
    // the latter raised to 100 the clock meets it first.
    levels["levels"][0]["timeFor2Star"] = 100;  // above timeFor3Star on a count-down
    // A count-up meets the smaller time first, so a three-star time of 200 comes after the
    // two-star time of 120.
    levels["levels"][1]["timeFor3Star"] = 200;  // above timeFor2Star on a count-up
    // The load must succeed even so: misordered times still give a playable level, and
    // levelWarnings() reports them separately from the loaded data.
    ASSERT_TRUE(load(levels.dump(), goodCreatures().dump())) << error;
    auto warnings = levelWarnings(out);
    // One warning for each altered level, in the order of the levels, which the two lookups by
    // index below rely on.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Level 0"), std::string::npos);
    EXPECT_NE(warnings[1].find("Level 1"), std::string::npos);
}

}  // namespace
}  // namespace fh
