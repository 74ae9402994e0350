// Registration of the level subsystem's types and script commands.
#include "level/LevelTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerLevelTypes(Registry&) {}
void registerLevelCommands(ScriptRunner&) {}

}  // namespace fh
