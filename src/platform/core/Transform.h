// Placement of an object: local position, rotation and scale, and their world values through the parents.
//
// The world values are kept between calls and made again only when a setter changed this
// transform's local values (bit for bit), or its parent or anything above it changed, since: a
// still object costs one comparison per level of its chain.
//
// A transform can be watched: every edit that may change what is made from it (its local values,
// its object's parent or layer, the settings of a collider on it) then counts in watchedEdits(), so
// that whoever keeps things made from many watched transforms learns in one comparison that none of
// them changed. An edit that leaves the bits as they were is no edit.
//
// Axes: x right, y up, z forward; a positive yaw turns from +z towards +x and a positive pitch looks down.
#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fh {

class GameObject;

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

// Every component has the same bits: a zero's sign or another NaN counts as a change, so a value kept
// to be compared later is never taken for a different one.
// Inline: every setter asks it.
inline std::uint32_t floatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
template <class V>
bool sameBits(const V& a, const V& b) {
    for (int i = 0; i < V::length(); ++i)
        if (floatBits(a[i]) != floatBits(b[i])) return false;
    return true;
}
inline bool sameBits(float a, float b) {
    return floatBits(a) == floatBits(b);
}
inline bool sameBits(bool a, bool b) {
    return a == b;
}

// Every world value of a transform at once, as the single-value calls give them.
struct WorldPlacement {
    glm::mat4 matrix{1.f};                   // localToWorld()
    glm::vec3 position{0.f};                 // position()
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // rotation()
    glm::vec3 scale{1.f};                    // lossyScale()
    std::uint64_t stamp = 0;                 // placementStamp()
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // A number that changes whenever the world placement may have changed (this transform's local
    // values, its parent or anything above); while it stays the same, every world value above is
    // the same bit for bit. Never 0, and never handed out twice, by any transform.
    std::uint64_t placementStamp() const;
    // All the world values for the price of one look up the parents (each call above takes one).
    // The reference holds them until the next read after a change.
    const WorldPlacement& world() const;

    bool watched() const { return watched_; }
    void setWatched(bool watched) { watched_ = watched; }
    // Counts an edit of this transform or of what is made from it, when it is watched.
    void noteEdit() {
        if (watched_) ++watchedEdits_;
    }
    // The number of edits of watched transforms so far, of all transforms together: while it holds,
    // nothing watched has changed.
    static std::uint64_t watchedEdits() { return watchedEdits_; }

private:
    const Transform* parentTransform() const;
    // The world values, made again when the local values were changed or the parent's stamp differs
    // from the one they were made from.
    const Transform& refreshed() const;
    // Makes the world values from the local ones and the parent's (already refreshed) values.
    void rebuild(const Transform* parent, std::uint64_t parentStamp) const;
    GameObject& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    bool watched_ = false;
    static inline std::uint64_t watchedEdits_ = 0;

    mutable WorldPlacement world_;  // stamp 0: not made yet
    mutable std::uint64_t parentStamp_ = 0;
    mutable bool localChanged_ = false;  // since world_ was made
    // The inverse of world_.matrix, made when first asked for at world_.stamp.
    mutable glm::mat4 inverse_{1.f};
    mutable std::uint64_t inverseStamp_ = 0;
};

}  // namespace fh
