// One engine frame with 10,000 components updating: time per component update.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/App.h"

namespace {

// A little work per update, the size of a typical game component's per-frame check.
class Spinner : public fh::Component {
public:
    void update() override {
        angle += 90.f * static_cast<float>(app().time().deltaTime());
        // One subtraction is enough while a frame adds no more than 360 degrees, that is up to 4
        // seconds at 90 a second: 359 + 1.5 = 360.5 wraps to 0.5.
        if (angle > 360.f) angle -= 360.f;
        ++ticks;
    }
    float angle = 0;
    long long ticks = 0;
};

// Both counts must be at least 1, since the end of the function dereferences the first Spinner
// found. Building the scene and the first frame stay outside the timed loop.
void run(benchmark::State& state, int objects, int perObject) {
    fh::AppConfig config;
    config.headless = true;
    fh::App app(config);
    app.registerScene("Bench", [](fh::App&) { return true; });
    app.loadSceneNow("Bench");
    {
        fh::App::BuildScope scope(app);
        for (int i = 0; i < objects; ++i) {
            fh::GameObject& o = app.createObject("Spinner");
            for (int j = 0; j < perObject; ++j)
                o.addComponent<Spinner>();
        }
    }
    app.frame();  // starts
    const long long updates = static_cast<long long>(objects) * perObject;
    for (auto _ : state)
        app.frame();
    state.SetItemsProcessed(state.iterations() * updates);
    // The rate is updates per second and the inversion turns it into seconds per update: 10,000
    // updates in a 50 us frame show as 5 ns.
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * updates),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(app.findFirst<Spinner>()->ticks);
}

void BM_Frame10000ComponentsOnePerObject(benchmark::State& state) {
    run(state, 10000, 1);
}
// Same 10,000 updates on a tenth of the objects, so the gap to the one-per-object run shows what
// the objects themselves cost.
void BM_Frame10000ComponentsTenPerObject(benchmark::State& state) {
    run(state, 1000, 10);
}
// With a single Spinner, per_update is practically the fixed cost of a frame.
void BM_FrameEmpty(benchmark::State& state) {
    run(state, 1, 1);
}

}  // namespace

BENCHMARK(BM_Frame10000ComponentsOnePerObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10000ComponentsTenPerObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kNanosecond);
