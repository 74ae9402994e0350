// Registration of the shooter kit's component types: the player, its weapons, the creatures.
#pragma once

namespace fh {

class Registry;

void registerKitTypes(Registry& r);

}  // namespace fh
