// Registers the ad analytics component types and script commands.
#pragma once

namespace fh {
class Registry;
class ScriptRunner;

void registerAnalyticsTypes(Registry& registry);
void registerAnalyticsCommands(ScriptRunner& runner);
}  // namespace fh
