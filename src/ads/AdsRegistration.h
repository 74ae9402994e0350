// Registers the ads subsystem's component types (fields and operations by name) and its script
// commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;
class App;

void registerAdsTypes(Registry& registry);
void registerAdsCommands(ScriptRunner& runner);
}  // namespace fh
