// Where a banner view sits on screen. The game's positions are the ads SDK's position codes
// themselves, so a position passes to a banner view as it is.
#pragma once

#include "platform/ads_sdk/AdTypes.h"

namespace fh {

using BannerPosition = ads_sdk::AdPosition;

}  // namespace fh
