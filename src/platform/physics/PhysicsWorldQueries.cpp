// The physics world's queries: ray casts, overlaps, pushing a shape out of the scenery and the
// line of sight.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldGrid.h"

namespace fh {

using world_grid::cellIndex;
using world_grid::cellKey;
using world_grid::finite;
using world_grid::kMaxCellsPerCollider;

namespace {

// Whether a ray cast or overlap query with this filter may report the collider: its own settings,
// then (a walk up its parents, so best asked last) whether it hangs below the ignored object.
bool passesSettings(const Collider& c, const RayFilter& filter) {
    if (c.isTrigger() && !filter.includeTriggers) return false;
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer <= 31 && (filter.layerMask & (1u << layer));
}
bool passesRoot(const Collider& c, const RayFilter& filter) {
    if (filter.ignoreRoot)
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (o == filter.ignoreRoot) return false;
    return true;
}
bool passes(const Collider& c, const RayFilter& filter) {
    return passesSettings(c, filter) && passesRoot(c, filter);
}

// Calls f(x, z) for each grid cell the segment crosses on the ground plane, in order, until f
// returns false or kMaxCellsCrossed cells have been visited (a segment longer than the world).
constexpr int kMaxCellsCrossed = 4096;
template <class F>
void forCellsCrossed(float x0, float z0, float x1, float z1, F&& f) {
    int x = cellIndex(x0), z = cellIndex(z0);
    const int xEnd = cellIndex(x1), zEnd = cellIndex(z1);
    const float dx = x1 - x0, dz = z1 - z0;
    const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
    // Parameter along the segment (0..1) of the next vertical and horizontal cell border.
    const float inf = std::numeric_limits<float>::infinity();
    float tx = dx != 0 ? ((sx > 0 ? std::floor(x0) + 1 : std::floor(x0)) - x0) / dx : inf;
    float tz = dz != 0 ? ((sz > 0 ? std::floor(z0) + 1 : std::floor(z0)) - z0) / dz : inf;
    const float stepX = dx != 0 ? std::abs(1 / dx) : inf, stepZ = dz != 0 ? std::abs(1 / dz) : inf;
    for (int n = 0; n < kMaxCellsCrossed; ++n) {
        if (!f(x, z)) return;
        if (x == xEnd && z == zEnd) return;
        if (tx < tz) {
            if (tx > 1) return;
            x += sx;
            tx += stepX;
        } else {
            if (tz > 1) return;
            z += sz;
            tz += stepZ;
        }
    }
}

// Calls f(x, z) for every grid cell within `pad` grid units of the segment from a to b on the ground
// plane (in grid units), column by column, as long as there are at most `budget` of them; false,
// calling nothing, when there are more.
template <class F>
bool forCellsNearTrack(glm::vec2 a, glm::vec2 b, float pad, long long budget, F&& f) {
    const float lo = std::min(a.x, b.x) - pad, hi = std::max(a.x, b.x) + pad;
    const int first = cellIndex(lo), last = cellIndex(hi);
    const glm::vec2 d = b - a;
    // The rows of each column: those within pad of the track where it runs within pad of the column.
    auto rowsOf = [&](int x) {
        if (std::abs(d.x) <= 1e-6f * std::abs(d.y) || d.x == 0)
            return std::pair{cellIndex(std::min(a.y, b.y) - pad), cellIndex(std::max(a.y, b.y) + pad)};
        const float from = std::max(lo, static_cast<float>(x) - pad);
        const float to = std::min(hi, static_cast<float>(x) + 1 + pad);
        const float z0 = a.y + d.y * std::clamp((from - a.x) / d.x, 0.f, 1.f);
        const float z1 = a.y + d.y * std::clamp((to - a.x) / d.x, 0.f, 1.f);
        return std::pair{cellIndex(std::min(z0, z1) - pad), cellIndex(std::max(z0, z1) + pad)};
    };
    long long cells = 0;
    for (int x = first; x <= last && cells <= budget; ++x) {
        const auto [z0, z1] = rowsOf(x);
        cells += z1 - z0 + 1;
    }
    if (cells > budget) return false;
    for (int x = first; x <= last; ++x) {
        const auto [z0, z1] = rowsOf(x);
        for (int z = z0; z <= z1; ++z)
            f(x, z);
    }
    return true;
}

// The most grid cells a query looks through before it walks every collider instead.
constexpr long long kMaxCellsLooked = 1024;

bool rayHitsBox(const Aabb& b, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    float tmin = 0, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
            continue;
        }
        float t1 = (b.min[i] - o[i]) / d[i], t2 = (b.max[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

}  // namespace

// Whatever the scenery slots are given in, the colliders are met in the order of their ids, as
// the walk over all of them meets them: the nearest hit, the first of equals, is the same.
template <class Meet>
void PhysicsWorld::inIdOrder(const std::vector<std::uint32_t>& slots, Meet&& meet) const {
    auto body = bodies_.begin();
    for (std::uint32_t slot : slots) {
        for (; body != bodies_.end() && body->first->id() < entries_[slot].id; ++body)
            meet(*body->first, nullptr);
        meet(*entries_[slot].collider, &entries_[slot]);
    }
    for (; body != bodies_.end(); ++body)
        meet(*body->first, nullptr);
}

// The scenery slots whose bounds may meet a segment (from the cells along it) or a box (from its
// cells), in order, with the ones too large for the grid; false when that would look through too
// many cells, or some scenery has no finite bounds to find it by.
bool PhysicsWorld::sceneryAlong(const glm::vec3& from, const glm::vec3& to,
                                std::vector<std::uint32_t>& out) const {
    out.clear();
    if (!sceneryBounded_) return false;
    const glm::vec2 a(from.x / cellSize, from.z / cellSize), b(to.x / cellSize, to.z / cellSize);
    // Wide enough for the rounding of a ray's box test at the far end of the world.
    const float pad = 0.05f + 1e-5f * std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y)});
    auto take = [&](int x, int z) {
        const auto [first, last] = sceneryTable_.find(cellKey(x, z));
        for (std::uint32_t k = first; k < last; ++k)
            out.push_back(sceneryCells_[k].second);
    };
    if (!forCellsNearTrack(a, b, pad, kMaxCellsLooked, take)) return false;
    return finishSlots(out);
}

// A box meets another only where their cells do: the cells of a box never miss one it overlaps.
bool PhysicsWorld::sceneryIn(const Aabb& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (!sceneryBounded_) return false;
    int x0, x1, z0, z1;
    cellRange(box, x0, x1, z0, z1);
    if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsLooked) return false;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const auto [first, last] = sceneryTable_.find(cellKey(x, z));
            for (std::uint32_t k = first; k < last; ++k)
                out.push_back(sceneryCells_[k].second);
        }
    return finishSlots(out);
}

bool PhysicsWorld::finishSlots(std::vector<std::uint32_t>& slots) const {
    slots.insert(slots.end(), sceneryOversize_.begin(), sceneryOversize_.end());
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& dirIn,
                                                float maxDistance, const RayFilter& filter) const {
    float len = glm::length(dirIn);
    if (!finite(origin) || !finite(dirIn) || !(len >= 1e-9f) || !(maxDistance >= 0)) return std::nullopt;
    // Beyond the world's diagonal there is nothing to meet.
    maxDistance = std::min(maxDistance, 4 * kWorldLimit);
    glm::vec3 dir = dirIn / len;
    std::optional<RaycastHit> best;
    // A collider is met with its shape and bounds; passed by when its bounds are out of reach of
    // the nearest hit so far (which only ever comes nearer, so one out of reach of the whole ray
    // changes nothing whether it is met or not).
    auto meet = [&](Collider& c, const Entry* kept) {
        if (!passesSettings(c, filter)) return;
        WorldShape now;
        Aabb box;
        if (kept) {
            box = kept->box;
        } else {
            now = shapeNow(c);
            box = boundsOf(now);
        }
        const float limit = best ? best->distance : maxDistance;
        if (!rayHitsBox(box, origin, dir, limit) || !passesRoot(c, filter)) return;
        auto t = raycastShape(kept ? kept->shape : now, origin, dir, limit);
        if (!t || (best && *t >= best->distance)) return;
        best = RaycastHit{&c, origin + dir * *t, *t};
    };
    // While no collider came, went or changed since the last step and no scenery moved, every
    // piece of scenery is its kept shape, and only the scenery along the ray need be met.
    if (!membershipChanged_ && !rebuildScenery_ && sceneryStill() &&
        sceneryAlong(origin, origin + dir * maxDistance, slotScratch_)) {
        inIdOrder(slotScratch_, meet);
    } else {
        for (auto& [id, c] : colliders_)
            meet(*c, nullptr);
    }
    if (filter.hitsGround)
        if (auto t = ground_.raycast(origin, dir, best ? best->distance : maxDistance);
            t && (!best || *t < best->distance))
            best = RaycastHit{nullptr, origin + dir * *t, *t, true};
    return best;
}

std::vector<Collider*> PhysicsWorld::overlapping(const WorldShape& shape, const RayFilter& filter) const {
    std::vector<Collider*> out;
    const Aabb box = boundsOf(shape);
    auto meet = [&](Collider& c, const Entry* kept) {
        if (!passes(c, filter)) return;
        const WorldShape s = kept ? kept->shape : shapeNow(c);
        if ((kept ? kept->box : boundsOf(s)).overlaps(box) && overlaps(s, shape)) out.push_back(&c);
    };
    if (!membershipChanged_ && !rebuildScenery_ && sceneryStill() && sceneryIn(box, slotScratch_)) {
        inIdOrder(slotScratch_, meet);
    } else {
        for (auto& [id, c] : colliders_)
            meet(*c, nullptr);
    }
    return out;
}

glm::vec3 PhysicsWorld::pushOutOfScenery(const WorldShape& shapeIn) const {
    WorldShape shape = shapeIn;
    glm::vec3 total(0.f);
    const float radius = shape.type == ShapeType::Box ? std::max(shape.half.x, shape.half.z) : shape.radius;
    auto move = [&](const glm::vec3& d) {
        total += d;
        shape.center += d;
        shape.a += d;
        shape.b += d;
    };
    const Aabb box = boundsOf(shape);
    const int x0 = cellIndex(box.min.x / cellSize), x1 = cellIndex(box.max.x / cellSize);
    const int z0 = cellIndex(box.min.z / cellSize), z1 = cellIndex(box.max.z / cellSize);
    if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) return total;
    std::vector<std::uint32_t>& seen = seenScratch_;
    seen.clear();
    const bool entriesLive = sceneryEntriesLive();
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const auto [first, last] = sceneryTable_.find(cellKey(x, z));
            for (std::uint32_t k = first; k < last; ++k) {
                const std::uint32_t slot = sceneryCells_[k].second;
                const Entry& e = entries_[slot];
                if (e.body || e.trigger || std::find(seen.begin(), seen.end(), slot) != seen.end()) continue;
                seen.push_back(slot);
                if ((!entriesLive && !live(e.id)) || !overlaps(e.shape, shape)) continue;
                glm::vec3 centre =
                    shape.type == ShapeType::Capsule ? (shape.a + shape.b) * 0.5f : shape.center;
                glm::vec3 away = centre - closestPoint(e.shape, centre);
                away.y = 0;
                float len = glm::length(away);
                if (len < 1e-4f) {  // the centre is inside: leave by the way from the obstacle's middle
                    away = centre - e.shape.center;
                    away.y = 0;
                    len = glm::length(away);
                    if (len < 1e-4f) continue;
                    away /= len;
                    len = 0;
                } else {
                    away /= len;
                }
                if (radius > len) move(away * (radius - len));
            }
        }
    return total;
}

bool PhysicsWorld::sceneryBetween(const glm::vec3& from, const glm::vec3& to) const {
    if (!finite(from) || !finite(to)) return false;
    glm::vec3 d = to - from;
    float dist = glm::length(d);
    if (dist < 1e-5f) return false;
    glm::vec3 dir = d / dist;
    // Scenery is gridded on the ground plane: walk the cells under the segment one cell crossing at a
    // time (so a tall drop costs one cell, not one step per metre), stopping after a fixed number.
    bool blocked = false;
    const bool entriesLive = sceneryEntriesLive();
    forCellsCrossed(from.x / cellSize, from.z / cellSize, to.x / cellSize, to.z / cellSize,
                    [&](int x, int z) {
                        const auto [first, last] = sceneryTable_.find(cellKey(x, z));
                        for (std::uint32_t k = first; k < last && !blocked; ++k) {
                            const Entry& e = entries_[sceneryCells_[k].second];
                            if (e.body || e.trigger || (!entriesLive && !live(e.id))) continue;
                            blocked = raycastShape(e.shape, from, dir, dist).has_value();
                        }
                        return !blocked;
                    });
    return blocked || ground_.raycast(from, dir, dist).has_value();
}

}  // namespace fh
