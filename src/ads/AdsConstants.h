// Four process-wide ad counters; kept for the save layout, no operation uses them.
#pragma once

#include <cstdint>

namespace fh {

struct AdsConstants {
    static inline std::int32_t firstiAdCounter = 0;
    static inline std::int32_t secondiAdCounter = 0;
    static inline std::int32_t firstrAdCounter = 0;
    static inline std::int32_t secondrAdCounter = 0;
};

}  // namespace fh
