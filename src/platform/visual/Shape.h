// What an object looks like, for the renderer: a simple solid of a given size and colour placed at the
// object's transform. Scene builders attach these; headless runs ignore them.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fh {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.f};    // full extents in local units (a sphere uses x as its diameter)
    glm::vec3 offset{0.f};  // centre relative to the object's origin
    glm::vec4 color{1.f};
    // A hint for the renderer, which draws a low-poly mesh of that kind fitted to `size`: "ground";
    // "tree" (a Cylinder is a trunk, anything else a crown); "rock"; "bush" or "hide"; a creature's
    // body "deer" or "beast" (legs reach below the box to the ground); "head"; "sky" is not drawn:
    // its colour becomes the sky's. Any other style draws the plain solid of `kind`.
    std::string style;
};

}  // namespace fh
