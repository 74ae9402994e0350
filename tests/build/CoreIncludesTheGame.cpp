// Must not compile: the engine core links no game module, so a game header is not on its include
// path. The build test that builds this expects exactly that error.
#include "level/Game_levels.h"
