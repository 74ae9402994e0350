// The shared object pool: copies of a template are handed out, given back (deactivated) and handed
// out again instead of being made anew. Pooled objects die with their scene like any other; the pool
// notices and makes fresh ones.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/App.h"

namespace fh {

class ObjectPool {
public:
    static ObjectPool& of(App& app);
    explicit ObjectPool(App& app) : app_(app) {}

    // An active copy of `key`'s template at the placement, made with `make` when none is idle.
    GameObject& take(const std::string& key, const Prefab& make, const glm::vec3& position,
                     const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
    // Moves the object under the pool's own object, deactivates it and keeps it for the next take
    // of its key. An object the pool did not hand out is left alone.
    void give(GameObject& object);
    std::size_t idleCount(const std::string& key) const;

private:
    GameObject& holder();
    App& app_;
    std::uint64_t holderId_ = 0;
    std::map<std::string, std::vector<std::uint64_t>> idle_;
    std::map<std::uint64_t, std::string> keyOf_;
};

}  // namespace fh
