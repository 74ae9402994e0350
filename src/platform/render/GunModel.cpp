// The gun in the player's hands, as instances for the world renderer.
#include "platform/render/GunModel.h"

#include "platform/core/App.h"
#include "platform/visual/HeldGun.h"

namespace fh {

namespace {

// The solids' meshes stand first among the meshes, in the shapes' order.
static_assert(static_cast<int>(MeshId::Box) == static_cast<int>(ShapeKind::Box) &&
              static_cast<int>(MeshId::Sphere) == static_cast<int>(ShapeKind::Sphere) &&
              static_cast<int>(MeshId::Capsule) == static_cast<int>(ShapeKind::Capsule) &&
              static_cast<int>(MeshId::Cylinder) == static_cast<int>(ShapeKind::Cylinder) &&
              static_cast<int>(MeshId::Cone) == static_cast<int>(ShapeKind::Cone) &&
              static_cast<int>(MeshId::Plane) == static_cast<int>(ShapeKind::Plane));
// The cast holds only while shape and mesh values agree, which the assertion above checks kind by
// kind. A new shape kind needs its own clause there, or it would convert unchecked.
MeshId meshOf(ShapeKind shape) {
    return static_cast<MeshId>(static_cast<int>(shape));
}

}  // namespace

// The returned reference is to the member list, so the next call overwrites what an earlier caller
// still holds.
const std::vector<GunModel::Piece>& GunModel::collect(const App& app, bool fromHolder) {
    pieces_.clear();
    app.findAll(held_);
    for (const HeldGun* h : held_) {
        if (!h->enabled()) continue;
        if (fromHolder) {
            // A solid's place is relative to its holder, so the holder's world matrix goes on the
            // left of the product.
            const glm::mat4 holder = h->gameObject().transform.localToWorld();
            for (std::size_t i = 0; i < h->solidCount; ++i)
                pieces_.push_back(
                    {meshOf(h->solids[i].shape), holder * h->solids[i].place, h->solids[i].color});
        }
        // These places are used as they stand, with no holder matrix, whatever `fromHolder` says.
        for (std::size_t i = 0; i < h->particleCount; ++i)
            pieces_.push_back({meshOf(h->particles[i].shape), h->particles[i].place, h->particles[i].color});
    }
    return pieces_;
}

}  // namespace fh
