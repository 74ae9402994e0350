// Registration of the hunt (creature waves, hit zones, hiding places) types and script commands.
#include "level/HuntTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerHuntTypes(Registry&) {}
void registerHuntCommands(ScriptRunner&) {}

}  // namespace fh
