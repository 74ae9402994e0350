// Input actions: the game reads actions, the keys bound to them work them, and a build with other
// controls rebinds them without the game changing.
#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace fh {
namespace {

TEST(InputActions, WalkingKeysMakeTheMoveAxis) {
    struct Case {
        std::set<std::string> held;
        glm::vec2 axis;
    } cases[] = {
        {{}, {0, 0}},
        {{"W"}, {0, 1}},
        {{"S"}, {0, -1}},
        {{"A"}, {-1, 0}},
        {{"Right"}, {1, 0}},
        {{"W", "S"}, {0, 0}},
        {{"W", "D"}, {0.70710678f, 0.70710678f}},  // no faster on a diagonal
    };
    const Input in;
    for (const auto& c : cases) {
        glm::vec2 a = in.moveAxisOf(c.held);
        EXPECT_NEAR(a.x, c.axis.x, 1e-5);
        EXPECT_NEAR(a.y, c.axis.y, 1e-5);
    }
}

TEST(InputActions, AnActionIsWorkedByTheKeysBoundToItOnly) {
    Input in;
    in.press("Mouse1");
    in.tap("Escape");
    EXPECT_TRUE(in.action(InputAction::Fire));
    EXPECT_TRUE(in.actionDown(InputAction::Fire));
    EXPECT_FALSE(in.actionUp(InputAction::Fire));
    EXPECT_TRUE(in.actionUp(InputAction::Pause));
    EXPECT_FALSE(in.action(InputAction::Reload));
    in.endFrame();
    EXPECT_TRUE(in.action(InputAction::Fire)) << "held across frames";
    EXPECT_FALSE(in.actionDown(InputAction::Fire)) << "the edge lasts one frame";

    // A phone's touch controls in place of the desktop's keys.
    in.bind(InputAction::Fire, {"TouchFire"});
    in.bind(InputAction::MoveForward, {"TouchStickUp"});
    EXPECT_FALSE(in.action(InputAction::Fire));
    in.press("TouchFire");
    EXPECT_TRUE(in.action(InputAction::Fire));
    EXPECT_EQ(in.moveAxisOf({"W"}), glm::vec2(0.f));
    EXPECT_EQ(in.moveAxisOf({"TouchStickUp"}), glm::vec2(0.f, 1.f));
}

}  // namespace
}  // namespace fh
