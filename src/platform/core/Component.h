// Base of every behaviour attached to an object. The engine calls the lifecycle methods; a component
// never chains to a base class to make the engine work.
//
// Lifecycle, per component:
//   awake      once, when its object is first active in the hierarchy (after the scene builder has set
//              its fields: a builder's components wake together when the builder is done)
//   onEnable   after awake, and whenever object and component become active and enabled again
//   start      once, at the Update stage of the first frame it is active and enabled, before its first update
//   update     every frame at the Update stage while active and enabled
//   lateUpdate every frame at the LateUpdate stage, after physics, while active and enabled
//   onDisable  when the object leaves the active hierarchy or the component is disabled
//   onDestroy  when it is destroyed (end of frame), if it ever woke
// Within a frame all pending starts run before the updates; both run in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/core/Routine.h"

namespace fh {

class App;
class GameObject;
class Transform;
class Collider;

// What a solid contact reports to both sides when it begins.
struct Collision {
    Collider* collider = nullptr;  // the other side's collider
    GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.f};
    glm::vec3 point{0.f};
};

// One per component type, made for it where it is added: its address names the type, so a look-up
// of a type compares one pointer where dynamic_cast compares the names of every class on the way.
struct ComponentType {};
template <class T>
inline constexpr ComponentType componentTypeOf{};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    App& app() const { return *app_; }
    std::uint64_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // The type it was added as (its most derived one).
    const ComponentType* type() const { return type_; }

    // Runs the registered operation `name` (no arguments) after `delay` seconds of game time.
    void invoke(const std::string& name, double delay);
    // The same with the code given here; `name` is what cancelInvoke and isInvoking match.
    void invoke(std::string_view name, double delay, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    void startRoutine(Routine routine);

    template <class T>
    T* getComponent() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Delivered by the physics layer to the components of both objects.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    // Whether its type has an onTriggerStay of its own: a contact that stays is told to those only.
    bool hearsTriggerStay() const { return hearsTriggerStay_; }

private:
    friend class App;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    App* app_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    bool ticks_ = false;  // has a start, update or lateUpdate of its own: the frame visits it
    bool hearsTriggerStay_ = true;
};

// `c` as a T, or null. Its own type is checked first; a type nothing derives from (final) needs no
// more, and only a look-up of a base type such as Collider goes on to dynamic_cast.
template <class T>
T* componentAs(Component* c) {
    if (c->type() == &componentTypeOf<std::remove_cv_t<T>>) return static_cast<T*>(c);
    if constexpr (std::is_final_v<T>)
        return nullptr;
    else
        return dynamic_cast<T*>(c);
}

// Whether components of type T have a start, update or lateUpdate of their own (or a base's between
// them and Component). The frame walks only those: most components of a scene (labels, images,
// colliders, buttons) have none, and calling their empty ones was most of the frame's fixed cost.
// A member that T does not override names Component's, so its type says where it was declared.
template <class T>
constexpr bool hasFrameCallbacks() {
    using Callback = void (Component::*)();
    return !std::is_same_v<decltype(&T::start), Callback> ||
           !std::is_same_v<decltype(&T::update), Callback> ||
           !std::is_same_v<decltype(&T::lateUpdate), Callback>;
}

// Whether components of type T (or a base between it and Component) have an onTriggerStay of their
// own, by the same rule.
template <class T>
constexpr bool hasTriggerStay() {
    return !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>;
}

}  // namespace fh
