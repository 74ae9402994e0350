// The gear components driven directly: the drop marker and the terrain, an item's sounds and what a
// missing HUD or sound changes, the enabler's lists and their checks, and bait shared by two pieces
// of meat.
#include <gtest/gtest.h>

#include "gear/Bait.h"
#include "gear/CameraPositionIndicator.h"
#include "gear/EnablerScript.h"
#include "gear/PickupMeat.h"
#include "gear/pickupTrap.h"
#include "platform/core/ActionList.h"
#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Widgets.h"
#include "platform/visual/ParticleSystem.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Builds small scenes in code, steps them by whole frames and checks the components' public state
// after each change. Gear owns an app with a physics world, and its helpers add a player, a ground
// box or run frames. The action list tests use a bare app with Counter, which records the
// operations run on it. Contacts and lures are read after frames have run, while pickups, hiding
// and action lists are checked straight after the call.
struct Gear {
    std::unique_ptr<App> app = test::makeApp();
    Gear() { PhysicsWorld::of(*app); }
    FPSPlayer& player() {
        GameObject& p = app->createObject("Player");
        p.addComponent<Rigidbody>();
        // A height of 1.8 centred at 0.9 puts the foot of the capsule at y = 0, level with the
        // object's position.
        auto& c = p.addComponent<CapsuleCollider>();
        c.setHeight(1.8f);
        c.setCenter({0, 0.9f, 0});
        return p.addComponent<FPSPlayer>();
    }
    GameObject& ground(const std::string& name) {
        GameObject& g = app->createObject(name);
        auto& box = g.addComponent<BoxCollider>();
        box.setSize({20, 1, 20});
        // The box is 1 high, so its top lies at -0.52 + 0.5 = -0.02, just under the player's foot.
        box.setCenter({0, -0.52f, 0});
        return g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
};

// Compared exactly, so it must equal the colour the indicator sets, component by component.
const glm::vec4 kGreen{0.2f, 0.95f, 0.3f, 1.f};

TEST(CameraPositionIndicator, OnlyTheTerrainByItsNameMakesThePlaceButtonLive) {
    // Both grounds are the same box in the same place, so the name alone can make the results
    // differ.
    for (const char* ground : {"Scene_03_Terrain", "Rock"}) {
        SCOPED_TRACE(ground);
        Gear g;
        FPSPlayer& p = g.player();
        GameObject& canvas = g.app->createObject("UI");
        auto& place = canvas.addComponent<Button>();
        // Starts off, so a live button can come from nothing but the indicator.
        place.interactable = false;
        // A child of the player, so moving the player carries the marker on and off the ground.
        GameObject& marker = g.app->createObject("Marker", &p.gameObject());
        marker.addComponent<SphereCollider>().setTrigger(true);
        auto& particles = marker.addComponent<ParticleSystem>();
        marker.addComponent<CameraPositionIndicator>().placeCamera = &place;
        g.ground(ground);
        g.frames(1);
        const bool terrain = std::string(ground) == CameraPositionIndicator::kTerrainName;
        EXPECT_EQ(place.interactable, terrain);
        EXPECT_EQ(particles.startColor == kGreen, terrain);
        // Off the ground, then hidden.
        p.transform().setPosition({0, 0, 30});
        // The box reaches 10 units each way from the origin, so a player at z = 30 is well clear
        // of it.
        g.frames(1);
        EXPECT_FALSE(place.interactable);
        EXPECT_NE(particles.startColor, kGreen);
        p.transform().setPosition({0, 0, 0});
        g.frames(1);
        EXPECT_EQ(place.interactable, terrain);
        marker.setActive(false);
        // No frame runs after the marker is hidden: the button and the colour must change at once.
        EXPECT_FALSE(place.interactable);
        EXPECT_NE(particles.startColor, kGreen);
    }
}

TEST(GearPickup, SoundsArePositionalOneShotsAndMissingOnesAndAMissingHudAreSkipped) {
    Gear g;
    FPSPlayer& p = g.player();
    p.trapsInHand = 2;
    GameObject& item = g.app->createObject("TrapItem");
    item.transform.setPosition({1, 0, 2});
    auto& trap = item.addComponent<pickupTrap>();
    trap.pickupSound = "pickup";
    trap.TrapToAdd = 5;
    g.frames(1);  // no HUD in this scene: the counter is skipped
    trap.PickUpItem(p.gameObject());
    // Two in hand and TrapToAdd at 5 end at 3, not 7.
    EXPECT_EQ(p.trapsInHand, 3);
    // Used again before it goes at the end of the frame (a key and the button together): nothing.
    p.trapsInHand = 0;
    // With the count set to zero, a full hand cannot be the reason that nothing is added.
    trap.PickUpItem(p.gameObject());
    EXPECT_EQ(p.trapsInHand, 0);
    const SoundPlayer& sounds = SoundPlayer::of(*g.app);
    // One sound after two calls shows that the refused second use is silent too. The check is
    // fatal because back() needs an entry.
    ASSERT_EQ(sounds.recent().size(), 1u);
    const SoundPlay& s = sounds.recent().back();
    EXPECT_TRUE(s.positional);
    EXPECT_EQ(s.position, glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(s.volume, 0.75f);
    EXPECT_FLOAT_EQ(s.spatialBlend, 1);
    EXPECT_FLOAT_EQ(s.pitch, 1);
    EXPECT_FLOAT_EQ(s.minDistance, 1);
    EXPECT_FLOAT_EQ(s.maxDistance, 500);
    // Full, without a full sound: nothing plays and the meat stays.
    GameObject& meatItem = g.app->createObject("MeatItem");
    auto& meat = meatItem.addComponent<PickupMeat>();
    // Keeps the item in the scene after use, so the same object serves the next three cases.
    meat.removeOnUse = false;
    p.meatInHand = 3;
    meat.PickUpItem(p.gameObject());
    EXPECT_EQ(p.meatInHand, 3);
    EXPECT_EQ(sounds.recent().size(), 1u);
    // Kept on use: it gives one and stays.
    p.meatInHand = 0;
    meat.PickUpItem(p.gameObject());
    // Removal takes effect at the end of a frame, so one must pass before destroyed() can show
    // that the item stayed.
    g.frames(1);
    EXPECT_EQ(p.meatInHand, 1);
    EXPECT_FALSE(meatItem.destroyed());
    // A user without a player controller takes nothing.
    GameObject& stranger = g.app->createObject("Stranger");
    meat.PickUpItem(stranger);
    EXPECT_EQ(p.meatInHand, 1);
}

// A component type with operations, for the action lists.
struct Counter : Component {
    // Holds the calls in order, so a test can check both which operations ran and in what
    // sequence.
    std::vector<std::string> seen;
    void add(std::string s) { seen.push_back(std::move(s)); }
    void tick() { seen.push_back("tick"); }
};

// Must run before a list names these operations, because they are looked up in the app's registry.
void registerCounter(App& app) {
    app.registry().add<Counter>("Counter", [](TypeBuilder<Counter>& t) {
        t.op("add", &Counter::add);
        t.op("tick", &Counter::tick);
        // Declared with two arguments, so that a list entry with a single one can be shown to be
        // refused.
        t.op("both", 2, [](Counter&, TextArgs, std::string&) { return true; });
    });
}

TEST(EnablerScript, RunsEachListInOrderOnShowAndHideButNotWhenDestroyed) {
    auto app = test::makeApp();
    registerCounter(*app);
    GameObject& target = app->createObject("Target");
    auto& counter = target.addComponent<Counter>();
    GameObject& sign = app->createObject("Sign");
    GameObject* enablerObject = nullptr;
    {
        // Holds the enabler's first show back until the block closes; otherwise onShow would run
        // when the component is added, before its list is filled.
        App::BuildScope scope(*app);
        enablerObject = &app->createObject("Enabler");
        auto& e = enablerObject->addComponent<EnablerScript>();
        // False and then true on the same object: the sign ends up active only if the entries run
        // in the order they were added.
        e.onShow.add(sign, "SetActive", "false");
        e.onShow.add(sign, "SetActive", "true");
        e.onShow.add(target, "Counter.add", "shown");
        e.onShow.add(target, "Counter.tick", "");
        e.onHide.add(target, "Counter.add", "hidden");
        e.onHide.add(sign, "SetActive", "false");
    }
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"shown", "tick"}));
    enablerObject->setActive(false);
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_EQ(counter.seen.back(), "hidden");
    enablerObject->setActive(true);
    EXPECT_TRUE(sign.activeSelf());
    // Switched off is hidden too; destroyed with its scene is not.
    enablerObject->getComponent<EnablerScript>()->setEnabled(false);
    EXPECT_FALSE(sign.activeSelf());
    enablerObject->getComponent<EnablerScript>()->setEnabled(true);
    // Three shows with two entries each and two hides with one make 3 * 2 + 2 = 8 entries so far.
    const std::size_t before = counter.seen.size();
    app->destroy(*enablerObject);
    app->frame();
    // Destroying the object must add no "hidden" entry, and the sign staying active shows that the
    // rest of onHide did not run either.
    EXPECT_EQ(counter.seen.size(), before);
    EXPECT_TRUE(sign.activeSelf());
}

TEST(ActionList, ChecksOperationsAndArgumentsBeforeAnythingRuns) {
    auto app = test::makeApp();
    registerCounter(*app);
    struct Case {
        const char* operation;
        const char* argument;
        bool ok;
    };
    // The refusals cover a value that is not a boolean, an argument for an operation that takes
    // none, one argument where two are needed, and an unknown operation or component. An empty
    // argument is fine for add, which takes a string.
    const Case cases[] = {
        {"SetActive", "true", true},  {"SetActive", "false", true}, {"SetActive", "yes", false},
        {"Counter.add", "x", true},   {"Counter.add", "", true},    {"Counter.tick", "", true},
        {"Counter.tick", "x", false}, {"Counter.both", "x", false}, {"Counter.fly", "x", false},
        {"Ghost.add", "x", false},    {"Destroy", "", false},
    };
    // check() returns the text of the error, so an empty result means the entry is accepted.
    for (const Case& c : cases)
        EXPECT_EQ(ActionList::check(app->registry(), c.operation, c.argument).empty(), c.ok)
            << c.operation << " " << c.argument;
    // A target gone by the time the list runs is skipped.
    ActionList list;
    GameObject& gone = app->createObject("Gone");
    list.add(gone, "SetActive", "false");
    app->destroy(gone);
    app->frame();
    // Has no expectation of its own: returning normally with the target destroyed is what is
    // tested.
    list.invoke(*app);
}

TEST(Bait, ACreatureDrawnToOtherMeatKeepsFeedingWhenThisMeatGoes) {
    Gear g;
    g.player().transform().setPosition({0, 0, -50});
    GameObject& beast = g.app->createObject("Beast");
    beast.addComponent<NavAgent>();
    auto& ai = beast.addComponent<CreatureAI>();
    GameObject& first = g.app->createObject("Meat1");
    first.transform.setPosition({5, 0, 0});
    first.addComponent<Bait>();
    g.frames(2);
    ASSERT_TRUE(ai.lured);
    // The lure is the position of the meat itself, without any offset.
    EXPECT_EQ(ai.lurePoint, glm::vec3(5, 0, 0));
    // Hunting, it drops the meat for the player; the lure waits for it.
    ai.huntPlayer = true;
    g.frames(2);
    // Hunting outranks the lure but does not clear it, so the creature goes back to feeding once
    // huntPlayer is off.
    EXPECT_EQ(ai.state, CreatureState::Pursue);
    ai.huntPlayer = false;
    g.frames(2);
    EXPECT_EQ(ai.state, CreatureState::Feed);
    // Drawn to second meat once the first is gone; the second's going frees it.
    ai.Unlure();
    GameObject& second = g.app->createObject("Meat2");
    second.transform.setPosition({-5, 0, 0});
    second.addComponent<Bait>();
    // Hidden before the next frame runs, so the second meat alone can draw the creature.
    first.setActive(false);
    g.frames(1);
    EXPECT_TRUE(ai.lured);
    // Showing and hiding the first meat again, with no frame between, repeats its clean-up while
    // the lure belongs to the second.
    first.setActive(true);
    first.setActive(false);
    EXPECT_TRUE(ai.lured) << "the first meat's going leaves the second's lure";
    g.app->destroy(second);
    // destroy() is followed by a frame so that the removal, and with it the release of the
    // creature, has happened before the check.
    g.frames(1);
    EXPECT_FALSE(ai.lured);
}

}  // namespace
}  // namespace fh
