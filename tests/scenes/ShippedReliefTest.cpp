// The shipped forest's relief as the game lives on it: a flat clearing where the level starts, hills
// beyond; the trees, rocks, player and creatures standing on the ground as they move; a shot into a
// hillside stopping there; the level lit by its own light; and the same run twice the same.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/ScriptedGameplay.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponSet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/visual/Shape.h"
#include "platform/visual/WorldLight.h"

namespace fh {
namespace {

std::vector<glm::vec3> creaturePositions(App& app) {
    std::vector<glm::vec3> out;
    for (CreatureAI* ai : app.findAll<CreatureAI>(false))
        out.push_back(ai->transform().position());
    return out;
}

TEST(ShippedRelief, EverythingStandsOnTheHillsAndAShotIntoOneStopsThere) {
    std::vector<glm::vec3> first;
    test::runOnGameplay([](App&) { return "press Game_UI_Main.OnCLickLevelStart\nwait 12\n"; }, 800,
                        [&](App& app) {
                            const HeightField& ground = PhysicsWorld::of(app).ground();
                            ASSERT_FALSE(ground.flat());
                            EXPECT_GT(ground.highest(), 1.5f);
                            for (float a = 0; a < 6.28f; a += 0.3f)
                                EXPECT_EQ(ground.heightAt(20 * std::cos(a), 20 * std::sin(a)), 0);
                            int onHills = 0;
                            for (GameObject* trees :
                                 {app.findObject("Environment/Trees"), app.findObject("Environment/Rocks")}) {
                                ASSERT_NE(trees, nullptr);
                                for (const GameObject* t : trees->children()) {
                                    const glm::vec3 p = t->transform.position();
                                    EXPECT_FLOAT_EQ(p.y, ground.heightAt(p.x, p.z)) << t->name();
                                    onHills += p.y > 0.5f;
                                }
                            }
                            EXPECT_GT(onHills, 20);
                            first = creaturePositions(app);
                            ASSERT_FALSE(first.empty());
                            for (const glm::vec3& p : first)
                                EXPECT_FLOAT_EQ(p.y, ground.heightAt(p.x, p.z));

                            // The level's own light is the active one.
                            std::vector<WorldLight*> lights = app.findAll<WorldLight>(false);
                            ASSERT_EQ(lights.size(), 1u);

                            // Walked up a hillside, the player stands on it; a shot into the slope
                            // ahead stops there.
                            auto* player = app.findAll<FPSPlayer>(false).at(0);
                            glm::vec3 high{0.f};
                            for (float x = -50; x <= 50; x += 1)
                                for (float z = -50; z <= 50; z += 1)
                                    if (ground.heightAt(x, z) > ground.heightAt(high.x, high.z))
                                        high = {x, 0, z};
                            const glm::vec3 foot = high + glm::normalize(-high) * 8.f;
                            player->transform().setPosition({foot.x, 0.f, foot.z});
                            app.frame();
                            EXPECT_FLOAT_EQ(player->transform().position().y,
                                            ground.heightAt(foot.x, foot.z));
                            player->LookAt({high.x, ground.heightAt(high.x, high.z) - 0.5f, high.z});
                            auto* weapons = player->getComponent<WeaponSet>();
                            weapons->reloading = false;
                            ASSERT_EQ(weapons->Fire(), WeaponSet::FireResult::Fired);
                            EXPECT_EQ(weapons->lastHit, "ground");
                            EXPECT_LT(glm::length(weapons->lastShot.point - player->viewOrigin()), 9.f);
                        });
    // The same run again: the creatures walk the same hills to the same places.
    test::runOnGameplay([](App&) { return "press Game_UI_Main.OnCLickLevelStart\nwait 12\n"; }, 800,
                        [&](App& app) { EXPECT_EQ(creaturePositions(app), first); });
}

}  // namespace
}  // namespace fh
