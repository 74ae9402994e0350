// Forest Hunt: parses the command line, sets up the app and its services, and runs the frame loop
// headless (virtual clock, scripted) or in a window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "scenes/Game.h"
#ifdef FH_HAS_WINDOW
#include "platform/render/WindowBackend.h"
#endif

namespace {

const char* kUsage =
    "usage: foresthunt [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--script FILE|-]\n"
    "                  [--seconds S] [--levels FILE] [--creatures FILE] [--guns FILE]\n"
    "                  [--ads FILE] [--settings FILE] [--links FILE] [--ad-plan FILE] [--sdk-log]\n"
    "                  [--device-memory-mb N] [--reachability none|carrier|lan]\n"
    "                  [--portrait] [--screenshot FILE] [--sheet FILE] [--sheet-url URL]\n";

struct Options {
    bool headless = false;
    std::filesystem::path dataDir;
    std::uint32_t seed = 1;
    std::string scene;
    std::string script;
    double seconds = 10;
    bool secondsGiven = false;
    std::optional<int> memoryMb;
    std::optional<fh::Reachability> reachability;
    std::map<std::string, std::string> content;  // --levels, --ad-plan, --screenshot, ...
};

std::filesystem::path defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "foresthunt";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local/share/foresthunt";
    return std::filesystem::current_path() / "foresthunt-data";
}

// Returns the parsed options, or an error text naming the bad argument.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    auto value = [&](int& i) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    auto number = [&](const char* text, const char* flag, double& out) {
        char* end = nullptr;
        out = std::strtod(text, &end);
        if (!*text || *end || !std::isfinite(out)) {
            error = std::string(flag) + ": '" + text + "' is not a number";
            return false;
        }
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        double d = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sdk-log" || a == "--portrait") {
            o.content[a.substr(2)] = "1";
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--data-dir" || a == "--scene" || a == "--script" || a == "--levels" ||
                   a == "--ad-plan" || a == "--screenshot" || a == "--creatures" || a == "--guns" ||
                   a == "--ads" || a == "--settings" || a == "--links" || a == "--sheet" ||
                   a == "--sheet-url") {
            if (!(v = value(i))) return std::nullopt;
            if (a == "--data-dir")
                o.dataDir = v;
            else if (a == "--scene")
                o.scene = v;
            else if (a == "--script")
                o.script = v;
            else
                o.content[a.substr(2)] = v;
        } else if (a == "--seed" || a == "--seconds" || a == "--device-memory-mb") {
            if (!(v = value(i)) || !number(v, a.c_str(), d)) return std::nullopt;
            // Each within what its use can hold: a 32-bit seed, a day of play, an int of megabytes.
            const bool fits = a == "--seed"      ? d >= 0 && d <= 4294967295.0 && d == std::floor(d)
                              : a == "--seconds" ? d >= 0 && d <= 86400
                                                 : fh::fitsIn<int>(d) && d >= 0;
            if (!fits) {
                error = a + ": '" + v + "' is out of range";
                return std::nullopt;
            }
            if (a == "--seed")
                o.seed = static_cast<std::uint32_t>(d);
            else if (a == "--seconds")
                o.seconds = d, o.secondsGiven = true;
            else
                o.memoryMb = static_cast<int>(d);
        } else if (a == "--reachability") {
            if (!(v = value(i))) return std::nullopt;
            fh::Reachability r;
            if (!fh::parseReachability(v, r)) {
                error = std::string("--reachability: '") + v + "' is not none, carrier or lan";
                return std::nullopt;
            }
            o.reachability = r;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = parse(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "foresthunt: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
#ifdef FH_HAS_WINDOW
    const double startTime = fh::steadySeconds();
#else
    if (!opts->headless) {
        // Built without the window backend (FH_WINDOW off): play headless.
        fh::Log::info("No window backend in this build: running headless");
        opts->headless = true;
    }
#endif

    fh::AppConfig config;
    config.headless = opts->headless;
    config.seed = opts->seed;
    config.dataDir = opts->dataDir;
    config.contentDir = FH_CONTENT_DIR;
    config.options = opts->content;
    fh::App app(config);
    const std::filesystem::path settingsFile = app.contentFile("settings", "settings.json");

    // The runner sees every line from here on, so a script can also check what start-up said
    // (a store moved aside, a bad settings file).
    fh::ScriptRunner runner(app);
    fh::Log::setSink([&runner](fh::LogLevel level, std::string_view text) {
        std::string line = fh::formatLogLine(level, text);
        runner.recordLogLine(line);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });

    // Bad settings stop the run before the preference store is opened: nothing of the player's is
    // touched by a broken install.
    auto device = std::make_unique<fh::Device>(!opts->headless);
    if (!device->loadSettings(settingsFile)) {
        fh::Log::resetSink();
        return 3;
    }
    std::error_code ec;
    std::filesystem::create_directories(opts->dataDir, ec);
    if (ec) fh::Log::error("Cannot create the data folder " + opts->dataDir.string() + ": " + ec.message());
    app.setPrefs(std::make_unique<fh::PreferenceStore>(opts->dataDir / "prefs.sqlite"));
    if (opts->memoryMb) device->setSystemMemorySize(*opts->memoryMb);
    if (opts->reachability) device->setInternetReachability(*opts->reachability);
    app.setDevice(std::move(device));

    fh::registerGame(app);

    fh::registerGameCommands(runner);
#ifdef FH_HAS_WINDOW
    std::unique_ptr<fh::WindowBackend> window;
    if (!opts->headless) {
        window = std::make_unique<fh::WindowBackend>(app);
        window->setStartTime(startTime);
        fh::WindowOptions wo;
        wo.portrait = opts->content.count("portrait") > 0;
        std::string why;
        if (!window->open(wo, why)) {
            // Without a display SDL would draw into an invisible window: say so and stop instead.
            fh::Log::error("Cannot open the game window: " + why +
                           ". Run it on a desktop, under xvfb-run, or with --headless.");
            fh::Log::resetSink();
            return 4;
        }
        window->registerCommands(runner);
    }
#endif
    bool scripted = !opts->script.empty();
    if (scripted && !runner.loadFile(opts->script)) {
        fh::Log::resetSink();
        return 2;
    }

    const std::string first = opts->scene.empty() ? app.sceneNames().front() : opts->scene;
    if (!app.loadSceneNow(first)) {
        app.prefs().flush();
        fh::Log::resetSink();
        return app.quitRequested() ? app.exitCode() : 2;
    }

    const long long maxFrames = static_cast<long long>(opts->seconds / fh::Time::kFixedStep + 0.5);
    long long frames = 0;
    while (!app.quitRequested()) {
        if (scripted)
            runner.step();
        else if (opts->headless ? frames++ >= maxFrames
                                : opts->secondsGiven && app.time().unscaledTime() >= opts->seconds)
            app.quit(0);
        if (app.quitRequested()) break;
        app.frame();
    }
    int exitCode = app.exitCode();
    if (auto shot = opts->content.find("screenshot"); shot != opts->content.end()) {
#ifdef FH_HAS_WINDOW
        std::string why;
        if (window && window->screenshot(shot->second, why)) {
            fh::Log::info("Screenshot " + shot->second);
        } else {
            fh::Log::error("No screenshot written to " + shot->second + ": " +
                           (window ? why : "it needs the window"));
            if (exitCode == 0) exitCode = 1;
        }
#else
        fh::Log::error("No screenshot written to " + shot->second + ": this build has no window");
        if (exitCode == 0) exitCode = 1;
#endif
    }
    app.prefs().flush();
    fh::Log::resetSink();
    return exitCode;
}
