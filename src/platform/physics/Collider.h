// Base of the three collider shapes. A collider is solid (contacts report a collision when they
// begin) or a trigger (contacts report enter, stay every physics step, and exit). It takes part in
// physics while it is active and enabled; its layer is its object's layer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Geometry.h"

namespace fh {

class PhysicsWorld;
class Rigidbody;

// A collider's own settings that its world shape is made from, besides its placement: equal
// settings and placement make an equal shape.
struct ShapeSettings {
    std::array<float, 7> values{};  // the centre, then the shape's own sizes
    bool trigger = false;
    bool operator==(const ShapeSettings&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset from the object's origin, in local units.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The shape in world space at the object's current placement.
    virtual WorldShape worldShape() const = 0;
    // The body the collider moves with (on its object or a parent); none for static scenery.
    Rigidbody* attachedRigidbody() const;
    bool compareTag(const std::string& tag) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    virtual ShapeSettings shapeSettings() const;

protected:
    // Sets one of the shape's settings, counting the edit on its object's watched transform when
    // the value's bits change.
    template <class V>
    void setSetting(V& setting, const V& value) {
        if (sameBits(setting, value)) return;
        setting = value;
        settingEdited();
    }

private:
    void settingEdited();
    friend class PhysicsWorld;
    std::int64_t scenerySlot_ = -1;  // where the world keeps its scenery shape; -1: none
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
};

}  // namespace fh
