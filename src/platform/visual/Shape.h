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
    glm::vec3 size{1.f};       // full extents in local units (a sphere uses x as its diameter)
    glm::vec3 offset{0.f};     // centre relative to the object's origin
    glm::vec4 color{1.f};
    std::string style;         // a hint for the renderer, e.g. "tree", "rock", "ground", "sky"
};

}  // namespace fh
