// The engine's objects and components: creation, waking, activation, and destruction at the end of
// the frame.
#include "platform/core/App.h"

#include <algorithm>

namespace fh {

// Carries objects and components from creation to release. One counter numbers both, so ids rise
// with creation order, and the update list is kept sorted by them. A component wakes when attached
// to an active object, or later when a build scope ends or its object is activated. destroy only
// marks; runDestruction then runs the callbacks, sets the destroyed flags and unlinks, and frees
// memory last, so pointers stay valid until its final sweep.
GameObject& App::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *obj;
    byId_[ref.id()] = &ref;
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return ref;
}

void App::attachComponent(Component& c) {
    c.id_ = nextId_++;
    components_.push_back(&c);
    ++componentsVersion_;
    if (!c.gameObject().activeInHierarchy()) return;
    if (building())
        pendingWake_.push_back(&c);
    else
        wake(c);
}

// awake runs once in a component's life, onEnable once per activation. Each flag is set before its
// callback, so a callback that leads back here does not run it twice.
void App::wake(Component& c) {
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.ticks_) joinTicking(c);
        c.awake();
    }
    // Tested afresh because awake may itself have disabled the component or deactivated its
    // object.
    if (c.enabled_ && !c.enableSent_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
        c.enableSent_ = true;
        c.onEnable();
    }
}

// Keeps ids sorted: 7 joining 5, 9, 12 goes between 5 and 9. The counter tells the loops in
// App::frame that their index may have shifted.
void App::joinTicking(Component& c) {
    // Mostly the newest, at the end; a component of an object shown later goes back among its peers.
    auto at = std::upper_bound(ticking_.begin(), ticking_.end(), c.id_,
                               [](std::uint64_t id, const Component* t) { return id < t->id_; });
    ticking_.insert(at, &c);
    ++tickingJoins_;
}

// The component must be in the list, else this is just where its id would go. If 7 joins while 9
// runs at index 1, 9 moves to 2; without this lookup the loop would visit 9 twice.
std::size_t App::tickingIndexOf(const Component& c) const {
    auto at = std::lower_bound(ticking_.begin(), ticking_.end(), c.id_,
                               [](const Component* t, std::uint64_t id) { return t->id_ < id; });
    return static_cast<std::size_t>(at - ticking_.begin());
}

void App::endBuild() {
    if (--buildDepth_ > 0) return;
    // Wakes may add components of their own; those wake at once since the scope has ended.
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : pending)
        wake(*c);
}

void App::objectActivated(GameObject& o) {
    // Indexed, with the size read each time, as a wake may add components; it may also deactivate
    // the object, which ends the walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return;
        Component& c = *o.components_[i];
        if (building() && !c.awoken_) {
            if (std::find(pendingWake_.begin(), pendingWake_.end(), &c) == pendingWake_.end())
                pendingWake_.push_back(&c);
            continue;
        }
        wake(c);
    }
}

void App::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Routines end even for a component that never got onEnable; delayed calls are left until
        // it is destroyed.
        timers_.killRoutines(c);
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.onDisable();
        }
    }
}

void App::destroy(GameObject& object, double delay) {
    if (object.destroyed_) return;
    if (delay > 0) {
        // Keeps the id, not the pointer: the object may be freed before its time comes.
        timedDestroy_.emplace_back(object.id(), time_.time() + delay);
        return;
    }
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) == pendingDestroy_.end())
        pendingDestroy_.push_back(&object);
}

void App::destroy(Component& component) {
    if (component.destroyed_) return;
    if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), &component) ==
        pendingComponentDestroy_.end())
        pendingComponentDestroy_.push_back(&component);
}

void App::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    timers_.killRoutines(c);
    if (c.enableSent_) {
        c.enableSent_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    ++componentsVersion_;
    sweepDead_ = true;
    timers_.cancelCalls(c, nullptr);
    // Done a second time because onDisable and onDestroy may have started more.
    timers_.killRoutines(c);
}

void App::destroyNow(GameObject& o) {
    if (o.destroyed_) return;
    // Children first, so that a parent's onDestroy still finds a consistent (empty) subtree.
    auto children = o.children_;
    // Walks a copy because each child erases itself from the parent's list.
    for (GameObject* ch : children)
        destroyNow(*ch);
    for (auto& c : o.components_)
        destroyComponentNow(*c);
    o.destroyed_ = true;
    sweepDead_ = true;
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    }
    byId_.erase(o.id());
}

void App::keepAcrossLoads(GameObject& object) {
    object.root().kept_ = true;
}

GameObject* App::objectById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<GameObject*> App::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

GameObject* App::findObject(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        // Roots may share a name: when the rest of the path is not found under one, the next is
        // tried.
        if (o->destroyed_ || o->parent_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Component*> App::liveComponents() const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (c && !c->destroyed_) out.push_back(c);
    return out;
}

GameObject& App::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             GameObject* parent) {
    // Holds waking back until the placement is set, so awake sees the final position; inside an
    // outer scope the wait lasts until that one ends.
    BuildScope scope(*this);
    GameObject& copy = prefab(*this, parent);
    copy.transform.setPosition(position);
    copy.transform.setRotation(rotation);
    return copy;
}

void App::runDestruction() {
    const double now = time_.time() + Time::kEpsilon;
    // Due objects are marked here and so die in this same pass; an id that no longer resolves is
    // dropped.
    for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
        if (it->second <= now) {
            if (GameObject* o = objectById(it->first)) destroy(*o);
            it = timedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps)
        destroyComponentNow(*c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : objs)
        destroyNow(*o);

    // Free what died: components first (their slots in the update list), then whole objects.
    if (!sweepDead_) return;
    sweepDead_ = false;
    const auto dead = [](const Component* c) { return c->destroyed_; };
    // These lists hold plain pointers and the test reads through them, so they are swept before
    // the owners free the components.
    std::erase_if(components_, dead);
    std::erase_if(ticking_, dead);
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace fh
