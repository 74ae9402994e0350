// An object of a scene: name, tag, active flag, place in the hierarchy, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"
#include "platform/core/Transform.h"

namespace fh {

class GameObject {
public:
    GameObject(App& app, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    App& app() const { return app_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable (and a first awake) on every component whose active state changes.
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPlacement = false);
    // Moves the object to `index` among its parent's children (clamped to the end): the order in
    // which they are visited, drawn and hit, later over earlier.
    void setSiblingIndex(std::size_t index);
    GameObject* child(std::string_view name) const;
    // "a/b/c" below this object; nullptr when a step is missing.
    GameObject* find(std::string_view path) const;
    std::string path() const;
    GameObject& root();

    Transform transform{*this};

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        ref.hearsTriggerStay_ = hasTriggerStay<T>();
        attach(std::move(c), hasFrameCallbacks<T>(), componentTypeOf<T>);
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

private:
    friend class App;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>())
            out.push_back(t);
        for (GameObject* ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c, bool ticks, const ComponentType& type);
    void refreshActive(bool parentActive);
    // Tells the app this object went active or inactive in the hierarchy.
    void announceActive();

    App& app_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

// Shows or hides a scene reference that may not be set: a missing one is skipped, as the scenes
// allow for optional panels and labels.
inline void setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// An object field reads and writes "active" or "inactive".
template <>
struct FieldCodec<GameObject*> {
    static constexpr FieldKind kind = FieldKind::Object;
    static std::string get(GameObject* const& o) {
        return o ? (o->activeInHierarchy() ? "active" : "inactive") : std::string("null");
    }
    static bool set(GameObject*& o, std::string_view s) {
        if (!o || (s != "active" && s != "inactive")) return false;
        o->setActive(s == "active");
        return true;
    }
};

}  // namespace fh
