// Builders of the hunt's objects: the forest, the player and the creatures. The Gameplay scene
// builder calls these; they own what each object is made of (shapes, colliders, AI, hit zones).
#pragma once

#include "level/LevelData.h"
#include "platform/core/App.h"
#include "platform/kit/WeaponSet.h"

namespace fh {

// Physics layers of the hunt. Creatures pass through each other (a herd closing in on the player
// would otherwise make every pair of them a contact); the radar volume only meets creatures.
namespace HuntLayer {
constexpr int Scenery = 8;
constexpr int Creature = 9;
constexpr int Player = 10;
constexpr int Radar = 11;
constexpr int Volume = 12;
}  // namespace HuntLayer

// The place's forest floor, trees and rocks, and the level's hiding places (under `parent`). Also sets
// the physics world's ground to the place's relief, the hunt's physics layers and the game's kit hooks.
void buildForest(App& app, GameObject& parent, const PlaceDef& place, const LevelDef& level);
// The level's light and air, on its root: the renderer lights the world by the active level's.
void addLevelLight(GameObject& level, const LightDef& light);
// Reads the guns file (content folder "guns.json", or the --guns option) for the level and the weapon
// shop alike. A file that cannot be used is one error line naming it, the gun and the field, and
// false: the scene is refused before anything is made.
bool loadGuns(App& app, GunsFile& out);
// The player, placed at the level's start, carrying the owned ones of `guns` (from loadGuns) with the
// one chosen in the shop in hand.
GameObject& buildPlayer(App& app, const LevelDef& level, const std::vector<Weapon>& guns);
// One creature of a wave, under the wave's parent object; a hostile one joins the wave controller
// on that parent (made with the first creature). Its health bar is `barIndex`, counted by the caller
// so that a level's load does not count every creature made so far for each one; `look` is its
// side's look from the creatures file; `model` its kind's build (null: drawn as a plain block in the
// side's look).
GameObject& buildCreature(App& app, GameObject& waveParent, const CreaturePlacement& placement,
                          const CreatureKind& kind, const CreatureLook& look, const FigureModel* model,
                          int barIndex);

}  // namespace fh
