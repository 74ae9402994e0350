// Procedural low-poly meshes, flat shaded, each fitting the unit box centred on the origin (a plane
// lies at y = 0). A vertex carries its own colour and how much of the instance colour tints it, so
// one instanced mesh can hold a brown trunk under a crown of the instance's green.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fh {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;  // rgb: own colour (or shade); a: 1 takes the instance colour times rgb, 0 keeps rgb
};

enum class MeshId {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Ground,
    TreeCrown,  // three stacked cones
    Trunk,      // a tapering trunk
    Rock,
    Bush,
    Deer,   // a creature's body facing +z: the torso fills the box, the legs reach below it to the ground
    Beast,  // the same, heavier, with a ridge of spines
    Head,   // a head facing +z: skull, ears, snout and eyes
    BirchTrunk,
    LeafyCrown,
    DeadTrunk,
    Log,
    Grass,  // ground cover, standing on y = 0 (not fitted to the unit box)
    Fern,
    Shadow,  // the blob shadow's disc, drawn by a pass of its own
    // Parts of the animals the creature rig poses (CreatureModel.h).
    Torso,    // a barrel along z, rounder on top, narrowing to the rump and the chest
    Limb,     // a tapering segment hanging from its top (y = 0) down to y = -1
    Shin,     // the same, thinner, ending in a dark hoof or paw
    Snout,    // a muzzle pointing +z, narrowing to a dark nose
    Antlers,  // a branching pair rising from the bottom of the box
    Horns,    // a pair sweeping out and forward from the middle of the bottom
    Count
};

class MeshFactory {
public:
    static std::vector<MeshVertex> build(MeshId id);

    // Pieces the meshes are made of, appended as flat-shaded triangles. `color` as in MeshVertex.
    static void triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                         glm::vec4 color);
    static void box(std::vector<MeshVertex>& out, glm::vec3 centre, glm::vec3 size, glm::vec4 color);
    static void cylinder(std::vector<MeshVertex>& out, glm::vec3 base, float radius, float height,
                         int segments, glm::vec4 color, float topRadius = -1);
    // A four-sided beam from `a` to `b`, narrowing from `ra` to `rb`.
    static void strut(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, float ra, float rb,
                      glm::vec4 color);
    static void sphere(std::vector<MeshVertex>& out, glm::vec3 centre, glm::vec3 radii, int subdivisions,
                       glm::vec4 color, float jitter = 0, unsigned seed = 1);
};

}  // namespace fh
