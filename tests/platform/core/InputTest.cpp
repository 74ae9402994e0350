// Input actions: the game reads actions, the keys bound to them work them, and a build with other
// controls rebinds them without the game changing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Presses and releases are queued: a click inside one frame reads held for that frame, and clicks that
// come faster than frames each get a frame of their own, in order.
TEST(InputQueue, EveryClickIsHeldForAFrameHoweverShort) {
    struct Case {
        const char* what;
        std::vector<bool> changes;       // within one frame: true a press, false a release
        std::vector<std::string> reads;  // per frame from then on: d down, h held, u up
    };
    const Case cases[] = {
        {"a press and release inside one frame", {true, false}, {"dhu", ""}},
        {"two clicks inside one frame", {true, false, true, false}, {"dhu", "dhu", ""}},
        {"three clicks inside one frame", {true, false, true, false, true, false}, {"dhu", "dhu", "dhu", ""}},
        {"a press held on", {true}, {"dh", "h", "h"}},
        {"a click and a press held on", {true, false, true}, {"dhu", "dh", "h"}},
    };
    for (const Case& c : cases) {
        Input in;
        for (bool down : c.changes)
            down ? in.press("Mouse1") : in.release("Mouse1");
        for (std::size_t f = 0; f < c.reads.size(); ++f) {
            std::string read;
            if (in.actionDown(InputAction::Fire)) read += "d";
            if (in.action(InputAction::Fire)) read += "h";
            if (in.actionUp(InputAction::Fire)) read += "u";
            EXPECT_EQ(read, c.reads[f]) << c.what << ", frame " << f;
            in.endFrame();
        }
    }
}

// Focus starts held (the launch is no return), a loss is an edge for one frame, and listeners hear
// changes only, each once, in the order added.
TEST(InputFocus, ChangesReachTheListenersAndALossLastsOneFrame) {
    Input in;
    std::vector<std::string> heard;
    int first = in.addFocusListener([&](bool f) { heard.push_back(std::string("a:") + (f ? "in" : "out")); });
    in.addFocusListener([&](bool f) { heard.push_back(std::string("b:") + (f ? "in" : "out")); });
    in.setFocused(true);  // the window's first focus
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(in.focusLost());
    in.setFocused(false);
    in.setFocused(false);  // minimised after losing the focus: one loss
    EXPECT_TRUE(in.focusLost());
    EXPECT_FALSE(in.focused());
    in.endFrame();
    EXPECT_FALSE(in.focusLost());
    in.removeFocusListener(first);
    in.setFocused(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:out", "b:out", "b:in"}));
}

TEST(InputLook, TheSensitivityScalesTheTurnAndInvertFlipsTheVerticalOnly) {
    Input in;
    in.addLook({2.f, 3.f});
    EXPECT_EQ(in.lookDelta, glm::vec2(2.f, 3.f));
    in.endFrame();
    in.lookSensitivity = 0.5f;
    in.invertLook = true;
    in.addLook({2.f, 3.f});
    in.addLook({2.f, 3.f});  // several movements in one frame add up
    EXPECT_EQ(in.lookDelta, glm::vec2(2.f, -3.f));
}

}  // namespace
}  // namespace fh
