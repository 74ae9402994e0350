// Builders of the hunting gear in "Gameplay": the terrain the camera marker stands on, the gear
// lying in each level with its edge climbs and enablers, what the player carries and sets down,
// and the gear's HUD buttons and trail-camera screen.
#pragma once

#include <string>

#include "gear/ItemLooks.h"
#include "level/LevelData.h"
#include "platform/core/App.h"

namespace fh {

class Game_UI_Main;

// The enablers' operations against the registered types, before anything is built. False with
// `error` naming the file, the level, the enabler, the entry and the field.
bool checkGearActions(const LevelsFile& file, const Registry& registry, const std::string& levelsFile,
                      std::string& error);
// The forest floor's collider, "Scene_03_Terrain", under `environment`.
void buildTerrain(App& app, GameObject& environment, const EnvironmentDef& env);
// The level's gear items (dressed in `looks`), edge climbs and enablers, under its object.
void buildLevelGear(App& app, GameObject& level, const LevelDef& def, const ItemLooks& looks);
// The gear in hand, the camera placing and looking, meat and trap setting, the drop marker and the
// player's own camera; what is set down is dressed in `looks`.
void buildPlayerGear(App& app, GameObject& player, const LevelDef& played, const ItemLooks& looks);
// The gear buttons and counters' wiring on the HUD, the shooting controls placing mode swaps out,
// and the screen shown while looking through a placed camera.
void buildGearHud(App& app, Game_UI_Main& hud, GameObject& player);

}  // namespace fh
