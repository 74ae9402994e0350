// Reads data/levels.json and data/creatures.json and checks them whole, so that a scene is built
// from content that is known to be consistent or not built at all.
#include "level/LevelData.h"

#include "level/CreatureLookData.h"
#include "level/DataFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "level/CreatureBehaviourData.h"
#include "platform/core/App.h"
#include "platform/json/DataFile.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {

using nlohmann::json;
using namespace fields;

// What a level can hold: enough for any designed content, and far below what would exhaust memory or
// overflow the counters that add these values up.
constexpr long long kMaxWaves = 100;
// Bounds three things: the creature list of one wave, the levelsEnemy and levelsFriendly counts,
// and the running total over the waves in readLevel. That last refusal spells out 1000 in its
// text, so the two have to change together.
constexpr std::size_t kMaxCreaturesPerLevel = 1000;
// readHidingPlaces writes this number out in its refusal text, so a new value needs a new text
// there as well.
constexpr std::size_t kMaxHidingPlaces = 1000;
constexpr std::size_t kMaxKinds = 1000;
// Every head hit counts, lethal or not, so a quota may pass the number of hostiles; but not the most
// head hits a level of 1000 creatures can take in a day of play.
constexpr long long kMaxHeadshots = 100000;
constexpr long long kMaxSeconds = 86400;  // a level clock of a day
constexpr long long kMaxCash = 1000000;   // one reward
constexpr double kMaxAngle = 3600;        // degrees, ten turns either way
constexpr double kMaxStat = 1000000;      // health and damage
constexpr double kMaxSpeed = 100;         // metres a second
constexpr long long kMaxTrapsToAdd = 1000;
// The limit holds for one list at a time: an enabler may have 1000 onShow actions and another 1000
// onHide actions.
constexpr std::size_t kMaxListEntries = 1000;  // gear items, edge climbs, enablers and their actions

// Reads one kind into a local and stores it in the map only when all its fields have passed, so a
// refused entry never leaves a half-filled kind behind.
bool readKind(const json& k, const Where& top, std::size_t i, std::map<std::string, CreatureKind>& kinds) {
    Where w = top.in("kind " + std::to_string(i));
    if (!k.is_object()) return w.refuse("kinds", "entries must be objects");
    CreatureKind kind;
    if (!needName(k, w, kind.name)) return false;
    // Until the name is known a refusal can only point at the entry by its index; from here on it
    // points at it by name, which is easier to find in the file.
    w = top.in("kind \"" + kind.name + "\"");
    // Must come before the assignment at the end, because operator[] would silently replace the
    // earlier kind of the same name.
    if (kinds.count(kind.name)) return w.refuse("name", "is used by an earlier kind");
    // A health that is not finite and positive makes a creature that cannot die, or is dead at birth.
    if (!needNumber(k, "health", w, 0, kMaxStat, kind.health)) return false;
    if (kind.health <= 0) return w.refuse("health", "must be above 0");
    if (!needNumber(k, "walkSpeed", w, 0, kMaxSpeed, kind.walkSpeed) ||
        !needNumber(k, "runSpeed", w, 0, kMaxSpeed, kind.runSpeed) ||
        !needNumber(k, "injuredSpeed", w, 0, kMaxSpeed, kind.injuredSpeed) ||
        !needNumber(k, "attackDamage", w, 0, kMaxStat, kind.attackDamage))
        return false;
    const json* size = need(k, "size", w);
    if (!size || !sizeOf(*size, "size", w, kind.size)) return false;
    // The behaviour reader takes a plain string for the place and the error text itself, not a
    // Where, so the file and place are joined here to keep its messages pointing at the same kind.
    if (!readCreatureBehaviour(k, w.file + ": " + w.place, kind.behaviour, *w.error)) return false;
    kinds[kind.name] = kind;
    return true;
}

// Reads the look of one side. The side and each of its fields are optional: whatever is absent
// leaves the value that look already holds, so the caller's defaults stand.
bool readLook(const json& root, const char* side, const Where& top, CreatureLook& look) {
    const Where w = top.in("looks, " + std::string(side));
    auto it = root.find(side);
    if (it == root.end()) return true;
    if (!it->is_object()) return top.in("looks").refuse(side, "must be an object");
    if (auto b = it->find("body"); b != it->end()) {
        if (*b == "deer")
            look.body = ShapeMesh::DeerBody;
        else if (*b == "beast")
            look.body = ShapeMesh::BeastBody;
        else
            return w.refuse("body", "must be \"deer\" or \"beast\"");
    }
    // The test against end() comes first in both lines, so the colour is read only when the field
    // exists; an absent one is not an error.
    if (auto f = it->find("fur"); f != it->end() && !colorOf(*f, "fur", w, look.fur)) return false;
    if (auto m = it->find("mark"); m != it->end() && !colorOf(*m, "mark", w, look.mark)) return false;
    if (auto sounds = it->find("sounds"); sounds != it->end()) {
        if (!sounds->is_object()) return w.refuse("sounds", "must be an object");
        const Where ws = w.in("sounds");
        // Pairs each field name with the member it fills. A new sound has to be added here and to
        // the name check below, which would otherwise refuse it.
        for (auto [field, clip] :
             {std::pair{"charge", &look.sounds.charge}, std::pair{"hurt", &look.sounds.hurt},
              std::pair{"death", &look.sounds.death}, std::pair{"step", &look.sounds.step}})
            if (sounds->contains(field) && !needText(*sounds, field, ws, true, *clip)) return false;
        // Unknown names are refused because a misspelt optional field would otherwise pass
        // unnoticed: "deth" would simply leave the death sound at its default.
        for (const auto& [key, value] : sounds->items())
            if (key != "charge" && key != "hurt" && key != "death" && key != "step")
                return ws.refuse(quote(key), "is not charge, hurt, death or step");
    }
    return true;
}

// The hostile side is read only if the friendly one passed, so the first fault found is the one
// reported.
bool readLooks(const json& root, const Where& top, CreatureLooks& looks) {
    auto it = root.find("looks");
    if (it == root.end()) return true;
    if (!it->is_object()) return top.refuse("looks", "must be an object");
    return readLook(*it, "friendly", top, looks.friendly) && readLook(*it, "hostile", top, looks.hostile);
}

// Fills the kinds, looks and models of the file from the creatures JSON. Any refusal ends the
// reading at once with false.
bool readKinds(const std::filesystem::path& path, std::string& error, LevelsFile& file) {
    std::map<std::string, CreatureKind>& kinds = file.kinds;
    Where top{&error, path.string(), ""};
    auto root = readJson(path, top);
    if (!root) return false;
    if (!root->is_object()) return top.refuseFile("must hold an object with \"kinds\"");
    const json* list = needList(*root, "kinds", top, kMaxKinds);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!readKind((*list)[i], top, i, kinds)) return false;
    // The models come last because their reader is handed the kinds map, which has to be complete
    // by then.
    return readLooks(*root, top, file.looks) &&
           readCreatureModels(*root, path.string(), kinds, file.models, error);
}

// The creature kinds and the file they came from: an unknown kind may be a fault of either file.
struct KindTable {
    // A reference, not a copy: the map must outlive the table. loadLevelsFile keeps both as locals
    // and moves the map away only after the last level has been read.
    const std::map<std::string, CreatureKind>& byName;
    std::string file;
    bool has(const std::string& name) const { return byName.count(name) > 0; }
};

// Creature names are unique in the whole file: scripts and the log name a creature by it.
bool readCreature(const json& c, const Where& waveWhere, std::size_t i, const KindTable& kinds,
                  std::set<std::string>& names, CreaturePlacement& p) {
    Where w = waveWhere.in("creature " + std::to_string(i));
    if (!c.is_object()) return w.refuse("creatures", "entries must be objects");
    if (!needName(c, w, p.name)) return false;
    w = waveWhere.in("creature \"" + p.name + "\"");
    // insert both tests and records the name: its second value is false when the name was already
    // there. The set is shared by all levels, so two levels cannot use the same creature name
    // either.
    if (!names.insert(p.name).second) return w.refuse("name", "is used by another creature");
    if (!needText(c, "kind", w, true, p.kind)) return false;
    // Checked at load time, so code that uses a loaded placement can count on finding its kind in
    // the same LevelsFile.
    if (!kinds.has(p.kind))
        return w.refuse("kind",
                        "names a kind \"" + quote(p.kind) + "\" that " + kinds.file + " does not hold");
    const json* f = need(c, "friendly", w);
    if (!f) return false;
    if (!f->is_boolean()) return w.refuse("friendly", "must be true or false");
    p.friendly = f->get<bool>();
    if (!needPosition(c, "position", w, p.position)) return false;
    // Yaw is optional; without it the placement keeps its default. When present it must be a
    // number from -3600 to 3600 degrees.
    if (auto y = c.find("yaw"); y != c.end() && !numberOf(*y, "yaw", w, -kMaxAngle, kMaxAngle, p.yaw))
        return false;
    return true;
}

// Reads the two declared counts first, then the creatures, and compares the two at the end. The
// names set is passed through so that uniqueness holds beyond this wave.
bool readWave(const json& v, const Where& w, const KindTable& kinds, std::set<std::string>& names,
              WaveDef& wave) {
    if (!v.is_object()) return w.refuse("waves", "entries must be objects");
    // The limit is unsigned while the integer readers work with long long ranges, hence the
    // conversion.
    constexpr long long most = static_cast<long long>(kMaxCreaturesPerLevel);
    // levelsEnemy starts at 1, and the count check below makes it match the creatures placed, so a
    // wave without a hostile creature cannot load. A wave without friendly ones can.
    if (!needInt(v, "levelsEnemy", w, 1, most, wave.levelsEnemy) ||
        !needInt(v, "levelsFriendly", w, 0, most, wave.levelsFriendly))
        return false;
    const json* list = needList(v, "creatures", w, kMaxCreaturesPerLevel);
    if (!list) return false;
    int hostile = 0, friendly = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        CreaturePlacement p;
        if (!readCreature((*list)[i], w, i, kinds, names, p)) return false;
        (p.friendly ? friendly : hostile) += 1;
        wave.creatures.push_back(std::move(p));
    }
    // The wave ends after exactly levelsEnemy hostile kills, and each friendly loss costs a star: both
    // counts must match the creatures placed.
    if (wave.levelsEnemy != hostile)
        return w.refuse("levelsEnemy", "is " + std::to_string(wave.levelsEnemy) + " but the wave has " +
                                           std::to_string(hostile) + " hostile creature(s)");
    if (wave.levelsFriendly != friendly)
        return w.refuse("levelsFriendly", "is " + std::to_string(wave.levelsFriendly) + " but the wave has " +
                                              std::to_string(friendly) + " friendly creature(s)");
    return true;
}

// Hiding places are optional and carry no name, so they take no part in the name checks and cannot
// be the target of an enabler's action.
bool readHidingPlaces(const json& v, const Where& w, LevelDef& def) {
    auto hp = v.find("hidingPlaces");
    if (hp == v.end()) return true;
    if (!hp->is_array()) return w.refuse("hidingPlaces", "must be a list");
    if (hp->size() > kMaxHidingPlaces) return w.refuse("hidingPlaces", "must hold at most 1000 entries");
    for (std::size_t i = 0; i < hp->size(); ++i) {
        Where hw = w.in("hiding place " + std::to_string(i));
        const json& h = (*hp)[i];
        if (!h.is_object()) return hw.refuse("hidingPlaces", "entries must be objects");
        HidingPlaceDef place;
        if (!needPosition(h, "position", hw, place.position)) return false;
        // Without a size the place keeps the default one of HidingPlaceDef.
        if (auto s = h.find("size"); s != h.end() && !sizeOf(*s, "size", hw, place.size)) return false;
        def.hidingPlaces.push_back(place);
    }
    return true;
}

// Shared by gear items, edge climbs and enablers. They use the same set as the creatures, so one
// name stands for one object in the whole file, whatever its type.
bool readName(const json& v, const Where& w, std::set<std::string>& names, std::string& out) {
    if (!needText(v, "name", w, true, out)) return false;
    if (!names.insert(out).second)
        return w.refuse("name", "\"" + quote(out) + "\" is used by another creature or object");
    return true;
}

bool readGearItem(const json& v, const Where& w, std::set<std::string>& names, GearItemDef& item) {
    if (!v.is_object()) return w.refuse("gearItems", "entries must be objects");
    if (!readName(v, w, names, item.name) || !needText(v, "kind", w, true, item.kind)) return false;
    if (item.kind != "camera" && item.kind != "meat" && item.kind != "trap")
        return w.refuse("kind", "must be \"camera\", \"meat\" or \"trap\", not \"" + quote(item.kind) + "\"");
    if (!needPosition(v, "position", w, item.position)) return false;
    if (auto y = v.find("yaw"); y != v.end() && !numberOf(*y, "yaw", w, -kMaxAngle, kMaxAngle, item.yaw))
        return false;
    // TrapToAdd may be left out, which keeps the item's default. If given it is from 1 to 1000.
    if (item.kind == "trap") return optInt(v, "TrapToAdd", w, 1, kMaxTrapsToAdd, item.TrapToAdd);
    // Refused even when its value would be valid, since a camera or meat item with this field
    // points to a wrong kind or a misplaced line.
    if (v.contains("TrapToAdd")) return w.refuse("TrapToAdd", "belongs to trap items only");
    return true;
}

bool readEdgeClimb(const json& v, const Where& w, std::set<std::string>& names, EdgeClimbDef& e) {
    if (!v.is_object()) return w.refuse("edgeClimbs", "entries must be objects");
    if (!readName(v, w, names, e.name) || !needPosition(v, "position", w, e.position) ||
        !needSize(v, "size", w, e.size))
        return false;
    const json* ledge = needObject(v, "ledge", w);
    if (!ledge) return false;
    Where lw = w.in("ledge");
    if (!needPosition(*ledge, "position", lw, e.ledgePosition) || !needSize(*ledge, "size", lw, e.ledgeSize))
        return false;
    // Both boxes need an extent on all three axes: a size of 2, 0, 1 is refused as flat.
    for (const glm::vec3& s : {e.size, e.ledgeSize})
        if (s.x <= 0 || s.y <= 0 || s.z <= 0) return w.refuse("size", "must be above 0");
    return true;
}

// Checks only the shape of the actions. Whether a target exists and an operation is well formed is
// decided in readGear, when the names of the level are complete.
bool readActions(const json& v, const char* field, const Where& w, std::vector<SceneActionDef>& out) {
    const json* list = optList(v, field, w, kMaxListEntries);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Where aw = w.in(std::string(field) + " " + std::to_string(i));
        const json& a = (*list)[i];
        if (!a.is_object()) return aw.refuse(field, "entries must be objects");
        SceneActionDef def;
        if (!needText(a, "target", aw, true, def.target) ||
            !needText(a, "operation", aw, true, def.operation) ||
            !needText(a, "argument", aw, false, def.argument))
            return false;
        out.push_back(std::move(def));
    }
    return true;
}

bool readEnabler(const json& e, const Where& w, std::set<std::string>& names, EnablerDef& en) {
    if (!e.is_object()) return w.refuse("enablers", "entries must be objects");
    return readName(e, w, names, en.name) && readActions(e, "onShow", w, en.onShow) &&
           readActions(e, "onHide", w, en.onHide);
}

// An optional list of named entries: each read by `read`, its name added to the level's own.
template <class T, class Read>
bool readNamedList(const json& v, const char* field, const char* step, const Where& w,
                   std::set<std::string>& names, std::set<std::string>& local, std::vector<T>& out,
                   Read read) {
    const json* list = optList(v, field, w, kMaxListEntries);
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        T entry;
        // The step and the index make up the place in refusals, such as "gear item 2". The reader
        // itself adds the name to the file-wide set.
        if (!read((*list)[i], w.in(std::string(step) + " " + std::to_string(i)), names, entry)) return false;
        // The name has to be copied before the next line, because moving the entry may leave its
        // name empty.
        local.insert(entry.name);
        out.push_back(std::move(entry));
    }
    return true;
}

// Works in three stages: the counts in hand, then the named objects, then the targets of the
// enablers' actions. It reads the creature names from def.waves, so the waves must already be in
// place.
bool readGear(const json& v, const Where& w, std::set<std::string>& names, LevelDef& def) {
    if (auto g = v.find("gear"); g != v.end()) {
        if (!g->is_object()) return w.refuse("gear", "must be an object");
        Where gw = w.in("gear");
        for (auto [field, out] :
             {std::pair{"cameraInHand", &def.cameraInHand}, std::pair{"meatInHand", &def.meatInHand},
              std::pair{"trapsInHand", &def.trapsInHand}}) {
            // The range is wide on purpose at this point: a value that is merely too large gets
            // past it and meets the check below, whose message gives the real limit.
            if (!optInt(*g, field, gw, 0, INT32_MAX, *out)) return false;
            if (*out > kMostGearInHand)
                return gw.refuse(field, "must be at most " + std::to_string(kMostGearInHand));
        }
    }
    // Names of this level's creatures, items, edge climbs and enablers: what an action may target.
    std::set<std::string> local;
    // This set is separate from the file-wide one because a target must be in the same level: a
    // creature of level 0 is a known name in level 1, but not a valid target there.
    for (const WaveDef& wave : def.waves)
        for (const CreaturePlacement& c : wave.creatures)
            local.insert(c.name);
    if (!readNamedList(v, "gearItems", "gear item", w, names, local, def.gearItems, readGearItem) ||
        !readNamedList(v, "edgeClimbs", "edge climb", w, names, local, def.edgeClimbs, readEdgeClimb) ||
        !readNamedList(v, "enablers", "enabler", w, names, local, def.enablers, readEnabler))
        return false;
    // Targets are checked once every name of the level is known: an enabler may name a later one.
    for (const EnablerDef& en : def.enablers)
        for (auto [field, list] : {std::pair{"onShow", &en.onShow}, std::pair{"onHide", &en.onHide}})
            for (std::size_t i = 0; i < list->size(); ++i) {
                const SceneActionDef& a = (*list)[i];
                // Builds a place such as enabler "gate", onShow 0, so that a refusal leads to the
                // exact action.
                Where aw =
                    w.in("enabler \"" + en.name + "\"").in(std::string(field) + " " + std::to_string(i));
                // Enablers are in the set too, so an action may target another enabler, or its
                // own.
                if (!local.count(a.target))
                    return aw.refuse("target", "names nothing in the level: \"" + quote(a.target) + "\"");
                // Only the form is checked: a dot anywhere in the text is enough. Whether such a
                // type and operation exist is not looked up here.
                if (a.operation != "SetActive" && a.operation.find('.') == std::string::npos)
                    return aw.refuse("operation", "must be \"SetActive\" or \"Type.operation\", not \"" +
                                                      quote(a.operation) + "\"");
                // The argument is text, so the words true and false are compared as strings.
                // Arguments of other operations are not checked here.
                if (a.operation == "SetActive" && a.argument != "true" && a.argument != "false")
                    return aw.refuse("argument", "of SetActive must be \"true\" or \"false\"");
            }
    return true;
}

// Reads one level in an order that matters: the places must have been read before the call, and
// the waves must come before the gear, whose targets may be creatures.
bool readLevel(const json& v, const Where& w, const KindTable& kinds, const std::vector<PlaceDef>& places,
               std::size_t mostCreatures, std::set<std::string>& names, LevelDef& def) {
    if (!v.is_object()) return w.refuse("levels", "entries must be objects");
    if (!readLevelPlace(v, w, places, def.place, def.light)) return false;
    std::string mode;
    if (!needText(v, "mode", w, false, mode)) return false;
    if (mode == "TimeTrial")
        def.mode = LevelMode::TimeTrial;
    else if (mode == "FreeTime")
        def.mode = LevelMode::FreeTime;
    else
        return w.refuse("mode", "must be \"TimeTrial\" or \"FreeTime\", not \"" + quote(mode) + "\"");
    // The times are read as whole seconds and converted below. levelsTime is read only for a time
    // trial; in free time it stays 0, even if the file gives one.
    int levelsTime = 0, timeFor3Star = 0, timeFor2Star = 0;
    if (def.mode == LevelMode::TimeTrial && !needInt(v, "levelsTime", w, 1, kMaxSeconds, levelsTime))
        return false;
    // Each threshold is checked only against its own range. Their order relative to each other is
    // left to levelWarnings, which reports it without refusing the level.
    if (!needInt(v, "timeFor3Star", w, 0, kMaxSeconds, timeFor3Star) ||
        !needInt(v, "timeFor2Star", w, 0, kMaxSeconds, timeFor2Star) ||
        !needText(v, "LevelStartMessage", w, false, def.LevelStartMessage) ||
        !needInt(v, "headShotCount", w, 0, kMaxHeadshots, def.headShotCount) ||
        !optInt(v, "rewardFor1HeadShot", w, 0, kMaxCash, def.rewardFor1HeadShot) ||
        !optInt(v, "rewardFor1SavedFriendly", w, 0, kMaxCash, def.rewardFor1SavedFriendly) ||
        !optInt(v, "cashFor1Star", w, 0, kMaxCash, def.cashFor1Star))
        return false;
    // The conversion loses nothing: a float holds whole numbers exactly up to 16777216, and the
    // limit is 86400.
    def.levelsTime = static_cast<float>(levelsTime);
    def.timeFor3Star = static_cast<float>(timeFor3Star);
    def.timeFor2Star = static_cast<float>(timeFor2Star);
    const json* start = needObject(v, "playerStartPosition", w);
    if (!start) return false;
    Where sw = w.in("playerStartPosition");
    const json* rotation = need(*start, "rotation", sw);
    // The test for a missing rotation has to stand before the pointer is used; the short circuit
    // of the condition depends on this order.
    if (!needPosition(*start, "position", sw, def.startPosition) || !rotation ||
        !vec3Of(*rotation, "rotation", sw, -kMaxAngle, kMaxAngle, def.startRotation))
        return false;
    const json* waves = needList(v, "waves", w, kMaxWaves);
    if (!waves) return false;
    std::size_t creatures = 0;
    for (std::size_t i = 0; i < waves->size(); ++i) {
        WaveDef wave;
        if (!readWave((*waves)[i], w.in("wave " + std::to_string(i)), kinds, names, wave)) return false;
        // Each wave has passed its own limit of 1000, but the sum may not: waves of 600 and 500
        // give 1100, which is refused at wave 1. Checking after each wave stops the reading early.
        creatures += wave.creatures.size();
        if (creatures > kMaxCreaturesPerLevel)
            return w.in("wave " + std::to_string(i))
                .refuse("creatures", "take the level past 1000 creatures");
        def.waves.push_back(std::move(wave));
    }
    // A second limit, set by the caller and possibly lower than 1000. It is compared with the
    // total over all waves, not with the largest wave.
    if (creatures > mostCreatures)
        return w.refuse("waves", "place " + std::to_string(creatures) +
                                     " creatures, but the HUD shows the health of at most " +
                                     std::to_string(mostCreatures));
    return readHidingPlaces(v, w, def) && readGear(v, w, names, def);
}

}  // namespace

// Everything is built in a local and moved to out at the very end. On failure the result is false,
// the reason is in error and out still holds what it held before.
bool loadLevelsFile(const std::filesystem::path& levelsPath, const std::filesystem::path& creaturesPath,
                    LevelsFile& out, std::string& error, std::size_t mostCreatures) {
    error.clear();
    LevelsFile file;
    // The creatures come first because the placements in the levels are checked against the kinds
    // read here.
    if (!readKinds(creaturesPath, error, file)) return false;
    file.creaturesFile = creaturesPath.string();
    Where top{&error, levelsPath.string(), ""};
    auto root = readJson(levelsPath, top);
    if (!root) return false;
    if (!root->is_object()) return top.refuseFile("must hold an object with \"levels\"");
    const json* levels = needList(*root, "levels", top, kMaxLevels);
    if (!levels) return false;
    // The places of the file are read before its levels, since each level is checked against them.
    if (!readPlaces(*root, top, file.places)) return false;
    // One set for the whole file, declared outside the loop: creating it per level would let two
    // levels share a name.
    std::set<std::string> names;
    const KindTable kinds{file.kinds, creaturesPath.string()};
    for (std::size_t i = 0; i < levels->size(); ++i) {
        LevelDef def;
        if (!readLevel((*levels)[i], top.in("level " + std::to_string(i)), kinds, file.places, mostCreatures,
                       names, def))
            return false;
        file.levels.push_back(std::move(def));
    }
    out = std::move(file);
    return true;
}

// Returns the limits registered with the app, creating and registering default ones on the first
// call, so a caller can change them without caring whether they exist.
LevelLimits& LevelLimits::of(App& app) {
    if (auto* l = app.findService<LevelLimits>()) return *l;
    return app.setService<LevelLimits>(std::make_shared<LevelLimits>());
}

// Unlike of, this works on a const app and registers nothing: without the service it falls back to
// kMostCreaturesShown.
std::size_t LevelLimits::mostCreaturesOf(const App& app) {
    const auto* l = app.findService<LevelLimits>();
    return l ? l->mostCreatures : kMostCreaturesShown;
}

// Takes a file that has already loaded and returns one message for each level whose thresholds are
// out of order. An empty list means none were found.
std::vector<std::string> levelWarnings(const LevelsFile& file) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const LevelDef& l = file.levels[i];
        // The order depends on the mode. A time trial of 120 seconds with 60 for three stars and
        // 30 for two is in order; in free time the three-star value must be the smaller, such as
        // 60 against 90. Equal thresholds are out of order in both modes.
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
