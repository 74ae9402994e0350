// The maker's social page: opened in the Facebook app when it is installed, else in the browser.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fh {

class FacebookPage : public Component {
public:
    static inline const std::string kFacebookApp = "com.facebook.katana";

    std::string pageId;          // a setting: the app's link is "fb://page/" + pageId
    std::string pageWebAddress;  // a setting

    void ButtonClick();
    // Whether an Android package of that name is installed, asked of the device on each call.
    bool checkPackageAppIsPresent(std::string package);
};

}  // namespace fh
