// Headless speed: a scripted level (bench/headless_level.script: ten minutes of a free-time level
// with its creatures hunting) played on the virtual clock as fast as one core allows, in virtual
// seconds per real second. Every scripted test, bot and balance run pays this. Run it on one core:
// taskset -c 0 build/bench/headless_bench. The argument is the forest's size: the shipped levels file
// with every place's trees and rocks times 1, 4 or 12, on the same ground.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "Targets.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "scenes/GameRegistration.h"

namespace {

// Steady play begins once the scene is built and the level has started: the first ten seconds
// are left out of the steady count.
constexpr long long kSteadyFrom = 600;

struct Played {
    double virtualSeconds = 0, realSeconds = 0;
    long long frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t steadyAllocations = 0;  // from frame kSteadyFrom on
    int exitCode = 0;
};

// The shipped levels file with its forests grown forestScale times.
std::filesystem::path grownLevels(int forestScale) {
    std::ifstream in(std::filesystem::path(FH_CONTENT_DIR) / "levels.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string grown = text.str();
    const std::regex count(R"re("(trees|rocks)": (\d+))re");
    std::string out;
    auto from = grown.cbegin();
    for (std::sregex_iterator it(grown.begin(), grown.end(), count), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        out += "\"" + (*it)[1].str() + "\": " + std::to_string(std::stoi((*it)[2].str()) * forestScale);
        from = (*it)[0].second;
    }
    out.append(from, grown.cend());
    const auto path = std::filesystem::temp_directory_path() /
                      ("fh-headless-bench-" + std::to_string(forestScale) + ".json");
    std::ofstream(path) << out;
    return path;
}

Played playScript(const std::string& script, int forestScale) {
    fh::Log::setSink([](fh::LogLevel, std::string_view) {});
    fh::AppConfig config;
    config.headless = true;
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = std::filesystem::temp_directory_path();
    if (forestScale != 1) config.levelsFile = grownLevels(forestScale);
    fh::App app(config);
    setPrefs(app, std::make_unique<fh::PreferenceStore>());
    fh::registerGame(app);
    fh::ads_sdk::install(app, fh::ads_sdk::SimulatedAdsSdk::create(app));  // as the program installs it
    fh::ScriptRunner runner(app);
    fh::registerGameCommands(runner);
    Played p;
    if (!runner.loadFile(script)) {
        p.exitCode = 2;
        return p;
    }
    const double t0 = fh::steadySeconds();
    const std::uint64_t a0 = fh::bench::allocations();
    std::uint64_t steady0 = 0;
    runner.runEachFrame();
    app.loadSceneNow(app.sceneNames().front());
    while (!app.quitRequested() && !runner.finished()) {
        if (p.frames == kSteadyFrom) steady0 = fh::bench::allocations();
        app.frame();
        ++p.frames;
    }
    p.realSeconds = fh::steadySeconds() - t0;
    p.allocations = fh::bench::allocations() - a0;
    p.steadyAllocations = fh::bench::allocations() - steady0;
    p.virtualSeconds = app.time().unscaledTime();
    p.exitCode = app.exitCode();
    fh::Log::resetSink();
    return p;
}

void BM_HeadlessLevel(benchmark::State& state) {
    const int forestScale = static_cast<int>(state.range(0));
    const std::string forest = forestScale == 1 ? "" : ", forest x" + std::to_string(forestScale);
    const std::string script = std::string(FH_BENCH_DIR) + "/headless_level.script";
    std::vector<double> speed, frameUs;
    Played last;
    for (auto _ : state) {
        last = playScript(script, forestScale);
        if (last.exitCode != 0) {
            state.SkipWithError("the level script did not play through");
            return;
        }
        speed.push_back(last.virtualSeconds / last.realSeconds);
        frameUs.push_back(last.realSeconds / static_cast<double>(last.frames) * 1e6);
        state.SetIterationTime(last.realSeconds);
    }
    const auto s = fh::bench::spreadOf(speed);
    state.counters["virtual_s"] = last.virtualSeconds;
    state.counters["x_real_time"] = s.median;
    state.counters["allocs_per_frame"] =
        static_cast<double>(last.allocations) / static_cast<double>(last.frames);
    const double steadyPerFrame =
        static_cast<double>(last.steadyAllocations) / static_cast<double>(last.frames - kSteadyFrom);
    state.counters["steady_allocs_per_frame"] = steadyPerFrame;
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%.0f s of play in %.2f s, %lld frames, %.2f heap allocations a frame (%.4f after the first "
        "%lld frames)",
        last.virtualSeconds, last.realSeconds, last.frames,
        static_cast<double>(last.allocations) / static_cast<double>(last.frames), steadyPerFrame,
        kSteadyFrom);
    fh::bench::note("headless" + forest, line);
    const auto us = fh::bench::spreadOf(frameUs);
    fh::bench::note("headless frame" + forest, fh::bench::formatFigure(us.median, " us"));
    static std::map<int, double> frameAt;
    frameAt[forestScale] = us.median;
    if (forestScale == 1)
        fh::bench::report("headless speed, virtual seconds per real second", s, "x", fh::bench::atLeast(1000),
                          fh::bench::atLeast(3000));
    else
        fh::bench::note("headless speed" + forest, fh::bench::formatFigure(s.median, "x"));
    if (forestScale == 12 && frameAt.count(1)) {
        const double r = us.median / frameAt[1];
        fh::bench::report("headless frame, forest x12 / shipped forest", {r, r, r}, "x",
                          fh::bench::atMost(1.5), fh::bench::atMost(1.2));
    }
}
BENCHMARK(BM_HeadlessLevel)
    ->Arg(1)
    ->Arg(4)
    ->Arg(12)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
