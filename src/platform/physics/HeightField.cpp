// The ground's height field.
#include "platform/physics/HeightField.h"

#include <algorithm>
#include <cmath>

namespace fh {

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
}

void HeightField::clear() {
    heights_.clear();
    columns_ = rows_ = 0;
}

float HeightField::at(int column, int row) const {
    column = std::clamp(column, 0, columns_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(column)];
}

float HeightField::heightAt(float x, float z) const {
    if (flat()) return 0;
    const float gx = (x - origin_.x) / cell_, gz = (z - origin_.y) / cell_;
    if (!(gx >= 0) || !(gz >= 0) || gx > static_cast<float>(columns_ - 1) ||
        gz > static_cast<float>(rows_ - 1))
        return 0;
    const int c = std::min(static_cast<int>(gx), columns_ - 2), r = std::min(static_cast<int>(gz), rows_ - 2);
    const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
    const float near = at(c, r) + (at(c + 1, r) - at(c, r)) * fx;
    const float far = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * fx;
    return near + (far - near) * fz;
}

glm::vec3 HeightField::normalAt(float x, float z) const {
    if (flat()) return {0.f, 1.f, 0.f};
    const float d = cell_ * 0.5f;
    const float dx = heightAt(x + d, z) - heightAt(x - d, z);
    const float dz = heightAt(x, z + d) - heightAt(x, z - d);
    return glm::normalize(glm::vec3(-dx, 2 * d, -dz));
}

}  // namespace fh
