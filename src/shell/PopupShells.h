// Popups without behaviour of their own beyond the random description and closing: the social page
// offer, the more-games offer and the leaderboard button. Their yes buttons do nothing.
#pragma once

#include <string>

#include "shell/DescriptionPopup.h"

namespace fh {

class facebook : public DescriptionPopup {
public:
    void btnYes() {}
    void FacebookClick() {}
    bool checkPackageAppIsPresent(std::string) { return false; }
};

class _MoreGames : public DescriptionPopup {
public:
    void btnYes() {}
};

class ShowLeaderBoard : public Component {
public:
    void Clicked() {}
};

}  // namespace fh
