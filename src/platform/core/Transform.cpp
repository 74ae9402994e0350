// World placement through the parent chain, kept until something it is made from changes.
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace fh {

glm::quat quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Inverse of quatFromEuler for the y-x-z order.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.f;
    return deg;
}

namespace {

// The last stamp handed out, by any transform: a stamp names one set of world values of one
// transform, so a child can tell its parent's values apart from any it saw before.
std::uint64_t lastStamp = 0;

}  // namespace

const Transform* Transform::parentTransform() const {
    return owner_.parent() ? &owner_.parent()->transform : nullptr;
}

// The check alone, walked once per level of the chain on every read; the making apart, so that the
// check stays a few instructions.
const Transform& Transform::refreshed() const {
    const Transform* p = parentTransform();
    std::uint64_t parentStamp = 0;
    if (p) parentStamp = p->refreshed().world_.stamp;
    if (world_.stamp == 0 || localChanged_ || parentStamp != parentStamp_) rebuild(p, parentStamp);
    return *this;
}

[[gnu::noinline]] void Transform::rebuild(const Transform* p, std::uint64_t parentStamp) const {
    localChanged_ = false;
    parentStamp_ = parentStamp;
    world_.stamp = ++lastStamp;
    // translate * rotate * scale, composed in place rather than by two full matrix products: the
    // same values, at most a zero of the other sign.
    const glm::mat4 r = glm::mat4_cast(localRotation_);
    glm::mat4 m;
    for (int c = 0; c < 3; ++c)
        m[c] = r[c] * localScale_[c];
    m[3] = glm::vec4(localPosition_, 1.f);
    if (p) {
        const WorldPlacement& up = p->world_;
        world_.matrix = up.matrix * m;
        world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1.f));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = m;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
}

void Transform::setLocalPosition(const glm::vec3& p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    localChanged_ = true;
    noteEdit();
}

void Transform::setLocalRotation(const glm::quat& r) {
    if (sameBits(r, localRotation_)) return;
    localRotation_ = r;
    localChanged_ = true;
    noteEdit();
}

void Transform::setLocalScale(const glm::vec3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    localChanged_ = true;
    noteEdit();
}

std::uint64_t Transform::placementStamp() const {
    return refreshed().world_.stamp;
}

const WorldPlacement& Transform::world() const {
    return refreshed().world_;
}

glm::mat4 Transform::localToWorld() const {
    return refreshed().world_.matrix;
}

// An object without a parent answers from its own fields, so moving it and reading it back (what
// movement code does every frame) costs nothing.
glm::vec3 Transform::position() const {
    return parentTransform() ? refreshed().world_.position : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    if (const Transform* p = parentTransform())
        setLocalPosition(p->inverseTransformPoint(world));
    else
        setLocalPosition(world);
}

glm::quat Transform::rotation() const {
    return parentTransform() ? refreshed().world_.rotation : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    if (const Transform* p = parentTransform())
        setLocalRotation(glm::inverse(p->rotation()) * world);
    else
        setLocalRotation(world);
}

glm::vec3 Transform::lossyScale() const {
    return parentTransform() ? refreshed().world_.scale : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const WorldPlacement& w = this->world();
    if (inverseStamp_ != w.stamp) {
        inverse_ = glm::inverse(w.matrix);
        inverseStamp_ = w.stamp;
    }
    return glm::vec3(inverse_ * glm::vec4(world, 1.f));
}

}  // namespace fh
