// What the exit, privacy and two shell popups share: each time the popup shows it may put one of its
// descriptions, picked at random, in its description text; its no button hides it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fh {

class Text;

class DescriptionPopup : public Component {
public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Text* descriptionText = nullptr;

    // An empty list leaves the text as it is.
    void onEnable() override;
    virtual void btnNo();
};

}  // namespace fh
