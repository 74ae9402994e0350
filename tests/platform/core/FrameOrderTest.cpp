// The frame's stages run in the order written above FrameStage: a probe component and a hook at every
// stage record each call they get, so any two stages that trade places fail here.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace fh {
namespace {

using test::Probe;

constexpr FrameStage kStages[] = {FrameStage::Script,      FrameStage::Input,      FrameStage::Web,
                                  FrameStage::Timers,      FrameStage::Update,     FrameStage::Animation,
                                  FrameStage::Physics,     FrameStage::LateUpdate, FrameStage::AdsDispatch,
                                  FrameStage::SceneChange, FrameStage::Render,     FrameStage::EndOfFrame};

const char* stageName(FrameStage s) {
    switch (s) {
        case FrameStage::Script:
            return "Script";
        case FrameStage::Input:
            return "Input";
        case FrameStage::Web:
            return "Web";
        case FrameStage::Timers:
            return "Timers";
        case FrameStage::Update:
            return "Update";
        case FrameStage::Animation:
            return "Animation";
        case FrameStage::Physics:
            return "Physics";
        case FrameStage::LateUpdate:
            return "LateUpdate";
        case FrameStage::AdsDispatch:
            return "AdsDispatch";
        case FrameStage::SceneChange:
            return "SceneChange";
        case FrameStage::Render:
            return "Render";
        case FrameStage::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

Routine nextFrameThen(std::vector<std::string>& j) {
    co_await NextFrame();
    j.push_back("routine");
}

struct FrameOrder : ::testing::Test {
    std::vector<std::string> j;  // outlives the app, whose probes note their destruction in it
    std::unique_ptr<App> app = test::makeApp();

    // A hook at every stage notes the stage and the frame count it sees.
    void hookEveryStage() {
        for (FrameStage s : kStages)
            app->addStageHook(s, [this, s] {
                j.push_back(std::string(stageName(s)) + "@" + std::to_string(app->time().frameCount()));
            });
    }
};

TEST_F(FrameOrder, EveryStageRunsOnceAFrameInTheWrittenOrder) {
    app->registerScene("empty", [](App&) { return true; });
    GameObject& kept = app->createObject("kept");
    app->keepAcrossLoads(kept);
    auto& probe = kept.addComponent<Probe>(j);
    probe.recordLateUpdates = true;
    GameObject& doomed = app->createObject("doomed");
    app->keepAcrossLoads(doomed);
    doomed.addComponent<Probe>(j, "doomed").recordUpdates = false;
    j.clear();  // awake and onEnable happened at creation, outside any frame

    probe.invoke("call", 0, [this] { j.push_back("delayed call"); });
    probe.startRoutine(nextFrameThen(j));
    app->addStageHook(FrameStage::Update, [this, &doomed] {
        // Asked for in the middle of the frame; both happen at its SceneChange stage.
        if (app->time().frameCount() != 1) return;
        app->loadScene("empty");
        app->destroy(doomed);
    });
    hookEveryStage();
    app->frame();
    EXPECT_EQ(
        j, (std::vector<std::string>{"Script@0",  // before the clock advances: it sees the last frame's world
                                     "Input@1",       "Web@1",         "delayed call",     "routine",
                                     "Timers@1",      "probe:start",   "doomed:start",     "probe:update",
                                     "Update@1",      "Animation@1",   "Physics@1",        "probe:lateUpdate",
                                     "LateUpdate@1",  "AdsDispatch@1", "doomed:onDisable", "doomed:onDestroy",
                                     "SceneChange@1", "Render@1",      "EndOfFrame@1"}));
    EXPECT_EQ(app->sceneName(), "empty");

    // The next frame: nothing starts again, nothing waits.
    j.clear();
    app->frame();
    EXPECT_EQ(
        j, (std::vector<std::string>{"Script@1", "Input@2", "Web@2", "Timers@2", "probe:update", "Update@2",
                                     "Animation@2", "Physics@2", "probe:lateUpdate", "LateUpdate@2",
                                     "AdsDispatch@2", "SceneChange@2", "Render@2", "EndOfFrame@2"}));
}

// A script's quit ends the run where it stands: no clock tick, no update, no physics step after it.
TEST_F(FrameOrder, AQuitAtTheScriptStageEndsTheFrameThere) {
    app->createObject("o").addComponent<Probe>(j);
    app->addStageHook(FrameStage::Script, [this] {
        if (app->time().frameCount() == 1) app->quit(0);
    });
    hookEveryStage();
    j.clear();
    app->frame();
    app->frame();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(app->time().frameCount(), 1u);
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.back(), "Script@1");
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe:update"), 1);
}

// A quit from anywhere else lets the frame finish, so what was asked for in it still happens.
TEST_F(FrameOrder, AQuitLaterInTheFrameLetsTheFrameFinish) {
    app->addStageHook(FrameStage::Update, [this] { app->quit(0); });
    hookEveryStage();
    app->frame();
    EXPECT_EQ(j.back(), "EndOfFrame@1");
}

}  // namespace
}  // namespace fh
