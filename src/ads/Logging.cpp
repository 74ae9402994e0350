// Logging is header-only; this unit keeps the header compiled on its own.
#include "ads/Logging.h"
