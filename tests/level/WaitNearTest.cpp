// The bot's wait for a creature (wait-near) on the real Gameplay scene: it lets the script go on
// once a named creature, alive, stands within reach in plain sight, and fails the script naming the
// nearest one when none comes in time.
#include <gtest/gtest.h>

#include "level/ScriptedGameplay.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/CapsuleCollider.h"

namespace fh {
namespace {

using Outcome = test::ScriptRun;

// Level 0 with the clock running; `place` puts things where the case needs them, then `script` runs.
Outcome play(const std::function<std::string(App&)>& place) {
    return test::runOnGameplay(place, 2000);
}

TEST(WaitNear, GoesOnForACreatureInReachAndInSightAndFailsNamingTheNearestOtherwise) {
    // A beast brought 6 m in front of the player: the wait ends at once, naming it.
    Outcome near = play([](App&) {
        return "move-player 0 0 -4\nmove-creature l0-beast-1 0 0 2\nwait-near 8 1 l0-beast-2 l0-beast-1\n"
               "log after";
    });
    EXPECT_EQ(near.exitCode, 0);
    EXPECT_TRUE(near.has("wait-near: l0-beast-1 at 6.0 m after 0.0"));
    EXPECT_TRUE(near.has("after"));

    // Nobody comes within 3 m in a second (no hunt pick comes before 10 s).
    Outcome far = play([](App&) { return "wait-near 3 1 l0-beast-1 l0-beast-2\nlog after"; });
    EXPECT_EQ(far.exitCode, 1);
    EXPECT_TRUE(
        far.has("E: script line 1: wait-near: none within 3.0 m in sight after 1.0 s (nearest l0-beast-"));
    EXPECT_FALSE(far.has("after"));

    // A dead beast at the player's feet is not waited for.
    Outcome dead = play([](App&) {
        return "hit l0-beast-1 head 1000\nmove-creature l0-beast-1 0 0 -2\nwait-near 5 0.5 l0-beast-1";
    });
    EXPECT_EQ(dead.exitCode, 1);
    EXPECT_TRUE(dead.has("E: script line 3: wait-near: none of the 1 creature(s) is alive"));

    // A tree trunk between the player's eyes and the beast's head: in reach, not in sight.
    Outcome hidden = play([](App& app) {
        const glm::vec3 tree = app.findObject("Environment/Trees/Tree0")->transform.position();
        auto at = [](glm::vec3 p) { return std::to_string(p.x) + " 0 " + std::to_string(p.z); };
        return "move-player " + at(tree + glm::vec3(0.f, 0.f, -3.f)) + "\nmove-creature l0-beast-1 " +
               at(tree + glm::vec3(0.f, 0.f, 3.f)) + "\nset-creature l0-beast-1 CreatureAI.walkSpeed 0\n" +
               "set-creature l0-beast-1 NavAgent.speed 0\nframes 2\nwait-near 8 0.5 l0-beast-1";
    });
    EXPECT_EQ(hidden.exitCode, 1);
    EXPECT_TRUE(
        hidden.has("E: script line 6: wait-near: none within 8.0 m in sight after 0.5 s (nearest "
                   "l0-beast-1 at 6.0 m)"));
}

TEST(WaitNear, ArgumentsThatCannotBeUsedStopTheScriptWithCodeTwo) {
    for (const char* line : {"wait-near 5 1", "wait-near near 1 l0-beast-1", "wait-near 5 0 l0-beast-1",
                             "wait-near 5 1 l0-nobody"}) {
        SCOPED_TRACE(line);
        Outcome o = play([line](App&) { return std::string(line); });
        EXPECT_EQ(o.exitCode, 2);
    }
}

}  // namespace
}  // namespace fh
