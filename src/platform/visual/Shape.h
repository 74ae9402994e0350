// What an object looks like, for the renderer: a simple solid of a given size and colour placed at the
// object's transform. Scene builders attach these; headless runs ignore them.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

// The low-poly mesh the renderer fits to `size`. `Solid` draws the plain solid of `kind`; a `DeerBody`
// or `BeastBody` has legs that reach below the box to the ground; a `Sky` shape is not drawn, its
// colour becomes the sky's.
enum class ShapeMesh {
    Solid,
    Ground,
    Trunk,
    Crown,
    Rock,
    Bush,
    DeerBody,
    BeastBody,
    Head,
    Sky,
    BirchTrunk,  // white bark with dark marks
    LeafyCrown,  // a broadleaf's lumpy crown
    DeadTrunk,   // a bare snag; its trunk is a fifth of the shape's width, the rest its limbs
    Log,         // a fallen trunk lying along z
};

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.f};    // full extents in local units (a sphere uses x as its diameter)
    glm::vec3 offset{0.f};  // centre relative to the object's origin
    glm::vec4 color{1.f};
    ShapeMesh mesh = ShapeMesh::Solid;
    // A pose rule for a creature's part: it sinks towards the ground while the creature shies away.
    bool lowersWhileShying = false;
};

}  // namespace fh
