// Where the screen set-up lives: from the start-up scene on the screen never sleeps, through the
// menu and a level, while the level's camera keeps the window's shape.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/visual/Camera.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(ScreenAwake, FromTheStartUpSceneOnTheScreenStaysAwakeAndTheLevelsCameraFollowsTheWindow) {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    App app(config);
    registerGame(app);
    EXPECT_FALSE(deviceFor(app).keepScreenAwake);
    ASSERT_TRUE(app.loadSceneNow("Startup"));
    app.frame();
    EXPECT_TRUE(deviceFor(app).keepScreenAwake);
    for (const char* scene : {"Main", "Gameplay"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(app.loadSceneNow(scene));
        app.frame();
        EXPECT_TRUE(deviceFor(app).keepScreenAwake) << "still awake after the start-up scene has gone";
    }
    Camera* eye = Camera::main(app);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->aspect, 0.f) << "the player's camera is not squeezed to 9:16";
}

}  // namespace
}  // namespace fh
