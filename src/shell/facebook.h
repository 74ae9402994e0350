// The social-page offer popup: a random description and a close button; its yes buttons do nothing
// and its own package test never finds the app (the menu's social button is FacebookPage).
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

}  // namespace fh
