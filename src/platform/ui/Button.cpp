// Button clicks.
#include "platform/ui/Button.h"

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace fh {

bool Button::clickable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto* g : o->getComponents<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

bool Button::click() {
    if (!clickable()) return false;
    // A handler may close the dialog this button sits on; run over the list as it stood.
    auto handlers = onClick;
    for (auto& h : handlers) {
        if (!h.target || h.target->destroyed()) continue;
        const OpInfo* op = app().registry().opOf(*h.target, h.op);
        if (!op) {
            Log::error("Button " + gameObject().name() + ": no operation '" + h.op + "'");
            continue;
        }
        std::string error;
        if (!op->call(*h.target, h.args, error))
            Log::error("Button " + gameObject().name() + ": " + h.op + ": " + error);
    }
    return true;
}

}  // namespace fh
