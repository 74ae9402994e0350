// The creature's posture: kept in step with the components that came or went.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/CreatureDamage.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/KitFixture.h"
#include "platform/visual/Posture.h"

namespace fh {
namespace {

using namespace kit_test;

// The posture is set every frame from components kept between frames: one destroyed or added since
// must be seen at the next frame, not written through or read from the one that went.
TEST(CreatureAI, ThePostureFollowsComponentsThatCameOrWent) {
    struct Case {
        const char* what;
        void (*change)(App& app, CreatureAI& ai);
        bool dead;
    };
    const Case cases[] = {
        {"the posture destroyed: a new one is added and set",
         [](App& app, CreatureAI& ai) { app.destroy(*ai.getComponent<Posture>()); }, false},
        {"the damage replaced by a dead one",
         [](App& app, CreatureAI& ai) {
             app.destroy(*ai.getComponent<CreatureDamage>());
             ai.gameObject().addComponent<CreatureDamage>().dead = true;
         },
         true},
    };
    for (const Case& c : cases) {
        Kit k;
        k.player();
        CreatureAI& ai = k.creature({0, 0, 30});
        k.frames(2);
        ASSERT_FALSE(ai.getComponent<Posture>()->hunting);
        c.change(*k.app, ai);
        k.frames(1);
        ai.huntPlayer = true;
        k.frames(1);
        const Posture* posture = ai.getComponent<Posture>();
        ASSERT_NE(posture, nullptr) << c.what;
        EXPECT_TRUE(posture->hunting) << c.what;
        EXPECT_EQ(posture->dead, c.dead) << c.what;
    }
}

}  // namespace
}  // namespace fh
