// The creatures file's models: a model is read with every field; a kind without one is warned about
// once; a bad value is refused with one line naming the file, the kind and the field.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/CreatureLookData.h"
#include "level/LevelData.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// The shipped kinds with models of the test's own: the deer's every field, the wolf's a few.
json creatures() {
    // If the shipped file cannot be opened, the parser throws on the empty input, so the test
    // fails here instead of going on without kinds.
    std::ifstream in(std::filesystem::path(FH_CONTENT_DIR) / "creatures.json");
    json c = json::parse(in);
    // This replaces the whole section, so the expected values below do not depend on how the
    // shipped models look.
    c["models"] = json::parse(R"({
        "deer": {"fur": [0.6, 0.4, 0.3, 1], "underside": [0.9, 0.8, 0.7, 1], "crownColor": [0.9, 0.8, 0.6, 1],
                 "torso": [0.7, 0.3, 0.8], "legHeight": 0.4, "legWidth": 0.12, "neckWidth": 0.25,
                 "hunch": 0, "snout": 0.5, "ears": "pointed", "earSize": 0.7, "crown": "antlers",
                 "crownSize": 0.45, "tail": "short", "tailLength": 0.1, "idle": "graze",
                 "walkStride": 1.7, "runStride": 3.8, "belly": [0.9, 0.9, 0.8, 1], "rump": [1, 1, 1, 1]},
        "wolf": {"back": [0.2, 0.2, 0.2, 1], "tail": "bushy", "ears": "round", "crown": "horns", "idle": "sniff"}})");
    // An empty object is a valid model made of defaults. These two complete the set, so a test
    // that expects no warnings gets none for these kinds.
    for (const char* kind : {"beast", "brute"})
        c["models"][kind] = json::object();
    return c;
}

const char* kLevels = R"({"levels": [{"mode": "FreeTime", "timeFor3Star": 60, "timeFor2Star": 120,
    "LevelStartMessage": "", "headShotCount": 0,
    "playerStartPosition": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
    "waves": [{"levelsEnemy": 1, "levelsFriendly": 1, "creatures": [
        {"name": "w", "kind": "wolf", "friendly": false, "position": [3, 0, 3]},
        {"name": "d", "kind": "deer", "friendly": true, "position": [4, 0, 4]}]}]}]})";

class CreatureLookData : public testing::Test {
protected:
    test::TempDir dir;
    LevelsFile out;
    std::string error;
    // Takes the whole creatures document, so a test can spoil or remove any part of it. Both files
    // are written anew on each call, which lets one test load several times.
    bool load(const json& c) {
        std::ofstream(dir.path() / "levels.json") << kLevels;
        std::ofstream(dir.path() / "creatures.json") << c.dump();
        return loadLevelsFile(dir.path() / "levels.json", dir.path() / "creatures.json", out, error);
    }
};

TEST_F(CreatureLookData, AModelIsReadWithEveryFieldAndTheRestKeepTheirDefaults) {
    ASSERT_TRUE(load(creatures())) << error;
    // The deer, the wolf and the two empty models added by creatures().
    ASSERT_EQ(out.models.size(), 4u);
    const FigureModel& deer = out.models.at("deer");
    // The vectors are compared exactly. That works because the file's decimals and these literals
    // round to the same floats.
    EXPECT_EQ(deer.fur, glm::vec4(0.6f, 0.4f, 0.3f, 1.f));
    EXPECT_EQ(deer.torso, glm::vec3(0.7f, 0.3f, 0.8f));
    EXPECT_FLOAT_EQ(deer.legHeight, 0.4f);
    EXPECT_FLOAT_EQ(deer.crownSize, 0.45f);
    EXPECT_FLOAT_EQ(deer.runStride, 3.8f);
    EXPECT_EQ(deer.crown, CrownShape::Antlers);
    EXPECT_EQ(deer.tail, TailShape::Short);
    EXPECT_EQ(deer.idle, IdleHabit::Graze);
    EXPECT_EQ(deer.belly, glm::vec4(0.9f, 0.9f, 0.8f, 1.f));
    EXPECT_EQ(deer.rump, glm::vec4(1.f));
    EXPECT_FALSE(deer.back) << "a marking not given is not drawn";
    const FigureModel& wolf = out.models.at("wolf");
    EXPECT_EQ(wolf.tail, TailShape::Bushy);
    EXPECT_EQ(wolf.ears, EarShape::Round);
    EXPECT_EQ(wolf.crown, CrownShape::Horns);
    // Compared with a default-built model instead of a number, so changing the default does not
    // break the test.
    EXPECT_FLOAT_EQ(wolf.legHeight, FigureModel{}.legHeight);
    EXPECT_EQ(wolf.back, glm::vec4(0.2f, 0.2f, 0.2f, 1.f));
    EXPECT_FALSE(wolf.belly || wolf.rump);
    EXPECT_TRUE(creatureModelWarnings(out.kinds, out.models, out.creaturesFile).empty());
}

TEST_F(CreatureLookData, AKindWithoutAModelIsWarnedAboutOnce) {
    json c = creatures();
    c["models"].erase("wolf");
    // A missing model does not make the load fail. The warning comes from the separate call below,
    // which works on the kinds and models already loaded.
    ASSERT_TRUE(load(c)) << error;
    const std::vector<std::string> warnings = creatureModelWarnings(out.kinds, out.models, out.creaturesFile);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("creatures.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"wolf\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("no model"), std::string::npos) << warnings[0];
    c.erase("models");  // no section at all: every kind warned about
    // This loads into the same out as before. Models left over from the first load would keep
    // their kinds off the list, so a warning for each kind also shows that the old models were
    // dropped.
    ASSERT_TRUE(load(c)) << error;
    EXPECT_EQ(creatureModelWarnings(out.kinds, out.models, out.creaturesFile).size(), out.kinds.size());
}

struct BadModel {
    const char* field;
    // Held as JSON rather than a number, so a case can also supply a string, a null or an array of
    // the wrong length.
    json value;
    const char* says;
};

// The value is printed as well because some fields appear in more than one case, such as "torso"
// and "legHeight".
void PrintTo(const BadModel& b, std::ostream* os) {
    *os << b.field << " = " << b.value.dump();
}

class CreatureLookFault : public CreatureLookData, public testing::WithParamInterface<BadModel> {};

TEST_P(CreatureLookFault, IsOneLineNamingTheFileTheKindAndTheField) {
    const BadModel& b = GetParam();
    json c = creatures();
    // Indexing overwrites a field the deer has and adds one it lacks, such as "back" or "wings".
    // The rest of the model stays valid, so each case has a single fault.
    c["models"]["deer"][b.field] = b.value;
    // The levels file holds one level, so a count of 3 can only be what was put here; a load that
    // stored its levels before checking the models would change it.
    out.levels.resize(3);  // what the caller had survives a refusal
    EXPECT_FALSE(load(c));
    EXPECT_EQ(out.levels.size(), 3u);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The field is searched for with its quotes, and the last fragment checks that the message
    // gives the reason, not just the place.
    for (const std::string& m : {std::string("creatures.json: models, kind \"deer\""),
                                 "\"" + std::string(b.field) + "\"", std::string(b.says)})
        EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing from: " << error;
}

// A leg height of 0.9 breaks the field's own range of 0.1 to 0.8. A height of 0.75 is inside it,
// but with the torso's 0.3 the sum is 1.05, over the limit of 1. In the second torso case only the
// middle number, 0, is below the minimum of 0.05, so each component is checked, not just the
// first.
INSTANTIATE_TEST_SUITE_P(
    Values, CreatureLookFault,
    testing::Values(BadModel{"fur", json::array({1, 0, 0}), "four numbers"},
                    BadModel{"underside", json::array({1, 0, 2, 1}), "from 0 to 1"},
                    BadModel{"back", json::array({0.2, 0.2, 0.2}), "four numbers"},
                    BadModel{"rump", "white", "four numbers"},
                    BadModel{"torso", json::array({0.5, 0.3}), "three numbers"},
                    BadModel{"torso", json::array({0.5, 0, 0.8}), "from 0.05 to 1"},
                    BadModel{"legHeight", 0.9, "from 0.1 to 0.8"},
                    BadModel{"legHeight", 0.75, "add up to at most 1"},  // with the torso's 0.3
                    BadModel{"legWidth", "thin", "must be a number"}, BadModel{"hunch", -0.1, "from 0 to 1"},
                    BadModel{"snout", 1.5, "from 0 to 1"}, BadModel{"crownSize", nullptr, "must be a number"},
                    BadModel{"walkStride", 0.1, "from 0.5 to 3"}, BadModel{"runStride", 9, "from 1 to 5"},
                    BadModel{"ears", "floppy", "\"pointed\", \"round\" or \"none\""},
                    BadModel{"crown", 3, "\"antlers\", \"horns\" or \"none\""},
                    BadModel{"tail", "long", "\"short\", \"bushy\" or \"thin\""},
                    BadModel{"idle", "sleep", "\"sniff\" or \"graze\""},
                    BadModel{"wings", 2, "is not a field of a model"}));

TEST_F(CreatureLookData, AModelOfNoKindAndAModelThatIsNoObjectAreRefused) {
    json c = creatures();
    // An empty object is accepted as a model for a real kind, so the unknown name is the only
    // thing wrong here.
    c["models"]["dragon"] = json::object();
    EXPECT_FALSE(load(c));
    EXPECT_NE(error.find("kind \"dragon\""), std::string::npos) << error;
    // Starting again from a good document keeps the previous fault out of the next check.
    c = creatures();
    c["models"]["deer"] = json::array();
    EXPECT_FALSE(load(c));
    EXPECT_NE(error.find("kind \"deer\": \"model\" must be an object"), std::string::npos) << error;
    c = creatures();
    // An array is refused here, although leaving the section out altogether only leads to
    // warnings.
    c["models"] = json::array();
    EXPECT_FALSE(load(c));
    EXPECT_NE(error.find("\"models\" must be an object"), std::string::npos) << error;
}

TEST_F(CreatureLookData, EveryShippedKindHasAModel) {
    const std::filesystem::path content = FH_CONTENT_DIR;
    // ASSERT is needed: after a failed load both maps could be empty, and the two checks below
    // would then pass without having compared anything.
    ASSERT_TRUE(loadLevelsFile(content / "levels.json", content / "creatures.json", out, error)) << error;
    // A model for an unknown kind is refused at load, so equal counts mean that each kind has its
    // own model.
    EXPECT_EQ(out.models.size(), out.kinds.size());
    EXPECT_TRUE(creatureModelWarnings(out.kinds, out.models, out.creaturesFile).empty());
}

}  // namespace
}  // namespace fh
