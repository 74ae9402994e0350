// World placement through the parent chain.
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

const Transform* Transform::parentTransform() const {
    return owner_.parent() ? &owner_.parent()->transform : nullptr;
}

glm::mat4 Transform::localToWorld() const {
    // translate * rotate * scale, composed in place rather than by two full matrix products (the
    // physics and the renderer call this for every collider and shape each step): the same values,
    // at most a zero of the other sign.
    const glm::mat4 r = glm::mat4_cast(localRotation);
    glm::mat4 m;
    for (int c = 0; c < 3; ++c)
        m[c] = r[c] * localScale[c];
    m[3] = glm::vec4(localPosition, 1.f);
    if (const Transform* p = parentTransform()) m = p->localToWorld() * m;
    return m;
}

glm::vec3 Transform::position() const {
    if (const Transform* p = parentTransform()) return p->transformPoint(localPosition);
    return localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    if (const Transform* p = parentTransform())
        localPosition = p->inverseTransformPoint(world);
    else
        localPosition = world;
}

glm::quat Transform::rotation() const {
    if (const Transform* p = parentTransform()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    if (const Transform* p = parentTransform())
        localRotation = glm::inverse(p->rotation()) * world;
    else
        localRotation = world;
}

glm::vec3 Transform::lossyScale() const {
    if (const Transform* p = parentTransform()) return p->lossyScale() * localScale;
    return localScale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.f));
}

}  // namespace fh
