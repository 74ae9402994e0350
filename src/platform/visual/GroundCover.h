// The grass and ferns of a place: small clumps scattered over the ground, drawn only near the eye and
// shrinking into the ground as they go out of reach. The builder lays them out once (deterministically,
// on the ground's height); the renderer picks the ones near the camera from a grid of cells. For the
// picture only: no collider, nothing in the simulation reads them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

enum class CoverKind : std::uint8_t { Grass, Fern };

struct CoverClump {
    glm::vec3 position{0.f};
    float yaw = 0;    // radians
    float scale = 1;  // metres of height
    // 0 to 1, drawn while below the grass density setting, so a lower setting thins the cover evenly.
    float rank = 0;
    glm::vec3 color{1.f};
    CoverKind kind = CoverKind::Grass;
};

class GroundCover : public Component {
public:
    float fadeStart = 12;  // metres from the eye where clumps begin to shrink
    float fadeEnd = 20;    // and where they are gone

    // Sorts `clumps` into square cells of `cell` metres over the square of `side` metres centred on the
    // origin; clumps outside it are dropped.
    void lay(std::vector<CoverClump> clumps, float side, float cell);

    // Every clump of the cells a circle of `radius` around (x, z) touches, to `visit(const CoverClump&)`.
    template <class Visit>
    void near(float x, float z, float radius, Visit&& visit) const {
        if (cells_ <= 0) return;
        const auto index = [&](float v) { return static_cast<int>((v - origin_) / cell_); };
        const int x0 = std::max(index(x - radius), 0), x1 = std::min(index(x + radius), cells_ - 1);
        const int z0 = std::max(index(z - radius), 0), z1 = std::min(index(z + radius), cells_ - 1);
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx) {
                const std::size_t c = static_cast<std::size_t>(cz * cells_ + cx);
                for (std::uint32_t i = start_[c]; i < start_[c + 1]; ++i)
                    visit(clumps_[i]);
            }
    }
    std::size_t size() const { return clumps_.size(); }

private:
    std::vector<CoverClump> clumps_;    // cell by cell
    std::vector<std::uint32_t> start_;  // each cell's first clump, and one past the last cell's
    float origin_ = 0, cell_ = 1;
    int cells_ = 0;  // per side
};

}  // namespace fh
