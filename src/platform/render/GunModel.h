// Draws the gun in the player's hands: the solids and particles the view model left in a HeldGun,
// turned into the world renderer's instances. The gun's own solids follow the holding object (the
// player's eye) and are left out when another camera draws, where the player's eye is not; smoke
// and shells are in the world and seen from any camera. Knows nothing of guns: solids and colours.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshFactory.h"

namespace fh {

class App;
class HeldGun;

class GunModel {
public:
    struct Piece {
        MeshId mesh;
        glm::mat4 model;
        glm::vec4 color;
    };
    // This frame's pieces of every active HeldGun; the list keeps its storage from frame to frame.
    const std::vector<Piece>& collect(const App& app, bool fromHolder);

private:
    std::vector<HeldGun*> held_;
    std::vector<Piece> pieces_;
};

}  // namespace fh
