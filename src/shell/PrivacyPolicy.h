// The privacy popup: yes opens the privacy-policy page and leaves the popup open.
#pragma once

#include <string>

#include "shell/DescriptionPopup.h"

namespace fh {

class PrivacyPolicy : public DescriptionPopup {
public:
    std::string privacyPolicyPage;  // a setting

    void btnYes();
};

}  // namespace fh
