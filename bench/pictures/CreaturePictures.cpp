// Pictures of the creatures as the player sees them, for the look documentation: each kind standing
// side on at 10 m and at 50 m in each place's light (the shipped places' own, and the morning preset
// in the forest), a deer walking past and a beast charging (8 frames a second for 2 s), on the virtual
// clock, so the same build draws the same pictures every time.
//
//   creature_pictures DIR [WIDTH HEIGHT]   writes the PNGs into DIR (640x360 unless given):
//     KIND_10m.png, KIND_50m.png in the forest at noon; KIND_10m_LIGHT.png, KIND_50m_LIGHT.png
//     for LIGHT morning (the forest), overcast (the snowy slope) and dusk (the marsh)
//
// The creatures stand in bench/pictures/creature_looks.json's level, in its wide clearing, on each
// place's ground and under its light as data/levels.json gives them.
//
// Needs a display (xvfb-run -a -s "-screen 0 1280x720x24").
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/Game_UI_Main.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/CreatureAI.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

const char* kKinds[] = {"deer", "wolf", "beast", "brute"};

// Each light the creatures are shown in: the place it belongs to, the light a level sets over the
// place's own (empty: the place's) and the pictures' suffix (empty for the forest at noon).
struct Light {
    const char* place;
    const char* light;
    const char* suffix;
};
const Light kLights[] = {
    {"forest", "", ""}, {"forest", "morning", "_morning"}, {"snow", "", "_overcast"}, {"marsh", "", "_dusk"}};

// Creature names are unique in a levels file: the pictures' level in light `light` calls its deer
// "deer-LIGHT".
std::string nameIn(const std::string& kind, std::size_t light) {
    return kind + "-" + std::to_string(light);
}

fh::GameObject* creature(fh::App& app, const std::string& kind, std::size_t light) {
    for (fh::CreatureAI* ai : app.findAll<fh::CreatureAI>(true))
        if (ai->gameObject().name() == nameIn(kind, light)) return &ai->gameObject();
    return nullptr;
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The pictures' level once in each light: the shipped places, each laid out as the pictures' own
// clearing (wide and flat about the creatures, so no tree stands between them and the eye).
fs::path writeLevels(const fs::path& dir) {
    const nlohmann::json looks = readJson(fs::path(FH_SOURCE_DIR) / "bench/pictures/creature_looks.json");
    nlohmann::json places = readJson(fs::path(FH_CONTENT_DIR) / "levels.json")["places"];
    for (nlohmann::json& place : places) {
        for (const auto& [key, value] : looks["environment"].items())
            place[key] = value;
        if (place.contains("relief") && !place["relief"].contains("grid"))
            place["relief"]["flatRadius"] = looks["environment"]["clearingRadius"];
    }
    nlohmann::json levels = nlohmann::json::array();
    for (std::size_t i = 0; i < std::size(kLights); ++i) {
        nlohmann::json level = looks["levels"][0];
        level["place"] = kLights[i].place;
        if (*kLights[i].light) level["light"] = kLights[i].light;
        for (nlohmann::json& wave : level["waves"])
            for (nlohmann::json& c : wave["creatures"])
                c["name"] = nameIn(c["kind"].get<std::string>(), i);
        levels.push_back(level);
    }
    const fs::path file = dir / "creature_lights.json";
    std::ofstream(file) << nlohmann::json{{"places", places}, {"levels", levels}}.dump(1);
    return file;
}

// Holds a creature where it is put: its behaviour and steering off.
void hold(fh::GameObject& c, bool held) {
    if (auto* ai = c.getComponent<fh::CreatureAI>()) ai->setEnabled(!held);
    if (auto* agent = c.getComponent<fh::NavAgent>()) agent->setEnabled(!held);
}

// On the ground wherever it is put.
void place(fh::GameObject& c, glm::vec3 at, float yaw) {
    c.transform.setPosition(fh::PhysicsWorld::of(c.app()).ground().raised(at));
    c.transform.setEulerAngles({0.f, yaw, 0.f});
}

void lookFrom(fh::FPSPlayer& player, glm::vec3 eyeOnGround, glm::vec3 at, float pitch) {
    player.transform().setPosition(
        fh::PhysicsWorld::of(player.gameObject().app()).ground().raised(eyeOnGround));
    player.heading = glm::degrees(std::atan2(at.x - eyeOnGround.x, at.z - eyeOnGround.z));
    player.pitch = pitch;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: creature_pictures DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    const fs::path data = out / "data-creature-pictures";
    fs::remove_all(data);
    fs::create_directories(data);
    fh::AppConfig config;
    config.headless = true;  // the virtual clock; the window still draws
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = data;
    config.levelsFile = writeLevels(data);
    fh::App app(config);
    fh::ScriptRunner runner(app);
    fh::setPrefs(app, std::make_unique<fh::PreferenceStore>(data / "prefs.sqlite"));
    fh::registerGame(app);
    fh::ads_sdk::install(app, fh::ads_sdk::SimulatedAdsSdk::create(app));
    fh::registerGameCommands(runner);
    fh::WindowBackend window(app);
    fh::WindowOptions wo;
    wo.width = argc == 4 ? std::atoi(argv[2]) : 640;
    wo.height = argc == 4 ? std::atoi(argv[3]) : 360;
    wo.vsync = false;
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    window.registerCommands(runner);
    if (!app.loadSceneNow(app.sceneNames().front())) return 1;
    bool ok = true;
    auto shoot = [&](const std::string& name) {
        std::string why;
        if (!window.screenshot(out / name, why)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), why.c_str());
            ok = false;
        }
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            app.frame();
    };
    frames(1);
    // Everyone held out of sight behind the player, then each brought out in turn.
    auto clear = [&](std::size_t light) {
        float x = -12;
        for (const char* k : kKinds)
            if (fh::GameObject* c = creature(app, k, light)) {
                hold(*c, true);
                place(*c, {x += 6, 0.f, -28.f}, 0.f);
            }
    };
    for (std::size_t light = 0; light < std::size(kLights); ++light) {
        // The level in this light, started, with the player out of the creatures' notice.
        fh::prefsFor(app).setInt("CurrentLevel", static_cast<int>(light));
        if (!app.loadSceneNow("Gameplay")) return 1;
        frames(3);
        auto huds = app.findAll<fh::Game_UI_Main>();
        auto players = app.findAll<fh::FPSPlayer>();
        if (huds.empty() || players.empty()) {
            std::fprintf(stderr, "no HUD or no player in light %zu\n", light);
            return 1;
        }
        huds.front()->OnCLickLevelStart();
        frames(3);
        fh::FPSPlayer* player = players.front();
        player->invisible = true;
        player->invulnerable = true;
        for (const char* kind : kKinds) {
            fh::GameObject* c = creature(app, kind, light);
            if (!c) {
                std::fprintf(stderr, "no %s in the pictures' level\n", kind);
                return 1;
            }
            for (const float distance : {10.f, 50.f}) {
                clear(light);
                const glm::vec3 at{0.f, 0.f, 25.f};
                place(*c, at, 90.f);
                // Aimed a little behind it, so the crosshair does not cover it.
                lookFrom(*player, at - glm::vec3(0.f, 0.f, distance),
                         at + glm::vec3(-distance * 0.12f, 0.8f, 0.f), distance < 20 ? 4.f : 0.5f);
                frames(30);
                shoot(std::string(kind) + "_" + std::to_string(static_cast<int>(distance)) + "m" +
                      kLights[light].suffix + ".png");
            }
        }
        if (light != 0) continue;
        // A deer walking past at its walking pace, side on at 10 m.
        clear(light);
        fh::GameObject* deer = creature(app, "deer", light);
        glm::vec3 at{-2.5f, 0.f, 20.f};
        place(*deer, at, 90.f);
        lookFrom(*player, {0.f, 0.f, 10.f}, {-2.6f, 0.8f, 20.f}, 4.f);
        for (int shot = 0, frame = 0; shot < 16; ++frame) {
            at.x += 1.4f / 60.f;
            place(*deer, at, 90.f);
            app.frame();
            // 8 a second on a 60 Hz clock: every 7 and 8 frames in turn.
            if (frame == (shot * 15) / 2 + 20) {
                char name[64];
                std::snprintf(name, sizeof name, "deer_walk_%02d.png", shot++);
                shoot(name);
            }
        }
        // A beast charging the player from 22 m off to one side.
        clear(light);
        fh::GameObject* beast = creature(app, "beast", light);
        place(*beast, {12.f, 0.f, 24.f}, 210.f);
        lookFrom(*player, {0.f, 0.f, 0.f}, {6.f, 0.8f, 15.f}, 2.f);
        frames(2);
        hold(*beast, false);
        beast->getComponent<fh::CreatureAI>()->huntPlayer = true;
        frames(20);
        for (int shot = 0, frame = 0; shot < 16; ++frame) {
            app.frame();
            if (frame == (shot * 15) / 2) {
                char name[64];
                std::snprintf(name, sizeof name, "beast_charge_%02d.png", shot++);
                shoot(name);
            }
        }
    }
    fs::remove_all(data);
    return ok ? 0 : 1;
}
