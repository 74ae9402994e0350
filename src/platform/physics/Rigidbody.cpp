// Rigidbody: state only; the physics world measures its velocity.
#include "platform/physics/Rigidbody.h"
