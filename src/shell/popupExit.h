// The exit popup of the menu: yes quits the game, no closes it and hides the medium banner that the
// menu's exit button asked for.
#pragma once

#include "shell/DescriptionPopup.h"

namespace fh {

class MediationHandler;

class popupExit : public DescriptionPopup {
public:
    MediationHandler* ads_shows = nullptr;  // may be absent

    void start() override;
    void btnYes();
    void btnNo() override;
};

}  // namespace fh
