// SDL2 window and OpenGL context.
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fh {

void Window::close() {
    release();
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
    // The game reads no typed text, so the compose table that Xlib's input method builds while SDL
    // starts video (thousands of lines of the locale's Compose file, a good part of the start) would
    // serve nothing: it reads an empty one then. Only for that moment: whatever the game starts later
    // gets the player's own. A compose file the player named is read as ever.
    const bool composeGiven = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeGiven) setenv("XCOMPOSEFILE", "/dev/null", 0);
    const bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!composeGiven) unsetenv("XCOMPOSEFILE");
    if (!videoStarted) {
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
    if (!createContext("cannot create an OpenGL 3.3 core context: ", error)) return false;
    // Some drivers refuse to set the interval (Xvfb does); the frame then runs unpaced.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    phase("gl-context");
    return true;
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    if (on) SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing gives the window its old size back.
    if (!on && windowed_.x > 0 && windowed_.y > 0) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

std::string Window::rendererName() const {
    return glName(", OpenGL ");
}

bool Window::savePng(const std::filesystem::path& path, std::string& error) const {
    return writeBackBuffer(path, 3, GL_BACK, "window", error);
}

}  // namespace fh
