// Animator: parameters only.
#include "platform/kit/Animator.h"
