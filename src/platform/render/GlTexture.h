// One way to fill an RGBA texture for the UI: the atlas, a text's own texture and a picture share
// its edge and row settings, so they cannot drift apart.
#pragma once

#include <glm/glm.hpp>

namespace fh {

enum class TextureFilter { Smooth, Nearest };

// Makes `texture` when it is 0, fills it with `size` tightly packed RGBA pixels and leaves it bound.
void uploadRgbaTexture(unsigned& texture, glm::ivec2 size, const void* pixels, TextureFilter filter);

}  // namespace fh
