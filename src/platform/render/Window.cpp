// SDL2 window and OpenGL context.
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FramePng.h"

namespace fh {

Window::~Window() {
    close();
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
}

bool Window::open(const WindowOptions& options, std::string& error) {
    // Without a display SDL falls back to an invisible off-screen window; nobody would see the game.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!x11 || !*x11) && (!wayland || !*wayland) && !(driver && *driver)) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    // Mesa's software renderer starts a drawing thread per core of the machine, even when this
    // process may only run on a few of them; more threads than cores then fight over those.
    if (!std::getenv("LP_NUM_THREADS")) {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&set)).c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    auto phase = [&](std::string_view name) {
        if (options.phase) options.phase(name);
    };
    phase("sdl-video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);  // MSAA triples the cost of a software frame

    int w = options.width, h = options.height;
    if (options.portrait) {
        // 9:16 at the landscape height, so it fits the same screens.
        h = options.height;
        w = h * 9 / 16;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    phase("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Some drivers refuse to set the interval (Xvfb does); the frame then runs unpaced.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    phase("gl-context");
    return true;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::resize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    if (on) SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing gives the window its old size back.
    if (!on && windowed_.x > 0 && windowed_.y > 0) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::rendererName() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + ", OpenGL " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

bool Window::savePng(const std::filesystem::path& path, std::string& error) const {
    const glm::ivec2 size = drawableSize();
    if (size.x <= 0 || size.y <= 0) {
        error = "the window has no area";
        return false;
    }
    const int pitch = size.x * 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pitch) * size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return writeFramePng(pixels, size, 3, path, error);
}

}  // namespace fh
