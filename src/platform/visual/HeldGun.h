// What the gun in the player's hands shows this frame, for the renderer: the gun's solids (and its
// muzzle flash) placed in the holding object's space, so they stay in front of the eye, and the
// view-only particles (smoke, spent shells) placed in the world. The view model fills it every frame;
// the renderer draws what it holds and knows nothing of guns. Fixed room: filling it never allocates.
#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/visual/Shape.h"

namespace fh {

// A unit solid of `shape` (fitting the unit box, cylinders and cones along y) taken by `place`.
struct HeldSolid {
    ShapeKind shape = ShapeKind::Box;
    glm::mat4 place{1.f};
    glm::vec4 color{1.f};  // alpha below 1 draws it see-through; above 1 in rgb glows
};

class HeldGun final : public Component {
public:
    static constexpr std::size_t kMostSolids = 64;
    static constexpr std::size_t kMostParticles = 48;

    // Only these are drawn: the first solidCount solids (in the object's space) and the first
    // particleCount particles (in the world). A solid beyond the room is dropped.
    std::array<HeldSolid, kMostSolids> solids{};
    std::size_t solidCount = 0;
    std::array<HeldSolid, kMostParticles> particles{};
    std::size_t particleCount = 0;

    void addSolid(const HeldSolid& s) {
        if (solidCount < kMostSolids) solids[solidCount++] = s;
    }
    void addParticle(const HeldSolid& s) {
        if (particleCount < kMostParticles) particles[particleCount++] = s;
    }
};

}  // namespace fh
