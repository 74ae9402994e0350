// Registration of the gear subsystem's types and script commands.
#include "gear/GearTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerGearTypes(Registry&) {}
void registerGearCommands(ScriptRunner&) {}

}  // namespace fh
