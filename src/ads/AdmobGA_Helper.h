// Turns an ad analytics code into its design event through one constant table.
#pragma once

#include <string>
#include <string_view>

#include "ads/AdmobGAEvents.h"

namespace fh {

class AdmobGA_Helper {
public:
    // Reports one event by code. Codes with no name, 161 and anything outside 0..160 do nothing;
    // 160 writes "QZ >> Admob_iad_ShowCall_Offline" to the log instead of an event. Allocates nothing.
    static void GA_Log(AdmobGAEvents log);
    // Hands any text to the design-event sink unchanged.
    static void LogGAEvent(const std::string& log);

    // The design event name of a code, empty when the code produces none (160 included).
    static std::string_view EventName(AdmobGAEvents log);
};

}  // namespace fh
