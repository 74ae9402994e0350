// The gear as the items file makes it: the items' pick-up volumes and clips, the set trap's catching
// box and the edge climb's ledge come from data/items.json, the shipped file giving the values the
// gear always had; a restyled file changes them and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "gear/CameraPickup.h"
#include "gear/DropTrap.h"
#include "gear/PickupMeat.h"
#include "gear/pickupTrap.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/visual/Shape.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using nlohmann::json;

// Depth-first: the object itself is tried before its children, so where a name occurs twice the
// first one met in tree order wins. Null when nothing matches.
GameObject* named(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.children())
        if (GameObject* f = named(*c, name)) return f;
    return nullptr;
}

GameObject* named(App& app, const std::string& name) {
    for (GameObject* r : app.roots())
        if (GameObject* f = named(*r, name)) return f;
    return nullptr;
}

// The ASSERT checks return from this helper alone, so after a missing object or box the test still
// goes on to its later checks. A null object is a reported failure, not a crash.
void expectBox(const GameObject* o, glm::vec3 size, glm::vec3 centre) {
    ASSERT_NE(o, nullptr);
    const auto* box = o->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << o->name();
    EXPECT_TRUE(box->isTrigger()) << o->name();
    // Compared axis by axis so that a failure names the component, and with float tolerance.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(box->size()[i], size[i]) << o->name() << " size " << i;
        EXPECT_FLOAT_EQ(box->center()[i], centre[i]) << o->name() << " centre " << i;
    }
}

// Works for any component with pickupSound and fullSound members; the caller names the type, since
// it cannot be deduced from the object.
template <class Pickup>
void expectClips(const GameObject* o, const std::string& pickUp, const std::string& full) {
    ASSERT_NE(o, nullptr);
    const auto* p = o->getComponent<Pickup>();
    ASSERT_NE(p, nullptr) << o->name();
    EXPECT_EQ(p->pickupSound, pickUp) << o->name();
    EXPECT_EQ(p->fullSound, full) << o->name();
}

TEST(GearBuilders, PickUpVolumesClipsTheTrapsBoxAndTheLedgeComeFromTheItemsFile) {
    // What a case expects, limited to the values that differ between cases; those that stay the
    // same in all of them are literals in the loop.
    struct Gear {
        glm::vec3 cameraSize, meatSize, meatCentre, setTrapSize, setTrapCentre;
        const char* meatClip;
        const char* trapFull;
        ShapeMesh ledgeMesh;
        glm::vec4 ledgeColor;
    };
    // The values the gear had while they were written in the builders.
    const Gear asItWas{glm::vec3(0.5f),  {0.6f, 0.4f, 0.6f}, {0.f, 0.2f, 0.f},
                       {1.f, 0.8f, 1.f}, {0.f, 0.4f, 0.f},   "pickup",
                       "full",           ShapeMesh::Rock,    {0.45f, 0.44f, 0.4f, 1.f}};
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        Gear gear;
    };
    const Case cases[] = {
        {"the shipped file", [](json&) {}, asItWas},
        {"the fields left out",
         [](json& j) {
             // The items must exist in the shipped file as objects: indexing a missing key would
             // insert a null, and erasing a key from a null throws.
             for (const char* item : {"camera", "meat", "trap", "setTrap"}) {
                 j[item].erase("trigger");
                 j[item].erase("sounds");
             }
             j.erase("ledge");
         },
         asItWas},
        {"a restyled file",
         [](json& j) {
             // Assigning replaces the whole trigger object, so any field not listed here is gone
             // from the file.
             j["camera"]["trigger"] = {{"size", {0.8, 0.8, 0.8}}};
             j["meat"]["trigger"] = {{"size", {1, 0.5, 1}}, {"offset", {0, 0.25, 0}}};
             // With just the pick-up clip given, the meat's full clip is still expected to be
             // "full".
             j["meat"]["sounds"] = {{"pickUp", "click"}};
             j["trap"]["sounds"] = {{"full", ""}};
             // A size without an offset means a centre of zero: the expected centre is 0, 0, 0,
             // not the 0, 0.4, 0 used when the whole trigger is left out.
             j["setTrap"]["trigger"] = {{"size", {2, 1, 2}}};
             j["ledge"] = {{"mesh", "solid"}, {"color", {0.2, 0.3, 0.4, 1}}};
         },
         {glm::vec3(0.8f),
          {1.f, 0.5f, 1.f},
          {0.f, 0.25f, 0.f},
          {2.f, 1.f, 2.f},
          {0.f, 0.f, 0.f},
          "click",
          "",
          ShapeMesh::Solid,
          {0.2f, 0.3f, 0.4f, 1.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the app, so the folder outlives it.
        test::TempDir dir;
        // Parsed anew for each case, so one case's edits cannot leak into the next.
        json items = json::parse(test::readFile(std::filesystem::path(FH_CONTENT_DIR) / "items.json"));
        c.change(items);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the app reads it.
        std::ofstream(dir.path() / "items.json") << items.dump();
        AppConfig config;
        config.contentDir = FH_CONTENT_DIR;
        config.itemsFile = (dir.path() / "items.json").string();
        App app(config);
        registerGame(app);
        LogCapture log;
        ASSERT_TRUE(app.loadSceneNow("Gameplay"));
        // rfind from position 0 can match only at the start, so this rejects lines beginning with
        // "E: " and lets warnings through.
        for (const std::string& line : log.lines())
            EXPECT_NE(line.rfind("E: ", 0), 0u) << line;

        expectBox(named(app, "l0-camera-1"), c.gear.cameraSize, glm::vec3(0.f));
        expectBox(named(app, "l0-meat-1"), c.gear.meatSize, c.gear.meatCentre);
        // The same box in every case: the restyled file leaves the trap's trigger alone, and
        // without one the same numbers are expected.
        expectBox(named(app, "l0-trap-1"), {0.7f, 0.4f, 0.7f}, {0.f, 0.2f, 0.f});
        expectClips<CameraPickup>(named(app, "l0-camera-1"), "pickup", "full");
        expectClips<PickupMeat>(named(app, "l0-meat-1"), c.gear.meatClip, "full");
        expectClips<pickupTrap>(named(app, "l0-trap-1"), "pickup", c.gear.trapFull);

        GameObject* player = named(app, "Player");
        ASSERT_NE(player, nullptr);
        auto* drop = player->getComponent<DropTrap>();
        ASSERT_NE(drop, nullptr);
        // Declared outside the block so that the checks can use the trap after the build scope has
        // closed.
        GameObject* set = nullptr;
        {
            App::BuildScope scope(app);
            set = &drop->trapToSpawn(app, nullptr);
        }
        expectBox(set, c.gear.setTrapSize, c.gear.setTrapCentre);
        EXPECT_EQ(set->tag(), "trap");

        GameObject* climb = named(app, "l4-ledge-climb");
        ASSERT_NE(climb, nullptr);
        GameObject* ledge = climb->child("Ledge");
        ASSERT_NE(ledge, nullptr);
        const auto* rock = ledge->getComponent<Shape>();
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(rock->mesh, c.gear.ledgeMesh);
        // Exact comparison, unlike the boxes: the colour read from the file must give the very
        // same floats as the literals.
        EXPECT_EQ(rock->color, c.gear.ledgeColor);
        EXPECT_EQ(rock->kind, ShapeKind::Box);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(rock->size, (glm::vec3{3.f, 0.8f, 2.f})) << "the ledge's box is its level's";
        // Compared with the drawn shape, so the ledge's collider and its visible box cannot drift
        // apart.
        EXPECT_EQ(ledge->getComponent<BoxCollider>()->size(), rock->size);
    }
}

}  // namespace
}  // namespace fh
