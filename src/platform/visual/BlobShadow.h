// A soft round shadow on the ground under an object: a dark disc that fades out towards its rim, drawn
// where the object stands. For the picture only: nothing in the simulation reads it.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class BlobShadow : public Component {
public:
    float radius = 0.6f;     // metres
    float darkness = 0.45f;  // how much of the light the disc's middle takes away, 0 to 1
};

}  // namespace fh
