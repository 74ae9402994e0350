// The animation state machine's parameters: named integers the creature sets ("AnimState") and the
// renderer reads.
#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace fh {

class Animator : public Component {
public:
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int> ints_;
};

}  // namespace fh
