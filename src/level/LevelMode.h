// How a level's clock runs: down from the level's time (time trial) or up from zero (free time).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TextValue.h"

namespace fh {

enum class LevelMode : std::int32_t { TimeTrial = 0, FreeTime = 1 };

template <>
struct EnumNames<LevelMode> {
    static constexpr std::array<std::string_view, 2> names{"TimeTrial", "FreeTime"};
};

}  // namespace fh
