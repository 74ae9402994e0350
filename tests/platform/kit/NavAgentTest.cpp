// The navigation agent: its way around the scenery, and scenery gone since the last step.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/kit/KitFixture.h"
#include "platform/kit/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using namespace kit_test;

TEST(NavAgent, WalksAroundATreeStraightOnItsWay) {
    Kit k;
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 5});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.setRadius(0.4f);
    trunk.setHeight(6);
    trunk.setCenter({0, 3, 0});
    GameObject& walker = k.app->createObject("Walker");
    auto& agent = walker.addComponent<NavAgent>();
    agent.speed = 2;
    k.frames(1);
    agent.SetDestination({0, 0, 10});
    test::runSeconds(*k.app, 8);
    EXPECT_LT(agent.remainingDistance(), 0.5f);
}

TEST(NavAgent, SceneryGoneSinceTheLastStepIsNotTouched) {
    Kit k;
    GameObject& tree = k.app->createObject("Tree");
    tree.transform.setPosition({0, 0, 1});
    tree.addComponent<CapsuleCollider>().setHeight(6);
    GameObject& walker = k.app->createObject("Walker");
    auto& agent = walker.addComponent<NavAgent>();
    k.frames(1);
    k.app->destroy(tree);  // dies at the end of the next frame; the grid still lists it after that
    agent.SetDestination({0, 0, 10});
    k.frames(12);
    EXPECT_GT(walker.transform.position().z, 0.1f) << "walks on where the tree stood";
}

// A slow turner sent back the way it faces turns on the spot at its rate, then walks.
TEST(NavAgent, ASlowTurnerTurnsOnTheSpotAtItsRateBeforeItWalks) {
    Kit k;
    GameObject& walker = k.app->createObject("Walker");
    auto& agent = walker.addComponent<NavAgent>();
    agent.speed = 2;
    agent.turnRate = 60;
    k.frames(1);
    agent.SetDestination({0, 0, -10});  // straight behind it
    test::runSeconds(*k.app, 1);
    EXPECT_NEAR(std::remainder(walker.transform.eulerAngles().y, 360.f), 60, 2) << "a second's turn";
    EXPECT_NEAR(walker.transform.position().z, 0, 0.05f) << "facing across its way it has not moved";
    test::runSeconds(*k.app, 8);
    EXPECT_LT(agent.remainingDistance(), 0.5f);
}

}  // namespace
}  // namespace fh
