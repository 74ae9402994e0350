// Registers the shell subsystem's component types (fields and operations by name) and its script
// commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;
class App;

void registerShellTypes(Registry& registry);
void registerShellCommands(ScriptRunner& runner);
}  // namespace fh
