// Writes what the frame benchmark's Gameplay frame draws, so that another engine can draw the same
// content: each mesh the frame uses once (indexed, in game axes: x right, y up, z forward), every
// instance's placement and colour in drawing order, the ground with its colours baked per vertex, the
// camera, the light and fog, and the HUD's rectangles and texts. Also saves our own picture of that
// frame beside it. Usage: scene_export OUT_DIR (writes OUT_DIR/scene.json and OUT_DIR/ours.png); needs
// a display (run under xvfb-run).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TerrainMesh.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/Terrain.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"

namespace {

// A mesh as another engine takes it: shared vertices and a triangle list.
struct IndexedMesh {
    std::vector<float> positions, normals, colors;
    std::vector<std::uint32_t> indices;
};

IndexedMesh indexed(const std::vector<fh::MeshVertex>& triangles) {
    IndexedMesh m;
    std::map<std::vector<float>, std::uint32_t> seen;
    for (const fh::MeshVertex& v : triangles) {
        std::vector<float> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                               v.normal.z,   v.color.r,    v.color.g,    v.color.b,  v.color.a};
        auto [it, added] = seen.try_emplace(std::move(key), static_cast<std::uint32_t>(seen.size()));
        if (added) {
            m.positions.insert(m.positions.end(), {v.position.x, v.position.y, v.position.z});
            m.normals.insert(m.normals.end(), {v.normal.x, v.normal.y, v.normal.z});
            m.colors.insert(m.colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
        }
        m.indices.push_back(it->second);
    }
    return m;
}

// The ground as the terrain shader shows it with its detail texture at its mean: the grass, litter
// and dirt mixed by the vertex's cover, times its shade. Alpha 0: no instance colour tints it.
IndexedMesh groundMesh(const fh::Terrain& terrain) {
    std::vector<fh::TerrainVertex> vertices;
    IndexedMesh m;
    fh::buildTerrainMesh(terrain, vertices, m.indices);
    for (const fh::TerrainVertex& v : vertices) {
        const float path = std::clamp((v.cover.x - 0.35f) * 3.3f, 0.f, 1.f);
        const float leaves = std::clamp((v.cover.y + 0.135f - 0.45f) * 5.f, 0.f, 1.f);
        const glm::vec3 base =
            glm::mix(glm::mix(terrain.grass, terrain.litter * 0.9f, leaves), terrain.dirt, path);
        const glm::vec3 c = base * v.cover.z;
        m.positions.insert(m.positions.end(), {v.position.x, v.position.y, v.position.z});
        m.normals.insert(m.normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        m.colors.insert(m.colors.end(), {c.r, c.g, c.b, 0.f});
    }
    return m;
}

using Json = nlohmann::json;

Json numbers(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
Json numbers(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
Json numbers(const glm::mat4& m) {  // column by column, as GL keeps it
    Json out = Json::array();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.push_back(m[c][r]);
    return out;
}

Json meshJson(int id, const IndexedMesh& m) {
    return {{"id", id},
            {"positions", m.positions},
            {"normals", m.normals},
            {"colors", m.colors},
            {"indices", m.indices}};
}

// The HUD's coloured rectangles and texts as laid out in the window (pixels, y down).
Json hudJson(const fh::UiLayout& layout) {
    Json out = Json::array();
    for (const fh::UiItem& item : layout.items()) {
        if (!layout.shown(item) || item.alpha <= 0.f) continue;
        const bool image = item.image && item.image->enabled() && item.image->color.a * item.alpha > 0.f;
        const bool text = item.text && item.text->enabled() && !item.text->text.empty();
        if (!image && !text) continue;
        Json j{{"rect", {item.rect.min.x, item.rect.min.y, item.rect.size.x, item.rect.size.y}}};
        const glm::vec4 fade(1.f, 1.f, 1.f, item.alpha);
        if (image) {
            j["color"] = numbers(item.image->color * fade);
        } else {
            j["text"] = item.text->text;
            j["size"] = static_cast<float>(item.text->fontSize) * item.scale;
            j["align"] = static_cast<int>(item.text->align);
            j["shadow"] = item.text->shadow;
            j["color"] = numbers(item.text->color * fade);
        }
        out.push_back(std::move(j));
    }
    return out;
}

bool exportScene(fh::App& app, fh::WindowBackend& window, const std::filesystem::path& out,
                 std::string& error) {
    if (!window.screenshot(out / "ours.png", error)) return false;
    const fh::SceneRenderer& scene = window.sceneRenderer();
    std::vector<fh::SceneRenderer::DrawnInstance> drawn;
    scene.drawnInstances(drawn);
    const fh::CameraView& cam = scene.camera();
    const fh::SceneRenderer::FrameLight& l = scene.light();
    Json j;
    j["camera"] = {{"position", numbers(cam.position)},
                   {"view", numbers(cam.view)},
                   {"projection", numbers(cam.projection)},
                   {"fovY", cam.fovY}};
    j["light"] = {{"toSun", numbers(l.toSun)},   {"sunColor", numbers(l.sunColor)},
                  {"sky", numbers(l.sky)},       {"ground", numbers(l.ground)},
                  {"zenith", numbers(l.zenith)}, {"horizon", numbers(l.horizon)},
                  {"fog", numbers(l.fog)},       {"sunHaze", numbers(l.sunHaze)},
                  {"fogStart", l.fog2.x},        {"fogScale", l.fog2.y}};
    // Every mesh an instance uses, once; the ground is one more after the procedural ones.
    std::vector<bool> used(static_cast<std::size_t>(fh::MeshId::Count), false);
    for (const auto& d : drawn)
        used[static_cast<std::size_t>(d.mesh)] = true;
    Json& meshes = j["meshes"] = Json::array();
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i])
            meshes.push_back(
                meshJson(static_cast<int>(i), indexed(fh::MeshFactory::build(static_cast<fh::MeshId>(i)))));
    const int groundId = static_cast<int>(fh::MeshId::Count);
    const fh::Terrain* terrain = nullptr;
    for (const fh::Terrain* t : app.findAll<fh::Terrain>())
        if (t->isActiveAndEnabled()) {
            terrain = t;
            break;
        }
    if (terrain) meshes.push_back(meshJson(groundId, groundMesh(*terrain)));
    j["shadowMesh"] = static_cast<int>(fh::MeshId::Shadow);
    j["groundMesh"] = groundId;
    // Drawn as our frame draws them: the solids, the ground after them, the translucent ones, the
    // shadows last (they darken what lies beneath).
    Json& instances = j["instances"] = Json::array();
    auto instance = [&](int mesh, const glm::mat4& model, const glm::vec4& color) {
        instances.push_back({{"mesh", mesh}, {"model", numbers(model)}, {"color", numbers(color)}});
    };
    bool groundPlaced = !terrain;
    for (const auto& d : drawn) {
        if (!groundPlaced && (d.color.a < 0.99f || d.mesh == fh::MeshId::Shadow)) {
            instance(groundId, glm::mat4(1.f), glm::vec4(1.f));
            groundPlaced = true;
        }
        instance(static_cast<int>(d.mesh), d.model, d.color);
    }
    if (!groundPlaced) instance(groundId, glm::mat4(1.f), glm::vec4(1.f));
    j["hud"] = hudJson(window.layout());
    j["ours"] = {{"drawCalls", window.lastDrawCalls()}, {"instances", scene.instances()}};
    std::ofstream file(out / "scene.json");
    file << j.dump() << '\n';
    file.close();
    if (!file) error = "cannot write " + (out / "scene.json").string();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scene_export OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    fh::Log::setSink([](fh::LogLevel level, std::string_view text) {
        if (level == fh::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    // The level as the frame benchmark's Gameplay frame opens it: the same app, window and script.
    fh::AppConfig config;
    config.headless = false;
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = std::filesystem::temp_directory_path();
    fh::App app(config);
    setPrefs(app, std::make_unique<fh::PreferenceStore>());
    fh::registerGame(app);
    fh::ads_sdk::install(app, fh::ads_sdk::SimulatedAdsSdk::create(app));
    fh::WindowBackend window(app);
    fh::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    std::string error;
    if (!window.open(options, error) || !app.loadSceneNow("Gameplay")) {
        std::fprintf(stderr, "scene_export: no window or no Gameplay scene: %s\n", error.c_str());
        return 1;
    }
    fh::ScriptRunner runner(app);
    fh::registerGameCommands(runner);
    window.registerCommands(runner);
    runner.loadText("frames 5\npress Game_UI_Main.OnCLickLevelStart\nframes 30\n");
    while (!runner.finished() && !(app.quitRequested() && app.exitCode() != 0)) {
        runner.step();
        app.frame();
    }
    if (app.quitRequested() && app.exitCode() != 0) {
        std::fprintf(stderr, "scene_export: the level did not start\n");
        return 1;
    }
    if (!exportScene(app, window, out, error)) {
        std::fprintf(stderr, "scene_export: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", (out / "scene.json").string().c_str());
    return 0;
}
