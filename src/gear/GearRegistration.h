// Registers the gear subsystem's component types (fields and operations by name) and its script
// commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;
class App;

void registerGearTypes(Registry& registry);
void registerGearCommands(ScriptRunner& runner);
}  // namespace fh
