// Registers the level subsystem's component types (fields and operations by name) and its script
// commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;
class App;

void registerLevelTypes(Registry& registry);
void registerLevelCommands(ScriptRunner& runner);
}  // namespace fh
