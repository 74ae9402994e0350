// Load state of one ad format, as the ad manager's handlers record it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

enum class AdLoadingStatus : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

template <>
struct EnumNames<AdLoadingStatus> {
    static constexpr std::array<std::string_view, 4> names{"NotLoaded", "Loading", "Loaded", "NoInventory"};
};

}  // namespace fh
