// Registration of the physics component types: the colliders.
#pragma once

namespace fh {

class Registry;

void registerPhysicsTypes(Registry& r);

}  // namespace fh
