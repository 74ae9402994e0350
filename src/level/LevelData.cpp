// Reads data/levels.json and data/creatures.json and checks them whole, so that a scene is built
// from content that is known to be consistent or not built at all.
#include "level/LevelData.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fh {

namespace {

using nlohmann::json;

// Thrown only inside this file, to leave the nested checks with the one line that names the fault;
// loadLevelsFile turns it into its false result.
struct Refusal {
    std::string text;
};

// Where in a file a value sits, for the error line: "level 1, wave 0, creature \"beast-2\"".
struct Where {
    std::string file;
    std::string place;  // empty at the top of the file

    Where in(const std::string& step) const { return {file, place.empty() ? step : place + ", " + step}; }
    [[noreturn]] void refuse(const std::string& field, const std::string& what) const {
        std::string line = file + ": ";
        if (!place.empty()) line += place + ": ";
        line += "\"" + field + "\" " + what;
        throw Refusal{line};
    }
};

json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw Refusal{path.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) throw Refusal{path.string() + ": is not valid JSON"};
    return j;
}

const json& need(const json& obj, const char* field, const Where& w) {
    auto it = obj.find(field);
    if (it == obj.end()) w.refuse(field, "is missing");
    return *it;
}

int intOf(const json& v, const char* field, const Where& w, int min) {
    if (!v.is_number_integer()) w.refuse(field, "must be a whole number");
    long long n = v.get<long long>();
    if (n < min || n > 1000000000LL) w.refuse(field, "must be at least " + std::to_string(min));
    return static_cast<int>(n);
}

int needInt(const json& obj, const char* field, const Where& w, int min) {
    return intOf(need(obj, field, w), field, w, min);
}

int optInt(const json& obj, const char* field, const Where& w, int min, int fallback) {
    auto it = obj.find(field);
    return it == obj.end() ? fallback : intOf(*it, field, w, min);
}

float numberOf(const json& v, const char* field, const Where& w) {
    if (!v.is_number()) w.refuse(field, "must be a number");
    return v.get<float>();
}

float optNumber(const json& obj, const char* field, const Where& w, float fallback, float min) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    float f = numberOf(*it, field, w);
    if (f < min) w.refuse(field, "must be at least " + std::to_string(static_cast<int>(min)));
    return f;
}

glm::vec3 vec3Of(const json& v, const char* field, const Where& w) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        w.refuse(field, "must be three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::string needText(const json& obj, const char* field, const Where& w) {
    const json& v = need(obj, field, w);
    if (!v.is_string()) w.refuse(field, "must be text");
    return v.get<std::string>();
}

const json& needObject(const json& obj, const char* field, const Where& w) {
    const json& v = need(obj, field, w);
    if (!v.is_object()) w.refuse(field, "must be an object");
    return v;
}

const json& needArray(const json& obj, const char* field, const Where& w, bool nonEmpty) {
    const json& v = need(obj, field, w);
    if (!v.is_array()) w.refuse(field, "must be a list");
    if (nonEmpty && v.empty()) w.refuse(field, "must hold at least one entry");
    return v;
}

std::map<std::string, CreatureKind> readKinds(const std::filesystem::path& path) {
    json root = readJson(path);
    Where top{path.string(), ""};
    if (!root.is_object()) throw Refusal{path.string() + ": must hold an object with \"kinds\""};
    const json& list = needArray(root, "kinds", top, true);
    std::map<std::string, CreatureKind> kinds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where w = top.in("kind " + std::to_string(i));
        const json& k = list[i];
        if (!k.is_object()) w.refuse("kinds", "entries must be objects");
        CreatureKind kind;
        kind.name = needText(k, "name", w);
        if (kind.name.empty()) w.refuse("name", "must not be empty");
        w = top.in("kind \"" + kind.name + "\"");
        if (kinds.count(kind.name)) w.refuse("name", "is used by an earlier kind");
        kind.health = numberOf(need(k, "health", w), "health", w);
        if (kind.health <= 0) w.refuse("health", "must be above 0");
        kind.walkSpeed = numberOf(need(k, "walkSpeed", w), "walkSpeed", w);
        kind.runSpeed = numberOf(need(k, "runSpeed", w), "runSpeed", w);
        kind.injuredSpeed = numberOf(need(k, "injuredSpeed", w), "injuredSpeed", w);
        kind.attackDamage = numberOf(need(k, "attackDamage", w), "attackDamage", w);
        kind.size = vec3Of(need(k, "size", w), "size", w);
        if (kind.walkSpeed < 0 || kind.runSpeed < 0 || kind.injuredSpeed < 0 || kind.attackDamage < 0)
            w.refuse("walkSpeed", "and the other speeds and the attack damage must not be negative");
        kinds[kind.name] = kind;
    }
    return kinds;
}

EnvironmentDef readEnvironment(const json& root, const Where& top) {
    EnvironmentDef env;
    auto it = root.find("environment");
    if (it == root.end()) return env;
    if (!it->is_object()) top.refuse("environment", "must be an object");
    Where w = top.in("environment");
    env.radius = optNumber(*it, "radius", w, env.radius, 1.f);
    env.trees = optInt(*it, "trees", w, 0, env.trees);
    env.rocks = optInt(*it, "rocks", w, 0, env.rocks);
    env.clearingRadius = optNumber(*it, "clearingRadius", w, env.clearingRadius, 0.f);
    env.seed = static_cast<unsigned>(optInt(*it, "seed", w, 0, static_cast<int>(env.seed)));
    return env;
}

WaveDef readWave(const json& v, const Where& w, const std::map<std::string, CreatureKind>& kinds,
                 std::set<std::string>& names) {
    if (!v.is_object()) w.refuse("waves", "entries must be objects");
    WaveDef wave;
    wave.levelsEnemy = needInt(v, "levelsEnemy", w, 1);
    wave.levelsFriendly = needInt(v, "levelsFriendly", w, 0);
    const json& list = needArray(v, "creatures", w, true);
    int hostile = 0, friendly = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where cw = w.in("creature " + std::to_string(i));
        const json& c = list[i];
        if (!c.is_object()) cw.refuse("creatures", "entries must be objects");
        CreaturePlacement p;
        p.name = needText(c, "name", cw);
        if (p.name.empty()) cw.refuse("name", "must not be empty");
        cw = w.in("creature \"" + p.name + "\"");
        if (!names.insert(p.name).second) cw.refuse("name", "is used by another creature of the level");
        p.kind = needText(c, "kind", cw);
        if (!kinds.count(p.kind)) cw.refuse("kind", "names an unknown kind \"" + p.kind + "\"");
        const json& f = need(c, "friendly", cw);
        if (!f.is_boolean()) cw.refuse("friendly", "must be true or false");
        p.friendly = f.get<bool>();
        p.position = vec3Of(need(c, "position", cw), "position", cw);
        if (auto y = c.find("yaw"); y != c.end()) p.yaw = numberOf(*y, "yaw", cw);
        (p.friendly ? friendly : hostile) += 1;
        wave.creatures.push_back(std::move(p));
    }
    if (wave.levelsEnemy != hostile)
        w.refuse("levelsEnemy", "is " + std::to_string(wave.levelsEnemy) + " but the wave has " +
                                    std::to_string(hostile) + " hostile creature(s)");
    if (wave.levelsFriendly != friendly)
        w.refuse("levelsFriendly", "is " + std::to_string(wave.levelsFriendly) + " but the wave has " +
                                       std::to_string(friendly) + " friendly creature(s)");
    return wave;
}

LevelDef readLevel(const json& v, const Where& w, const std::map<std::string, CreatureKind>& kinds) {
    if (!v.is_object()) w.refuse("levels", "entries must be objects");
    LevelDef def;
    std::string mode = needText(v, "mode", w);
    if (mode == "TimeTrial")
        def.mode = LevelMode::TimeTrial;
    else if (mode == "FreeTime")
        def.mode = LevelMode::FreeTime;
    else
        w.refuse("mode", "must be \"TimeTrial\" or \"FreeTime\", not \"" + mode + "\"");
    if (def.mode == LevelMode::TimeTrial) def.levelsTime = static_cast<float>(needInt(v, "levelsTime", w, 1));
    def.timeFor3Star = static_cast<float>(needInt(v, "timeFor3Star", w, 0));
    def.timeFor2Star = static_cast<float>(needInt(v, "timeFor2Star", w, 0));
    def.LevelStartMessage = needText(v, "LevelStartMessage", w);
    def.headShotCount = needInt(v, "headShotCount", w, 0);
    def.rewardFor1HeadShot = optInt(v, "rewardFor1HeadShot", w, 0, def.rewardFor1HeadShot);
    def.rewardFor1SavedFriendly = optInt(v, "rewardFor1SavedFriendly", w, 0, def.rewardFor1SavedFriendly);
    def.cashFor1Star = optInt(v, "cashFor1Star", w, 0, def.cashFor1Star);
    const json& start = needObject(v, "playerStartPosition", w);
    Where sw = w.in("playerStartPosition");
    def.startPosition = vec3Of(need(start, "position", sw), "position", sw);
    def.startRotation = vec3Of(need(start, "rotation", sw), "rotation", sw);

    const json& waves = needArray(v, "waves", w, true);
    std::set<std::string> names;
    for (std::size_t i = 0; i < waves.size(); ++i)
        def.waves.push_back(readWave(waves[i], w.in("wave " + std::to_string(i)), kinds, names));

    if (auto hp = v.find("hidingPlaces"); hp != v.end()) {
        if (!hp->is_array()) w.refuse("hidingPlaces", "must be a list");
        for (std::size_t i = 0; i < hp->size(); ++i) {
            Where hw = w.in("hiding place " + std::to_string(i));
            const json& h = (*hp)[i];
            if (!h.is_object()) hw.refuse("hidingPlaces", "entries must be objects");
            HidingPlaceDef place;
            place.position = vec3Of(need(h, "position", hw), "position", hw);
            if (auto s = h.find("size"); s != h.end()) place.size = vec3Of(*s, "size", hw);
            def.hidingPlaces.push_back(place);
        }
    }
    return def;
}

}  // namespace

bool loadLevelsFile(const std::filesystem::path& levelsPath, const std::filesystem::path& creaturesPath,
                    LevelsFile& out, std::string& error) {
    try {
        LevelsFile file;
        file.kinds = readKinds(creaturesPath);
        json root = readJson(levelsPath);
        Where top{levelsPath.string(), ""};
        if (!root.is_object()) throw Refusal{levelsPath.string() + ": must hold an object with \"levels\""};
        const json& levels = needArray(root, "levels", top, true);
        for (std::size_t i = 0; i < levels.size(); ++i)
            file.levels.push_back(readLevel(levels[i], top.in("level " + std::to_string(i)), file.kinds));
        file.environment = readEnvironment(root, top);
        out = std::move(file);
        return true;
    } catch (const Refusal& r) {
        error = r.text;
        return false;
    }
}

std::vector<std::string> levelWarnings(const LevelsFile& file) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const LevelDef& l = file.levels[i];
        bool ordered =
            l.mode == LevelMode::TimeTrial
                ? l.levelsTime >= l.timeFor3Star && l.timeFor3Star > l.timeFor2Star && l.timeFor2Star > 0
                : l.timeFor3Star < l.timeFor2Star;
        if (!ordered)
            out.push_back("Level " + std::to_string(i) +
                          ": the star thresholds are out of order, so the rating does not fall 3, 2, 1");
    }
    return out;
}

}  // namespace fh
