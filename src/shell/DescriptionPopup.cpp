// The random description and the close button of the menu's popups.
#include "shell/DescriptionPopup.h"

#include "platform/core/App.h"
#include "platform/ui/Widgets.h"

namespace fh {

void DescriptionPopup::onEnable() {
    if (!showRandomDescriptions || !descriptionText || descritions.empty()) return;
    descriptionText->text = descritions[app().random().range(0, static_cast<int>(descritions.size()))];
}

void DescriptionPopup::btnNo() {
    gameObject().setActive(false);
}

}  // namespace fh
