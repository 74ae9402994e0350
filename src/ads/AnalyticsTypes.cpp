// Registration of the ad analytics types and script commands.
#include "ads/AnalyticsTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerAnalyticsTypes(Registry&) {}
void registerAnalyticsCommands(ScriptRunner&) {}

}  // namespace fh
