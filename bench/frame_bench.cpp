// Frame cost of the window: the Gameplay scene with its HUD against a clear-and-swap frame in the
// same run, at 1280x720 and 960x540, with the game logic and the drawing timed apart, and the time
// from start to the first frame shown. Needs a display (run under xvfb-run; see frame_bench.sh).
#ifdef FH_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gear/CameraDrop.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"

namespace {

struct Session {
    std::unique_ptr<fh::App> app;
    std::unique_ptr<fh::WindowBackend> window;
    std::string error;
};

bool openSession(Session& s, int width, int height) {
    fh::AppConfig config;
    config.headless = false;
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = std::filesystem::temp_directory_path();
    s.app = std::make_unique<fh::App>(config);
    setPrefs(*s.app, std::make_unique<fh::PreferenceStore>());
    fh::registerGame(*s.app);
    s.window = std::make_unique<fh::WindowBackend>(*s.app);
    fh::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.vsync = false;
    return s.window->open(wo, s.error);
}

// Runs `script` (one command a line) on the session's app, a frame after each line.
void play(Session& s, const std::string& script) {
    fh::ScriptRunner runner(*s.app);
    fh::registerGameCommands(runner);
    s.window->registerCommands(runner);
    runner.loadText(script);
    while (!runner.finished()) {
        runner.step();
        s.app->frame();
    }
}

// Into a level with its start dialog closed, as a player sees it.
bool startLevel(Session& s) {
    if (!s.app->loadSceneNow("Gameplay")) return false;
    for (int i = 0; i < 5; ++i)
        s.app->frame();
    play(s, "press Game_UI_Main.OnCLickLevelStart\nframes 30\n");
    return true;
}

void quiet() {
    fh::Log::setSink([](fh::LogLevel, std::string_view) {});
}

// The median of a few batches: a single batch on a shared machine is easily disturbed.
double timeClearAndSwap(fh::WindowBackend& w, int batches, int frames) {
    std::vector<double> t;
    w.clearAndSwap();
    for (int b = 0; b < batches; ++b) {
        const double t0 = fh::steadySeconds();
        for (int i = 0; i < frames; ++i)
            w.clearAndSwap();
        t.push_back((fh::steadySeconds() - t0) / frames);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void BM_ClearAndSwap(benchmark::State& state) {
    quiet();
    Session s;
    if (!openSession(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const double t0 = fh::steadySeconds();
    for (auto _ : state)
        s.window->clearAndSwap();
    state.counters["fps"] = static_cast<double>(state.iterations()) / (fh::steadySeconds() - t0);
}

// The frames of the session as they are now, against its clear-and-swap frame.
void measureFrames(benchmark::State& state, Session& s) {
    const double clearSwap = timeClearAndSwap(*s.window, 7, 60);
    double draw = 0;
    const double t0 = fh::steadySeconds();
    for (auto _ : state) {
        s.app->frame();
        draw += s.window->lastDrawSeconds();
    }
    const double n = static_cast<double>(state.iterations());
    const double frame = (fh::steadySeconds() - t0) / n;
    state.counters["fps"] = 1.0 / frame;
    state.counters["frame_ms"] = frame * 1000;
    state.counters["draw_ms"] = draw / n * 1000;             // render stage: layout, world, UI, swap
    state.counters["logic_ms"] = (frame - draw / n) * 1000;  // everything else in the frame
    state.counters["clear_swap_ms"] = clearSwap * 1000;
    state.counters["x_clear_swap"] = frame / clearSwap;
    state.counters["draw_calls"] = s.window->lastDrawCalls();
    state.counters["text_renders"] = s.window->textRenders();
}

// A window of the benchmark's size with a level started in it; false (the run skipped) when not.
bool openLevel(benchmark::State& state, Session& s) {
    quiet();
    if (openSession(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) && startLevel(s))
        return true;
    state.SkipWithError(s.error.empty() ? "the Gameplay scene did not load" : s.error.c_str());
    return false;
}

void BM_GameplayFrame(benchmark::State& state) {
    Session s;
    if (openLevel(state, s)) measureFrames(state, s);
}

// Looking through a placed trail camera: the world from its view, then the green cast and grain
// over the whole screen.
void BM_TrailCameraFrame(benchmark::State& state) {
    Session s;
    if (!openLevel(state, s)) return;
    play(s,
         "set FPSPlayer.invulnerable true\ncall CameraDrop.SetCameraControl true\nframes 2\n"
         "call CameraDrop.placeCamera\ncall CameraDrop.SetCameraControl false\n"
         "call CameraDrop.ShowCameraButtons\n");
    if (s.app->findFirst<fh::CameraDrop>()->lookingIndex() != 0) {
        state.SkipWithError("no placed camera to look through");
        return;
    }
    measureFrames(state, s);
}

// Start of the app to the first frame on screen: window, context, shaders, scene build.
void BM_StartToFirstFrame(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        const double t0 = fh::steadySeconds();
        Session s;
        if (!openSession(s, 1280, 720) || !s.app->loadSceneNow("Gameplay")) {
            state.SkipWithError(s.error.c_str());
            return;
        }
        s.app->frame();
        state.SetIterationTime(fh::steadySeconds() - t0);
    }
}

BENCHMARK(BM_ClearAndSwap)->Args({1280, 720})->Args({960, 540})->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameplayFrame)->Args({1280, 720})->Args({960, 540})->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(BM_TrailCameraFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(4);
// The same frame with every part finished before the next, to see where the time goes.
void BM_GameplayFrameParts(benchmark::State& state) {
    quiet();
    Session s;
    if (!openSession(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) ||
        !startLevel(s)) {
        state.SkipWithError("no window or no Gameplay scene");
        return;
    }
    s.window->setProfiling(true);
    fh::WindowBackend::DrawParts sum;
    for (auto _ : state) {
        s.app->frame();
        const auto& p = s.window->lastParts();
        sum.layout += p.layout;
        sum.world += p.world;
        sum.ui += p.ui;
        sum.swap += p.swap;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layout_ms"] = sum.layout / n * 1000;
    state.counters["world_ms"] = sum.world / n * 1000;
    state.counters["ui_ms"] = sum.ui / n * 1000;
    state.counters["swap_ms"] = sum.swap / n * 1000;
}

BENCHMARK(BM_GameplayFrameParts)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
