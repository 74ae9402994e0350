// Screenshots of the window's screens on the virtual clock, so that two builds of the renderer can be
// compared pixel for pixel: a change to a draw path or a shader that should leave every picture as it
// was shows here as a count of changed pixels, on menus, dialogs, banners, full-screen ads, the HUD,
// the scope, a trail camera, the gear set down, odd window sizes and the render scale.
//
//   frame_pictures shoot DIR [NAME]  plays the scenarios below (or the one named), each in a process
//                                    of its own, writing their PNGs into DIR
//   frame_pictures compare DIR DIR  the pixels that differ between the PNGs of the same name
//
// Needs a display (xvfb-run -a -s "-screen 0 1280x720x24"). A script failing stops with exit 1.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sim/AdsSdkCommands.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/visual/RenderScale.h"
#include "platform/visual/WorldLight.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

struct Scenario {
    std::string name;
    std::string script;      // a file under the source tree, or the script's own text
    bool inline_ = false;    // `script` is the text
    std::string levelsFile;  // under the source tree; empty: the content folder's
    int width = 1280, height = 720;
    float renderScale = 1;
    int lines = 0;  // of a script file, the lines played (0: all)
    // A place's light the scenario stands in, put into every scene that has none (null: the default).
    void (*light)(fh::WorldLight&) = nullptr;
};

// The forest from eye height, the level's creatures held off and the HUD put away: a store picture.
const char* kLook = R"(set-pref CurrentLevel 0
load-scene Gameplay
frames 5
press Game_UI_Main.OnCLickLevelStart
set WaveController.timeInterval 1000 1000
set FPSPlayer.invisible true
set FPSPlayer.invulnerable true
set FPSPlayer.heading 205
set FPSPlayer.pitch -4
frames 20
set HUD inactive
frames 2
screenshot NAME.png
quit
)";

// Low sun ahead of the view above, warm haze, long blue shade.
void dusk(fh::WorldLight& l) {
    const float heading = glm::radians(205.f), elevation = glm::radians(7.f);
    l.sunDirection = -glm::vec3(std::sin(heading) * std::cos(elevation), std::sin(elevation),
                                std::cos(heading) * std::cos(elevation));
    l.sunColor = {1.f, 0.6f, 0.32f};
    l.sunStrength = 0.95f;
    l.ambient = {0.3f, 0.28f, 0.38f};
    l.zenith = {0.2f, 0.26f, 0.46f};
    l.horizon = {0.93f, 0.6f, 0.42f};
    l.fogColor = {0.8f, 0.56f, 0.46f};
    l.fogStart = 6;
    l.fogEnd = 100;
}

// The level the frame benchmark times, in its states, then the scope, a hit and a pause.
const char* kLevel = R"(load-scene Gameplay
frames 5
screenshot NAME_start_dialog.png
press Game_UI_Main.OnCLickLevelStart
frames 30
screenshot NAME_play.png
hold W 1
set FPSPlayer.heading 40
frames 90
screenshot NAME_walked.png
press Game_UI_Main.OnCLickPause
wait 1.5
screenshot NAME_paused.png
quit
)";

const char* kScopeAndHit = R"(set-pref CurrentLevel 0
set-pref SetGun3Status Unlocked
set-pref SelectedGun 1
load-scene Gameplay
frames 2
press Game_UI_Main.OnCLickLevelStart
frames 2
key E
frames 2
call WeaponSet.ToggleZoom
frames 1
screenshot scope.png
call WeaponSet.ToggleZoom
key Q
wait 1
look-at beast-2 body
shoot
frames 1
screenshot hit_marker.png
wait 1.5
look-at beast-2 head
shoot
frames 1
screenshot headshot.png
quit
)";

// The gear set down in front of the player, looking down at it, with the level's own lying about:
// every item's look in one picture.
const char* kGear = R"(set-pref CurrentLevel 0
load-scene Gameplay
frames 2
press Game_UI_Main.OnCLickLevelStart
set WaveController.timeInterval 1000 1000
set FPSPlayer.invisible true
set FPSPlayer.invulnerable true
set FPSPlayer.meatInHand 3
set FPSPlayer.trapsInHand 3
set FPSPlayer.cameraInHand 3
set FPSPlayer.pitch 25
frames 2
press DropTrap.PlaceTrap
call CameraDrop.SetCameraControl true
frames 2
call CameraDrop.placeCamera
call CameraDrop.SetCameraControl false
frames 2
press DropMeat.PlaceMeat
frames 3
screenshot gear_set_down.png
quit
)";

std::vector<Scenario> scenarios() {
    std::vector<Scenario> s;
    s.push_back({"smoke", "tests/smoke/play_level.script"});
    s.push_back({"new_player", "tests/smoke/new_player_path.script"});
    // On the virtual clock the rewarded video's count-down ends at another line than in real time:
    // the script's pictures up to it.
    s.push_back({"rewarded", "tests/smoke/rewarded_path.script", false, "", 1280, 720, 1, 31});
    s.push_back({"resize", "tests/smoke/resize_extremes.script"});
    s.push_back({"scope", kScopeAndHit, true, "tests/e2e/hunt/levels/hunt_basic.json"});
    s.push_back({"gear", kGear, true});
    s.push_back({"level1280", kLevel, true});
    s.push_back({"level960", kLevel, true, "", 960, 540});
    s.push_back({"level_scaled", kLevel, true, "", 1280, 720, 0.75f});
    s.push_back({"look_noon", kLook, true});
    s.push_back({"look_dusk", kLook, true, "", 1280, 720, 1, 0, dusk});
    return s;
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, at)) {
        out.append(text, at, p - at).append(to);
        at = p + from.size();
    }
    return out.append(text, at, std::string::npos);
}

// The first `lines` lines of a script file, then a quit; all of it when `lines` is 0.
std::optional<std::string> scriptHead(const fs::path& file, int lines) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text, line;
    for (int n = 0; std::getline(in, line) && (lines == 0 || n < lines); ++n)
        text += line + "\n";
    return text + "quit\n";
}

// Plays one scenario in a window of its own on the virtual clock; false when it fails.
bool play(const Scenario& sc, const fs::path& source, const fs::path& out) {
    const fs::path data = out / ("data-" + sc.name);
    fs::remove_all(data);
    fs::create_directories(data);
    fh::AppConfig config;
    config.headless = true;  // the virtual clock: the same frames in every run; the window still draws
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = data;
    if (!sc.levelsFile.empty()) config.levelsFile = source / sc.levelsFile;
    fh::App app(config);
    fh::ScriptRunner runner(app);
    bool failed = false;
    fh::Log::setSink([&](fh::LogLevel level, std::string_view text) {
        const std::string line = fh::formatLogLine(level, text);
        runner.recordLogLine(line);
        if (level == fh::LogLevel::Error) std::fprintf(stderr, "%s: %s\n", sc.name.c_str(), line.c_str());
    });
    fh::setPrefs(app, std::make_unique<fh::PreferenceStore>(data / "prefs.sqlite"));
    fh::RenderScale::of(app).apply(sc.renderScale, "frame_pictures");
    fh::registerGame(app);
    fh::ads_sdk::install(app, fh::ads_sdk::SimulatedAdsSdk::create(app));  // as the program installs it
    fh::registerGameCommands(runner);
    fh::registerAdsSdkCommands(runner);
    fh::WindowBackend window(app);
    fh::WindowOptions wo;
    wo.width = sc.width;
    wo.height = sc.height;
    wo.vsync = false;
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "%s: no window: %s\n", sc.name.c_str(), error.c_str());
        return false;
    }
    if (sc.renderScale < 1.f) fh::RenderScale::of(app).offerAnyway();  // the scaled drawing itself
    window.registerCommands(runner);
    const std::optional<std::string> text =
        sc.inline_ ? replaceAll(sc.script, "NAME", sc.name) : scriptHead(source / sc.script, sc.lines);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read %s\n", sc.name.c_str(), sc.script.c_str());
        return false;
    }
    runner.loadText(*text);
    if (!app.loadSceneNow(app.sceneNames().front())) return false;
    runner.runEachFrame();
    while (!app.quitRequested()) {
        if (sc.light && app.findAll<fh::WorldLight>().empty())
            sc.light(app.createObject("PlaceLight").addComponent<fh::WorldLight>());
        app.frame();
    }
    fh::Log::resetSink();
    failed = app.exitCode() != 0;
    if (failed) std::fprintf(stderr, "%s: the script stopped with %d\n", sc.name.c_str(), app.exitCode());
    fs::remove_all(data);
    return !failed;
}

SDL_Surface* load(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    return s;
}

int compare(const fs::path& a, const fs::path& b) {
    int changed = 0, pictures = 0;
    for (const auto& entry : fs::directory_iterator(a)) {
        if (entry.path().extension() != ".png") continue;
        const fs::path other = b / entry.path().filename();
        SDL_Surface* x = load(entry.path());
        SDL_Surface* y = load(other);
        ++pictures;
        if (!x || !y || x->w != y->w || x->h != y->h) {
            std::printf("%s: missing or of another size\n", entry.path().filename().c_str());
            ++changed;
        } else {
            long pixels = 0;
            int most = 0;
            for (int row = 0; row < x->h; ++row)
                for (int col = 0; col < x->w; ++col) {
                    const auto* p = static_cast<const unsigned char*>(x->pixels) + row * x->pitch + col * 3;
                    const auto* q = static_cast<const unsigned char*>(y->pixels) + row * y->pitch + col * 3;
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d = std::max(d, std::abs(p[c] - q[c]));
                    if (d) ++pixels;
                    most = std::max(most, d);
                }
            if (pixels) {
                std::printf("%s: %ld pixels differ, by up to %d\n", entry.path().filename().c_str(), pixels,
                            most);
                ++changed;
            }
        }
        if (x) SDL_FreeSurface(x);
        if (y) SDL_FreeSurface(y);
    }
    std::printf("%d of %d pictures differ\n", changed, pictures);
    return changed == 0 && pictures > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compare" && argc == 4) return compare(argv[2], argv[3]);
    if (mode != "shoot" || argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: frame_pictures shoot DIR [NAME] | frame_pictures compare DIR DIR\n");
        return 2;
    }
    const fs::path self = fs::absolute(argv[0]), out = fs::absolute(argv[2]);
    fs::create_directories(out);
    const fs::path source = FH_SOURCE_DIR;
    const fs::path here = fs::current_path();
    fs::current_path(out);  // the scripts name their screenshots relative to where they run
    bool ok = true;
    if (argc == 4) {
        // One scenario in this process: the game's class-wide values (a menu's intro shown once a
        // run) would carry from one scenario into the next.
        for (const Scenario& s : scenarios())
            if (s.name == argv[3]) ok = play(s, source, out);
    } else {
        for (const Scenario& s : scenarios()) {
            std::string command = "'";
            command.append(self.string())
                .append("' shoot '")
                .append(out.string())
                .append("' ")
                .append(s.name);
            if (std::system(command.c_str()) != 0) ok = false;
        }
    }
    fs::current_path(here);
    return ok ? 0 : 1;
}
