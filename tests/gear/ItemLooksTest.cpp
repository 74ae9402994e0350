// The gear's looks: the shipped file read into the solids the builders draw, and a faulty file refused
// with one line naming the file, the item, the part and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "gear/ItemLooks.h"
#include "platform/core/App.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// Each call reads and parses the file anew, so a caller may change its copy freely. A file that
// can't be opened or parsed makes json::parse throw, which fails the test that called.
json shipped() {
    std::ifstream in(std::filesystem::path(FH_CONTENT_DIR) / "items.json");
    return json::parse(in);
}

TEST(ItemLooks, TheShippedFileGivesEveryItemItsSolidsAndARingSpreadsRoundItsOffset) {
    ItemLooks looks;
    std::string error;
    // An assert, since the checks below index into the parts a failed load would not have filled;
    // the loader's own message is printed with the failure.
    ASSERT_TRUE(loadItemLooks(std::filesystem::path(FH_CONTENT_DIR) / "items.json", looks, error)) << error;
    for (const ItemLook* look :
         {&looks.camera, &looks.cameraPost, &looks.meat, &looks.setMeat, &looks.trap, &looks.setTrap})
        EXPECT_FALSE(look->parts.empty());
    EXPECT_EQ(looks.cameraPost.parts[0].kind, ShapeKind::Cylinder);

    App app;
    // The shapes come from the look passed in, so the object's name plays no part in the result.
    GameObject& trap = app.createObject("AnyName");
    addItemShapes(trap, looks.setTrap);
    const auto shapes = trap.getComponents<Shape>();
    // Asserted because the lines below index as far as shapes[5].
    ASSERT_EQ(shapes.size(), 9u);  // the plate and eight jaws
    EXPECT_EQ(shapes[1]->kind, ShapeKind::Cone);
    // Eight jaws stand 45 degrees apart, and with the plate at shapes[0] jaw k is shapes[k + 1].
    // So shapes[3] is jaw 2 at 90 degrees, on +x, and shapes[5] is jaw 4 at 180 degrees, on -z.
    EXPECT_NEAR(shapes[1]->offset.z, 0.36f, 1e-6f);  // the first jaw towards +z
    EXPECT_NEAR(shapes[3]->offset.x, 0.36f, 1e-6f);  // a quarter turn on
    EXPECT_NEAR(shapes[5]->offset.z, -0.36f, 1e-6f);
    // Distance from the centre in the ground plane: 0 for the plate, 0.36 for each jaw, which also
    // covers the diagonal jaws not checked by axis above.
    for (const Shape* s : shapes)
        EXPECT_NEAR(glm::length(glm::vec2(s->offset.x, s->offset.z)), s == shapes[0] ? 0.f : 0.36f, 1e-6f);
}

TEST(ItemLooks, AFaultyFileIsRefusedNamingTheItemThePartAndTheFieldAndLosesNothing) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        // Searched for within the message, so it may stop early, as the shape given by number does
        // at "must be one of".
        const char* expected;
    };
    // Each case spoils one thing in an otherwise shipped file, so the message has to come from
    // that field's own check.
    const Case cases[] = {
        {"an item missing", [](json& j) { j.erase("setTrap"); }, ": items: \"setTrap\" is missing"},
        {"an item not an object", [](json& j) { j["meat"] = 3; }, ": items: \"meat\" must be an object"},
        {"no parts", [](json& j) { j["trap"].erase("parts"); }, ": item \"trap\": \"parts\" is missing"},
        {"an empty part list", [](json& j) { j["trap"]["parts"] = json::array(); },
         ": item \"trap\": \"parts\" must be a list of 1 to 64 parts"},
        {"a part not an object", [](json& j) { j["meat"]["parts"][1] = "bone"; },
         ": item \"meat\", part 1: \"parts\" entries must be objects"},
        {"an unknown shape", [](json& j) { j["camera"]["parts"][0]["shape"] = "teapot"; },
         ": item \"camera\", part 0: \"shape\" must be one of \"box\", \"sphere\", \"capsule\", "
         "\"cylinder\", "
         "\"cone\", \"plane\", not \"teapot\""},
        {"a shape given by number", [](json& j) { j["camera"]["parts"][0]["shape"] = 0; },
         ": item \"camera\", part 0: \"shape\" must be one of"},
        {"no size", [](json& j) { j["setMeat"]["parts"][0].erase("size"); },
         ": item \"setMeat\", part 0: \"size\" is missing"},
        {"a flat size",
         [](json& j) {
             // The 0 lies within the 0 to 100 that the range message allows, so this reaches the
             // separate rule that a size is above 0.
             j["setMeat"]["parts"][0]["size"] = {0.3, 0, 0.3};
         },
         ": item \"setMeat\", part 0: \"size\" must be above 0"},
        {"a huge size",
         [](json& j) {
             // 1e39 is a valid double but beyond the largest float, about 3.4e38; it must be
             // refused as out of range.
             j["setMeat"]["parts"][0]["size"] = {1e39, 1, 1};
         },
         ": item \"setMeat\", part 0: \"size\" must be three numbers [x, y, z], each from 0 to 100"},
        {"two numbers for an offset",
         [](json& j) {
             j["cameraPost"]["parts"][0]["offset"] = {0, 1};
         },
         ": item \"cameraPost\", part 0: \"offset\" must be three numbers [x, y, z]"},
        {"a colour channel above 1",
         [](json& j) {
             // Only the second channel is out of range, so checking the first alone would miss it.
             j["trap"]["parts"][1]["color"] = {0.4, 2, 0.4, 1};
         },
         ": item \"trap\", part 1: \"color\" must be four numbers [r, g, b, a], each from 0 to 1"},
        {"no colour", [](json& j) { j["trap"]["parts"][1].erase("color"); },
         ": item \"trap\", part 1: \"color\" is missing"},
        {"a ring of no jaws", [](json& j) { j["setTrap"]["parts"][1]["ring"]["count"] = 0; },
         ": item \"setTrap\", part 1: \"ring.count\" must be at least 1"},
        {"a ring of half a jaw", [](json& j) { j["setTrap"]["parts"][1]["ring"]["count"] = 2.5; },
         ": item \"setTrap\", part 1: \"ring.count\" must be a whole number from 1 to 64"},
        {"a ring without a radius", [](json& j) { j["setTrap"]["parts"][1]["ring"].erase("radius"); },
         ": item \"setTrap\", part 1: \"ring.radius\" is missing"},
        {"a ring given as a number", [](json& j) { j["setTrap"]["parts"][1]["ring"] = 8; },
         ": item \"setTrap\", part 1: \"ring\" must be an object"},
        {"a trigger given as a number", [](json& j) { j["meat"]["trigger"] = 1; },
         ": item \"meat\": \"trigger\" must be an object"},
        {"a trigger without a size", [](json& j) { j["trap"]["trigger"].erase("size"); },
         ": item \"trap\": \"trigger.size\" is missing"},
        {"a flat trigger",
         [](json& j) {
             j["setTrap"]["trigger"]["size"] = {1, 0, 1};
         },
         ": item \"setTrap\": \"trigger.size\" must be above 0"},
        {"a trigger offset of two numbers",
         [](json& j) {
             j["camera"]["trigger"]["offset"] = {0, 1};
         },
         ": item \"camera\": \"trigger.offset\" must be three numbers [x, y, z]"},
        {"sounds given as a list", [](json& j) { j["camera"]["sounds"] = json::array(); },
         ": item \"camera\": \"sounds\" must be an object"},
        {"a clip for no event", [](json& j) { j["meat"]["sounds"]["drop\n"] = "thud"; },
         ": item \"meat\": \"sounds\" \"drop\\n\" is not \"pickUp\" or \"full\""},
        {"a clip given as a number", [](json& j) { j["trap"]["sounds"]["full"] = 7; },
         ": item \"trap\": \"sounds.full\" must be a clip name of at most 1000 characters, not 7"},
        {"a ledge given as text", [](json& j) { j["ledge"] = "rock"; },
         ": items: \"ledge\" must be an object"},
        {"a ledge of an unknown mesh", [](json& j) { j["ledge"]["mesh"] = "deer"; },
         ": item \"ledge\": \"mesh\" must be \"rock\" or \"solid\", not \"deer\""},
        {"a ledge colour of three numbers",
         [](json& j) {
             // Alpha left out is refused, not filled in with a default.
             j["ledge"]["color"] = {0.4, 0.4, 0.4};
         },
         ": item \"ledge\": \"color\" must be four numbers [r, g, b, a]"},
        {"a list at the top", [](json& j) { j = json::array(); },
         ": must hold an object with each item's look"},
    };
    test::TempDir dir;
    const auto file = dir.path() / "items.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json j = shipped();
        c.change(j);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it truncates the file, so nothing of a longer earlier case is left
        // behind.
        std::ofstream(file) << j.dump();
        ItemLooks looks;
        // A mark to find again after the refusal: a loader that cleared or filled the caller's
        // looks before finding the fault would change this count.
        looks.meat.parts.resize(1);
        std::string error;
        EXPECT_FALSE(loadItemLooks(file, looks, error));
        // rfind from position 0 can match only at the start, so this means "begins with the path
        // and a colon".
        EXPECT_EQ(error.rfind(file.string() + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Matters most for the "drop\n" key, whose line break must appear in the message as a
        // backslash and an n.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(looks.meat.parts.size(), 1u);
        EXPECT_TRUE(looks.camera.parts.empty());
        // Nothing above sets this clip, so it is the value a new ItemLooks starts with, and a
        // refused file must leave it alone.
        EXPECT_EQ(looks.meatSounds.pickUp, "pickup");
    }
    // Text cut off after a key, which fails in the parser before any item is looked at. The
    // message is compared whole, so no parser detail may be added to it.
    std::ofstream(file) << "{\"camera\": ";
    ItemLooks looks;
    std::string error;
    EXPECT_FALSE(loadItemLooks(file, looks, error));
    EXPECT_EQ(error, file.string() + ": is not valid JSON");
    // Nothing was written under this name, so a file that isn't there must give false too, not an
    // exception.
    EXPECT_FALSE(loadItemLooks(dir.path() / "none.json", looks, error));
}

}  // namespace
}  // namespace fh
