// Forest Hunt: reads the command line, sets up the app, its services and the backend it plays on
// (a window, or headless on a virtual clock), and runs frames until it quits.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/StartupPhases.h"
#include "platform/ads_sim/AdsSdkCommands.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/backend/Backend.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/NullDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Display.h"
#include "platform/visual/RenderScale.h"
#include "scenes/GameRegistration.h"
#include "shell/ArtDefaults.h"

namespace {
// With no frame left to keep smooth, the last save waits this long for a store another program holds.
constexpr std::chrono::milliseconds kExitWait{1000};

// The runner sees every line from here on, so a script can also check what start-up said
// (a store moved aside, a bad settings file).
void logThroughRunner(fh::ScriptRunner& runner) {
    fh::Log::setSink([&runner](fh::LogLevel level, std::string_view text) {
        std::string line = fh::formatLogLine(level, text);
        runner.recordLogLine(line);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });
}

// Bad settings stop the run before the preference store is opened: nothing of the player's is
// touched by a broken install. nullptr when the settings are bad (the device said why).
std::unique_ptr<fh::Device> deviceWithSettings(const fh::AppConfig& config) {
    std::unique_ptr<fh::Device> device;
    if (config.headless)
        device = std::make_unique<fh::NullDevice>();
    else
        device = std::make_unique<fh::DesktopDevice>();
    if (!device->loadSettings(config.contentFile(config.settingsFile, "settings.json"))) return nullptr;
    return device;
}

// The store opens (on a first run it is made, which waits for the disk) on a thread of its own
// while the window and its GL context open: neither needs the other. Its lines keep their place
// in the log, as opening the window writes none. Otherwise it opens here, as before.
void openStoreWhileWindowPrepares(fh::App& app, fh::Backend& backend, const fh::StartupPhases& phases) {
    std::unique_ptr<fh::PreferenceStore> store;
    auto openStore = [&store, file = app.config().dataDir / "prefs.sqlite"] {
        store = std::make_unique<fh::PreferenceStore>(file);
    };
    std::thread storeOpener;
    if (backend.worthOverlapping()) storeOpener = std::thread(openStore);
    backend.prepare();
    phases.mark("window-prepared");
    if (storeOpener.joinable())
        storeOpener.join();
    else
        openStore();
    fh::setPrefs(app, std::move(store));
    phases.mark("preference-store");
}

// A script ends the run itself; without one the run ends after its seconds.
void endAfterSeconds(fh::App& app, const fh::RunOptions& opts) {
    const long long maxFrames = std::llround(opts.seconds / fh::Time::kFixedStep);
    app.addStageHook(fh::FrameStage::Script, [&app, &opts, maxFrames, frames = 0LL]() mutable {
        if (app.config().headless ? frames++ >= maxFrames
                                  : opts.secondsGiven && app.time().unscaledTime() >= opts.seconds)
            app.quit(0);
    });
}

// The last frame is done: the screenshot asked for, the last save, and the exit code.
int finishRun(fh::App& app, fh::Backend& backend, const fh::RunOptions& opts) {
    int exitCode = app.exitCode();
    if (!opts.screenshot.empty()) {
        const std::string shot = opts.screenshot.string();
        std::string error;
        if (backend.screenshot(opts.screenshot, error)) {
            fh::Log::info("Screenshot " + shot);
        } else {
            fh::Log::error("No screenshot written to " + shot + ": " + error);
            if (exitCode == 0) exitCode = 1;
        }
    }
    fh::prefsFor(app).flushBeforeExit(kExitWait);
    fh::Log::resetSink();
    return exitCode;
}
}  // namespace

int main(int argc, char** argv) {
    const double startTime = fh::steadySeconds();
    const fh::StartupPhases phases(startTime, fh::StartupPhases::enabledByEnvironment());
    phases.mark("main");
    std::string error;
    auto opts = fh::parseCommandLine(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "foresthunt: %s\n%s", error.c_str(), fh::usageText().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(fh::usageText().c_str(), stdout);
        return 0;
    }
    if (!opts->app.headless && !fh::hasWindowBackend()) {
        // Built without the window backend (FH_WINDOW off): play headless.
        fh::Log::info("No window backend in this build: running headless");
        opts->app.headless = true;
    }
    auto content = fh::findContentFolder(opts->contentDir, fh::programFile(argv[0]), error);
    if (!content) {
        fh::Log::error(error);
        return 3;
    }
    opts->app.contentDir = *content;
    phases.mark("command-line");

    fh::App app(opts->app);
    const fh::AppConfig& config = app.config();
    fh::ScriptRunner runner(app);
    logThroughRunner(runner);

    std::unique_ptr<fh::Device> device = deviceWithSettings(config);
    if (!device) {
        fh::Log::resetSink();
        return 3;
    }
    phases.mark("device-settings");
    // What each sound clip is: a bad file stops the run as bad settings do.
    fh::SoundBank sounds;
    if (!fh::loadSoundBank(config.contentFile({}, "sounds.json"), sounds, error)) {
        fh::Log::error(error);
        fh::Log::resetSink();
        return 3;
    }
    if (!fh::loadArtDefaults(app, config.contentFile(config.settingsFile, "settings.json"), error)) {
        fh::Log::error(error);
        fh::Log::resetSink();
        return 3;
    }
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) fh::Log::error("Cannot create the data folder " + config.dataDir.string() + ": " + ec.message());

    fh::BackendOptions backendOptions;
    backendOptions.portrait = config.portrait;
    backendOptions.startTime = startTime;
    if (phases.enabled()) backendOptions.phase = [&phases](std::string_view name) { phases.mark(name); };
    auto backend = fh::makeBackend(app, !config.headless, backendOptions);
    openStoreWhileWindowPrepares(app, *backend, phases);
    fh::loadRenderScale(app, opts->renderScale);
    if (opts->memoryMb) device->setSystemMemorySize(*opts->memoryMb);
    if (opts->reachability) device->setInternetReachability(*opts->reachability);
    fh::setDevice(app, std::move(device));

    fh::registerGame(app);
    fh::registerGameCommands(runner);
    // The desktop and the browser have no phone SDK: the simulated one answers from the ad plan, and
    // scripts play its user.
    fh::ads_sdk::install(app, fh::ads_sdk::SimulatedAdsSdk::create(app));
    fh::registerAdsSdkCommands(runner);
    fh::displayFor(app).frameRateAsked = opts->showFps;
    phases.mark("game-registered");

    if (!backend->open(error)) {
        // Without a display SDL would draw into an invisible window: say so and stop instead.
        fh::Log::error("Cannot open the game window: " + error +
                       ". Run it on a desktop, under xvfb-run, or with --headless.");
        fh::Log::resetSink();
        return 4;
    }
    backend->registerCommands(runner);
    fh::SoundPlayer::of(app).setBank(std::move(sounds));
    phases.mark("backend-open");

    const bool scripted = !opts->script.empty();
    if (scripted && !runner.loadFile(opts->script)) {
        fh::Log::resetSink();
        return 2;
    }

    const std::string first = opts->scene.empty() ? app.sceneNames().front() : opts->scene;
    if (!app.loadSceneNow(first)) {
        fh::prefsFor(app).flushBeforeExit(kExitWait);
        fh::Log::resetSink();
        return app.quitRequested() ? app.exitCode() : 2;
    }
    phases.mark("first-scene-built");

    if (scripted)
        runner.runEachFrame();
    else
        endAfterSeconds(app, *opts);
    return backend->runFrames(app, [&] { return finishRun(app, *backend, *opts); });
}
