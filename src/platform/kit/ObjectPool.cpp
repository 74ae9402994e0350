// The shared object pool.
#include "platform/kit/ObjectPool.h"

#include <memory>

namespace fh {

// Hands out objects by key and takes them back for reuse, one pool per app, made on first use. It
// keeps ids, not pointers, because pooled objects can die with their scene; take looks each id up
// again.
ObjectPool& ObjectPool::of(App& app) {
    if (auto* p = app.findService<ObjectPool>()) return *p;
    return app.setService<ObjectPool>(std::make_shared<ObjectPool>(app));
}

GameObject& ObjectPool::take(const std::string& key, const Prefab& make, const glm::vec3& position,
                             const glm::quat& rotation) {
    auto& idle = idle_[key];
    while (!idle.empty()) {
        std::uint64_t id = idle.back();
        idle.pop_back();
        GameObject* o = app_.objectById(id);
        // A dead object's id is forgotten and the next idle one tried.
        if (!o || o->destroyed()) {
            keyOf_.erase(id);
            continue;
        }
        o->transform.setPosition(position);
        o->transform.setRotation(rotation);
        o->setActive(true);
        return *o;
    }
    GameObject& o = app_.instantiate(make, position, rotation);
    // Records the key so give can find the right idle list later.
    keyOf_[o.id()] = key;
    return o;
}

void ObjectPool::give(GameObject& object) {
    auto it = keyOf_.find(object.id());
    if (it == keyOf_.end() || object.destroyed()) return;
    // Without this, a second give would list the id twice and two takes could share one object.
    if (!object.activeSelf()) return;  // already given back
    object.setActive(false);
    object.setParent(&holder(), true);
    idle_[it->second].push_back(object.id());
}

// The pool's object dies with its scene like the pooled ones; a new one is made when needed.
GameObject& ObjectPool::holder() {
    GameObject* h = app_.objectById(holderId_);
    if (!h || h->destroyed()) {
        h = &app_.createObject("ObjectPool");
        holderId_ = h->id();
    }
    return *h;
}

std::size_t ObjectPool::idleCount(const std::string& key) const {
    std::size_t n = 0;
    auto it = idle_.find(key);
    if (it == idle_.end()) return 0;
    for (std::uint64_t id : it->second)
        if (app_.objectById(id)) ++n;
    return n;
}

}  // namespace fh
