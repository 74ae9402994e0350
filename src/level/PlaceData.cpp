// Reads the levels file's places and each level's choice of place and light, checking every value
// against its bounds, so that a scene is only ever built on ground and under light that make sense.
#include "level/PlaceData.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "level/DataFields.h"
#include "platform/json/DataFile.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/text/OutsideText.h"
#include "platform/visual/WorldLight.h"

namespace fh {

namespace {

using nlohmann::json;
using namespace fields;

// Caps both kinds of relief: the columns and rows of an explicit grid, and the side that a noise
// relief's radius and cell work out to. No grid read here exceeds 1025 × 1025 = 1,050,625 heights.
constexpr int kMostGridPoints = 1025;  // a side of a relief's grid
constexpr double kMostHeight = 100;    // metres above or below the clearing
constexpr double kMostFog = 5000;      // metres

// Refuses any member of `obj` not among `known`: a misspelt light or relief field would otherwise be
// silently the default.
bool onlyKnown(const json& obj, std::initializer_list<const char*> known, const Where& w) {
    // Stops at the first unknown key, so one fault gives one error. Callers test that `obj` is an
    // object before coming here.
    for (const auto& [key, value] : obj.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) return w.refuse(quote(key), "is not one of its fields");
    }
    return true;
}

// An absent field counts as success and leaves `out` alone, so whatever the caller put there
// beforehand (a struct default or a preset's colour) stands.
bool optRgb(const json& obj, const char* field, const Where& w, glm::vec3& out) {
    auto it = obj.find(field);
    return it == obj.end() || rgbOf(*it, field, w, out);
}

// The seed goes through an int because optInt reads ints. The current value is the starting point,
// so an absent seed keeps it, and the range from 0 to INT32_MAX lets the cast back to unsigned
// lose nothing.
bool optSeed(const json& obj, const Where& w, unsigned& out) {
    int seed = static_cast<int>(out);
    if (!optInt(obj, "seed", w, 0, INT32_MAX, seed)) return false;
    out = static_cast<unsigned>(seed);
    return true;
}

// The string test must come first: json's get<std::string>() throws on any other type. A match
// overwrites the whole light, and an unknown name leaves `out` as it was.
bool presetOf(const json& v, const char* field, const Where& w, LightDef& out) {
    if (!v.is_string() || !lightPreset(v.get<std::string>(), out))
        return w.refuse(field,
                        "must be \"morning\", \"noon\", \"dusk\" or \"overcast\", not " + data::echoJson(v));
    return true;
}

// A light: a preset's name, or an object of fields over `base` (over its preset, when it names one).
bool readLight(const json& v, const Where& at, LightDef base, LightDef& out) {
    // `base` is a copy, so a caller may pass the same light as base and as `out`, as readPlace and
    // readLevelPlace do. `out` is written only once everything has passed.
    if (v.is_string()) {
        if (!presetOf(v, "light", at, base)) return false;
        out = base;
        return true;
    }
    if (!v.is_object()) return at.refuse("light", "must be a preset's name or an object");
    const Where w = at.in("light");
    if (!onlyKnown(v,
                   {"preset", "sunDirection", "sunColor", "sunStrength", "ambient", "zenith", "horizon",
                    "fogColor", "fogStart", "fogEnd", "creatureFogStart"},
                   w))
        return false;
    // The preset has to be applied before the single fields, since it replaces all ten of them.
    // {"preset": "dusk", "fogEnd": 200} therefore keeps dusk's fogStart of 15 and ends the fog at
    // 200.
    if (auto p = v.find("preset"); p != v.end() && !presetOf(*p, "preset", w, base)) return false;
    if (auto d = v.find("sunDirection"); d != v.end()) {
        glm::vec3 dir;
        if (!vec3Of(*d, "sunDirection", w, -1, 1, dir)) return false;
        // A vector this short has no dependable direction, and normalizing a zero one would divide
        // by zero.
        if (glm::length(dir) < 0.1f) return w.refuse("sunDirection", "must not be nearly [0, 0, 0]");
        // Normalizing comes before the test of y, so that the test judges the angle and not the
        // length given. [0.2, -0.2, 0] becomes y = -0.71 and passes; [1, -0.04, 0] stays at about
        // -0.04 and is refused, being less than some 3 degrees below level.
        dir = glm::normalize(dir);
        // A sun below the horizon lights the ground from beneath.
        if (dir.y > -0.05f) return w.refuse("sunDirection", "must point down (its y below 0)");
        base.sunDirection = dir;
    }
    if (!optRgb(v, "sunColor", w, base.sunColor) || !optNumber(v, "sunStrength", w, 0, 4, base.sunStrength) ||
        !optRgb(v, "ambient", w, base.ambient) || !optRgb(v, "zenith", w, base.zenith) ||
        !optRgb(v, "horizon", w, base.horizon) || !optRgb(v, "fogColor", w, base.fogColor) ||
        !optNumber(v, "fogStart", w, 0, kMostFog, base.fogStart) ||
        !optNumber(v, "fogEnd", w, 1, kMostFog, base.fogEnd) ||
        !optNumber(v, "creatureFogStart", w, 0, kMostFog, base.creatureFogStart))
        return false;
    // Tested on the merged light, so a field given alone is checked against the inherited one:
    // fogStart 90 over "overcast", whose fogEnd is 80, is refused. Equal values are refused too,
    // as the fog would have no depth to thicken over.
    if (base.fogEnd <= base.fogStart) return w.refuse("fogEnd", "must be beyond fogStart");
    out = base;
    return true;
}

bool readGrid(const json& g, const Where& at, ReliefDef& r) {
    if (!g.is_object()) return at.refuse("grid", "must be an object");
    const Where w = at.in("grid");
    if (!onlyKnown(g, {"origin", "cell", "columns", "rows", "heights"}, w)) return false;
    const json* origin = need(g, "origin", w);
    if (!origin) return false;
    if (!origin->is_array() || origin->size() != 2) return w.refuse("origin", "must be two numbers [x, z]");
    for (int i = 0; i < 2; ++i)
        if (!numberOf((*origin)[static_cast<std::size_t>(i)], "origin", w, -PhysicsWorld::kWorldLimit,
                      PhysicsWorld::kWorldLimit, r.gridOrigin[i]))
            return false;
    // Columns and rows must be read before the heights are counted. At least two of each are
    // needed to enclose a single cell.
    if (!needNumber(g, "cell", w, 0.5, 100, r.gridCell) ||
        !needInt(g, "columns", w, 2, kMostGridPoints, r.gridColumns) ||
        !needInt(g, "rows", w, 2, kMostGridPoints, r.gridRows))
        return false;
    const json* heights = need(g, "heights", w);
    if (!heights) return false;
    const std::size_t count = static_cast<std::size_t>(r.gridColumns) * static_cast<std::size_t>(r.gridRows);
    // The array test guards the size test, because size() on a JSON object counts its members. The
    // match is exact: 3 columns and 2 rows need 6 numbers.
    if (!heights->is_array() || heights->size() != count)
        return w.refuse("heights",
                        "must be a list of columns × rows = " + std::to_string(count) + " numbers");
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!numberOf((*heights)[i], "heights", w, -kMostHeight, kMostHeight, out[i])) return false;
    // Stored last, after every height has passed. A list that isn't empty is what makes
    // shapeGround use the grid instead of noise.
    r.gridHeights = std::move(out);
    return true;
}

bool readRelief(const json& place, const Where& at, float clearingRadius, float radius, ReliefDef& r) {
    // Set before looking for "relief", so the flat ground follows the place's own clearing and not
    // the struct's 12. The layout must have been read by then.
    r.flatRadius = clearingRadius;
    auto it = place.find("relief");
    // With no relief the amplitude stays 0, which shapeGround treats as flat ground, and the limit
    // on points below is not applied.
    if (it == place.end()) return true;
    if (!it->is_object()) return at.refuse("relief", "must be an object");
    const Where w = at.in("relief");
    if (auto g = it->find("grid"); g != it->end()) {
        // A grid is read by readGrid alone, so a noise field beside it would have no effect; it is
        // refused instead of being ignored.
        if (it->size() != 1) return w.refuse("grid", "must stand alone: its heights are the whole relief");
        return readGrid(*g, w, r);
    }
    if (!onlyKnown(*it, {"amplitude", "featureSize", "flatRadius", "rise", "cell", "seed"}, w) ||
        !optNumber(*it, "amplitude", w, 0, 30, r.amplitude) ||
        !optNumber(*it, "featureSize", w, 4, 500, r.featureSize) ||
        !optNumber(*it, "flatRadius", w, 0, PhysicsWorld::kWorldLimit, r.flatRadius) ||
        !optNumber(*it, "rise", w, 0, 1000, r.rise) || !optNumber(*it, "cell", w, 0.5, 16, r.cell) ||
        !optSeed(*it, w, r.seed))
        return false;
    // The grid covers the forest floor; a fine cell over a wide forest would be millions of points.
    if (reliefPointsASide(radius, r.cell) > kMostGridPoints)
        return w.refuse("cell", "makes more than " + std::to_string(kMostGridPoints) +
                                    " points a side over the place's radius");
    return true;
}

bool readTreeKinds(const json& place, const Where& at, TreeKindWeights& t) {
    auto it = place.find("treeKinds");
    if (it == place.end()) return true;
    if (!it->is_object()) return at.refuse("treeKinds", "must be an object");
    const Where w = at.in("treeKinds");
    if (!onlyKnown(*it, {"pine", "birch", "dead", "bush"}, w)) return false;
    // Starts from zeros, not from the default weights: once "treeKinds" is given, a kind it leaves
    // out is not drawn. {"birch": 3} makes a forest of birch only, while leaving out the whole
    // object keeps 6, 2, 1, 1.
    TreeKindWeights r{0, 0, 0, 0};
    if (!optNumber(*it, "pine", w, 0, 1000, r.pine) || !optNumber(*it, "birch", w, 0, 1000, r.birch) ||
        !optNumber(*it, "dead", w, 0, 1000, r.dead) || !optNumber(*it, "bush", w, 0, 1000, r.bush))
        return false;
    if (r.pine + r.birch + r.dead + r.bush <= 0) return at.refuse("treeKinds", "must weigh one kind above 0");
    t = r;
    return true;
}

bool readGroundColors(const json& place, const Where& at, GroundColors& g) {
    auto it = place.find("groundColors");
    if (it == place.end()) return true;
    if (!it->is_object()) return at.refuse("groundColors", "must be an object");
    const Where w = at.in("groundColors");
    return onlyKnown(*it, {"grass", "dirt", "litter"}, w) && optRgb(*it, "grass", w, g.grass) &&
           optRgb(*it, "dirt", w, g.dirt) && optRgb(*it, "litter", w, g.litter);
}

// Shared by a place and the old "environment" object. Keys outside the layout are not refused
// here, since a place holds its name, relief and light in the same object.
bool readLayout(const json& v, const Where& w, EnvironmentDef& env) {
    return optNumber(v, "radius", w, 1, PhysicsWorld::kWorldLimit, env.radius) &&
           optInt(v, "trees", w, 0, kMaxTrees, env.trees) && optInt(v, "rocks", w, 0, kMaxTrees, env.rocks) &&
           optNumber(v, "clearingRadius", w, 0, PhysicsWorld::kWorldLimit, env.clearingRadius) &&
           optSeed(v, w, env.seed);
}

bool readPlace(const json& v, const Where& top, std::size_t i, const std::set<std::string>& earlier,
               PlaceDef& p) {
    // Errors point to the place by its index, counted from 0, until its name has been read; after
    // that they use the name.
    Where w = top.in("place " + std::to_string(i));
    if (!v.is_object()) return w.refuse("places", "entries must be objects");
    if (!needName(v, w, p.name)) return false;
    w = top.in("place \"" + quote(p.name) + "\"");
    if (earlier.count(p.name)) return w.refuse("name", "is used by an earlier place");
    // The order matters: readRelief takes the clearing's radius as its default flat radius and the
    // place's radius for its limit on points, so the layout must be filled in first.
    if (!needText(v, "title", w, true, p.title) || !readLayout(v, w, p.environment) ||
        !readRelief(v, w, p.environment.clearingRadius, p.environment.radius, p.relief))
        return false;
    // Noon is laid down first, so a light object without a preset changes only the fields it
    // names.
    lightPreset("noon", p.light);
    if (auto l = v.find("light"); l != v.end() && !readLight(*l, w, p.light, p.light)) return false;
    return readTreeKinds(v, w, p.treeKinds) && readGroundColors(v, w, p.groundColors);
}

}  // namespace

// Radius 60 with cell 2 gives 60 + 9 = 69 points, spanning 136 metres: 68 each way, four cells
// past the edge. shapeGround sizes its grid with this same function, so the limit checked in
// readRelief is the size really built.
int reliefPointsASide(float radius, float cell) {
    const double points = std::ceil(2.0 * radius / cell) + 9;
    // Capped while still a double, because converting a value too large for int is undefined. The
    // cap lies far above kMostGridPoints, so such a grid is still refused.
    return points > 1e6 ? 1000000 : static_cast<int>(points);
}

bool lightPreset(const std::string& name, LightDef& out) {
    // Morning: low from the east, warm, with a pale haze close in. Dusk: low from the west, orange,
    // under a darkening sky. Overcast: light from all the sky at once, a weak sun and a grey fog.
    static const std::pair<const char*, LightDef> presets[] = {
        {"morning",
         {glm::normalize(glm::vec3(-0.8f, -0.35f, 0.3f)),
          {1.f, 0.86f, 0.66f},
          0.9f,
          {0.4f, 0.43f, 0.5f},
          {0.42f, 0.58f, 0.8f},
          {0.9f, 0.8f, 0.68f},
          {0.84f, 0.8f, 0.74f},
          15,
          95,
          40}},
        {"dusk",
         {glm::normalize(glm::vec3(0.85f, -0.22f, 0.3f)),
          {1.f, 0.6f, 0.36f},
          0.75f,
          {0.3f, 0.28f, 0.38f},
          {0.18f, 0.22f, 0.42f},
          {0.88f, 0.54f, 0.38f},
          {0.6f, 0.45f, 0.42f},
          15,
          90,
          40}},
        {"overcast",
         {glm::normalize(glm::vec3(-0.2f, -0.95f, 0.2f)),
          {0.85f, 0.87f, 0.9f},
          0.45f,
          {0.56f, 0.58f, 0.61f},
          {0.6f, 0.63f, 0.67f},
          {0.72f, 0.74f, 0.76f},
          {0.72f, 0.74f, 0.76f},
          10,
          80,
          35}},
    };
    if (name == "noon") {
        // Noon is taken from WorldLight's own defaults, so it has no second set of numbers here to
        // keep in step.
        copyLight(WorldLight{}, out);  // the game's daylight
        return true;
    }
    for (const auto& [presetName, light] : presets)
        if (name == presetName) {
            out = light;
            return true;
        }
    return false;
}

bool readPlaces(const json& root, const Where& top, std::vector<PlaceDef>& out) {
    auto env = root.find("environment");
    auto list = root.find("places");
    std::vector<PlaceDef> places;
    if (list == root.end()) {
        // The one forest of a file written before there were places.
        PlaceDef forest;
        forest.name = "forest";
        forest.title = "Forest";
        lightPreset("noon", forest.light);
        if (env != root.end()) {
            if (!env->is_object()) return top.refuse("environment", "must be an object");
            if (!readLayout(*env, top.in("environment"), forest.environment)) return false;
        }
        // This path skips readRelief, so the flat radius is matched to the clearing here.
        forest.relief.flatRadius = forest.environment.clearingRadius;
        places.push_back(std::move(forest));
    } else {
        if (env != root.end())
            return top.refuse("environment",
                              "belongs to a file without \"places\": give each place its layout");
        const json* l = needList(root, "places", top, kMaxPlaces);
        if (!l) return false;
        std::set<std::string> names;
        for (std::size_t i = 0; i < l->size(); ++i) {
            PlaceDef p;
            if (!readPlace((*l)[i], top, i, names, p)) return false;
            // The name must be recorded before the move on the next line, which leaves `p` without
            // a dependable one.
            names.insert(p.name);
            places.push_back(std::move(p));
        }
    }
    // Handed over only when every place has passed; after a fault the caller's list is unchanged.
    out = std::move(places);
    return true;
}

bool readLevelPlace(const json& level, const Where& w, const std::vector<PlaceDef>& places,
                    std::size_t& place, LightDef& light) {
    // A level that names no place gets index 0, the first one. `places` must hold at least one
    // entry, as its light is read below.
    std::size_t index = 0;
    if (auto p = level.find("place"); p != level.end()) {
        if (!p->is_string()) return w.refuse("place", "must be a place's name");
        const std::string name = p->get<std::string>();
        // The bound is tested before the name, so the search ends at size() when nothing matches.
        while (index < places.size() && places[index].name != name)
            ++index;
        if (index == places.size()) return w.refuse("place", "names no place: \"" + quote(name) + "\"");
    }
    // Works on a copy of the place's light, so one level's override doesn't reach other levels
    // played there. Both results are written together at the end, and a fault leaves them
    // untouched.
    LightDef l = places[index].light;
    if (auto o = level.find("light"); o != level.end() && !readLight(*o, w, l, l)) return false;
    place = index;
    light = l;
    return true;
}

}  // namespace fh
