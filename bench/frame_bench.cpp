// Frame cost of the window: the Gameplay scene with its HUD against a clear-and-swap frame and
// against the floor frame (the same visible triangles in one flat call) in the same run, at 1280x720
// and 960x540, with the game logic and the drawing timed apart, the heap allocations of a frame in
// steady play, and the time from start to the first frame shown. Needs a display (run under
// xvfb-run; see frame_bench.sh).
#ifdef FH_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Targets.h"

#include "gear/CameraDrop.h"
#include "platform/ads_sim/AdsSdkCommands.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/input/WindowInput.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/visual/RenderScale.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"
#include "shell/ArtDefaults.h"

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
    // The art as a player who has chosen nothing sees it: the settings file's defaults, as the
    // program loads them.
    if (!fh::loadArtDefaults(*s.app, std::filesystem::path(FH_CONTENT_DIR) / "settings.json", s.error))
        return false;
    fh::ads_sdk::install(*s.app, fh::ads_sdk::SimulatedAdsSdk::create(*s.app));  // as the program installs it
    s.window = std::make_unique<fh::WindowBackend>(*s.app);
    fh::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.vsync = false;
    return s.window->open(wo, s.error);
}

// Runs `script` (one command a line) on the session's app, a frame after each line; false when a
// line failed (the runner then asks the app to quit).
bool play(Session& s, const std::string& script) {
    fh::ScriptRunner runner(*s.app);
    fh::registerGameCommands(runner);
    fh::registerAdsSdkCommands(runner);
    s.window->registerCommands(runner);
    runner.loadText(script);
    // A script's end asks the app to quit with 0, which the benchmark's own loop ignores.
    auto failed = [&] { return s.app->quitRequested() && s.app->exitCode() != 0; };
    while (!runner.finished() && !failed()) {
        runner.step();
        s.app->frame();
    }
    return !failed();
}

// Into a level with its start dialog closed, as a player sees it.
bool startLevel(Session& s) {
    if (!s.app->loadSceneNow("Gameplay")) return false;
    for (int i = 0; i < 5; ++i)
        s.app->frame();
    play(s, "press Game_UI_Main.OnCLickLevelStart\nframes 30\n");
    return true;
}

// Only errors are shown: a script line that fails says why.
void quiet() {
    fh::Log::setSink([](fh::LogLevel level, std::string_view text) {
        if (level == fh::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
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

// The processor time of the whole process (the driver's drawing threads with it), in seconds.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds a frame of `frames` calls of `f` takes, the heap allocations they made and, when asked,
// the process's processor seconds a frame: on a machine whose cores are shared that moves far less
// than the clock, as it leaves out the time other programs hold the cores.
template <class F>
double timeFrames(int frames, F&& f, std::uint64_t* allocations = nullptr,
                  std::vector<double>* cpu = nullptr) {
    const std::uint64_t a0 = fh::bench::allocations();
    const double c0 = processSeconds();
    const double t0 = fh::steadySeconds();
    for (int i = 0; i < frames; ++i)
        f();
    const double t = (fh::steadySeconds() - t0) / frames;
    if (cpu) cpu->push_back((processSeconds() - c0) / frames);
    if (allocations) *allocations += fh::bench::allocations() - a0;
    return t;
}

// The full frame against its floor and against clear-and-swap, in batches taken in turn so a
// disturbance of the shared machine falls on all three; each ratio is the median of the batches'
// ratios, with its spread. The allocations are counted over every full frame of the batches.
void BM_FrameAgainstFloor(benchmark::State& state) {
    Session s;
    if (!openLevel(state, s)) return;
    constexpr int kBatches = 7, kFrames = 40;
    const float scale = static_cast<float>(state.range(2)) / 100.f;
    fh::RenderScale& renderScale = fh::RenderScale::of(*s.app);
    renderScale.apply(scale, "frame_bench");
    // Where the window turned the setting off, the scaled drawing is timed anyway, to show why.
    const std::string notOffered = renderScale.whyNotOffered();
    renderScale.offerAnyway();
    for (int i = 0; i < kFrames; ++i)  // steady play: every cache and buffer has grown
        s.app->frame();
    std::string error;
    if (!s.window->captureFloor(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> full, floor, clear, overFloor, overClear, unscaled, overUnscaled;
    std::vector<double> fullCpu, floorCpu, overFloorCpu;
    std::uint64_t allocations = 0;
    for (auto _ : state)
        for (int b = 0; b < kBatches; ++b) {
            clear.push_back(timeFrames(kFrames, [&] { s.window->clearAndSwap(); }));
            floor.push_back(timeFrames(
                kFrames, [&] { s.window->floorFrame(scale); }, nullptr, &floorCpu));
            full.push_back(timeFrames(
                kFrames, [&] { s.app->frame(); }, &allocations, &fullCpu));
            overFloorCpu.push_back(fullCpu.back() / floorCpu.back());
            overFloor.push_back(full.back() / floor.back());
            overClear.push_back(full.back() / clear.back());
            if (scale < 1.f) {  // the same frames at full resolution, to see what the scale saves
                fh::RenderScale::of(*s.app).apply(1.f, "frame_bench");
                s.app->frame();
                unscaled.push_back(timeFrames(kFrames, [&] { s.app->frame(); }));
                fh::RenderScale::of(*s.app).apply(scale, "frame_bench");
                s.app->frame();
                overUnscaled.push_back(full.back() / unscaled.back());
            }
        }
    const auto f = fh::bench::spreadOf(full), fl = fh::bench::spreadOf(floor), c = fh::bench::spreadOf(clear);
    const auto rf = fh::bench::spreadOf(overFloor), rc = fh::bench::spreadOf(overClear);
    const double perFrame = static_cast<double>(allocations) / (kBatches * kFrames);
    state.counters["frame_ms"] = f.median * 1000;
    state.counters["floor_ms"] = fl.median * 1000;
    state.counters["clear_swap_ms"] = c.median * 1000;
    state.counters["x_floor"] = rf.median;
    state.counters["x_clear_swap"] = rc.median;
    state.counters["floor_triangles"] = s.window->floorTriangles();
    state.counters["allocs_per_frame"] = perFrame;
    std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    if (state.range(2) != 100) size += " at render scale " + std::to_string(state.range(2)) + "%";
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frame %.2f ms (%.2f-%.2f), floor %.2f ms (%.2f-%.2f, %d triangles), clear-and-swap %.2f ms "
        "(%.2f-%.2f); medians of %d batches of %d frames",
        f.median * 1000, f.low * 1000, f.high * 1000, fl.median * 1000, fl.low * 1000, fl.high * 1000,
        s.window->floorTriangles(), c.median * 1000, c.low * 1000, c.high * 1000, kBatches, kFrames);
    fh::bench::note(size, line);
    fh::bench::report(size + " frame / floor", rf, "x", fh::bench::atMost(1.5), fh::bench::atMost(1.2));
    const auto fc = fh::bench::spreadOf(fullCpu), flc = fh::bench::spreadOf(floorCpu);
    const auto rfc = fh::bench::spreadOf(overFloorCpu);
    std::snprintf(line, sizeof line,
                  "frame %.2f ms (%.2f-%.2f), floor %.2f ms (%.2f-%.2f), their ratio %.2fx (%.2fx-%.2fx)",
                  fc.median * 1000, fc.low * 1000, fc.high * 1000, flc.median * 1000, flc.low * 1000,
                  flc.high * 1000, rfc.median, rfc.low, rfc.high);
    fh::bench::note(size + " processor time (all the process's threads)", line);
    state.counters["x_floor_cpu"] = rfc.median;
    fh::bench::report(size + " frame / clear-and-swap", rc, "x", fh::bench::atMost(4), fh::bench::atMost(3));
    fh::bench::report(size + " heap allocations per frame in steady play", {perFrame, perFrame, perFrame}, "",
                      fh::bench::atMost(0), fh::bench::atMost(0));
    if (scale < 1.f) {
        const auto u = fh::bench::spreadOf(unscaled), ru = fh::bench::spreadOf(overUnscaled);
        std::snprintf(line, sizeof line, "the same frames at render scale 100%%: %.2f ms (%.2f-%.2f)",
                      u.median * 1000, u.low * 1000, u.high * 1000);
        fh::bench::note(size + " at full scale", line);
        state.counters["x_unscaled"] = ru.median;
        // A lower scale is there to make the frame cheaper: it must cost less than the full one.
        fh::bench::report(size + " frame / the frame at render scale 100%", ru, "x", fh::bench::atMost(1),
                          fh::bench::atMost(0.8));
        if (!notOffered.empty())
            fh::bench::note(size + " offered", "not offered to players on this renderer (" + notOffered +
                                                   "): they get the full-scale frame");
    }
}
// A level as the program reaches it: from its first scene through the menus' buttons, with the banner
// the ads layer shows over play and the HUD as a player sees them. Its heap allocations a frame in
// steady play, counted in the window (the other scenes load the level straight and show no banner).
void BM_RealGameplayAllocations(benchmark::State& state) {
    quiet();
    Session s;
    if (!openSession(s, 1280, 720) || !s.app->loadSceneNow(s.app->sceneNames().front())) {
        state.SkipWithError("no window or no first scene");
        return;
    }
    play(s,
         "set-pref firsttime 1\n"
         "wait 2.3\n"
         "press LoadingGame_Manager.btnPlayClick\n"
         "press UI_gamesm.OnClickPlay\n"
         "frames 1\n"
         "press UI_gamesm.OnClickGunSelectionPlay\n"
         "press Main/MainCanvas/LevelSelection/Levels/Level1\n"
         "frames 2\n"
         "ad close\n"
         "wait 2\n"
         "press Game_UI_Main.OnCLickLevelStart\n"
         "wait 3\n");
    const std::string scene = s.app->sceneName();
    const std::size_t banners = fh::ads_sdk::simulationFor(*s.app)->visibleBanners().size();
    constexpr int kFrames = 300;
    std::uint64_t allocations = 0;
    for (auto _ : state)
        timeFrames(
            kFrames, [&] { s.app->frame(); }, &allocations);
    const double perFrame =
        static_cast<double>(allocations) / (kFrames * static_cast<double>(state.iterations()));
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["banners"] = static_cast<double>(banners);
    fh::bench::note("the real game's level",
                    scene + " scene, " + std::to_string(banners) + " banner(s) shown");
    fh::bench::report("the real game's level, banner on: heap allocations per frame",
                      {perFrame, perFrame, perFrame}, "", fh::bench::atMost(0), fh::bench::atMost(0));
}
BENCHMARK(BM_RealGameplayAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame as a player gets it: the privacy notice accepted so the ads start, the banner the level
// asks for shown over it, the HUD as in play, then the player
// walking and looking round along a fixed path while the level's creatures close in. Each batch
// captures its own floor where it starts, so the ratio follows the view.
void BM_PlayedFrame(benchmark::State& state) {
    quiet();
    Session s;
    if (!openSession(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const bool played =
        s.app->loadSceneNow(s.app->sceneNames().front()) &&
        play(s,
             "call load_ppp.loadpp\nset-pref CurrentLevel 0\nload-scene Gameplay\nwait 3\n"
             "press Game_UI_Main.OnCLickLevelStart\nframes 30\nset FPSPlayer.invulnerable true\n");
    auto* player = s.app->findFirst<fh::FPSPlayer>();
    if (!played || !player) {
        state.SkipWithError("no player: the script did not lead into a level");
        return;
    }
    constexpr int kBatches = 7, kFrames = 40;
    int step = 0;
    // A slow walk forward with the view swinging 70 degrees either side, as a hunter scans the trees.
    auto walk = [&] {
        player->heading = 70.f * std::sin(static_cast<float>(step++) * 0.02f);
        s.window->input().hold("W", 0.1);
        s.app->frame();
    };
    for (int i = 0; i < kFrames; ++i)
        walk();
    std::vector<double> full, floor, ratio;
    std::string error;
    for (auto _ : state)
        for (int b = 0; b < kBatches; ++b) {
            if (!s.window->captureFloor(error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            floor.push_back(timeFrames(kFrames, [&] { s.window->floorFrame(); }));
            full.push_back(timeFrames(kFrames, walk));
            ratio.push_back(full.back() / floor.back());
        }
    const auto f = fh::bench::spreadOf(full), fl = fh::bench::spreadOf(floor), r = fh::bench::spreadOf(ratio);
    state.counters["frame_ms"] = f.median * 1000;
    state.counters["floor_ms"] = fl.median * 1000;
    state.counters["x_floor"] = r.median;
    state.counters["draw_calls"] = s.window->lastDrawCalls();
    const std::string size =
        std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) + " as played";
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame %.2f ms (%.2f-%.2f), floor %.2f ms (%.2f-%.2f); medians of %d batches of %d frames",
                  f.median * 1000, f.low * 1000, f.high * 1000, fl.median * 1000, fl.low * 1000,
                  fl.high * 1000, kBatches, kFrames);
    fh::bench::note(size, line);
    fh::bench::report(size + " frame / floor", r, "x", fh::bench::atMost(1.5), fh::bench::atMost(1.2));
    fh::bench::report(size + " frame", {f.median * 1000, f.low * 1000, f.high * 1000}, " ms",
                      fh::bench::atMost(16.7), fh::bench::atMost(10));
}
BENCHMARK(BM_PlayedFrame)->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond);

// The third argument is the render scale in percent: the floor is drawn at the scaled size (the
// world's own pixels), and the frame is timed against the same frames at full scale too.
BENCHMARK(BM_FrameAgainstFloor)
    ->Args({1280, 720, 100})
    ->Args({960, 540, 100})
    ->Args({1280, 720, 75})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
