// Registration of the progress subsystem's types and script commands.
#include "progress/ProgressTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerProgressTypes(Registry&) {}
void registerProgressCommands(ScriptRunner&) {}

}  // namespace fh
