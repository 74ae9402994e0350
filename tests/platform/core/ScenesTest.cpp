// Scene loading: synchronous at the end of the frame, asynchronous with progress, kept objects.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Drives scene changes on a fresh App with three registered scenes, each building one root object
// that carries a Marker. The tests load by name, by index and asynchronously, and step frames by
// hand, since a requested load takes effect only as a frame runs. Marker counts destructions in a
// static, which shows what a load really tore down. Failed loads and prefab copies are covered as
// well.
struct Marker : Component {
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::makeApp();
        // The builder runs later, when the scene is loaded, so it captures its own copy of name; a
        // reference to the loop variable would dangle by then.
        for (std::string name : {"Boot", "Main", "Gameplay"})
            app->registerScene(name, [name](App& a) {
                a.createObject(name + "-root").addComponent<Marker>();
                return true;
            });
        // The count is static and so shared by all tests in the program; without this a test would
        // start from what earlier ones destroyed.
        Marker::destroyed = 0;
    }
    std::vector<std::string> j;  // declared before the app: its teardown still reports
    std::unique_ptr<App> app;
};

TEST_F(Scenes, ASynchronousLoadReplacesTheSceneAtTheEndOfTheFrameButKeepsKeptObjects) {
    ASSERT_TRUE(app->loadSceneNow("Boot"));
    GameObject& manager = app->createObject("AdManager");
    app->createObject("child", &manager);
    app->keepAcrossLoads(manager);

    // Indexes follow the order of registration from 0, so 1 is "Main". The old scene stays whole
    // until the frame has run.
    app->loadScene(1);
    EXPECT_EQ(app->sceneName(), "Boot");
    EXPECT_NE(app->findObject("Boot-root"), nullptr);
    app->frame();
    EXPECT_EQ(app->sceneName(), "Main");
    EXPECT_EQ(app->findObject("Boot-root"), nullptr);
    EXPECT_NE(app->findObject("Main-root"), nullptr);
    // Only the parent was marked as kept; its child survives with it.
    EXPECT_NE(app->findObject("AdManager/child"), nullptr);
    // Just Boot-root's Marker has gone: Main-root is alive and the kept objects carry none.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(Scenes, AnAsynchronousLoadReportsProgressThenDone) {
    ASSERT_TRUE(app->loadSceneNow("Main"));
    auto load = app->loadSceneAsync("Gameplay");
    std::vector<float> seen;
    while (!load->isDone) {
        seen.push_back(load->progress);
        app->frame();
        // A load that never finishes fails here on the 20th pass instead of hanging the test.
        ASSERT_LT(seen.size(), 20u);
    }
    EXPECT_EQ(load->progress, 1.f);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(app->sceneName(), "Gameplay");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0.f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorLineAndNothingChanges) {
    ASSERT_TRUE(app->loadSceneNow("Main"));
    LogCapture log;
    app->loadScene("Nowhere");
    // Three scenes are registered, so the valid indexes are 0 to 2.
    app->loadScene(7);
    // Even an unknown name yields a load object; callers learn of the failure from it, through
    // isDone together with failed.
    auto load = app->loadSceneAsync("Nowhere");
    app->frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(app->sceneName(), "Main");
    EXPECT_TRUE(log.contains("E: Scene 'Nowhere' couldn't be loaded: it is not in the scene list"));
    EXPECT_TRUE(log.contains("E: Scene with index 7 couldn't be loaded: it is not in the scene list"));
}

TEST_F(Scenes, ARefusedBuildQuitsWithExitCode3) {
    // The scene is known but its builder returns false. That is fatal and asks the app to quit,
    // whereas an unknown scene leaves the current one running.
    app->registerScene("Broken", [](App&) { return false; });
    EXPECT_FALSE(app->loadSceneNow("Broken"));
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(app->exitCode(), 3);
}

TEST_F(Scenes, InstantiateMakesACopyAtAPlacementWhoseComponentsWakeAtOnce) {
    Prefab prefab = [this](App& a, GameObject* parent) -> GameObject& {
        GameObject& o = a.createObject("copy", parent);
        o.addComponent<test::Probe>(this->j);
        return o;
    };
    GameObject& c = app->instantiate(prefab, {1, 2, 3}, quatFromEuler({0, 90, 0}));
    // No frame has run yet, so both events must have come from within instantiate.
    EXPECT_EQ(j, (std::vector<std::string>{"probe:awake", "probe:onEnable"}));
    EXPECT_FLOAT_EQ(c.transform.position().y, 2);
    // A turn of 90 degrees about y takes forward from +z to +x; the tolerance absorbs the rounding
    // of the sine.
    EXPECT_NEAR(c.transform.forward().x, 1, 1e-5);
}

}  // namespace
}  // namespace fh
