// The six planes bounding what a camera sees, for culling before anything is sent to the GPU.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace fh {

// From a view-projection matrix (Gribb and Hartmann), each normalised so that dot(plane.xyz, p) + plane.w
// is the distance of `p` inside it: negative outside.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& viewProj);

}  // namespace fh
