// Hierarchy and activation of objects.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/App.h"

namespace fh {

// Keeps the object tree and works out from it which objects are active. activeSelf_ is an object's
// own switch; activeInHierarchy_ is that switch combined with its parent's result. setActive and
// setParent both end in refreshActive, which reports each changed object to the app. Tree links
// are plain pointers: the app owns the objects, and each object owns its components.
void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    tag_ = std::move(t);
    app_.noteTagChanged();
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform.noteEdit();
}

GameObject::GameObject(App& app, std::string name, std::uint64_t id)
    : app_(app), id_(id), name_(std::move(name)) {}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

// Under an inactive parent only the switch changes; the callbacks wait until the parent becomes
// active.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The flags of the whole subtree change first, so that every onEnable and onDisable sees the
// hierarchy as it now is; then the callbacks run parent first.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // A leaf, as most pieces of the HUD shown and hidden in play are, needs no walk and no lists.
    if (children_.empty()) {
        activeInHierarchy_ = now;
        announceActive();
        return;
    }
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child is pushed only after its parent's flag is written, so this reads the new value.
        const bool pa = o == this ? parentActive : o->parent_->activeInHierarchy_;
        const bool v = pa && o->activeSelf_;
        // An unchanged object ends the walk here, since its children depend only on its flag and
        // their own: a switched-off panel stays off when its parent is shown.
        if (v == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = v;
        changed.push_back(o);
        // Pushed in reverse so that the first child is popped first.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
    for (GameObject* o : changed)
        o->announceActive();
}

void GameObject::announceActive() {
    if (activeInHierarchy_)
        app_.objectActivated(*this);
    else
        app_.objectDeactivated(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this) return;
    // Read before the parent link changes, to be put back afterwards if asked; scale is not kept.
    const glm::vec3 pos = transform.position();
    const glm::quat rot = transform.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    transform.noteEdit();
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPlacement) {
        transform.setPosition(pos);
        transform.setRotation(rot);
    }
    // A root counts as having an active parent, so detaching from an inactive one can activate the
    // object.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C,
    // and 9 is clamped to 2, the end.
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(std::min(index, sib.size())), this);
}

GameObject* GameObject::child(std::string_view n) const {
    for (GameObject* c : children_)
        if (!c->destroyed_ && c->name_ == n) return c;
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        o = o->child(step);
        // For "a/b" the first pass takes "a" and leaves "b", the second leaves nothing. An empty
        // path returns this object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// The fields are filled before the app is told, because the app receives only the component.
void GameObject::attach(std::unique_ptr<Component> c, bool ticks, const ComponentType& type) {
    Component& ref = *c;
    ref.type_ = &type;
    ref.gameObject_ = this;
    ref.app_ = &app_;
    ref.ticks_ = ticks;
    components_.push_back(std::move(c));
    app_.attachComponent(ref);
}

}  // namespace fh
