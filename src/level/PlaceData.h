// The places a level can be played in, as data/levels.json describes them: the forest's layout, the
// ground's relief, the light and air, and the hints the scenery is drawn by. Read through the levels
// file's one checked path (LevelData.cpp calls these readers).
//
// levels.json "places": a list of 1 to 100 objects, each:
//   name (an id, unique, 1 to 80 characters), title (text shown to the player),
//   radius (1 to 10000, default 60), trees (0 to 10000, default 150), rocks (0 to 10000, default 30),
//   clearingRadius (0 to 10000, default 12), seed (0 to 2147483647, default 7): the layout, as the old
//     "environment" object had them;
//   relief (optional, default flat): either noise
//     {amplitude (metres, 0 to 30, default 0), featureSize (metres across a hill, 4 to 500, default
//      30), flatRadius (metres of flat ground about the centre, 0 to 10000, default clearingRadius),
//      rise (metres over which the hills grow to full height beyond it, 0 to 1000, default 20),
//      cell (metres between grid points, 0.5 to 16, default 2), seed (default 1)}
//     or an explicit grid {grid: {origin [x, z], cell (0.5 to 100), columns, rows (2 to 1025 each),
//      heights (columns × rows numbers, row by row, each -100 to 100)}};
//   light (optional, default "noon"): a preset name "morning", "noon", "dusk" or "overcast", or an
//     object {preset (optional), sunDirection [x, y, z] (each -1 to 1, pointing down), sunColor,
//     ambient, zenith, horizon, fogColor ([r, g, b], each 0 to 1), sunStrength (0 to 4), fogStart
//     (metres, 0 to 5000), fogEnd (metres, 1 to 5000, beyond fogStart), creatureFogStart (metres, 0
//     to 5000: where the fog begins on the creatures, who fade out by fogEnd all the same; nearer
//     than fogStart it is fogStart)}: the fields it leaves out are the preset's;
//   treeKinds (optional): {pine, birch, dead, bush}, each a weight from 0 to 1000 (default 6, 2, 1, 1),
//     at least one above 0;
//   groundColors (optional): {grass, dirt, litter}, each [r, g, b].
// A file without "places" may hold the old "environment" object (radius, trees, rocks,
// clearingRadius, seed): it is then the one place "forest", flat and at noon.
// Each level may name its "place" (default the first) and override its "light" (a preset name, or an
// object whose fields replace the place's; with a preset, the preset's light is the base).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace fh {

namespace fields {
struct Where;
}

constexpr std::size_t kMaxPlaces = 100;

// The forest's layout: scattered trees and rocks around the clearing.
struct EnvironmentDef {
    float radius = 60;  // half the side of the square forest floor
    int trees = 150;
    int rocks = 30;
    float clearingRadius = 12;  // no tree closer than this to the centre
    unsigned seed = 7;          // the layout is the same on every run
};

// The ground's shape: rolling noise hills around a flat clearing, or heights given point by point.
struct ReliefDef {
    float amplitude = 0;  // metres: the highest the hills rise above the clearing
    float featureSize = 30;
    float flatRadius = 12;
    float rise = 20;
    float cell = 2;
    unsigned seed = 1;
    // An explicit grid, used instead of the noise when it holds heights.
    glm::vec2 gridOrigin{0.f};
    float gridCell = 1;
    int gridColumns = 0, gridRows = 0;
    std::vector<float> gridHeights;
};

// The light and air of a place; the fields a WorldLight holds.
struct LightDef {
    glm::vec3 sunDirection{0.f, -1.f, 0.f};  // the way the light travels, unit length
    glm::vec3 sunColor{1.f};
    float sunStrength = 1;
    glm::vec3 ambient{0.4f};
    glm::vec3 zenith{0.3f, 0.5f, 0.8f};
    glm::vec3 horizon{0.6f, 0.7f, 0.8f};
    glm::vec3 fogColor{0.6f, 0.7f, 0.8f};
    float fogStart = 25;
    float fogEnd = 110;
    float creatureFogStart = 35;
};

// Copies the ten fields of a light between a LightDef and a WorldLight, either way.
template <class From, class To>
void copyLight(const From& from, To& to) {
    to.sunDirection = from.sunDirection;
    to.sunColor = from.sunColor;
    to.sunStrength = from.sunStrength;
    to.ambient = from.ambient;
    to.zenith = from.zenith;
    to.horizon = from.horizon;
    to.fogColor = from.fogColor;
    to.fogStart = from.fogStart;
    to.fogEnd = from.fogEnd;
    to.creatureFogStart = from.creatureFogStart;
}

// Weights by which the forest's trees are drawn from each kind.
struct TreeKindWeights {
    float pine = 6;
    float birch = 2;
    float dead = 1;
    float bush = 1;
};

// The colours the ground's texture is mixed from.
struct GroundColors {
    glm::vec3 grass{0.27f, 0.4f, 0.2f};
    glm::vec3 dirt{0.4f, 0.31f, 0.21f};
    glm::vec3 litter{0.44f, 0.32f, 0.18f};
};

struct PlaceDef {
    std::string name;
    std::string title;
    EnvironmentDef environment;
    ReliefDef relief;
    LightDef light;
    TreeKindWeights treeKinds;
    GroundColors groundColors;
};

// How many points a side the noise relief's grid has over a forest of `radius`: it reaches a few cells
// past the forest's edge, so the ground drawn there has heights under it.
int reliefPointsASide(float radius, float cell);

// The named light: "morning", "noon" (the game's daylight), "dusk" or "overcast"; false for any
// other name.
bool lightPreset(const std::string& name, LightDef& out);

// The levels file's places ("places", or the old "environment" as the one place "forest"). On a fault
// writes the one error line and returns false.
bool readPlaces(const nlohmann::json& root, const fields::Where& top, std::vector<PlaceDef>& out);

// A level's "place" and "light": the index of its place and the light it is played in.
bool readLevelPlace(const nlohmann::json& level, const fields::Where& w, const std::vector<PlaceDef>& places,
                    std::size_t& place, LightDef& light);

}  // namespace fh
