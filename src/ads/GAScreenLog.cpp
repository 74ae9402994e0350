// GAScreenLog has no behaviour; this unit keeps the header compiled on its own.
#include "ads/GAScreenLog.h"
