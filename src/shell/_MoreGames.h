// The more-games offer popup: a random description and a close button; its yes button does nothing.
#pragma once

#include "shell/DescriptionPopup.h"

namespace fh {

class _MoreGames : public DescriptionPopup {
public:
    void btnYes() {}
};

}  // namespace fh
