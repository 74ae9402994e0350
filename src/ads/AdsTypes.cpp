// Registration of the ads subsystem's types and script commands.
#include "ads/AdsTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerAdsTypes(Registry&) {}
void registerAdsCommands(ScriptRunner&) {}

}  // namespace fh
