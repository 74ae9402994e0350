// Registration of the gear subsystem's types and script commands.
#include "gear/GearTypes.h"

#include "gear/BounceCounter.h"
#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"

namespace fh {

void registerGearTypes(Registry& r) {
    r.add<BounceCounter>("BounceCounter", [](TypeBuilder<BounceCounter>& t) {
        t.field("trackBounces", &BounceCounter::trackBounces);
    });
}
void registerGearCommands(ScriptRunner&) {}

}  // namespace fh
