// The intro overlay of the menu: shown on the first entry into the menu in a run, hidden at once on
// every later entry; its play button or the Back key closes it.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class LoadingGame_Manager : public Component {
public:
    static inline bool isDisplayed = false;  // for the whole process

    void start() override;
    void update() override;  // Back (Escape) released: btnPlayClick
    void btnPlayClick();
    // The link button passes its address; the overlay closes after opening it.
    void OpenLink(std::string url);
};

}  // namespace fh
