// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its size, buffer swap and a
// PNG copy of the frame just drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

struct SDL_Window;

namespace fh {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool portrait = false;  // 9:16, as the phone holds it
    bool vsync = true;
    std::string title = "Forest Hunt";
    // Called with a name as each part of opening ends (start-up timing); may be empty.
    std::function<void(std::string_view)> phase;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when no display, window or context could be had.
    bool open(const WindowOptions& options, std::string& error);
    void close();
    SDL_Window* sdl() const { return window_; }
    glm::ivec2 drawableSize() const;
    void resize(int width, int height);
    // Full screen at the desktop's size, or back to the window it was.
    void setFullscreen(bool on);
    void swap();
    // Writes the back buffer (the frame drawn but not yet shown) as PNG.
    bool savePng(const std::filesystem::path& path, std::string& error) const;
    std::string rendererName() const;
    // Whether the context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
    bool softwareRenderer() const;

private:
    // Makes the GL context for the open window; on failure closes the window and says why, after `what`.
    bool createContext(const char* what, std::string& error);
    // Lets go of the context, the window and SDL's video, whichever are held.
    void release();
    // Reads the back buffer with `channels` (3 RGB, 4 RGBA), from the GL read buffer `readBuffer` when
    // it is not 0, and writes it; `surface` names what has no area when there is nothing to read.
    bool writeBackBuffer(const std::filesystem::path& path, int channels, unsigned readBuffer,
                         const char* surface, std::string& error) const;
    // The driver's name and version, the two joined by `between`.
    static std::string glName(const char* between);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    glm::ivec2 windowed_{0};  // the size before full screen
};

}  // namespace fh
