// The screen set-up component and the mesh-listing development aid.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Shape.h"
#include "shell/Test.h"
#include "shell/multiRez.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks two small components by building a bare app, adding them and running a single frame.
// multiRez acts in two stages: the screen is kept awake on creation, while the main camera's
// aspect waits for the first frame, so the checks before and after frame() cannot be swapped. The
// mesh-listing aid is judged by its exact log lines.
TEST(multiRez, KeepsTheScreenAwakeFromCreationAndGivesTheMainCameraNineBySixteen) {
    auto app = test::makeApp();
    GameObject& main = app->createObject("Main Camera");
    main.setTag("MainCamera");
    auto& mainCamera = main.addComponent<Camera>();
    auto& other = app->createObject("Other Camera").addComponent<Camera>();
    EXPECT_FALSE(deviceFor(*app).keepScreenAwake);

    app->createObject("Setup").addComponent<multiRez>();
    EXPECT_TRUE(deviceFor(*app).keepScreenAwake) << "told as soon as it is created";
    EXPECT_EQ(mainCamera.aspect, 0.f) << "the aspect is set when it starts";
    app->frame();
    EXPECT_FLOAT_EQ(mainCamera.aspect, 0.5625f);
    EXPECT_EQ(other.aspect, 0.f) << "only the main camera";
}

TEST(multiRez, WithoutAMainCameraOnlyKeepsTheScreenAwake) {
    auto app = test::makeApp();
    auto& disabled = app->createObject("Camera").addComponent<Camera>();
    disabled.gameObject().setTag("MainCamera");
    // The tag alone would make this the main camera; disabling it is what takes it out of the
    // choice.
    disabled.setEnabled(false);
    app->createObject("Setup").addComponent<multiRez>();
    app->frame();
    EXPECT_TRUE(deviceFor(*app).keepScreenAwake);
    EXPECT_EQ(disabled.aspect, 0.f) << "a disabled camera is not the main one";
}

TEST(TestAid, SaysHelloThenListsTheMeshesBelowItInOneWarning) {
    auto app = test::makeApp();
    GameObject& deer = app->createObject("Deer");
    // Qualified because inside a TEST body the plain name `Test` means the GoogleTest base class.
    deer.addComponent<fh::Test>();
    deer.addComponent<Shape>();
    app->createObject("Head", &deer).addComponent<Shape>();
    GameObject& hidden = app->createObject("Antlers", &deer);
    hidden.addComponent<Shape>();
    hidden.setActive(false);
    app->createObject("Bare").addComponent<fh::Test>();

    LogCapture log;
    app->frame();
    // Names appear one per line, the object itself first. The inactive Antlers are left out, and
    // Bare, which has no Shape, still logs its warning with an empty list.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"W: hello", "W: Deer\nHead\n", "W: hello", "W: "}));
}

}  // namespace
}  // namespace fh
