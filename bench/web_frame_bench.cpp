// What the web layer costs a frame while the answer is slow, huge, endless or hostile: a real-clock app
// (as in a window) reads the sheet from the local test service and downloads pictures, and the
// longest frame and the longest web step are reported (target: the web step stays under 2 ms).
//
//   build/bench/web_frame_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebClient.h"
#include "shell/MoreGame.h"
#include "shell/SheetDataConnector.h"
#include "support/TestSheetService.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string manyRows(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"bundleIdentifier":"com.other.)" + std::to_string(i) +
             R"(","Version":"1"})";
    return s + "]";
}

// One scenario: `path` is the sheet address on the service; `pictures` are downloaded at once.
void runScenario(benchmark::State& state, const std::string& path,
                 const std::function<void(fh::test::TestSheetService&)>& setup, int pictures = 0) {
    fh::Log::setSink([](fh::LogLevel, std::string_view) {});
    double longestFrame = 0, longestWeb = 0;
    long frames = 0;
    for (auto _ : state) {
        fh::test::TestSheetService service;
        setup(service);
        std::string list;
        for (int i = 0; i < pictures; ++i) {
            service.serve("/big" + std::to_string(i) + ".png",
                          {200, fh::test::makePicture(4096, 4096, 0x406080 + i), "image/png", 0});
            list += (i ? "," : "") + service.url("/big" + std::to_string(i) + ".png");
        }
        fh::AppConfig config;
        config.headless = false;  // the wall clock and no settling, as in a window
        fh::App app(config);
        if (!list.empty()) prefsFor(app).setString("MoreGameImageLink", list);
        fh::GameObject& o = app.createObject("MoreGame");
        auto& c = o.addComponent<fh::SheetDataConnector>();
        c.webServiceUrl = service.url(path);
        c.password = "secret";
        c.maxWaitTime = 2;
        o.addComponent<fh::MoreGame>().moreGameLoadingTime = 0;
        const auto end = Clock::now() + std::chrono::milliseconds(2500);
        while (Clock::now() < end) {
            const auto t0 = Clock::now();
            app.frame();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - t0).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        longestWeb = std::max(longestWeb, fh::WebClient::of(app).longestAdvance());
        fh::MoreGame::moreGameImage.clear();
    }
    state.counters["longest_frame_ms"] = longestFrame * 1000;
    state.counters["longest_web_step_ms"] = longestWeb * 1000;
    state.counters["frames"] = static_cast<double>(frames);
    fh::Log::resetSink();
}

void BM_SlowAnswer(benchmark::State& s) {
    runScenario(s, "/exec", [](auto& sv) { sv.setSheetDelay(1500); });
}
void BM_NeverAnswers(benchmark::State& s) {
    runScenario(s, "/stall", [](auto&) {});
}
void BM_EndlessChunkedBody(benchmark::State& s) {
    runScenario(s, "/endless", [](auto&) {});
}
void BM_Body50MiB(benchmark::State& s) {
    runScenario(s, "/big/52428800", [](auto&) {});
}
void BM_Nesting100000Deep(benchmark::State& s) {
    runScenario(s, "/exec", [](auto& sv) {
        sv.setSheetAnswer({200, std::string(100000, '[') + std::string(100000, ']'), "application/json", 0});
    });
}
void BM_TenThousandRows(benchmark::State& s) {
    runScenario(s, "/exec", [](auto& sv) { sv.setRows(manyRows(10000)); });
}
void BM_ThreeLargestPictures(benchmark::State& s) {
    runScenario(
        s, "/exec", [](auto&) {}, 3);
}

BENCHMARK(BM_SlowAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeverAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessChunkedBody)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Body50MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nesting100000Deep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeLargestPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
