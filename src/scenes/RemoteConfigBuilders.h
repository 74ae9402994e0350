// Builders of the remote configuration's objects: the persistent sheet reader of the start-up
// scene, the menu's promotion strip and the level's ball whose bounces are reported to the sheet.
#pragma once

#include "level/LevelData.h"
#include "platform/core/App.h"

namespace fh {

// The persistent "MoreGame" object (MoreGame and its SheetDataConnector), made once per run from
// data/sheet.json (or --sheet FILE) and the password of the player's environment; --sheet-url
// overrides the service address. False, after one error line naming the file and the field, when
// the settings cannot be used.
bool buildRemoteConfig(App& app);
// The "More games" strip under `parent`: `size` at `offset` below the parent's top centre, hidden
// until a promotion picture has arrived.
void buildPromotionStrip(App& app, GameObject& parent, glm::vec2 offset, glm::vec2 size);
// A ball a little way from the level's start whose every bump is one statistics row.
void buildBounceBall(App& app, GameObject& parent, const LevelDef& level);

}  // namespace fh
