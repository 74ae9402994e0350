// The camera the world is drawn from: the picture's shape follows the window unless a camera sets it.
#include <gtest/gtest.h>

#include "platform/render/SceneRenderer.h"
#include "platform/visual/Camera.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

float aspectOf(const CameraView& v) {
    return v.projection[1][1] / v.projection[0][0];
}

TEST(CameraView, ACamerasAspectWinsOverTheWindowsAndZeroFollowsTheWindow) {
    auto app = test::makeApp();
    GameObject& o = app->createObject("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<Camera>();
    EXPECT_NEAR(aspectOf(SceneRenderer::findCamera(*app, 16.f / 9.f)), 16.f / 9.f, 1e-5f);
    camera.aspect = 0.5625f;  // what the phone set-up asks for
    EXPECT_NEAR(aspectOf(SceneRenderer::findCamera(*app, 16.f / 9.f)), 0.5625f, 1e-5f);
    EXPECT_NEAR(aspectOf(SceneRenderer::findCamera(*app, 0.5625f)), 0.5625f, 1e-5f) << "the portrait window";
    camera.setEnabled(false);
    EXPECT_NEAR(aspectOf(SceneRenderer::findCamera(*app, 16.f / 9.f)), 16.f / 9.f, 1e-5f);
}

}  // namespace
}  // namespace fh
