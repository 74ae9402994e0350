// The level content as the designer writes it in data/levels.json and data/creatures.json, read and
// checked in one go before any scene object is made.
//
// levels.json:
//   "places" (or the old "environment"): where levels are played; see level/PlaceData.h
//   "levels": one object per level, in play order:
//     mode ("TimeTrial" or "FreeTime"), levelsTime (time trial only), timeFor3Star, timeFor2Star,
//     LevelStartMessage, headShotCount, playerStartPosition {position, rotation},
//     rewardFor1HeadShot, rewardFor1SavedFriendly, cashFor1Star (optional),
//     hidingPlaces [{position, size (optional)}] (optional),
//     waves [{levelsEnemy, levelsFriendly, creatures [{name, kind, friendly, position, yaw (optional)}]}]
//     gear (optional): cameraInHand, meatInHand, trapsInHand (each 0 to 3, default 0)
//     gearItems [{name, kind ("camera", "meat" or "trap"), position, yaw, TrapToAdd (traps, >= 1)}]
//     edgeClimbs [{name, position, size, ledge {position, size}}]: the ledge's collider is switched on
//       when anything first enters the volume
//     enablers [{name, onShow [{target, operation, argument}], onHide [...]}]: run when the level's
//       object is shown and hidden; a target names an item, edge climb, enabler or creature of the
//       same level; the operation is "SetActive" (argument true or false) or "Type.operation"
//     (all optional)
//     place (optional): the name of the place it is played in (default the first), light (optional):
//       its own light over the place's (see level/PlaceData.h)
// creatures.json:
//   "kinds": [{name, health, walkSpeed, runSpeed, injuredSpeed, attackDamage, size [w, h, l], and the
//     optional behaviours grazing, startle, pack, turning, toughness, stalking (CreatureBehaviourData.h)}]
//   "looks" (optional): {"friendly": look, "hostile": look}, each (all optional) with body ("deer" or
//     "beast"), fur [r, g, b, a] and mark [r, g, b, a] (its minimap dot), each channel 0 to 1, and
//     sounds {charge, hurt, death, step}: the clips (named in sounds.json) it plays
//   "models" (optional): each kind's build, read by CreatureLookData.h
//
// A wave's counts must match its hostile and friendly creatures; the names of creatures, gear items,
// edge climbs and enablers are unique in the file. A level places at most kMostCreaturesShown
// creatures over all its waves.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/LevelMode.h"
#include "level/PlaceData.h"
#include "platform/kit/CreatureBehaviour.h"
#include "platform/visual/CreatureFigure.h"
#include "platform/visual/Shape.h"

namespace fh {

class App;

// The most levels a levels file may hold.
constexpr std::size_t kMaxLevels = 1000;
// The most creatures a level may place over all its waves: each has its own health bar on the HUD,
// which has room for two columns of seven.
constexpr std::size_t kMostCreaturesShown = 14;

// A kind of creature (data/creatures.json).
struct CreatureKind {
    std::string name;
    float health = 100;
    float walkSpeed = 1.5f;
    float runSpeed = 5.f;
    float injuredSpeed = 0.8f;
    float attackDamage = 10;
    glm::vec3 size{1.f, 1.5f, 2.f};  // width, height, length of the body
    CreatureBehaviour behaviour;     // all off unless the kind turns them on
};

// The clips a creature plays: as it starts a charge, when it is hurt, as it dies, at each step.
struct CreatureSounds {
    std::string charge = "growl";
    std::string hurt = "yelp";
    std::string death = "death";
    std::string step = "footstep";
};

// How a creature of one side looks and sounds: its body's mesh, the colour of its body and head, its
// dot on the minimap and its clips. The defaults are the shipped looks.
struct CreatureLook {
    ShapeMesh body = ShapeMesh::BeastBody;
    glm::vec4 fur{0.3f, 0.22f, 0.2f, 1.f};
    glm::vec4 mark{0.95f, 0.25f, 0.2f, 1.f};
    CreatureSounds sounds;
};

struct CreatureLooks {
    CreatureLook friendly{ShapeMesh::DeerBody, {0.6f, 0.45f, 0.3f, 1.f}, {0.35f, 0.9f, 0.4f, 1.f}, {}};
    CreatureLook hostile;
    const CreatureLook& of(bool isFriendly) const { return isFriendly ? friendly : hostile; }
};

// One creature placed in a wave.
struct CreaturePlacement {
    std::string name;  // unique in the whole file; scripts name creatures by it
    std::string kind;
    bool friendly = false;
    glm::vec3 position{0.f};
    float yaw = 0;  // degrees
};

struct WaveDef {
    int levelsEnemy = 0;
    int levelsFriendly = 0;
    std::vector<CreaturePlacement> creatures;
};

struct HidingPlaceDef {
    glm::vec3 position{0.f};
    glm::vec3 size{3.f};
};

// Gear lying in a level for the use action to pick up.
struct GearItemDef {
    std::string name;
    std::string kind;  // "camera", "meat" or "trap"
    glm::vec3 position{0.f};
    float yaw = 0;
    int TrapToAdd = 1;  // traps only
};

struct EdgeClimbDef {
    std::string name;
    glm::vec3 position{0.f};
    glm::vec3 size{2.f};
    glm::vec3 ledgePosition{0.f};
    glm::vec3 ledgeSize{2.f, 0.5f, 2.f};
};

struct SceneActionDef {
    std::string target;
    std::string operation;
    std::string argument;
};

struct EnablerDef {
    std::string name;
    std::vector<SceneActionDef> onShow;
    std::vector<SceneActionDef> onHide;
};

struct LevelDef {
    LevelMode mode = LevelMode::TimeTrial;
    float levelsTime = 0;  // time trial only
    float timeFor3Star = 0;
    float timeFor2Star = 0;
    std::string LevelStartMessage;
    int headShotCount = 0;
    int rewardFor1HeadShot = 100;
    int rewardFor1SavedFriendly = 50;
    int cashFor1Star = 0;
    glm::vec3 startPosition{0.f};
    glm::vec3 startRotation{0.f};  // Euler degrees
    std::vector<WaveDef> waves;
    std::vector<HidingPlaceDef> hidingPlaces;
    // Gear in hand at the start, and lying in the level.
    int cameraInHand = 0;
    int meatInHand = 0;
    int trapsInHand = 0;
    std::vector<GearItemDef> gearItems;
    std::vector<EdgeClimbDef> edgeClimbs;
    std::vector<EnablerDef> enablers;
    std::size_t place = 0;  // an index into the file's places
    LightDef light;         // the place's light with the level's own over it
};

struct LevelsFile {
    std::vector<LevelDef> levels;
    std::vector<PlaceDef> places;  // at least one
    std::map<std::string, CreatureKind> kinds;
    CreatureLooks looks;
    const PlaceDef& placeOf(const LevelDef& level) const { return places[level.place]; }
    std::map<std::string, FigureModel> models;  // by kind (CreatureLookData.h); a kind may have none
    std::string creaturesFile;
};

// Reads and checks both files. On any fault returns false with `error` set to one line naming the
// file, the level (and wave, creature) and the field; `out` is left untouched then. A level may place
// at most `mostCreatures` creatures.
bool loadLevelsFile(const std::filesystem::path& levelsPath, const std::filesystem::path& creaturesPath,
                    LevelsFile& out, std::string& error, std::size_t mostCreatures = kMostCreaturesShown);

// The most creatures the Gameplay scene lets a level place: what its HUD shows. A benchmark that
// loads the hunt with more creatures than a player is ever shown raises it for its own app.
struct LevelLimits {
    std::size_t mostCreatures = kMostCreaturesShown;
    static LevelLimits& of(App& app);
    static std::size_t mostCreaturesOf(const App& app);
};

// The gear most a player can carry of each kind, which bounds the counts in hand at the start.
constexpr int kMostGearInHand = 3;

// Content that loads but plays oddly (star thresholds the clock meets out of order), one line per level.
std::vector<std::string> levelWarnings(const LevelsFile& file);

}  // namespace fh
