// The window run: hooks, frame drawing and the window's script commands.
#include "platform/window/WindowBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/WindowInput.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Display.h"
#include "platform/ui/TouchInput.h"
#include "platform/visual/RenderScale.h"

namespace fh {

namespace {
// An absolute system path: open() hands it to UiRenderer::init, and if that fails the whole open()
// fails with init's error.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

// Only stores its arguments. The window comes from prepare() or open(), and the renderers, input
// and sound player from open() alone, so members such as scene_ and ui_ stay null until then.
WindowBackend::WindowBackend(App& app, WindowOptions options) : app_(app), options_(std::move(options)) {}

// Also runs after an open() that failed halfway: a hook id of 0 means the hook was never added.
// Hooks go first because their lambdas hold `this` and use the input and renderers released below.
WindowBackend::~WindowBackend() {
    if (inputHook_) app_.removeStageHook(inputHook_);
    if (renderHook_) app_.removeStageHook(renderHook_);
    // GL objects go before their context (the window), and everything before SDL itself.
    ui_.reset();
    scene_.reset();
    input_.reset();
    // The app was given this same player as its SoundPlayer service, so dropping our reference may
    // not destroy it; it is closed explicitly while SDL is still up.
    if (audio_) audio_->close();
    window_.close();
    SDL_Quit();
}

void WindowBackend::prepare() {
    openWindow();
}

// One attempt per object. The flag is set before the attempt, so a failure counts too and is not
// retried; the result and the error text are kept for open() to report, whether or not prepare()
// ran first.
void WindowBackend::openWindow() {
    if (windowTried_) return;
    windowTried_ = true;
    windowOpened_ = window_.open(options_, windowError_);
}

// Takes over the window prepare() made, in which case `options` is not read; otherwise it opens
// the window here. Whatever was built before a false return is left for the destructor.
bool WindowBackend::open(const WindowOptions& options, std::string& error) {
    if (!windowTried_) {
        // The caller may pass options_ itself, which needs no copy.
        if (&options != &options_) options_ = options;
        openWindow();
    }
    if (!windowOpened_) {
        error = windowError_;
        return false;
    }
    // The renderers need the window's GL context, so they are made only once the window is known
    // to be open.
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    if (!ui_->init(kFont, error)) return false;
    phase("ui-renderer");
    renderScale_ = &RenderScale::of(app_);
    // Measured under Mesa's llvmpipe: the world at 0.75 saves about 1.5 ms of a 10 ms frame, and
    // its scale-up with the flush before it costs about 3.5 ms, so a lower scale only slows it.
    if (window_.softwareRenderer()) renderScale_->notOffered("software GL");
    input_ = std::make_unique<WindowInput>(app_, window_);
    // Sound is opened on its own, after the first frame (see draw): a missing audio device must not
    // take the window with it, and the splash has nothing to play.
    audio_ = std::make_shared<AudioPlayer>();
    app_.setService<SoundPlayer>(audio_);

    const glm::ivec2 size = window_.drawableSize();
    Log::info("Window " + std::to_string(size.x) + "x" + std::to_string(size.y) + ": " +
              window_.rendererName());
    // Added last, when everything the hooks touch exists, so no app frame can poll or draw with a
    // null member. The ids are kept for the destructor.
    inputHook_ = app_.addStageHook(FrameStage::Input, [this] { input_->poll(layout_, ads_); });
    renderHook_ = app_.addStageHook(FrameStage::Render, [this] { draw(true); });
    return true;
}

// Ads are built first because the space they reserve is an input to the layout. Both work in
// drawable pixels. Script commands call this too, so that they test against the present state and
// not the last drawn frame.
void WindowBackend::refreshLayout() {
    const glm::vec2 size(window_.drawableSize());
    ads_.build(app_, size);
    layout_.build(app_, size, ads_.reserved());
}

// Cheap to call every frame: it returns at once when the world is ready or has failed.
// worldFailed_ keeps a failure from being retried, so the error is logged and the quit with exit
// code 4 asked for once; the caller is not told and carries on drawing.
void WindowBackend::prepareWorld() {
    if (scene_->worldPrepared() || worldFailed_) return;
    std::string error;
    if (scene_->prepareWorld(error)) return;
    worldFailed_ = true;
    Log::error("Cannot draw the world: " + error);
    app_.quit(4);
}

void WindowBackend::phase(std::string_view name) const {
    if (options_.phase) options_.phase(name);
}

// With `present` false (a screenshot) the same picture is drawn but not swapped, and it counts
// neither for the frame rate, the first-frame time nor the frame cost.
void WindowBackend::draw(bool present) {
    const double t0 = steadySeconds();
    const bool first = present && firstFrameMs_ < 0;
    if (first) phase("first-frame-logic");
    double mark = t0;
    // Waits for the GPU so that its work is charged to the part that issued it, then moves `mark`
    // on. If `mark` is 10.000 and glFinish returns at 10.003, the part gets 3 ms and the next one
    // starts at 10.003. Without profiling it does nothing, so normal frames do not stall.
    auto lap = [&](double& part) {
        if (!profiling_) return;
        glFinish();
        const double now = steadySeconds();
        part = now - mark;
        mark = now;
    };
    // Must come before the size is read: a switch to or from full screen can change it, and the
    // layout and both renderers use that size.
    followDisplay();
    const glm::ivec2 size = window_.drawableSize();
    refreshLayout();
    // If the layout hides the window on the first frame, preparing the world is put off until
    // after the swap, so the splash appears sooner. In other cases the world is needed now.
    if (!first || !layout_.hidesWindow()) prepareWorld();
    lap(parts_.layout);
    scene_->setHidden(layout_.hidesWindow());
    scene_->drawScaled(app_, size, renderScale_->drawn());
    lap(parts_.world);
    const CameraView& cam = scene_->camera();
    // The inverse of the view matrix is the camera's own transform in the world; its first column
    // is the camera's right-hand direction, which the listener takes along with the position.
    glm::mat4 camWorld = glm::inverse(cam.view);
    audio_->setListener(cam.position, glm::vec3(camWorld[0]));
    ui_->begin(size);
    hud_.drawScope(app_, layout_, *ui_, glm::vec2(size));
    ui_->drawLayout(layout_);
    hud_.draw(app_, layout_, *ui_, glm::vec2(size));
    ads_.draw(*ui_);
    // Counted before the text is drawn, so a newly worked out rate shows in this very frame.
    if (present) countFrame(t0);
    drawFrameRate(glm::vec2(size));
    ui_->end();
    lap(parts_.ui);
    if (present) {
        if (first) phase("first-frame-drawn");
        window_.swap();
        lap(parts_.swap);
        if (first) phase("first-swap");
        if (firstFrameMs_ < 0 && start_ >= 0) {
            firstFrameMs_ = (steadySeconds() - start_) * 1000.0;
            char buf[64];
            std::snprintf(buf, sizeof buf, "First frame shown %.0f ms after start", firstFrameMs_);
            Log::info(buf);
        }
    }
    lastDraw_ = steadySeconds() - t0;
    if (present && costFramesLeft_ > 0) {
        // A browser's finish may not wait for its GPU process; reading a pixel always does.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        lastDraw_ = steadySeconds() - t0;
        costs_.push_back(lastDraw_);
        // On the last timed frame profiling goes off and the costs are sorted: the median is at
        // index size / 2 (index 2 of 5, and also of 4, the upper of the middle two), the slowest
        // at the back. The list cannot be empty, as a cost was just added.
        if (--costFramesLeft_ == 0) {
            setProfiling(false);
            std::sort(costs_.begin(), costs_.end());
            char buf[160];
            std::snprintf(
                buf, sizeof buf, "Frame cost over %zu frames at %dx%d: median %.1f ms, slowest %.1f ms",
                costs_.size(), size.x, size.y, costs_[costs_.size() / 2] * 1000.0, costs_.back() * 1000.0);
            Log::info(buf);
        }
    }
    // The splash stays up for a while yet: the turn of the world and of the sound (after this
    // frame's timing, so that no frame's cost holds them).
    if (first) {
        prepareWorld();
        audio_->open();
    }
}

// Passes the game's wishes to SDL only when they differ from what was last applied. The window
// size is published after the full-screen switch, so the display holds the new one.
void WindowBackend::followDisplay() {
    Display& d = displayFor(app_);
    if (d.fullscreen != fullscreen_) {
        fullscreen_ = d.fullscreen;
        window_.setFullscreen(fullscreen_);
    }
    d.windowSize = glm::vec2(window_.drawableSize());
    // SDL keeps the screen saver off from the moment video starts, so the first frame sets it either
    // way. In the browser SDL has no screen saver to stop and the page's wake lock does the work.
    const bool awake = deviceFor(app_).keepScreenAwake;
    if (!screenAwake_ || *screenAwake_ != awake) {
        screenAwake_ = awake;
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

// Averages over spans of at least half a second, so the text stays readable. If a span began at
// 10.00 s and its 30th frame comes at 10.51 s, 30 / 0.51 gives "59 fps", and a new span starts at
// 10.51.
void WindowBackend::countFrame(double now) {
    if (rateSince_ < 0) rateSince_ = now;
    ++rateFrames_;
    if (now - rateSince_ < 0.5) return;
    const double perSecond = rateFrames_ / (now - rateSince_);
    rateText_ = std::to_string(std::lround(perSecond)) + " fps";
    rateSince_ = now;
    rateFrames_ = 0;
}

void WindowBackend::drawFrameRate(glm::vec2 window) {
    if (!displayFor(app_).frameRateShown() || rateText_.empty()) return;
    // In the bottom-left corner, below the HUD's health bar, small.
    const float unit = std::max(std::min(window.x, window.y) / 720.f, 0.01f);
    // Sized by the window's shorter side against 720: at 1920x1080 the unit is 1.5, so the box is
    // 144x36 with its top at 1044 and the text is 24 high. The lower bounds keep both positive in
    // a tiny window.
    const UiRect r{{0.f, window.y - 24.f * unit}, {96.f * unit, 24.f * unit}};
    ui_->rect(r, {0.f, 0.f, 0.f, 0.55f});
    ui_->text(0xF9500001u, rateText_, r, std::max(1, static_cast<int>(16.f * unit)), {0.85f, 1.f, 0.6f, 1.f});
}

// Uses only the window and plain GL, none of the renderers.
void WindowBackend::clearAndSwap() {
    const glm::ivec2 size = window_.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.2f, 0.3f, 0.4f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window_.swap();
}

bool WindowBackend::captureFloor(std::string& error) {
    return scene_->captureFloor(error);
}

void WindowBackend::floorFrame(float scale) {
    const glm::ivec2 size = window_.drawableSize();
    // Scales below 1 shrink the drawn size, rounded and held to at least 1x1: 1280x720 at 0.75
    // becomes 960x540. From 1 upwards the full window size is used.
    scene_->drawFloor(scale < 1.f ? glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1))
                                  : size);
    window_.swap();
}

int WindowBackend::floorTriangles() const {
    return scene_->floorTriangles();
}

const SceneRenderer& WindowBackend::sceneRenderer() const {
    return *scene_;
}

// Needs a successful open(), as both renderers are used unchecked; worldPrepared() and
// textRenders() can be asked earlier.
int WindowBackend::lastDrawCalls() const {
    return scene_->drawCalls() + ui_->drawCalls();
}

bool WindowBackend::worldPrepared() const {
    return scene_ && scene_->worldPrepared();
}

int WindowBackend::textRenders() const {
    return ui_ ? ui_->texts().rendersSinceStart() : 0;
}

// Draws afresh because the back buffer's contents are not defined after a swap, and finishes the
// GL work before the picture is saved.
bool WindowBackend::screenshot(const std::filesystem::path& path, std::string& error) {
    draw(false);
    glFinish();
    return window_.savePng(path, error);
}

// Serves both "press" and "locate"; `click` chooses between pressing and logging the place. The
// first candidate to pass every test is used, and if none does, `why` holds the reason of the last
// one that got past clickable().
CommandResult WindowBackend::press(ScriptRunner& runner, const ScriptLine& line, bool click) {
    if (line.args.size() != 1) return CommandResult::error(line.command + " takes one target");
    const std::string& target = line.args[0];
    std::vector<Button*> candidates = runner.buttonsFor(target);
    if (candidates.empty()) return CommandResult::error("no button wired to '" + target + "'");
    refreshLayout();
    std::string why;
    for (Button* b : candidates) {
        // Skipped without setting `why`, so an empty `why` after the loop means that no candidate
        // was clickable.
        if (!b->clickable()) continue;
        const UiItem* item = nullptr;
        // The search does not stop at a match: a button with several items is judged by the last
        // one.
        for (const UiItem& it : layout_.items())
            if (it.button == b) item = &it;
        if (!item) {
            why = "not on screen";
            continue;
        }
        const glm::vec2 centre = item->rect.min + item->rect.size * 0.5f;
        const glm::vec2 size(window_.drawableSize());
        if (centre.x < 0 || centre.y < 0 || centre.x > size.x || centre.y > size.y) {
            why = "off screen";
            continue;
        }
        if (ads_.covers(centre)) {
            why = "covered by a test ad";
            continue;
        }
        // The topmost hit at the centre must be this very button, or the press would land on
        // something else.
        Button* top = layout_.hit(centre);
        if (top != b) {
            why = top ? "covered by " + top->gameObject().path() : "covered by another element";
            continue;
        }
        if (click)
            input_->pressAt(centre, layout_, ads_);
        else
            Log::info("locate " + target + ": " + std::to_string(std::lround(centre.x)) + "," +
                      std::to_string(std::lround(centre.y)));
        return CommandResult::ok();
    }
    Button* b = candidates.front();
    // None was clickable, so the first candidate speaks for them. Its own state is checked first;
    // the canvas group is what remains.
    if (why.empty())
        why = !b->gameObject().activeInHierarchy() ? "inactive"
              : !b->interactable                   ? "not interactable"
                                                   : "under a non-interactable canvas group";
    return CommandResult::failed(line.command + " " + target + ": the button " + b->gameObject().path() +
                                 " is " + why);
}

// The commands capture `this`, so the backend must outlive any script run that uses them. Wrong
// arguments give an error; a request the window's present state does not allow gives a failure.
void WindowBackend::registerCommands(ScriptRunner& runner) {
    runner.addCommand("press", [this](ScriptRunner& r, const ScriptLine& l) { return press(r, l, true); });
    // Where a button is seen, for a driver of real input events: "locate TARGET: X,Y" (window pixels
    // of its centre), or a failure saying why it cannot be pressed there.
    runner.addCommand("locate", [this](ScriptRunner& r, const ScriptLine& l) { return press(r, l, false); });
    runner.addCommand("hold", [this](ScriptRunner&, const ScriptLine& l) {
        auto s = l.args.size() == 2 ? parseNumberIn(l.args[1], 0, 3600) : std::nullopt;
        if (!s) return CommandResult::error("hold takes a key name and a number of seconds from 0 to 3600");
        input_->hold(l.args[0], *s);
        CommandResult r;
        r.advanceSeconds = *s;
        return r;
    });
    // Fingers as SDL's finger events give them, through the same path.
    runner.addCommand("touch", [this](ScriptRunner&, const ScriptLine& l) {
        std::string error;
        auto t = parseTouchLine(l, error);
        if (!t) return CommandResult::error(error);
        refreshLayout();
        // A line without a point uses the finger's last known one, or the window's origin if it
        // has none.
        const glm::vec2 at =
            t->point ? *t->point : touchInputFor(app_).lastPoint(t->id).value_or(glm::vec2(0.f));
        using P = TouchLine::Phase;
        using F = WindowInput::Finger;
        const F phase = t->phase == P::Down   ? F::Down
                        : t->phase == P::Move ? F::Move
                        : t->phase == P::Up   ? F::Up
                                              : F::Cancel;
        TouchInput& touch = touchInputFor(app_);
        touch.logFrameAhead = 1;  // a script's line runs before the frame's clock advances
        input_->finger(phase, t->id, at, layout_, ads_);
        // Updated at once against the layout just built, while logFrameAhead is still 1; it goes
        // back to 0 afterwards so that the app's own frames log their own number.
        touch.update(layout_);
        touch.logFrameAhead = 0;
        return CommandResult::ok();
    });
    runner.addCommand("click", [this](ScriptRunner&, const ScriptLine& l) {
        auto x = l.args.size() == 2 ? parseNumberIn(l.args[0], -1e6, 1e6) : std::nullopt;
        auto y = l.args.size() == 2 ? parseNumberIn(l.args[1], -1e6, 1e6) : std::nullopt;
        if (!x || !y) return CommandResult::error("click takes x and y in window pixels");
        refreshLayout();
        // Unlike "press", this tests nothing beforehand: a point that hits no button, even one
        // outside the window, still succeeds, and the log line then names no button.
        Button* b = input_->pressAt({static_cast<float>(*x), static_cast<float>(*y)}, layout_, ads_);
        Log::info("Click " + l.args[0] + " " + l.args[1] + (b ? " on " + b->gameObject().path() : ""));
        return CommandResult::ok();
    });
    runner.addCommand("close-ad", [this](ScriptRunner&, const ScriptLine& l) {
        if (!l.args.empty()) return CommandResult::error("close-ad takes no arguments");
        // Rebuilds the ads as well, so the checks below and the close button's place are current.
        refreshLayout();
        if (!ads_.fullScreen()) return CommandResult::failed("close-ad: no full-screen ad is on screen");
        if (!ads_.closeOffered())
            return CommandResult::failed("close-ad: the rewarded ad's count-down is still running");
        const UiRect c = ads_.closeButton();
        input_->pressAt(c.min + c.size * 0.5f, layout_, ads_);
        return CommandResult::ok();
    });
    // The next N drawn frames are timed with each part finished before the next starts (so the
    // figure holds the GPU's work too, on any GL), then one line gives their median and slowest.
    runner.addCommand("frame-cost", [this](ScriptRunner&, const ScriptLine& l) {
        auto n = l.args.size() == 1 ? parseNumberIn(l.args[0], 1, 10000) : std::nullopt;
        if (!n) return CommandResult::error("frame-cost takes a number of frames from 1 to 10000");
        // A second call during a run starts the count again. For 10 frames the script waits 11, so
        // the summary is logged before its next line.
        costFramesLeft_ = static_cast<int>(*n);
        costs_.clear();
        setProfiling(true);
        CommandResult r;
        r.advanceFrames = costFramesLeft_ + 1;
        return r;
    });
    runner.addCommand("resize", [this](ScriptRunner&, const ScriptLine& l) {
        auto inRange = [](const std::optional<double>& v) { return v && *v >= 1 && *v <= 16384; };
        const char* usage = "resize takes a width and a height in pixels, 1 to 16384";
        if (l.args.size() != 2) return CommandResult::error(usage);
        const std::optional<double> w = parseNumber(l.args[0]), h = parseNumber(l.args[1]);
        // Also turns away text that is not a number, so value() below cannot throw and the casts
        // stay within int. Fractions are cut: 800.7 becomes 800.
        if (!inRange(w) || !inRange(h)) return CommandResult::error(usage);
        window_.resize(static_cast<int>(w.value()), static_cast<int>(h.value()));
        const glm::ivec2 size = window_.drawableSize();
        Log::info("Window resized to " + std::to_string(size.x) + "x" + std::to_string(size.y));
        return CommandResult::ok();
    });
    runner.addCommand("screenshot", [this](ScriptRunner&, const ScriptLine& l) {
        if (l.args.size() != 1) return CommandResult::error("screenshot takes a file name");
        std::string error;
        // A virtual call: in the browser it reaches the override, which also offers the picture to
        // the page.
        if (!screenshot(l.args[0], error)) return CommandResult::failed("screenshot: " + error);
        Log::info("Screenshot " + l.args[0]);
        return CommandResult::ok();
    });
}

}  // namespace fh
