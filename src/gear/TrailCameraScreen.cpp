// The camera label and time stamp.
#include "gear/TrailCameraScreen.h"

#include <cstdio>

#include "gear/CameraDrop.h"
#include "platform/core/App.h"
#include "platform/ui/Widgets.h"

namespace fh {

std::string TrailCameraScreen::stampAt(double seconds) {
    // The hunt starts at dawn; a level never runs for a day.
    long long t = 5 * 3600 + 40 * 60 + static_cast<long long>(seconds < 0 ? 0 : seconds);
    t %= 24 * 3600;
    char buf[32];
    std::snprintf(buf, sizeof buf, "2025-10-14 %02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    return buf;
}

void TrailCameraScreen::update() {
    const int index = cameras ? cameras->lookingIndex() : -1;
    if (cameraLabel) cameraLabel->text = index >= 0 ? "CAM " + std::to_string(index + 1) : "";
    if (timestamp) timestamp->text = stampAt(app().time().time());
}

}  // namespace fh
