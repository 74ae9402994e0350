// The ground's height field.
#include "platform/physics/HeightField.h"

#include <algorithm>
#include <cmath>

namespace fh {

// Keeps a grid of ground heights and answers height, coverage, normal and ray queries from it. A
// grid is taken whole or not at all: a mismatched size, fewer than two points a side, or a cell
// that is not above 0 (NaN included) clears the field instead. An empty height list is what marks
// the field flat, and the public queries test for that before they index the grid. The normal and
// the ray march both sample heightAt, so they follow the same interpolated surface.
void HeightField::set(glm::vec2 origin, float cell, int columns, int rows, std::vector<float> heights) {
    if (!(cell > 0) || columns < 2 || rows < 2 ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        clear();
        return;
    }
    origin_ = origin;
    cell_ = cell;
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    // The size check above guarantees at least four heights, so there is a maximum to dereference.
    // raycast uses it to reject rays that pass over everything.
    highest_ = *std::max_element(heights_.begin(), heights_.end());
}

void HeightField::clear() {
    heights_.clear();
    columns_ = rows_ = 0;
    highest_ = 0;
}

float HeightField::at(int column, int row) const {
    // The clamp needs at least one column and row, so callers rule out a flat field first.
    column = std::clamp(column, 0, columns_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(column)];
}

float HeightField::heightAt(float x, float z) const {
    if (flat()) return 0;
    const float gx = (x - origin_.x) / cell_, gz = (z - origin_.y) / cell_;
    // Written as negated comparisons so that a NaN coordinate also returns 0 and never reaches the
    // integer casts.
    if (!(gx >= 0) || !(gz >= 0) || gx > static_cast<float>(columns_ - 1) ||
        gz > static_cast<float>(rows_ - 1))
        return 0;
    // On the far edge the last cell is used with a fraction of 1: with 5 columns, gx = 4 gives c =
    // 3 and fx = 1, so column c + 1 still exists.
    const int c = std::min(static_cast<int>(gx), columns_ - 2), r = std::min(static_cast<int>(gz), rows_ - 2);
    const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
    const float near = at(c, r) + (at(c + 1, r) - at(c, r)) * fx;
    const float far = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * fx;
    return near + (far - near) * fz;
}

bool HeightField::covers(float x, float z) const {
    if (flat()) return false;
    const float gx = (x - origin_.x) / cell_, gz = (z - origin_.y) / cell_;
    return gx >= 0 && gz >= 0 && gx <= static_cast<float>(columns_ - 1) &&
           gz <= static_cast<float>(rows_ - 1);
}

glm::vec3 HeightField::normalAt(float x, float z) const {
    if (flat()) return {0.f, 1.f, 0.f};
    const float d = cell_ * 0.5f;
    const float dx = heightAt(x + d, z) - heightAt(x - d, z);
    const float dz = heightAt(x, z + d) - heightAt(x, z - d);
    // The two samples lie 2 * d apart, so this is (-slope x, 1, -slope z) scaled by 2 * d, which
    // saves dividing.
    return glm::normalize(glm::vec3(-dx, 2 * d, -dz));
}

// Marches the part of the ray over the grid a quarter cell at a time (a gentle relief has no crest
// narrower than that), then narrows the crossing down between the last point above and the first below.
std::optional<float> HeightField::raycast(const glm::vec3& origin, const glm::vec3& dir,
                                          float maxDistance) const {
    if (flat() || !(maxDistance >= 0)) return std::nullopt;
    // The span of the ray over the grid's square, on the ground plane.
    const glm::vec2 lo = origin_, hi = origin_ + glm::vec2(columns_ - 1, rows_ - 1) * cell_;
    float enter = 0, leave = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        const float o = axis == 0 ? origin.x : origin.z, d = axis == 0 ? dir.x : dir.z;
        const float a = axis == 0 ? lo.x : lo.y, b = axis == 0 ? hi.x : hi.y;
        // A ray almost parallel to this axis never crosses its edges, so it either stays within
        // them or misses; this also avoids dividing by nearly 0.
        if (std::abs(d) < 1e-9f) {
            if (o < a || o > b) return std::nullopt;
            continue;
        }
        float t0 = (a - o) / d, t1 = (b - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) return std::nullopt;
    // Wholly above the highest point: nothing to meet.
    if (origin.y + dir.y * enter > highest_ && origin.y + dir.y * leave > highest_) return std::nullopt;
    auto below = [&](float t) {
        const glm::vec3 p = origin + dir * t;
        return p.y <= heightAt(p.x, p.z);
    };
    if (below(enter)) return enter;
    const float flatLength = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // Converts a quarter cell on the ground to distance along the ray: cell 2 and flatLength 0.5
    // give a step of 1. A vertical ray has one ground height under it, so one step to the end is
    // enough.
    const float step = flatLength > 1e-6f ? cell_ * 0.25f / flatLength : leave - enter;
    float above = enter;
    for (float t = enter + step;; t += step) {
        const float at = std::min(t, leave);
        if (below(at)) {
            float under = at;
            // Each halving keeps above over the surface and under at or below it.
            for (int i = 0; i < 24; ++i) {
                const float mid = (above + under) / 2;
                (below(mid) ? under : above) = mid;
            }
            return under;
        }
        above = at;
        if (at >= leave) return std::nullopt;
    }
}

}  // namespace fh
