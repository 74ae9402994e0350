// Where a banner view sits on screen; the values are the position codes the ads SDK takes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

enum class BannerPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

template <>
struct EnumNames<BannerPosition> {
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
};

}  // namespace fh
