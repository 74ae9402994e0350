// The browser's window run: the page's frame callback, storage write-through, screenshots, and what
// the page tells the game of itself (its visibility, the pointer lock, the screen's safe area) and
// the game asks of it (the screen kept awake).
#include "platform/window/BrowserBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/WindowInput.h"
#include "platform/ui/Display.h"

namespace fh {

namespace {
// The page's answer, when the program started, to whether its storage keeps files across visits;
// empty when it does, else why not (the page mounted a plain in-memory folder instead).
std::string storageProblem() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        const why = (Module.fhStorageProblem || "");
        const size = lengthBytesUTF8(why) + 1;
        const p = _malloc(size);
        stringToUTF8(why, p, size);
        return p;
    }));
    std::string why = text ? text : "";
    free(text);
    return why;
}

// A hidden page is a phone app sent to the background: play pauses and the ads hear it. The page's
// frames stop while it is hidden, so the game sees both changes on the first frame back.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<App*>(user)->input().setFocused(!e->hidden);
    return EM_FALSE;
}

EM_BOOL onPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* user) {
    auto& input = *static_cast<WindowInput*>(user);
    if (!e->isActive && input.captured()) {
        Log::info("The browser took the pointer back");
        input.pointerLockLost();
    }
    return EM_FALSE;
}

// SDL hears a touchcancel as the fingers lifting where they were, which would click the button under
// them: the fingers are marked as cancelled before SDL's events for them are read.
EM_BOOL onTouchCancel(int, const EmscriptenTouchEvent* e, void* user) {
    auto& input = *static_cast<WindowInput*>(user);
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged) input.fingerCancelled(static_cast<long long>(e->touches[i].identifier));
    return EM_FALSE;
}
}  // namespace

BrowserBackend::BrowserBackend(App& app, WindowOptions options)
    : WindowBackend(app, std::move(options)), app_(app), dataDir_(app.config().dataDir) {}

BrowserBackend::~BrowserBackend() {
    if (!persistHook_) return;
    app_.removeStageHook(persistHook_);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

bool BrowserBackend::open(std::string& error) {
    // The page always has Web Audio; the desktop's look for a sound card would find none here. The
    // browser holds the sound until the first click or key, when SDL resumes it.
    setenv("SDL_AUDIODRIVER", "emscripten", 0);
    if (!WindowBackend::open(error)) return false;
    const std::string why = storageProblem();
    if (!why.empty())
        Log::warning("Progress is kept for this visit only: the browser's storage cannot keep it (" + why +
                     ")");
    persistHook_ = app_.addStageHook(FrameStage::EndOfFrame, [this] {
        persistIfChanged();
        followScreenAwake();
    });
    input().focusIsPresence = false;
    emscripten_set_visibilitychange_callback(&app_, EM_FALSE, onVisibility);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &input(), EM_FALSE,
                                              onPointerLock);
    // On the window, in the capture phase: before the canvas's own listeners, SDL's among them.
    emscripten_set_touchcancel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input(), EM_TRUE, onTouchCancel);
    return true;
}

void BrowserBackend::followScreenAwake() {
    const bool awake = deviceFor(app_).keepScreenAwake;
    if (awake == screenAwake_) return;
    screenAwake_ = awake;
    EM_ASM(
        {
            if (Module.fhKeepScreenAwake) Module.fhKeepScreenAwake(!!$0);
        },
        awake);
}

void BrowserBackend::readSafeInsets() {
    // The page keeps the insets in CSS pixels (they change with the orientation); the canvas draws
    // at its own pixel ratio.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window().sdl(), &windowWidth, &windowHeight);
    const glm::ivec2 drawable = window().drawableSize();
    const float ratio =
        windowWidth > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowWidth) : 1.f;
    glm::vec4 css{0.f};
    for (int side = 0; side < 4; ++side)
        css[side] = static_cast<float>(EM_ASM_DOUBLE(
            {
                const insets = Module.fhSafeInsets;
                const v = insets ? Number(insets[$0]) : 0;
                return isFinite(v) && v > 0 ? v : 0;
            },
            side));
    const glm::vec4 insets = css * ratio;
    glm::vec4& kept = displayFor(app_).safeInsets;
    if (insets == kept) return;
    kept = insets;
    char line[128];
    std::snprintf(line, sizeof line,
                  "Safe area insets %.0f %.0f %.0f %.0f (left, top, right, bottom; window pixels)", insets.x,
                  insets.y, insets.z, insets.w);
    Log::info(line);
}

void BrowserBackend::persistIfChanged() {
    // The store flushes at once on every write, so a changed file is a finished flush: each such
    // frame queues one copy to the browser's storage (the page runs them one after another).
    std::string state;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_, ec)) {
        std::error_code fileEc;
        const auto size = static_cast<unsigned long long>(entry.file_size(fileEc));
        const auto when = static_cast<long long>(entry.last_write_time(fileEc).time_since_epoch().count());
        state +=
            entry.path().filename().string() + ":" + std::to_string(size) + ":" + std::to_string(when) + ";";
    }
    if (state == lastState_) return;
    const bool first = lastState_.empty();
    lastState_ = state;
    if (first && state.empty()) return;
    EM_ASM({
        if (Module.fhPersist) Module.fhPersist();
    });
}

int BrowserBackend::runFrames(App&, const std::function<int()>& finished) {
    finished_ = finished;
    // 0: at the page's own frame rate. True: main's frame stays on the stack for the run.
    emscripten_set_main_loop_arg(&BrowserBackend::frameCallback, this, 0, 1);
    return 0;
}

void BrowserBackend::frameCallback(void* self) {
    static_cast<BrowserBackend*>(self)->frame();
}

void BrowserBackend::frame() {
    readSafeInsets();
    app_.frame();
    if (!app_.quitRequested()) return;
    emscripten_cancel_main_loop();
    const int code = finished_ ? finished_() : app_.exitCode();
    persistIfChanged();
    EM_ASM(
        {
            if (Module.fhExit) Module.fhExit($0);
        },
        code);
}

bool BrowserBackend::screenshot(const std::filesystem::path& path, std::string& error) {
    if (!WindowBackend::screenshot(path, error)) return false;
    const std::string file = path.string();
    EM_ASM(
        {
            if (Module.fhScreenshot) Module.fhScreenshot(UTF8ToString($0));
        },
        file.c_str());
    return true;
}

}  // namespace fh
