// A list of actions set in scene data and run in list order: each names a target object, an
// operation and one fixed argument. The operations are "SetActive" (argument true or false) on the
// object itself, or "Type.op", a registered operation of the first component of that type on the
// object, taking the argument (or none, when the operation takes none and the argument is empty).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fh {

class App;
class GameObject;
class Registry;

struct SceneAction {
    std::uint64_t target = 0;  // object id
    std::string operation;
    std::string argument;
};

class ActionList {
public:
    std::vector<SceneAction> actions;

    void add(const GameObject& target, std::string operation, std::string argument);
    // Why the operation cannot run with that argument, or empty when it can; for checking scene data
    // before anything is built.
    static std::string check(const Registry& registry, const std::string& operation,
                             const std::string& argument);
    // Runs every action in order. A target that is gone by now, or that lacks the component, is
    // skipped with a warning line.
    void invoke(App& app) const;
};

}  // namespace fh
