// Registers the platform's own component types (UI widgets, kit, physics) with the registry, and
// the script commands that drive the kit and the ads SDK.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;

void registerPlatformTypes(Registry& registry);
void registerPlatformCommands(ScriptRunner& runner);
}  // namespace fh
