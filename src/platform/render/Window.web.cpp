// The browser's window: SDL2 on the page's canvas with a GLES 3 context (WebGL 2), sized to the
// canvas as the page lays it out and drawn at the page's pixel ratio (so text stays sharp on a phone's
// dense screen; page.js caps the ratio), and a PNG copy of the frame just drawn. Window sizes and
// pointer positions are in CSS pixels, drawable sizes in the canvas's own.
#include <SDL.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/render/Window.h"

namespace fh {

namespace {
const char* kCanvas = "#canvas";

// The canvas's size on the page, in CSS pixels; the asked size when the page has not laid it out.
glm::ivec2 canvasSize(glm::ivec2 fallback) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1)
        return fallback;
    return {static_cast<int>(w), static_cast<int>(h)};
}

// The page changed size: the canvas follows it (the page's style makes it fill the window).
EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void* user) {
    auto* window = static_cast<SDL_Window*>(user);
    const glm::ivec2 size = canvasSize({0, 0});
    if (size.x > 0 && size.y > 0) SDL_SetWindowSize(window, size.x, size.y);
    return EM_FALSE;
}
}  // namespace

void Window::close() {
    if (window_) emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    release();
}

bool Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    glm::ivec2 size = canvasSize({options.width, options.height});
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!createContext("cannot create a WebGL 2 context: ", error)) return false;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window_, EM_FALSE, onPageResize);
    return true;
}

// The browser grants full screen only inside a click or key handler; SDL asks for it then.
void Window::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string Window::rendererName() const {
    return glName(", ");
}

bool Window::savePng(const std::filesystem::path& path, std::string& error) const {
    return writeBackBuffer(path, 4, 0, "canvas", error);  // WebGL promises RGBA reads only
}

}  // namespace fh
