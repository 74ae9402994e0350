// Creature damage: health, the one death the game hears of through the hooks, and the body's removal.
#include <gtest/gtest.h>

#include "platform/kit/Animator.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/KitFixture.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(CreatureDamage, IgnoresDamageOnceDeadAndIsRemovedLater) {
    Kit k;
    CreatureAI& ai = k.creature({0, 0, 30}, 50);
    auto& d = *ai.getComponent<CreatureDamage>();
    d.removeBodyDelay = 2;
    k.frames(1);
    EXPECT_EQ(k.hooks->enabled, 1);
    EXPECT_EQ(d.initialHitPoints, 50);
    d.ApplyDamage(20, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_EQ(d.hitPoints, 30);
    d.ApplyDamage(40, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    d.ApplyDamage(40, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_EQ(d.hitPoints, -10);
    EXPECT_EQ(k.hooks->damaged, 2);
    EXPECT_EQ(k.hooks->killed, 1) << "the death reaches the game once";
    EXPECT_TRUE(ai.fallen);
    EXPECT_FALSE(ai.enabled());
    EXPECT_EQ(ai.getComponent<Animator>()->GetInteger("AnimState"), 5);  // dead; 4 is the injured limp
    std::uint64_t id = ai.gameObject().id();
    test::runSeconds(*k.app, 1.9);
    EXPECT_NE(k.app->objectById(id), nullptr);
    test::runSeconds(*k.app, 0.2);
    EXPECT_EQ(k.app->objectById(id), nullptr);

    // A body set to stay (a negative delay) lies where it fell.
    CreatureAI& kept = k.creature({0, 0, 40}, 10);
    kept.getComponent<CreatureDamage>()->removeBodyDelay = -1;
    k.frames(1);
    kept.getComponent<CreatureDamage>()->ApplyDamage(20, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    const std::uint64_t keptId = kept.gameObject().id();
    test::runSeconds(*k.app, 120);
    EXPECT_NE(k.app->objectById(keptId), nullptr);
}

}  // namespace
}  // namespace fh
