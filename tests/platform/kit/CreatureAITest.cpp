// The creature's behaviour: a hit's shove, sight and hearing, the hunt and its bite, shying after a
// hit, and a set trap.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/visual/Posture.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(CreatureAI, AHitsForceShovesTheCreature) {
    Kit k;
    CreatureAI& ai = k.creature({0, 0, 30});
    ai.walkSpeed = 0;
    ai.getComponent<NavAgent>()->Stop();
    k.frames(1);
    glm::vec3 before = ai.transform().position();
    ai.getComponent<CreatureDamage>()->ApplyDamage(10, {0, 0, 1}, {}, nullptr, true, false,
                                                   ai.getComponent<Rigidbody>(), 2.75f);
    test::runSeconds(*k.app, 1);
    float moved = ai.transform().position().z - before.z;
    EXPECT_NEAR(moved, 2.75f / 8, 0.05f);
    EXPECT_NEAR(ai.transform().position().x, before.x, 1e-4f);
}

TEST(CreatureAI, SensesGoBlindWhileHiddenOrThePlayerIsInvisible) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 5});
    k.frames(2);
    EXPECT_TRUE(ai.playerHeard);
    ai.hideFromPlayer = true;
    k.frames(1);
    EXPECT_FALSE(ai.perceivesPlayer());
    ai.hideFromPlayer = false;
    p.invisible = true;
    k.frames(1);
    EXPECT_FALSE(ai.perceivesPlayer());
    p.invisible = false;
    k.frames(1);
    EXPECT_TRUE(ai.perceivesPlayer());
}

TEST(CreatureAI, ATreeBlocksSightButNotHearing) {
    Kit k;
    k.player();
    CreatureAI& ai = k.creature({0, 0, 20});
    ai.transform().setEulerAngles({0, 180, 0});  // facing the player
    ai.walkSpeed = 0;
    k.frames(2);
    EXPECT_TRUE(ai.playerSeen);
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 10});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.setRadius(0.4f);
    trunk.setHeight(6);
    trunk.setCenter({0, 3, 0});
    k.frames(2);
    EXPECT_FALSE(ai.playerSeen);
    ai.hearingRange = 25;
    k.frames(1);
    EXPECT_TRUE(ai.playerHeard);
}

// A creature standing watch keeps its last line of sight while nothing moves: the scenery changing
// between it and a player who stands still must still be seen.
TEST(CreatureAI, SightFollowsTheSceneryWhileCreatureAndPlayerStandStill) {
    struct Case {
        const char* name;
        void (*clear)(GameObject& tree);
    };
    const Case cases[] = {
        {"the tree is taken away", [](GameObject& t) { t.setActive(false); }},
        {"the tree is moved aside",
         [](GameObject& t) {
             t.transform.setPosition({6, 0, 10});
         }},
    };
    for (const Case& c : cases) {
        Kit k;
        k.player();
        CreatureAI& ai = k.creature({0, 0, 20});
        ai.transform().setEulerAngles({0, 180, 0});
        ai.walkSpeed = 0;
        GameObject& tree = k.app->createObject("Tree");
        tree.transform.setPosition({0, 0, 10});
        auto& trunk = tree.addComponent<CapsuleCollider>();
        trunk.setRadius(0.4f);
        trunk.setHeight(6);
        trunk.setCenter({0, 3, 0});
        k.frames(5);
        EXPECT_FALSE(ai.playerSeen) << c.name;
        c.clear(tree);
        k.frames(2);
        EXPECT_TRUE(ai.playerSeen) << c.name;
        tree.setActive(true);
        tree.transform.setPosition({0, 0, 10});
        k.frames(2);
        EXPECT_FALSE(ai.playerSeen) << c.name << ": back in the way";
    }
}

TEST(CreatureAI, HuntsRunsToThePlayerAndBites) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 20});
    ai.runSpeed = 6;
    ai.attackDamage = 15;
    k.frames(2);
    EXPECT_NE(ai.state, CreatureState::Pursue);
    ai.huntPlayer = true;
    test::runSeconds(*k.app, 1);
    EXPECT_EQ(ai.state, CreatureState::Pursue);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 2);
    test::runSeconds(*k.app, 4);
    EXPECT_LT(p.hitPoints, 100);
    EXPECT_EQ(k.hooks->lastAttacker, &ai.gameObject());
    // Dropping the hunt flag and restarting sends it back to patrol.
    ai.huntPlayer = false;
    ai.Activate();
    ai.StartUp();
    EXPECT_EQ(ai.state, CreatureState::Patrol);
}

TEST(CreatureAI, AHuntStopsAtItsAttackRangeAndNeverCloserThanItsClosestApproach) {
    struct Case {
        const char* what;
        bool invisible;  // it cannot perceive the player, so it never stops to bite
        float walkInto;  // metres a second the player walks at it once it bites
    };
    const Case cases[] = {
        {"the player stands", false, 0},
        {"the player is unseen and unheard", true, 0},
        {"the player walks into it", false, 3},
    };
    for (const Case& c : cases) {
        Kit k;
        FPSPlayer& p = k.player();
        p.invulnerable = true;
        p.hitPoints = 0.5f;  // below one hit point a bite does not make it break off
        p.invisible = c.invisible;
        CreatureAI& ai = k.creature({0, 0, 20});
        ai.attackRange = 3;
        ai.closestApproach = 2.2f;
        ai.huntPlayer = true;
        auto flat = [&] {
            const glm::vec3 a = ai.transform().position(), b = p.transform().position();
            return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
        };
        float nearest = 100;
        bool attacked = false;
        for (int i = 0; i < 60 * 8; ++i) {
            if (c.walkInto > 0 && attacked)
                p.transform().setPosition(p.transform().position() + glm::vec3(0, 0, c.walkInto / 60));
            k.frames(1);
            nearest = std::min(nearest, flat());
            attacked = attacked || ai.state == CreatureState::Attack;
        }
        EXPECT_GE(nearest, ai.closestApproach - 1e-3f) << c.what;
        EXPECT_NEAR(ai.playerDistance, flat(), 1e-3f) << c.what;
        EXPECT_EQ(attacked, !c.invisible) << c.what;
        if (c.invisible) {
            EXPECT_NEAR(nearest, ai.closestApproach, 0.01f) << c.what << ": held back";
        }
        if (!c.invisible && c.walkInto == 0) {
            EXPECT_LE(nearest, ai.attackRange) << c.what;
            EXPECT_GT(nearest, ai.attackRange - 0.2f) << c.what << ": it stops where it can bite";
        }
    }
}

TEST(CreatureAI, HitAndBrokenOffItShiesWithItsBackToThePlayerThenPatrolsAgain) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 8});
    k.frames(2);
    ai.transform().setEulerAngles({0, 180, 0});  // facing the player
    auto& damage = *ai.getComponent<CreatureDamage>();
    // A hit, then the break-off the game's hook makes of it.
    damage.ApplyDamage(10, {0, 0, 1}, p.transform().position(), &p.gameObject(), true, false, nullptr, 0);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    EXPECT_TRUE(ai.shying);
    EXPECT_EQ(ai.state, CreatureState::Patrol);
    test::runSeconds(*k.app, 2);
    EXPECT_FALSE(ai.getComponent<NavAgent>()->moving()) << "it stands";
    const glm::vec3 toPlayer = glm::normalize(p.transform().position() - ai.transform().position());
    const glm::vec3 fwd = ai.transform().forward();
    const float facing = glm::dot(glm::normalize(glm::vec3(fwd.x, 0, fwd.z)), toPlayer);
    EXPECT_LT(facing, -0.3f) << "turned from the player";
    EXPECT_GT(facing, -0.9f) << "its head still seen from the side";
    EXPECT_TRUE(ai.getComponent<Posture>()->shying);
    // It shies while the break-off hides it; then it does what it would have done.
    ai.hideFromPlayer = false;
    k.frames(2);
    EXPECT_FALSE(ai.shying);
    EXPECT_FALSE(ai.getComponent<Posture>()->shying);
    EXPECT_TRUE(ai.perceivesPlayer());
    EXPECT_EQ(ai.state, CreatureState::Watch) << "its own behaviour again: it hears the player and watches";
    // A hunt pick (it clears the hide) ends the shying at once: it never hunts head down.
    damage.ApplyDamage(10, {0, 0, 1}, p.transform().position(), &p.gameObject(), true, false, nullptr, 0);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    ASSERT_TRUE(ai.shying);
    ai.hideFromPlayer = false;
    ai.huntPlayer = true;
    k.frames(1);
    EXPECT_FALSE(ai.shying);
    EXPECT_EQ(ai.state, CreatureState::Pursue);
    EXPECT_FALSE(ai.getComponent<Posture>()->shying);
    ai.huntPlayer = false;
    // A break-off long after the last hit (a bite, say) is no shying.
    test::runSeconds(*k.app, ai.shyTime);
    ai.hideFromPlayer = true;
    ai.Activate();
    ai.StartUp();
    EXPECT_FALSE(ai.shying);
}

// A creature's body and head as separate colliders, as the hunt builds them.
CreatureAI& withBodyAndHead(CreatureAI& ai) {
    for (const char* part : {"Body", "Head"}) {
        GameObject& p = ai.app().createObject(part, &ai.gameObject());
        p.transform.setLocalPosition({0.f, 0.6f, part[0] == 'H' ? 0.8f : 0.f});
        p.addComponent<BoxCollider>().setSize(glm::vec3(0.8f));
    }
    return ai;
}

// A set trap wide enough for body and head at once.
GameObject& setTrap(App& app, glm::vec3 at) {
    GameObject& t = app.createObject("Trap");
    t.setTag("trap");
    t.transform.setPosition(at);
    auto& box = t.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({3.f, 2.f, 3.f});
    return t;
}

// A creature that startles bolts from a player running near it, not from one walking or put there,
// and runs out of range straight away from the player.
TEST(CreatureAI, AStartledCreatureFleesARunningPlayerOutOfRange) {
    Kit k;
    FPSPlayer& p = k.player();
    CreatureAI& ai = k.creature({0, 0, 10});
    ai.behaviour.startle.on = true;
    ai.behaviour.startle.fleeDistance = 30;
    k.frames(2);
    struct Step {
        float metresPerFrame;
        bool flees;
    };
    for (const Step& s : {Step{0.05f, false}, Step{2.f, false}, Step{0.12f, true}}) {
        for (int i = 0; i < 3; ++i) {
            p.transform().setPosition(p.transform().position() + glm::vec3(0, 0, s.metresPerFrame));
            k.frames(1);
        }
        EXPECT_EQ(ai.state == CreatureState::Flee, s.flees) << s.metresPerFrame << " m a frame";
    }
    test::runSeconds(*k.app, 10);
    const glm::vec3 d = ai.transform().position() - p.transform().position();
    EXPECT_GE(std::sqrt(d.x * d.x + d.z * d.z), 29.f);
    EXPECT_NEAR(d.x, 0, 0.5f) << "straight away";
    EXPECT_EQ(ai.state, CreatureState::Watch);
    EXPECT_TRUE(ai.returning);
}

TEST(Trap, SpringsOnceWhenBodyAndHeadEnterTogether) {
    Kit f;
    CreatureAI& ai = withBodyAndHead(f.creature({0, 0, 0}, 100));
    f.frames(1);
    const std::uint64_t trapId = setTrap(*f.app, {0, 0, 0.4f}).id();
    f.frames(1);
    auto* damage = ai.getComponent<CreatureDamage>();
    EXPECT_EQ(damage->hitPoints, 90);
    EXPECT_TRUE(ai.isInjured);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 4);
    EXPECT_EQ(f.app->objectById(trapId), nullptr);
    EXPECT_FALSE(damage->lastHitByPlayer);
    EXPECT_EQ(damage->lastAttackerId, trapId);
}

TEST(Trap, ACreatureItKillsIsNotBroughtBackToItsFeet) {
    Kit f;
    CreatureAI& ai = withBodyAndHead(f.creature({0, 0, 0}, 8));
    f.frames(1);
    setTrap(*f.app, {0, 0, 0});
    f.frames(1);
    EXPECT_TRUE(ai.getComponent<CreatureDamage>()->dead);
    test::runSeconds(*f.app, 11);
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 5);
    EXPECT_EQ(ai.state, CreatureState::Dead);
}

}  // namespace
}  // namespace fh
