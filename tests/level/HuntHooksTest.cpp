// The game's hooks in the kit and the hunt's components on a hand-made scene: health bars, the
// pick-up button, hit zones without their creature, dead creatures' contacts, the radar, the wave
// controller's picks and break-offs, and kill removal from the wave's list.
#include <gtest/gtest.h>

#include "level/Game_UI_Main.h"
#include "level/HuntHooks.h"
#include "level/InvisiblePlayer.h"
#include "level/LocationDamage.h"
#include "level/WaveController.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/NavAgent.h"
#include "platform/kit/UsableItem.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Stands in for something the player can take. Each successful use adds one to `taken`, and the
// object stays in the scene afterwards, so a test can count the calls that reached it.
struct Item : Component, UsableItem {
    int taken = 0;
    void PickUpItem(GameObject&) override { ++taken; }
};

// The scene the tests share: a HUD with three health bars and a pick-up button, one player at the
// origin and one wave. The raw pointers refer to objects made through `app`, so they must not be
// used once `app` is gone. Tests add creatures with creature(), hit them through head(), and step
// time with frames() or runSeconds().
struct Hunt {
    std::unique_ptr<App> app = test::makeApp();
    Game_UI_Main* hud = nullptr;
    FPSPlayer* player = nullptr;
    GameObject* wave = nullptr;

    Hunt() {
        // The hooks go in before the first object is built, so the player, the HUD and every
        // creature made later run with them in place.
        installHuntHooks(*app);
        App::BuildScope scope(*app);
        GameObject& canvas = app->createObject("HUD");
        hud = &canvas.addComponent<Game_UI_Main>();
        // Three bars allow values 0 to 2 for the `bar` argument of creature(); a higher one would
        // index past the list in fill(). Each starts inactive, so a bar seen active was turned on
        // by the code under test.
        for (int i = 0; i < 3; ++i) {
            GameObject& bar = app->createObject("Bar" + std::to_string(i), &canvas);
            app->createObject("Background", &bar).addComponent<Image>();
            // Fill has to be created second, because fill() finds it as child 1 of the bar and not
            // by name.
            app->createObject("Fill", &bar).addComponent<Image>();
            bar.setActive(false);
            hud->EnemyHeathBar.push_back(&bar);
        }
        hud->pickupButton = &app->createObject("PickUp", &canvas);

        GameObject& p = app->createObject("Player");
        p.setTag("Player");
        p.addComponent<Rigidbody>();
        auto& c = p.addComponent<CapsuleCollider>();
        c.setRadius(0.4f);
        c.setHeight(1.8f);
        c.setCenter({0, 0.9f, 0});
        player = &p.addComponent<FPSPlayer>();
        // One default weapon is enough for the pick-up test, which dereferences the current weapon
        // to give it a scope.
        p.addComponent<WeaponSet>().weapons = {Weapon{}};
        wave = &app->createObject("Wave0");
        wave->addComponent<WaveController>();
    }

    // Builds a creature under whatever `wave` points to at the time, so a test that redirects
    // `wave` puts its later creatures into that wave. `bar` is the index of its health bar.
    // Everything is configured while the build scope is open.
    CreatureAI& creature(const std::string& name, glm::vec3 at, int bar, bool friendly = false) {
        App::BuildScope scope(*app);
        GameObject& o = app->createObject(name, wave);
        o.transform.setPosition(at);
        o.addComponent<Rigidbody>();
        o.addComponent<NavAgent>();
        o.addComponent<Animator>();
        auto& d = o.addComponent<CreatureDamage>();
        d.hitPoints = 100;
        d.characterNumber = bar;
        d.isFriendly = friendly;
        auto& ai = o.addComponent<CreatureAI>();
        // The marker starts disabled, so finding it enabled later can only mean that the radar
        // reached the creature.
        o.addComponent<MinimapMarker>().setEnabled(false);
        GameObject& head = app->createObject("Head", &o);
        // The head sits 1.3 up and 1.2 ahead of the creature's own position. The contact test
        // subtracts this same offset, so the two must change together.
        head.transform.setLocalPosition({0, 1.3f, 1.2f});
        head.addComponent<SphereCollider>().setRadius(0.3f);
        auto& z = head.addComponent<LocationDamage>();
        z.AIComponent = &ai;
        z.isHead = true;
        // Only hostiles join the controller's list. A friendly is still a child of the wave
        // object, but the controller is never told about it here.
        if (!friendly) wave->getComponent<WaveController>()->addEnemy(ai);
        return ai;
    }
    LocationDamage& head(CreatureAI& ai) {
        return *ai.gameObject().child("Head")->getComponent<LocationDamage>();
    }
    float fill(int bar) {
        return hud->EnemyHeathBar[bar]->children()[1]->getComponent<Image>()->fillAmount();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame();
    }
};

TEST(HuntHooks, HealthBarsFollowTheCreatures) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 1);
    EXPECT_TRUE(h.hud->EnemyHeathBar[1]->activeSelf()) << "shown when the creature is enabled";
    EXPECT_FALSE(h.hud->EnemyHeathBar[0]->activeSelf());
    EXPECT_EQ(h.fill(1), 1.f);
    // The bar is read with no frame in between, so the hit itself has to update it: 100 - 25
    // leaves 75 of 100, a fill of 0.75.
    h.head(a).ApplyDamage(25, {0, 0, 1}, {}, nullptr, false, false);
    EXPECT_FLOAT_EQ(h.fill(1), 0.75f);
    a.getComponent<CreatureDamage>()->hitPoints = 40;  // set from outside: the per-frame step shows it
    h.frames(1);
    EXPECT_FLOAT_EQ(h.fill(1), 0.4f);
    // The hit is larger than the 40 points left. Unbounded, (40 - 100) / 100 would give -0.6, so
    // the exact 0 expected below also checks the lower limit.
    h.head(a).ApplyDamage(100, {0, 0, 1}, {}, nullptr, false, false);
    h.frames(1);
    EXPECT_TRUE(h.hud->EnemyHeathBar[1]->activeSelf()) << "a dead creature's bar stays, empty";
    EXPECT_EQ(h.fill(1), 0.f);
}

TEST(HuntHooks, PickUpButtonFollowsThePickUpReticle) {
    Hunt h;
    GameObject& meat = h.app->createObject("Meat");
    meat.setTag("Usable");
    meat.transform.setPosition({0, 1.6f, 2});
    meat.addComponent<SphereCollider>().setTrigger(true);
    auto& item = meat.addComponent<Item>();
    // The player first faces directly away from the meat, which gives a known hidden state before
    // the button is expected to appear.
    h.player->LookAt({0, 1.6f, -5});
    h.frames(1);
    EXPECT_FALSE(h.hud->pickupButton->activeSelf()) << "hidden at player start";
    h.player->LookAt({0, 1.6f, 2});
    h.frames(1);
    EXPECT_TRUE(h.hud->pickupButton->activeSelf());
    auto& guns = *h.player->getComponent<WeaponSet>();
    // The weapon needs its scope before Zoom(true), since it is looking through a scope that hides
    // the crosshair and the button with it.
    guns.current()->scope = true;
    guns.Zoom(true);  // the kit hides the crosshair while a scope is looked through
    h.frames(1);
    EXPECT_FALSE(h.hud->pickupButton->activeSelf());
    guns.Zoom(false);
    h.frames(1);
    EXPECT_TRUE(h.hud->pickupButton->activeSelf());
    EXPECT_TRUE(h.player->Use());
    EXPECT_EQ(item.taken, 1);
    // Item does not remove itself when taken, so the meat is still there and the button can only
    // disappear because the player looks elsewhere.
    h.player->LookAt({5, 1.6f, 0});
    h.frames(1);
    EXPECT_FALSE(h.hud->pickupButton->activeSelf());
}

TEST(LocationDamage, AZoneWithoutItsCreatureWarnsAndDropsTheHit) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 0);
    LocationDamage& z = h.head(a);
    z.AIComponent = nullptr;
    // Capture begins after the scene is built, so the single line expected below belongs to the
    // hit and not to the setup.
    LogCapture log;
    z.ApplyDamage(50, {0, 0, 1}, {}, &h.player->gameObject(), true, false);
    EXPECT_EQ(a.getComponent<CreatureDamage>()->hitPoints, 100);
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 matches only at the start of the line. The warning must give the
    // zone's full path in the hierarchy, which is what lets someone find it in a scene.
    EXPECT_EQ(log.lines()[0].rfind("W: LocationDamage on Wave0/a/Head: ", 0), 0u) << log.lines()[0];
}

TEST(LocationDamage, ADeadCreaturesZoneStopsTouchingLivingOnes) {
    Hunt h;
    CreatureAI& alive = h.creature("alive", {0, 0, 30}, 0);
    CreatureAI& dead = h.creature("dead", {0, 0, 30.2f}, 1);
    h.head(dead).ApplyDamage(500, {0, 0, 1}, {}, nullptr, false, false);
    // The fallen body's head, met by the living one's, which stands still and unaware.
    alive.walkSpeed = alive.sightRange = alive.hearingRange = 0;
    alive.getComponent<NavAgent>()->Stop();
    // Taking the head's local offset away from the dead head's position places the living creature
    // so that both head spheres share a centre. They would surely overlap if the pair were not
    // ignored.
    alive.transform().setPosition(h.head(dead).transform().position() - glm::vec3(0, 1.3f, 1.2f));
    h.frames(1);
    auto& world = PhysicsWorld::of(*h.app);
    auto* mine = h.head(alive).getComponent<Collider>();
    auto* theirs = h.head(dead).getComponent<Collider>();
    EXPECT_TRUE(world.ignoring(*mine, *theirs));
    EXPECT_FALSE(world.touching(*mine, *theirs));
}

TEST(LocationDamage, RadarRangeEnablesTheMinimapMarker) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 0);
    GameObject& radar = h.app->createObject("Radar", &h.player->gameObject());
    radar.setTag("Radar");
    auto& range = radar.addComponent<SphereCollider>();
    range.setTrigger(true);
    // The radar reaches 20 from the player at the origin. With the creature at z = 30 its head is
    // at 31.2, out of range; at z = 10 it is at 11.2, inside; at z = 40 it is outside again.
    range.setRadius(20);
    h.frames(1);
    EXPECT_FALSE(a.getComponent<MinimapMarker>()->enabled());
    a.transform().setPosition({0, 0, 10});
    h.frames(1);
    EXPECT_TRUE(a.getComponent<MinimapMarker>()->enabled());
    a.transform().setPosition({0, 0, 40});
    h.frames(1);
    EXPECT_FALSE(a.getComponent<MinimapMarker>()->enabled());
}

TEST(WaveController, AListOfOnePicksItEveryTimeAndEndsAfterItsDeath) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 0);
    auto& wc = *h.wave->getComponent<WaveController>();
    // Equal ends leave no spread in the waiting time, so the number of picks can be predicted
    // exactly.
    wc.timeInterval = {1, 1};
    h.frames(1);
    EXPECT_EQ(WaveController::waveController, &wc);
    // Picks fall due after 1, 2 and 3 seconds. The extra 0.05 keeps the third from depending on
    // how the frame times add up.
    test::runSeconds(*h.app, 3.05);
    EXPECT_EQ(wc.huntPicks, 3);
    EXPECT_TRUE(a.huntPlayer);
    h.head(a).ApplyDamage(500, {0, 0, 1}, {}, nullptr, true, false);
    EXPECT_TRUE(wc.enemy.empty()) << "the kill hook takes the creature off the list";
    // Five more seconds would have room for about five picks at this interval, so an unchanged
    // count shows that picking has stopped.
    test::runSeconds(*h.app, 5);
    EXPECT_EQ(wc.huntPicks, 3);
}

TEST(WaveController, BreakOffOfAllSkipsInactiveCreaturesAndFriendlies) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 0);
    CreatureAI& b = h.creature("b", {5, 0, 30}, 1);
    CreatureAI& deer = h.creature("deer", {-5, 0, 30}, 2, true);
    h.frames(1);
    // The flags are set by hand on all three, so each expectation below shows whether the
    // break-off touched that creature.
    for (CreatureAI* c : {&a, &b, &deer})
        c->huntPlayer = true;
    b.gameObject().setActive(false);
    WaveController::HideFromPlayer();
    EXPECT_TRUE(a.hideFromPlayer);
    EXPECT_FALSE(a.huntPlayer);
    EXPECT_FALSE(b.hideFromPlayer);
    EXPECT_TRUE(b.huntPlayer);
    EXPECT_TRUE(deer.huntPlayer);
}

TEST(WaveController, EnteringAHidingPlaceLeavesEarlierWavesAlone) {
    Hunt h;
    CreatureAI& early = h.creature("early", {0, 0, 30}, 0);
    GameObject& wave1 = h.app->createObject("Wave1");
    // The object is inactive before its controller is added, so the first wave's controller stays
    // the current one until the activation below.
    wave1.setActive(false);
    auto& second = wave1.addComponent<WaveController>();
    // Redirecting `wave` makes `late` a child of the second wave and an entry in that controller's
    // list, while `early` stays with the first.
    h.wave = &wave1;
    CreatureAI& late = h.creature("late", {5, 0, 30}, 1);
    wave1.setActive(true);  // the next wave begins: its controller is now the current one
    ASSERT_EQ(WaveController::waveController, &second);
    GameObject& hide = h.app->createObject("Hide");
    hide.transform.setPosition({0, 0, -10});
    auto& box = hide.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({4, 3, 4});
    hide.addComponent<InvisiblePlayer>();
    h.frames(1);
    // Set after the first frame, while the player is still outside the box, so that entering it is
    // the only event left to clear a flag.
    early.huntPlayer = late.huntPlayer = true;
    h.player->transform().setPosition({0, 0, -10});
    h.frames(1);
    EXPECT_TRUE(h.player->invisible);
    EXPECT_FALSE(late.huntPlayer);
    EXPECT_TRUE(early.huntPlayer);
    EXPECT_FALSE(early.hideFromPlayer);
}

TEST(WaveController, WithoutAWaveTheBreakOffStillEnds) {
    Hunt h;
    CreatureAI& a = h.creature("a", {0, 0, 30}, 0);
    // Only the component is destroyed, so the creature under the wave object lives on. The frame
    // that follows comes before the check that no controller is current.
    h.app->destroy(*h.wave->getComponent<WaveController>());
    h.frames(1);
    ASSERT_EQ(WaveController::waveController, nullptr);
    LogCapture log;
    WaveController::HideFromPlayer(&a);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(a.hideFromPlayer);
    // The break-off must run out within five seconds with no controller present; the extra 0.05
    // allows for frame rounding.
    test::runSeconds(*h.app, 5.05);
    EXPECT_FALSE(a.hideFromPlayer);
}

TEST(InvisiblePlayer, OnlyThePlayersHierarchyCounts) {
    Hunt h;
    GameObject& hide = h.app->createObject("Hide");
    hide.transform.setPosition({0, 0, 10});
    auto& box = hide.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({4, 3, 4});
    hide.addComponent<InvisiblePlayer>();
    CreatureAI& a = h.creature("a", {0, 0, 10}, 0);
    // The creature stands at the centre of the volume for two frames, so an overlap has had time
    // to be noticed before the flags are read.
    h.frames(2);
    EXPECT_FALSE(h.player->invisible) << "a creature in the volume is not the player";
    EXPECT_FALSE(a.hideFromPlayer);
    // The box is 4 deep around z = 10, so it begins at z = 8 and a player at 9 is inside without
    // standing on the creature.
    h.player->transform().setPosition({0, 0, 9});
    h.frames(1);
    EXPECT_TRUE(h.player->invisible);
    EXPECT_TRUE(a.hideFromPlayer);
    // No frame runs before the check, so deactivating the player has to deliver the exit at once.
    h.player->gameObject().setActive(false);  // gone from the volume: its exit clears the flag
    EXPECT_FALSE(h.player->invisible);
}

}  // namespace
}  // namespace fh
