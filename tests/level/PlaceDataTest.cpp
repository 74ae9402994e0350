// The levels file's places: each place's layout, relief, light and scenery hints load as written,
// each level is played in the place it names under its own light, an old file with one "environment"
// is the one forest, and a value out of bounds is one line naming the file, the place or level and
// the field. The relief those places give the ground: flat where the levels start, hills beyond.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/LevelData.h"
#include "level/PlaceRelief.h"
#include "platform/visual/WorldLight.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// The single kind that every creature in these tests refers to, so a load that fails does so over
// the levels file.
const char* kCreatures = R"({"kinds": [{"name": "beast", "health": 120, "walkSpeed": 1.5, "runSpeed": 5,
    "injuredSpeed": 0.8, "attackDamage": 15, "size": [1.2, 1.6, 2.4]}]})";

// One complete level, with one hostile creature to match its levelsEnemy count of 1. It names
// neither place nor light, so tests add those where they need them. In the nested braces, a list
// of pairs that start with a string becomes a JSON object, and the extra pair of braces around it
// makes an array holding that object.
json level(const std::string& creature) {
    return {{"mode", "FreeTime"},
            {"timeFor3Star", 60},
            {"timeFor2Star", 120},
            {"LevelStartMessage", "Hunt"},
            {"headShotCount", 0},
            {"playerStartPosition", {{"position", {0, 0, 0}}, {"rotation", {0, 0, 0}}}},
            {"waves",
             {{{"levelsEnemy", 1},
               {"levelsFriendly", 0},
               {"creatures",
                {{{"name", creature}, {"kind", "beast"}, {"friendly", false}, {"position", {3, 0, 30}}}}}}}}};
}

// The valid file that the fault cases spoil one at a time, so it must itself load without error.
// The forest gets its relief from noise settings and the marsh from an explicit grid of 2 columns
// by 3 rows, which is why it lists 6 heights. Changing a number here can change what a fault case
// proves.
json goodPlaces() {
    json file = json::parse(R"({"places": [
        {"name": "forest", "title": "Pine Forest", "radius": 50, "trees": 20, "seed": 3,
         "relief": {"amplitude": 4, "featureSize": 25, "flatRadius": 15, "rise": 10, "cell": 2.5, "seed": 9},
         "treeKinds": {"pine": 3, "birch": 1}},
        {"name": "marsh", "title": "Dusk Marsh", "light": "dusk",
         "groundColors": {"grass": [0.2, 0.3, 0.25]},
         "relief": {"grid": {"origin": [-1, -1], "cell": 1, "columns": 2, "rows": 3,
                             "heights": [0, 1, 2, 3, 4, 5]}}}]})");
    file["levels"] = {level("a"), level("b"), level("c")};
    // Level 0 is left without a place, level 1 takes the marsh and its dusk light, and level 2
    // names the forest but brings its own light. Together they cover a default, an inherited and a
    // replaced setting.
    file["levels"][1]["place"] = "marsh";
    file["levels"][2]["place"] = "forest";
    file["levels"][2]["light"] = {{"preset", "overcast"}, {"fogEnd", 70}};
    return file;
}

class Places : public testing::Test {
protected:
    // Writes both files and loads them, overwriting those of an earlier call in the same test.
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before the loader opens them. The name levels.json matters, because the fault cases
    // look for it in the error.
    bool load(const json& levels) {
        const auto l = dir.path() / "levels.json", c = dir.path() / "creatures.json";
        std::ofstream(l) << levels.dump();
        std::ofstream(c) << kCreatures;
        return loadLevelsFile(l, c, out, error);
    }
    test::TempDir dir;
    // Kept between calls to load within one test, so a second load starts with the first one's
    // result still here.
    LevelsFile out;
    std::string error;
};

TEST_F(Places, EachPlaceAndEachLevelsChoiceLoadAsWritten) {
    ASSERT_TRUE(load(goodPlaces())) << error;
    // Must be an assertion that stops the test, since the references below index into this list.
    ASSERT_EQ(out.places.size(), 2u);
    // This reference points into out.places, so it would dangle if the file were loaded again in
    // this test.
    const PlaceDef& forest = out.places[0];
    EXPECT_EQ(forest.title, "Pine Forest");
    EXPECT_EQ(forest.environment.radius, 50);
    // The file gives no rocks for the forest, so the structure's default is expected.
    EXPECT_EQ(forest.environment.rocks, EnvironmentDef{}.rocks);
    EXPECT_EQ(forest.relief.amplitude, 4);
    EXPECT_EQ(forest.relief.flatRadius, 15);
    EXPECT_EQ(forest.relief.seed, 9u);
    EXPECT_EQ(forest.treeKinds.pine, 3);
    EXPECT_EQ(forest.treeKinds.dead, 0);  // a list of weights names every kind it wants
    const PlaceDef& marsh = out.places[1];
    EXPECT_EQ(marsh.relief.flatRadius, marsh.environment.clearingRadius);  // absent: the clearing
    EXPECT_EQ(marsh.relief.gridHeights.size(), 6u);
    EXPECT_EQ(marsh.groundColors.grass, glm::vec3(0.2f, 0.3f, 0.25f));
    // Only grass is listed for the marsh, and the colours it leaves out keep their defaults. Tree
    // weights differ: once a list is given, a kind it omits weighs 0, and the defaults apply only
    // when the whole list is absent, as for the marsh below.
    EXPECT_EQ(marsh.groundColors.dirt, GroundColors{}.dirt);
    EXPECT_EQ(marsh.treeKinds.pine, TreeKindWeights{}.pine);

    LightDef noon, dusk, overcast;
    ASSERT_TRUE(lightPreset("noon", noon) && lightPreset("dusk", dusk) && lightPreset("overcast", overcast));
    // An unknown name is refused. The same noon variable is passed in and then compared with the
    // daylight values, so the refused call must not spoil it.
    EXPECT_FALSE(lightPreset("midnight", noon));
    const WorldLight daylight;  // noon is the game's daylight
    EXPECT_EQ(noon.sunDirection, daylight.sunDirection);
    EXPECT_EQ(noon.fogEnd, daylight.fogEnd);
    EXPECT_EQ(forest.light.zenith, noon.zenith);  // absent: noon
    EXPECT_EQ(marsh.light.horizon, dusk.horizon);

    // A level without a place plays in the first; a level's light replaces its place's.
    EXPECT_EQ(out.levels[0].place, 0u);
    // Compares addresses, so placeOf has to return the entry in the list and not a copy of it.
    EXPECT_EQ(&out.placeOf(out.levels[1]), &marsh);
    // Level 1 has no light of its own and takes the dusk of its marsh.
    EXPECT_EQ(out.levels[1].light.sunColor, dusk.sunColor);
    EXPECT_EQ(out.levels[2].place, 0u);
    EXPECT_EQ(out.levels[2].light.ambient, overcast.ambient);
    // The preset is laid down first and the named field over it: overcast supplies the ambient
    // colour, and 70 replaces its fog end.
    EXPECT_EQ(out.levels[2].light.fogEnd, 70);
}

// A light object's fields lie over its place's light, or over the preset it names.
TEST_F(Places, ALightObjectChangesOnlyTheFieldsItNames) {
    // Neither object names a preset. The place's fields therefore lie over noon, and the level's
    // fields lie over the result, giving three layers in all.
    json file = goodPlaces();
    file["places"][0]["light"] = {{"sunDirection", {0, -0.5, 0}}, {"sunStrength", 2}};
    file["levels"][0]["light"] = {{"fogStart", 5}, {"creatureFogStart", 45}};
    ASSERT_TRUE(load(file)) << error;
    LightDef noon;
    lightPreset("noon", noon);
    EXPECT_EQ(out.places[0].light.sunDirection, glm::vec3(0, -1, 0));  // made unit length
    EXPECT_EQ(out.places[0].light.sunColor, noon.sunColor);
    // The level names only fog fields, so this 2 must have come down from its place.
    EXPECT_EQ(out.levels[0].light.sunStrength, 2);
    EXPECT_EQ(out.levels[0].light.fogStart, 5);
    EXPECT_EQ(out.levels[0].light.creatureFogStart, 45);
    // The level's 45 must not leak back into the place, which other levels may share.
    EXPECT_EQ(out.places[0].light.creatureFogStart, noon.creatureFogStart);
}

// The older form has one environment object and no list of places. It must become a single place
// named forest with no relief.
TEST_F(Places, AFileWithTheOldEnvironmentIsTheOneFlatForestAtNoon) {
    json file = {{"environment", {{"radius", 40}, {"trees", 5}}}, {"levels", {level("a")}}};
    ASSERT_TRUE(load(file)) << error;
    ASSERT_EQ(out.places.size(), 1u);
    EXPECT_EQ(out.places[0].name, "forest");
    EXPECT_EQ(out.places[0].environment.radius, 40);
    EXPECT_EQ(out.places[0].environment.trees, 5);
    HeightField ground;
    // The field starts out holding a grid of ones, so shapeGround has to deal with earlier
    // contents and cannot pass by finding an empty field.
    ground.set({0.f, 0.f}, 1, 2, 2, {1, 1, 1, 1});
    shapeGround(out.places[0], ground);
    EXPECT_TRUE(ground.flat());
    file.erase("environment");  // neither: the default forest
    ASSERT_TRUE(load(file)) << error;
    EXPECT_EQ(out.places[0].environment.radius, EnvironmentDef{}.radius);
}

// One way to break the good file. The spoil function edits it in place, and each string in
// mentions must occur somewhere in the resulting error.
struct PlaceFault {
    std::string name;
    std::function<void(json&)> spoil;
    std::vector<std::string> mentions;
};

void PrintTo(const PlaceFault& c, std::ostream* os) {
    *os << c.name;
}

// Places already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlaceFaults : public Places, public testing::WithParamInterface<PlaceFault> {};

// Each case makes one edit to a fresh copy of the good file, so the refusal can be put down to
// that edit. The message has to be a single line that starts the search from the file name, then
// the place or level, then the field.
TEST_P(PlaceFaults, AreOneLineNamingThePlaceOrLevelAndTheField) {
    json file = goodPlaces();
    GetParam().spoil(file);
    out.places.resize(5);  // what the caller had survives a refusal
    EXPECT_FALSE(load(file));
    // Five is neither the two places in the file nor the zero of a cleared list, so both a partial
    // load and a reset would be noticed.
    EXPECT_EQ(out.places.size(), 5u);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("levels.json: "), std::string::npos) << error;
    for (const std::string& m : GetParam().mentions)
        EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing from: " << error;
}

// Expected field names mostly carry their quotation marks, so that they match the name as a key
// and not a passing word. Some numbers are derived from the good file: raising the marsh grid to 4
// rows with 2 columns calls for 8 heights while 6 are listed, and a fogStart of 80 lies beyond
// level 2's fogEnd of 70.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlaceFaults,
    testing::Values(PlaceFault{"UnknownPlace",
                               [](json& f) { f["levels"][1]["place"] = "moon"; },
                               {"level 1", "\"place\"", "moon"}},
                    PlaceFault{"DuplicatePlaceName",
                               [](json& f) { f["places"][1]["name"] = "forest"; },
                               {"place \"forest\"", "\"name\"", "earlier place"}},
                    PlaceFault{"PlacesBesideTheOldEnvironment",
                               [](json& f) {
                                   // The good file already has a places list, so adding the older
                                   // object gives two descriptions of the ground, which is
                                   // refused.
                                   f["environment"] = {{"trees", 3}};
                               },
                               {"\"environment\""}},
                    PlaceFault{"NoPlaces", [](json& f) { f["places"] = json::array(); }, {"\"places\""}},
                    PlaceFault{"PlaceWithoutATitle",
                               [](json& f) { f["places"][1].erase("title"); },
                               {"place \"marsh\"", "\"title\"", "missing"}},
                    PlaceFault{"BillionTrees",
                               [](json& f) { f["places"][0]["trees"] = 1000000000; },
                               {"place \"forest\"", "\"trees\"", "at most 10000"}},
                    PlaceFault{"UnknownPreset",
                               [](json& f) { f["places"][1]["light"] = "midnight"; },
                               {"place \"marsh\"", "\"light\"", "midnight"}},
                    PlaceFault{"LevelLightOfAnUnknownPreset",
                               [](json& f) { f["levels"][2]["light"]["preset"] = "night"; },
                               {"level 2", "light", "\"preset\"", "night"}},
                    PlaceFault{"SunFromBelow",
                               [](json& f) {
                                   // The vector is the way the light travels, so a positive y
                                   // means light shining upwards.
                                   f["places"][0]["light"] = {{"sunDirection", {0, 1, 0}}};
                               },
                               {"place \"forest\"", "light", "\"sunDirection\"", "down"}},
                    PlaceFault{"NoSunDirection",
                               [](json& f) {
                                   // A direction is scaled to unit length on loading, and a zero
                                   // vector has no length to divide by.
                                   f["levels"][0]["light"] = {{"sunDirection", {0, 0, 0}}};
                               },
                               {"level 0", "\"sunDirection\""}},
                    PlaceFault{"FogEndingBeforeItStarts",
                               [](json& f) { f["levels"][2]["light"]["fogStart"] = 80; },
                               {"level 2", "light", "\"fogEnd\"", "fogStart"}},
                    PlaceFault{"CreatureFogBeyondAnyFog",
                               [](json& f) {
                                   f["places"][1]["light"] = {{"creatureFogStart", 6000}};
                               },
                               {"place \"marsh\"", "\"creatureFogStart\"", "0 to 5000"}},
                    PlaceFault{"SunTooStrong",
                               [](json& f) {
                                   f["places"][1]["light"] = {{"sunStrength", 9}};
                               },
                               {"place \"marsh\"", "\"sunStrength\"", "0 to 4"}},
                    PlaceFault{"ChannelAboveOne",
                               [](json& f) {
                                   f["places"][1]["light"] = {{"zenith", {0.1, 1.5, 0.1}}};
                               },
                               {"place \"marsh\"", "\"zenith\""}},
                    PlaceFault{"MisspeltLightField",
                               [](json& f) {
                                   // An unknown key is an error, so a misspelling cannot quietly
                                   // leave the inherited value in force.
                                   f["levels"][0]["light"] = {{"fogEn", 50}};
                               },
                               {"level 0", "light", "fogEn"}},
                    PlaceFault{"HillsTooHigh",
                               [](json& f) { f["places"][0]["relief"]["amplitude"] = 31; },
                               {"place \"forest\"", "relief", "\"amplitude\"", "0 to 30"}},
                    PlaceFault{"TinyFeatures",
                               [](json& f) { f["places"][0]["relief"]["featureSize"] = 1; },
                               {"place \"forest\"", "relief", "\"featureSize\""}},
                    PlaceFault{"ACellSoFineTheGridHasMillionsOfPoints",
                               [](json& f) {
                                   // A radius of 5000 makes the ground 10000 across, and at a cell
                                   // of 0.5 that is 20000 steps a side, far beyond the 1025 the
                                   // message must mention.
                                   f["places"][0]["radius"] = 5000;
                                   f["places"][0]["relief"]["cell"] = 0.5;
                               },
                               {"place \"forest\"", "relief", "\"cell\"", "1025"}},
                    PlaceFault{"GridHeightsOfTheWrongCount",
                               [](json& f) { f["places"][1]["relief"]["grid"]["rows"] = 4; },
                               {"place \"marsh\"", "grid", "\"heights\"", "8"}},
                    PlaceFault{"GridHeightAMountain",
                               [](json& f) { f["places"][1]["relief"]["grid"]["heights"][3] = 500; },
                               {"place \"marsh\"", "grid", "\"heights\"", "-100 to 100"}},
                    PlaceFault{"GridBesideNoise",
                               [](json& f) { f["places"][1]["relief"]["amplitude"] = 3; },
                               {"place \"marsh\"", "relief", "\"grid\""}},
                    PlaceFault{"NoTreeKindWeighed",
                               [](json& f) {
                                   // Assigning the object replaces the whole list, birch included.
                                   // The only weight left is 0, so there would be no kind to pick.
                                   f["places"][0]["treeKinds"] = {{"pine", 0}};
                               },
                               {"place \"forest\"", "\"treeKinds\""}},
                    PlaceFault{"UnknownTreeKind",
                               [](json& f) { f["places"][0]["treeKinds"]["palm"] = 1; },
                               {"place \"forest\"", "treeKinds", "palm"}},
                    PlaceFault{"GroundColourOfTwoChannels",
                               [](json& f) {
                                   // Two numbers where a colour takes three.
                                   f["places"][1]["groundColors"]["dirt"] = {0.1, 0.2};
                               },
                               {"place \"marsh\"", "groundColors", "\"dirt\""}}),
    [](const testing::TestParamInfo<PlaceFault>& i) { return i.param.name; });

// The clearing is level, the hills beyond rise within the amplitude, and the same place always gives
// the same ground.
TEST(PlaceRelief, IsFlatInTheClearingAndGentleHillsBeyond) {
    // Everything not set here, the seed included, stays at its default.
    PlaceDef place;
    place.relief.amplitude = 5;
    place.relief.flatRadius = 20;
    place.relief.rise = 15;
    HeightField a, b;
    shapeGround(place, a);
    shapeGround(place, b);
    ASSERT_FALSE(a.flat());
    // Compared exactly, without tolerance: the same place must give identical heights on each
    // call.
    EXPECT_EQ(a.heights(), b.heights());
    float highest = 0, lowest = 1e9f;
    // Samples 81 points along each axis, from -60 to 60. The step need not match the ground's own
    // cell, so heights between grid points are checked as well.
    for (float x = -60; x <= 60; x += 1.5f)
        for (float z = -60; z <= 60; z += 1.5f) {
            const float h = a.heightAt(x, z), r = std::sqrt(x * x + z * z);
            if (r <= 20) {
                // Exactly 0, not merely close, out to and including the flat radius of 20.
                EXPECT_EQ(h, 0) << x << ", " << z;
            }
            EXPECT_GE(h, 0);
            EXPECT_LE(h, 5);
            // The flat radius of 20 plus the rise of 15 ends at 35, so from 40 outwards the slope
            // up from the clearing is over. The spread measured there comes from the hills
            // themselves.
            if (r >= 40) {
                highest = std::max(highest, h);
                lowest = std::min(lowest, h);
            }
            // Gentle: nowhere steeper than a walkable slope.
            EXPECT_GT(a.normalAt(x, z).y, 0.8f) << x << ", " << z;
        }
    EXPECT_GT(highest - lowest, 1.5f) << "no hills to speak of";
    // Only b is shaped again, while a keeps the ground of the first seed for the comparison. The
    // chosen seed has to differ from the default.
    place.relief.seed = 2;
    shapeGround(place, b);
    EXPECT_NE(a.heights(), b.heights());
    // An explicit grid is the ground as written.
    place.relief.gridHeights = {0, 2, 4, 6};
    // The amplitude of 5 is still set, so this also shows that the grid takes precedence in
    // shapeGround. The loader refuses a file that gives both.
    place.relief.gridColumns = place.relief.gridRows = 2;
    place.relief.gridCell = 10;
    shapeGround(place, a);
    // With 2 by 2 points and a cell of 10 there is a single cell, and this is its middle: (0 + 2 +
    // 4 + 6) / 4 = 3.
    EXPECT_FLOAT_EQ(a.heightAt(5, 5), 3);
}

}  // namespace
}  // namespace fh
