// The camera's frustum planes, shared by every culling test of the renderer.
#include "platform/render/Frustum.h"

namespace fh {

std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& viewProj) {
    std::array<glm::vec4, 6> planes;
    const glm::mat4 t = glm::transpose(viewProj);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = t[3] + t[i];
        planes[2 * i + 1] = t[3] - t[i];
    }
    for (auto& p : planes)
        p /= glm::length(glm::vec3(p));
    return planes;
}

}  // namespace fh
