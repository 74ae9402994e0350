// Must not compile: the ads layer links the ads SDK's face, not the simulated SDK, so no simulator
// header is on its include path. The build test that builds this expects exactly that error.
#include "platform/ads_sim/SimulatedAdsSdk.h"
