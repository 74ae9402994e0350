// Whether this device shows ads at all (decided once by the ad manager from the device's memory).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

enum class AdType : std::int32_t { NoAd = 0, Ad = 1 };

template <>
struct EnumNames<AdType> {
    static constexpr std::array<std::string_view, 2> names{"NoAd", "Ad"};
};

}  // namespace fh
