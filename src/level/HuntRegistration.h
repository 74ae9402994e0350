// Registers the hunt (creature waves, hit zones, hiding places) component types and script commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;

void registerHuntTypes(Registry& registry);
void registerHuntCommands(ScriptRunner& runner);
}  // namespace fh
