// What the desktop's and the browser's windows share: closing, the context's start, the drawable
// size, resizing, the buffer swap and the PNG copy of the frame. Each platform opens its own window.
#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/FramePng.h"
#include "platform/render/Window.h"

namespace fh {

Window::~Window() {
    close();
}

void Window::release() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
}

bool Window::createContext(const char* what, std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (context_) return true;
    error = std::string(what) + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::resize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::swap() {
    // In a page the browser shows the canvas when the frame callback returns; this then swaps nothing.
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::glName(const char* between) {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + between +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

bool Window::softwareRenderer() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    if (!r) return false;
    const std::string name(reinterpret_cast<const char*>(r));
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

bool Window::writeBackBuffer(const std::filesystem::path& path, int channels, unsigned readBuffer,
                             const char* surface, std::string& error) const {
    const glm::ivec2 size = drawableSize();
    if (size.x <= 0 || size.y <= 0) {
        error = std::string("the ") + surface + " has no area";
        return false;
    }
    const int pitch = size.x * channels;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pitch) * size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (readBuffer != 0) glReadBuffer(readBuffer);
    glReadPixels(0, 0, size.x, size.y, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return writeFramePng(pixels, size, channels, path, error);
}

}  // namespace fh
