// The camera that draws the world: the deepest active, enabled one.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/visual/Camera.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(Camera, TheDeepestActiveEnabledCameraDraws) {
    auto app = test::makeApp();
    EXPECT_EQ(Camera::drawing(*app), nullptr);
    GameObject& eye = app->createObject("Eye");
    Camera& own = eye.addComponent<Camera>();
    EXPECT_EQ(Camera::drawing(*app), &own);
    GameObject& trail = app->createObject("Trail");
    Camera& view = trail.addComponent<Camera>();
    view.depth = 1;
    EXPECT_EQ(Camera::drawing(*app), &view);
    trail.setActive(false);
    EXPECT_EQ(Camera::drawing(*app), &own);
    trail.setActive(true);
    view.setEnabled(false);
    EXPECT_EQ(Camera::drawing(*app), &own);
    // Of equal depth the later made draws.
    GameObject& other = app->createObject("Other");
    Camera& later = other.addComponent<Camera>();
    EXPECT_EQ(Camera::drawing(*app), &later);
}

}  // namespace
}  // namespace fh
