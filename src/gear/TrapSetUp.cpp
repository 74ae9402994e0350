// Who walked into a set trap.
#include "gear/TrapSetUp.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace fh {

void TrapSetUp::onTriggerEnter(Collider& other) {
    if (other.compareTag("Player")) Log::info("Player Detected");
    if (other.compareTag("NPC")) Log::info("Vashrok Detected");
}

}  // namespace fh
