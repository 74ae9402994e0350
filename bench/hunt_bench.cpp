// Frame cost of a level while its creatures hunt the player: the whole Gameplay scene (controller,
// HUD with one health bar per creature, forest, player, kit, physics) built from a generated levels
// file with 10, 100 and 1,000 hostile creatures on a ring around the player, every one of them
// hunting; and the physics step alone over the same scenes. The second argument is the forest's size:
// the shipped one (150 trees, 30 rocks) times 1, 4 or 12 on the same ground, since the cost should
// follow what moves, not what stands still. Creatures here never get close enough
// to bite, so all of them keep hunting for the whole run. Each prints its target with MET or NOT
// MET, and the frame's heap allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Targets.h"

#include "level/LevelData.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameRegistration.h"

namespace {

std::filesystem::path writeLevels(int creatures, int forestScale) {
    auto path = std::filesystem::temp_directory_path() /
                ("fh-hunt-bench-" + std::to_string(creatures) + "-" + std::to_string(forestScale) + ".json");
    std::ofstream out(path);
    out << R"({"environment": {"trees": )" << 150 * forestScale << R"(, "rocks": )" << 30 * forestScale
        << R"(}, "levels": [{"mode": "FreeTime", "timeFor3Star": 600, "timeFor2Star": 900, "LevelStartMessage": "Go",
        "headShotCount": 0, "playerStartPosition": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
        "waves": [{"levelsEnemy": )"
        << creatures << R"(, "levelsFriendly": 0, "creatures": [)";
    for (int i = 0; i < creatures; ++i) {
        double a = i * 2.399963;  // golden angle: an even spread
        double r = 15 + 40.0 * (i % 97) / 97.0;
        out << (i ? "," : "") << R"({"name": "beast-)" << i
            << R"(", "kind": "beast", "friendly": false, "position": [)" << r * std::sin(a) << ", 0, "
            << r * std::cos(a) << R"(], "yaw": 0})";
    }
    out << "]}]}]}";
    return path;
}

struct Level {
    std::unique_ptr<fh::App> app;
    Level(int creatures, int forestScale) {
        fh::Log::setSink([](fh::LogLevel, std::string_view) {});
        fh::AppConfig c;
        c.headless = true;
        c.contentDir = FH_CONTENT_DIR;
        c.levelsFile = writeLevels(creatures, forestScale);
        app = std::make_unique<fh::App>(c);
        fh::LevelLimits::of(*app).mostCreatures = static_cast<std::size_t>(creatures);  // past the HUD's bars
        fh::registerGame(*app);
        fh::ads_sdk::install(*app, fh::ads_sdk::SimulatedAdsSdk::create(*app));  // as the program installs it
        app->loadSceneNow("Gameplay");
        for (int i = 0; i < 3; ++i)
            app->frame();
        for (fh::CreatureAI* ai : app->findAll<fh::CreatureAI>()) {
            ai->attackRange = 0;
            ai->huntPlayer = true;
        }
        // Every size is timed in the same phase of the hunt: once the last creature has come from the
        // far side of the ring (55 m at a run) to stand round the player. Timed from the start of the
        // hunt instead, a small crowd's long run would be mostly standing and a large one's mostly
        // running, and the two would not compare.
        for (int i = 0; i < kSettleFrames; ++i)
            app->frame();
    }
    static constexpr int kSettleFrames = 20 * 60;
    ~Level() { fh::Log::resetSink(); }
};

std::string forestName(int forestScale) {
    return forestScale == 1 ? "" : ", forest x" + std::to_string(forestScale);
}

double& frameUsAt(int creatures, int forestScale) {
    static std::map<std::pair<int, int>, double> us;
    return us[{creatures, forestScale}];
}

// Still scenery should cost (next to) nothing: the 100-creature frame in the largest forest against
// the shipped one. And creatures should cost the same each however many there are: the 1,000-creature
// frame against the straight line through the 10- and 100-creature frames.
void noteGrowth(int creatures, int forestScale) {
    const double shipped = frameUsAt(100, 1);
    if (creatures == 100 && forestScale == 12 && shipped > 0) {
        const double r = frameUsAt(100, 12) / shipped;
        fh::bench::report("game logic per frame, 100 creatures, forest x12 / shipped forest", {r, r, r}, "x",
                          fh::bench::atMost(1.5), fh::bench::atMost(1.2));
    }
    const double ten = frameUsAt(10, 1), hundred = frameUsAt(100, 1), thousand = frameUsAt(1000, 1);
    if (forestScale == 1 && ten > 0 && hundred > 0 && thousand > 0) {
        const double perCreature = (hundred - ten) / 90;
        const double r = thousand / (ten + 990 * perCreature);
        fh::bench::report("game logic per frame, 1,000 creatures / the line through 10 and 100", {r, r, r},
                          "x", fh::bench::atMost(1.2), fh::bench::atMost(1.1));
    }
}

// The frame's cost split into what every frame pays and what each creature adds, from the 10- and
// 100-creature frames (the range of the 100-creature target) once both have run.
void noteCostPerCreature(int creatures, int forestScale, double us) {
    if (forestScale != 1) return;
    static std::map<int, double> frameUs;
    frameUs[creatures] = us;
    if (!frameUs.count(10) || !frameUs.count(100)) return;
    const double perCreature = (frameUs[100] - frameUs[10]) / 90;
    const double fixed = frameUs[10] - 10 * perCreature;
    fh::bench::note("game logic per creature per frame (10 to 100 creatures)",
                    fh::bench::formatFigure(perCreature, " us") + ", fixed cost " +
                        fh::bench::formatFigure(fixed, " us") + " a frame");
}

void BM_HuntFrame(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    const int forestScale = static_cast<int>(state.range(1));
    Level level(creatures, forestScale);
    const std::uint64_t a0 = fh::bench::allocations();
    const double t0 = fh::steadySeconds();
    for (auto _ : state)
        level.app->frame();
    const double n = static_cast<double>(state.iterations());
    const double us = (fh::steadySeconds() - t0) / n * 1e6;
    const double allocs = static_cast<double>(fh::bench::allocations() - a0) / n;
    state.counters["allocs_per_frame"] = allocs;
    const std::string name =
        "game logic per frame, " + std::to_string(creatures) + " hunting creatures" + forestName(forestScale);
    frameUsAt(creatures, forestScale) = us;
    if (creatures == 100 && forestScale == 1)  // 1 % of a 60 Hz frame
        fh::bench::report(name, {us, us, us}, " us", fh::bench::atMost(167), fh::bench::atMost(100));
    else
        fh::bench::note(name, std::to_string(static_cast<int>(us)) + " us");
    noteCostPerCreature(creatures, forestScale, us);
    noteGrowth(creatures, forestScale);
    fh::bench::report(name + ": heap allocations per frame", {allocs, allocs, allocs}, "",
                      fh::bench::atMost(0), fh::bench::atMost(0));
    int hunting = 0;
    for (fh::CreatureAI* ai : level.app->findAll<fh::CreatureAI>())
        hunting += ai->huntPlayer && ai->state == fh::CreatureState::Pursue;
    state.counters["hunting"] = hunting;
    state.counters["contacts"] = static_cast<double>(fh::PhysicsWorld::of(*level.app).contactCount());
}
BENCHMARK(BM_HuntFrame)
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({100, 4})
    ->Args({100, 12})
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    const int forestScale = static_cast<int>(state.range(1));
    Level level(static_cast<int>(state.range(0)), forestScale);
    auto& world = fh::PhysicsWorld::of(*level.app);
    const double t0 = fh::steadySeconds();
    for (auto _ : state)
        world.step();
    const double us = (fh::steadySeconds() - t0) / static_cast<double>(state.iterations()) * 1e6;
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["scenery_builds"] = static_cast<double>(world.sceneryBuilds());
    const std::string name = "physics step, " + std::to_string(world.colliderCount()) + " colliders (" +
                             std::to_string(state.range(0)) + " creatures)" + forestName(forestScale);
    if (state.range(0) == 10 && forestScale == 1)
        fh::bench::report(name, {us, us, us}, " us", fh::bench::atMost(15), fh::bench::atMost(8));
    else
        fh::bench::note(name, std::to_string(static_cast<int>(us)) + " us");
}
BENCHMARK(BM_PhysicsStep)
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10, 4})
    ->Args({10, 12})
    ->Unit(benchmark::kMicrosecond);

// The same step with every creature nudged before it, as in play, where the creatures move every
// frame: their placements and shapes are worked out anew each step, and only the scenery is kept.
void BM_PhysicsStepMoving(benchmark::State& state) {
    const int forestScale = static_cast<int>(state.range(1));
    Level level(static_cast<int>(state.range(0)), forestScale);
    auto& world = fh::PhysicsWorld::of(*level.app);
    std::vector<fh::Transform*> creatures;
    for (fh::CreatureAI* ai : level.app->findAll<fh::CreatureAI>())
        creatures.push_back(&ai->transform());
    float nudge = 0.01f;
    const double t0 = fh::steadySeconds();
    for (auto _ : state) {
        for (fh::Transform* t : creatures)
            t->setLocalPosition(t->localPosition() + glm::vec3(nudge, 0.f, 0.f));
        nudge = -nudge;
        world.step();
    }
    const double us = (fh::steadySeconds() - t0) / static_cast<double>(state.iterations()) * 1e6;
    fh::bench::note("physics step with every creature moving, " + std::to_string(state.range(0)) +
                        " creatures" + forestName(forestScale),
                    fh::bench::formatFigure(us, " us"));
}
BENCHMARK(BM_PhysicsStepMoving)
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({10, 4})
    ->Args({10, 12})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
