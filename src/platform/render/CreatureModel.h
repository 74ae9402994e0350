// The creature rig: a low-poly animal of rigid parts (torso, hump, neck, collar, skull, muzzle, ears,
// antlers or horns, tail, four legs of two segments) built from a CreatureFigure and posed from its
// Posture and how far it moved: walk and run cycles whose feet stay put on the ground (the cycle
// advances with the distance travelled over the stride), idles, the charge, the bite, the flinch, the
// limp, the struggle in a trap and the fall on death. Pure arithmetic on what it is given: it reads
// the simulation, never writes it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshFactory.h"

namespace fh {

class CreatureFigure;
class Posture;

// One rigid part, placed in the creature's own axes (origin between its feet, +z ahead).
struct FigurePart {
    MeshId mesh;
    glm::mat4 model;
    glm::vec4 color;
    bool head = false;  // skull or muzzle: kept inside the head zone
};

// What one frame tells the rig.
struct RigInput {
    float dt = 0;        // seconds since the last pose
    float moved = 0;     // metres it moved over the ground since then
    float rootRoll = 0;  // its roll, degrees: the kit lays a dead creature on its side at once
    bool animated = true;
};

// The rig's memory of one creature from frame to frame.
struct RigMotion {
    double gait = 0;          // stride cycles completed: advances with distance over stride length
    double clock = 0;         // seconds posed
    float speed = 0;          // ground speed, smoothed
    float running = 0;        // 0 walking to 1 running, eased
    float headDown = 0;       // 0 head up to 1 at the grass
    float bite = -1;          // seconds into the bites under way, -1 none
    float deadFor = -1;       // seconds since it was first seen dead, -1 alive
    float lift = 0;           // metres up in the world for a body lying on its side
    glm::mat4 headMove{1.f};  // the head's move from its zone's centre, in the creature's axes
};

class CreatureRig {
public:
    // Poses the figure for this frame and appends its parts to `out`. `posture` may be null. Returns
    // the whole body's turn (the fall over on death), which marks left on the creature take too.
    static glm::mat4 pose(const CreatureFigure& figure, const Posture* posture, const RigInput& in,
                          RigMotion& motion, std::vector<FigurePart>& out);
    // How far the head may be moved from the centre of its zone with all of it still inside.
    static float headSlack(const CreatureFigure& figure);
    // A sphere around the whole figure in its own axes, for culling: centre and radius.
    static glm::vec4 bounds(const CreatureFigure& figure);
};

}  // namespace fh
