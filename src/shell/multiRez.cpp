// Screen set-up of the phone build.
#include "shell/multiRez.h"

#include "platform/core/App.h"
#include "platform/device/Device.h"
#include "platform/visual/Camera.h"

namespace fh {

void multiRez::awake() {
    deviceFor(app()).keepScreenAwake = true;
}

void multiRez::start() {
    if (Camera* camera = Camera::main(app())) camera->aspect = 9.f / 16.f;
}

}  // namespace fh
