// Builders of the hunt's objects: the forest, the player and the creatures. The Gameplay scene
// builder calls these; they own what each object is made of (shapes, colliders, AI, hit zones).
#pragma once

#include "level/LevelData.h"
#include "platform/core/App.h"

namespace fh {

// The forest floor, trees and rocks, and the level's hiding places (under `parent`).
void buildForest(App& app, GameObject& parent, const EnvironmentDef& environment, const LevelDef& level);
// The player, placed at the level's start.
GameObject& buildPlayer(App& app, const LevelDef& level);
// One creature of a wave, under the wave's parent object.
GameObject& buildCreature(App& app, GameObject& waveParent, const CreaturePlacement& placement,
                          const CreatureKind& kind);

}  // namespace fh
