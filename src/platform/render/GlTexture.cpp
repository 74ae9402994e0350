// Filling the UI's RGBA textures.
#include "platform/render/GlTexture.h"

#include <epoxy/gl.h>

namespace fh {

// Creates the texture on first use and sets its filter, edges and pixels anew on each call, so one
// handle can be refilled at another size.
void uploadRgbaTexture(unsigned& texture, glm::ivec2 size, const void* pixels, TextureFilter filter) {
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps; with only level 0 filled, the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace fh
