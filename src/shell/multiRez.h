// Screen set-up of the phone build: the screen never dims or sleeps while the game runs, and the
// main camera draws a 9:16 picture.
#pragma once

#include "platform/core/Component.h"

namespace fh {

class multiRez : public Component {
public:
    void awake() override;
    void start() override;
};

}  // namespace fh
