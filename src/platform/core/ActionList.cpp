// Scene-data action lists.
#include "platform/core/ActionList.h"

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace fh {

namespace {
// Keeps operations as text and resolves them late: invoke looks up the target id, the component
// and the operation anew at each run, so a list may outlive the objects it names. check makes the
// same split against the registry alone, with no object needed. invoke does not call it; it meets
// a failure with a warning and goes on to the next action.
constexpr const char* kSetActive = "SetActive";
}

void ActionList::add(const GameObject& target, std::string operation, std::string argument) {
    actions.push_back({target.id(), std::move(operation), std::move(argument)});
}

std::string ActionList::check(const Registry& registry, const std::string& operation,
                              const std::string& argument) {
    if (operation == kSetActive)
        return argument == "true" || argument == "false" ? "" : "SetActive takes true or false";
    // "Door.open" splits into type "Door" and operation "open"; a further dot stays in the
    // operation.
    const auto dot = operation.find('.');
    if (dot == std::string::npos) return "is neither SetActive nor Type.operation";
    const TypeInfo* type = registry.byName(operation.substr(0, dot));
    if (!type) return "names an unknown type";
    auto op = type->ops.find(operation.substr(dot + 1));
    if (op == type->ops.end()) return "names an unknown operation";
    if (op->second.arity == 0) return argument.empty() ? "" : "takes no argument";
    if (op->second.arity != 1 && op->second.arity != -1) return "takes more than one argument";
    return "";
}

void ActionList::invoke(App& app) const {
    for (const SceneAction& a : actions) {
        GameObject* o = app.objectById(a.target);
        if (!o || o->destroyed()) {
            Log::warning("Action " + a.operation + ": its target object is gone");
            continue;
        }
        if (a.operation == kSetActive) {
            // Anything but "true" switches the object off, since check's stricter test is not
            // repeated here.
            o->setActive(a.argument == "true");
            continue;
        }
        const auto dot = a.operation.find('.');
        const TypeInfo* type =
            dot == std::string::npos ? nullptr : app.registry().byName(a.operation.substr(0, dot));
        Component* target = nullptr;
        if (type)
            for (auto& c : o->components())
                if (!c->destroyed() && type->isInstance(*c)) {
                    target = c.get();
                    break;
                }
        // Without a dot, type and so target are null, and the substr on dot is never evaluated.
        const OpInfo* op = target ? app.registry().opOf(*target, a.operation.substr(dot + 1)) : nullptr;
        if (!op) {
            Log::warning("Action " + a.operation + ": " + o->path() + " has no such operation");
            continue;
        }
        std::string error;
        const std::string args[] = {a.argument};
        // An operation of arity 0 gets no argument even if the action stores one, which check
        // would refuse.
        const TextArgs given = op->arity == 0 ? TextArgs{} : TextArgs{args};
        if (!op->call(*target, given, error)) Log::warning("Action " + a.operation + ": " + error);
    }
}

}  // namespace fh
