// The trail camera's own picture furniture while the screen shows a placed camera: which camera
// ("CAM 2") and its running time stamp, as a trail camera burns them into its picture.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class CameraDrop;
class Text;

class TrailCameraScreen : public Component {
public:
    CameraDrop* cameras = nullptr;
    Text* cameraLabel = nullptr;
    Text* timestamp = nullptr;

    // "2025-10-14 05:40:00" plus the seconds given.
    static std::string stampAt(double seconds);

    void update() override;
};

}  // namespace fh
