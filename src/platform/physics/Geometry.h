// Shape math for the physics layer: world-space spheres, capsules and oriented boxes, their overlap
// tests and ray casts. Touching counts as overlapping.
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace fh {

enum class ShapeType { Sphere, Capsule, Box };

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 center{0.f};
    float radius = 0;          // sphere and capsule
    glm::vec3 a{0.f}, b{0.f};  // capsule segment ends
    glm::mat3 axes{1.f};       // box: columns are its local x, y, z in world space
    glm::vec3 half{0.f};       // box half extents
};

struct Aabb {
    glm::vec3 min{0.f}, max{0.f};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

Aabb boundsOf(const WorldShape& s);
bool overlaps(const WorldShape& s, const WorldShape& t);
// Distance along the (unit) direction at which the ray enters the shape, 0 when it starts inside;
// nothing when it misses within maxDistance.
std::optional<float> raycastShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                  float maxDistance);
// The point of the shape nearest to p (p itself when inside).
glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p);

}  // namespace fh
