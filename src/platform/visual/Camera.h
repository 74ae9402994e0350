// A camera the world is seen from. The renderer looks through the object tagged "MainCamera" (else
// the player's eyes) and takes the picture's aspect ratio from its camera when one is set.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class Camera : public Component {
public:
    float aspect = 0;  // width / height of the picture; 0 follows the window

    // The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main(const App& app);
};

}  // namespace fh
