// The window run of the game: opens the window, the renderers, input and audio, plugs them into
// the app's frame (input at the Input stage, drawing at the Render stage) and offers the window's
// script commands. Reads the engine's state to draw it; changes game state only through input.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/Backend.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/Window.h"
#include "platform/ui/UiLayout.h"

namespace fh {

class App;
class ScriptRunner;
class RenderScale;
class SceneRenderer;
class UiRenderer;
class WindowInput;
class AudioPlayer;
struct ScriptLine;
struct CommandResult;

class WindowBackend : public Backend {
public:
    explicit WindowBackend(App& app, WindowOptions options = {});
    ~WindowBackend();
    // This platform's window backend: this one on the desktop, a BrowserBackend in the browser build.
    static std::unique_ptr<WindowBackend> makeForPlatform(App& app, WindowOptions options);
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // False with `error` set when there is no display or no OpenGL 3.3; nothing is hooked then.
    bool open(const WindowOptions& options, std::string& error);
    bool open(std::string& error) override { return open(options_, error); }
    // Opens the window and its GL context (see Backend::prepare).
    void prepare() override;
    bool worthOverlapping() const override { return true; }
    // `screenshot FILE`, and `press` going through the on-screen hit test.
    void registerCommands(ScriptRunner& runner) override;

    // Draws the current state into the back buffer (not shown) and writes it as PNG.
    bool screenshot(const std::filesystem::path& path, std::string& error) override;
    // Draws the current state; `present` swaps it onto the screen.
    void draw(bool present);
    // The cheapest frame the window can show: clear and swap, the benchmark's yardstick.
    void clearAndSwap();
    // The floor of the last drawn frame's world (see SceneRenderer::captureFloor): capture once,
    // then each floorFrame draws those triangles flat in one call and swaps. At a render scale below 1
    // the floor is drawn at that part of the window's resolution: the pixels the scaled frame's world
    // pays for, without its scale-up.
    bool captureFloor(std::string& error);
    void floorFrame(float scale = 1.f);
    int floorTriangles() const;
    // The world's renderer, to read what its last frame drew (benchmarks only).
    const SceneRenderer& sceneRenderer() const;

    Window& window() { return window_; }
    const UiLayout& layout() const { return layout_; }
    WindowInput& input() { return *input_; }
    double lastDrawSeconds() const { return lastDraw_; }
    // With profiling on, each part of a drawn frame is finished before the next starts and timed:
    // layout, world, UI and swap, in seconds (costs some overlap; for the benchmark only).
    struct DrawParts {
        double layout = 0, world = 0, ui = 0, swap = 0;
    };
    void setProfiling(bool on) { profiling_ = on; }
    const DrawParts& lastParts() const { return parts_; }
    int lastDrawCalls() const;
    // Whether the world's shaders, meshes and ground are built yet (see prepareWorld).
    bool worldPrepared() const;
    int textRenders() const;
    // Milliseconds from `since` (steady clock) to the first frame shown; logged once when it happens.
    void setStartTime(double steadySeconds) { start_ = steadySeconds; }

private:
    // A script's press, made where the button is seen: it fails when something covers it. Without
    // `click`, only logs where it would press (`locate`).
    CommandResult press(ScriptRunner& runner, const ScriptLine& line, bool click);
    // The window and its GL context, once: a second call keeps the first one's outcome.
    void openWindow();
    // Start-up timing: the options' phase callback, when there is one.
    void phase(std::string_view name) const;
    void refreshLayout();
    // The world's drawing things, built before the first frame that shows the world (a start-up
    // splash hides it, so the first frame goes out without them). A build that fails ends the run
    // as a window that cannot open does.
    void prepareWorld();
    // Follows what the game asked of the screen (full screen, the frame-rate counter, the screen kept
    // awake) and tells it the window's size.
    void followDisplay();
    void countFrame(double now);
    void drawFrameRate(glm::vec2 window);

    App& app_;
    WindowOptions options_;
    Window window_;
    bool windowTried_ = false, windowOpened_ = false, worldFailed_ = false;
    std::string windowError_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WindowInput> input_;
    std::shared_ptr<AudioPlayer> audio_;
    UiLayout layout_;
    AdOverlay ads_;
    HudOverlay hud_;
    RenderScale* renderScale_ = nullptr;  // the app's, read every frame drawn
    int inputHook_ = 0, renderHook_ = 0;
    double lastDraw_ = 0;
    bool profiling_ = false;
    DrawParts parts_;
    double start_ = -1;
    double firstFrameMs_ = -1;
    int costFramesLeft_ = 0;     // `frame-cost`: frames still to time
    std::vector<double> costs_;  // their draw times, seconds
    bool fullscreen_ = false;
    std::optional<bool> screenAwake_;  // as last told to SDL; unset before the first frame
    // Frames counted since `rateSince_`; the counter's text changes twice a second, not every frame.
    double rateSince_ = -1;
    int rateFrames_ = 0;
    std::string rateText_;
};

// Seconds on the steady clock, for start-up timing.

}  // namespace fh
