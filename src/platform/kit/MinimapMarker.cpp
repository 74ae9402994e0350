// MinimapMarker: state only; the minimap reads it.
#include "platform/kit/MinimapMarker.h"
