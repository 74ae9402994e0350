// Actions on show and hide.
#include "gear/EnablerScript.h"

#include "platform/core/App.h"

namespace fh {

void EnablerScript::onEnable() {
    onShow.invoke(app());
}

// Hidden means the object left the active hierarchy or the component was switched off. Being
// destroyed (with its scene, say) also ends with onDisable, while the object still counts as
// shown: that is not a hiding, and the targets may be going too.
void EnablerScript::onDisable() {
    if (gameObject().activeInHierarchy() && enabled()) return;
    onHide.invoke(app());
}

}  // namespace fh
