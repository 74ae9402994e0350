// Registers the progress subsystem's component types (fields and operations by name) and its script
// commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;
class App;

void registerProgressTypes(Registry& registry);
void registerProgressCommands(ScriptRunner& runner);
}  // namespace fh
