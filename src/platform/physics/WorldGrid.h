// The physics world's ground grid, shared by its grid, contact and query steps: cell coordinates,
// cell keys with their layer bits, and how many cells one collider may cover.
#pragma once

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace fh::world_grid {

inline constexpr int kMaxCellsPerCollider = 64;  // larger colliders are tested against everything instead

inline bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A grid coordinate, clamped so that any float (even far outside the world) gives a valid int.
inline int cellIndex(float gridUnits) {
    constexpr float kLimit = 1 << 24;
    if (!(gridUnits > -kLimit)) return -(1 << 24);  // NaN too
    if (gridUnits > kLimit) return 1 << 24;
    return static_cast<int>(std::floor(gridUnits));
}

// A grid cell's key leaves its low five bits for a layer: every collider goes into the bucket of its
// cell and layer, so a body only looks through the layers it meets (a herd of creatures crowding one
// cell never meets itself), and all layers of one cell lie together in sorted order.
inline std::int64_t cellKey(int x, int z) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)) << 37 |
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) << 5);
}

inline constexpr int kLayerBits = 5;

}  // namespace fh::world_grid
