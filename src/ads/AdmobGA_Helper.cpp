// The code-to-event table of the ad analytics codes.
#include "ads/AdmobGA_Helper.h"

#include <array>
#include <cstdint>

#include "ads/Constant.h"
#include "platform/core/Log.h"

namespace fh {
namespace {

// Maps an ad analytics code to a fixed event name and passes that name to the design-event sink.
// The enum value is the array index, so the position of each row in kEvents decides its code and
// the trailing numbers only document it. GA_Log and EventName read the same table with range
// checks of their own, and they differ at code 160: GA_Log writes a log line, EventName gives an
// empty view. LogGAEvent bypasses the table. The table is constexpr, so it needs no set-up before
// the first call.
constexpr int kTableSize = 161;  // codes 0..160; 161 is past the table on purpose
// Held unsigned like the code in GA_Log, so the comparisons there are between equal types and a
// negative code cannot pass as one below 160.
constexpr auto kInterstitialOffline = static_cast<std::uint32_t>(AdmobGAEvents::InterstialOffline);

// Indexed by code. An empty entry produces nothing.
constexpr std::array<std::string_view, kTableSize> kEvents{
    "Admob_Initializing",             // 0
    "Admob_Initialized",              // 1
    "Admob_iAd_Request_H_Ecpm",       // 2
    "Admob_iAd_Request_M_Ecpm",       // 3
    "Admob_iAd_Request_L_Ecpm",       // 4
    "Admob_vAd_Request_H_Ecpm",       // 5
    "Admob_vAd_Request_M_Ecpm",       // 6
    "Admob_vAd_Request_L_Ecpm",       // 7
    "Admob_rAd_Request_H_Ecpm",       // 8
    "Admob_rAd_Request_M_Ecpm",       // 9
    "Admob_rAd_Request_L_Ecpm",       // 10
    "",                               // 11 LoadRewardedInterstitialAd
    "Admob_iAd_Loaded_H_Ecpm",        // 12
    "Admob_iAd_Loaded_M_Ecpm",        // 13
    "Admob_iAd_Loaded_L_Ecpm",        // 14
    "Admob_vAd_Loaded_H_ECPM",        // 15
    "Admob_vAd_Loaded_M_ECPM",        // 16
    "Admob_vAd_Loaded_L_ECPM",        // 17
    "Admob_rAd_Loaded_H_Ecpm",        // 18
    "",                               // 19 RewardedAdLoaded_M_Ecpm
    "",                               // 20 RewardedAdLoaded_L_Ecpm
    "Admob_iAd_ShowCall_H_Ecpm",      // 21
    "Admob_iAd_ShowCall_M_Ecpm",      // 22
    "Admob_iAd_ShowCall_L_Ecpm",      // 23
    "Admob_vAd_ShowCall_H_Ecpm",      // 24
    "Admob_vAd_ShowCall_M_Ecpm",      // 25
    "Admob_vAd_ShowCall_L_Ecpm",      // 26
    "Admob_rAd_ShowCall_H_Ecpm",      // 27
    "Admob_rAd_ShowCall_M_Ecpm",      // 28
    "Admob_rAd_ShowCall_L_Ecpm",      // 29
    "",                               // 30 ShowRewardedInterstitialAd
    "Admob_iAd_WillDisplay_H_Ecpm",   // 31
    "Admob_iAd_WillDisplay_M_Ecpm",   // 32
    "Admob_iAd_WillDisplay_L_Ecpm",   // 33
    "Admob_vAd_WillDisplay_H_Ecpm",   // 34
    "Admob_vAd_WillDisplay_M_Ecpm",   // 35
    "Admob_vAd_WillDisplay_L_Ecpm",   // 36
    "Admob_rAd_WillDisplay_H_Ecpm",   // 37
    "Admob_rAd_WillDisplay_M_Ecpm",   // 38
    "Admob_rAd_WillDisplay_L_Ecpm",   // 39
    "",                               // 40 RewardedInterstitialAdWillDisplay
    "Admob_iAd_Displayed_H_Ecpm",     // 41
    "Admob_iAd_Displayed_M_Ecpm",     // 42
    "Admob_iAd_Displayed_L_Ecpm",     // 43
    "Admob_vAd_Displayed_H_Ecpm",     // 44
    "Admob_vAd_Displayed_M_Ecpm",     // 45
    "Admob_vAd_Displayed_L_Ecpm",     // 46
    "Admob_rAd_Displayed_H_Ecpm",     // 47
    "Admob_rAd_Displayed_M_Ecpm",     // 48
    "Admob_rAd_Displayed_L_Ecpm",     // 49
    "",                               // 50 RewardedInterstitialAdDisplayed
    "Admob_iAd_NoInventory_H_Ecpm",   // 51
    "Admob_iAd_NoInventory_M_Ecpm",   // 52
    "Admob_iAd_NoInventory_L_Ecpm",   // 53
    "Admob_vAd_NoInventory_H_Ecpm",   // 54
    "Admob_vAd_NoInventory_M_Ecpm",   // 55
    "Admob_vAd_NoInventory_L_Ecpm",   // 56
    "Admob_rAd_NoInventory_H_Ecpm",   // 57
    "Admob_rAd_NoInventory_M_Ecpm",   // 58
    "Admob_rAd_NoInventory_L_Ecpm",   // 59
    "Admob_rAd_Started_H_Ecpm",       // 60
    "Admob_rAd_Started_M_Ecpm",       // 61
    "Admob_rAd_Started_L_Ecpm",       // 62
    "Admob_rAd_Reward_H_Ecpm",        // 63
    "Admob_rAd_Reward_M_Ecpm",        // 64
    "",                               // 65 RewardedAdReward_L_ECPM
    "",                               // 66 RewardedInterstitialAdReward
    "Admob_iAd_Clicked",              // 67
    "Admob_vAd_Clicked",              // 68
    "Admob_rAd_Clicked",              // 69
    "Admob_iAd_Closed_H_Ecpm",        // 70
    "Admob_iAd_Closed_M_Ecpm",        // 71
    "Admob_iAd_Closed_L_Ecpm",        // 72
    "Admob_vAd_Closed_H_Ecpm",        // 73
    "Admob_vAd_Closed_M_Ecpm",        // 74
    "Admob_vAd_Closed_L_Ecpm",        // 75
    "Admob_rAd_Closed_H_Ecpm",        // 76
    "Admob_rAd_Closed_M_Ecpm",        // 77
    "Admob_rAd_Closed_L_Ecpm",        // 78
    "",                               // 79 RewardedInterstitialAdClosed
    "Admob_Adapters_Initialized",     // 80
    "Admob_Adapters_NotInitialized",  // 81
    "Admob_rAd_RewardFailedToShow",   // 82
    "Admob_SB_Request_H_Ecpm",        // 83
    "Admob_SB_Request_M_Ecpm",        // 84
    "Admob_SB_Request_L_Ecpm",        // 85
    "Admob_AB_Request_H_Ecpm",        // 86
    "Admob_AB_Request_M_Ecpm",        // 87
    "Admob_AB_Request_L_Ecpm",        // 88
    "Admob_SMB_Request_H_Ecpm",       // 89
    "Admob_SMB_Request_M_Ecpm",       // 90
    "Admob_SMB_Request_L_Ecpm",       // 91
    "Admob_MB_Request_H_Ecpm",        // 92
    "Admob_MB_Request_M_Ecpm",        // 93
    "Admob_MB_Request_L_Ecpm",        // 94
    "Admob_SB_ShowCall_H_Ecpm",       // 95
    "Admob_SB_ShowCall_M_Ecpm",       // 96
    "Admob_SB_ShowCall_L_Ecpm",       // 97
    "Admob_AB_ShowCall_H_Ecpm",       // 98
    "Admob_AB_ShowCall_M_Ecpm",       // 99
    "Admob_AB_ShowCall_L_Ecpm",       // 100
    "Admob_SMB_ShowCall_H_Ecpm",      // 101
    "Admob_SMB_ShowCall_M_Ecpm",      // 102
    "Admob_SMB_ShowCall_L_Ecpm",      // 103
    "Admob_MB_ShowCall_H_Ecpm",       // 104
    "Admob_MB_ShowCall_M_Ecpm",       // 105
    "Admob_MB_ShowCall_L_Ecpm",       // 106
    "Admob_SB_Loaded_H_Ecpm",         // 107
    "Admob_SB_Loaded_M_Ecpm",         // 108
    "Admob_SB_Loaded_L_Ecpm",         // 109
    "Admob_AB_Loaded_H_Ecpm",         // 110
    "Admob_AB_Loaded_M_Ecpm",         // 111
    "Admob_AB_Loaded_L_Ecpm",         // 112
    "Admob_SMB_Loaded_H_Ecpm",        // 113
    "Admob_SMB_Loaded_M_Ecpm",        // 114
    "Admob_SMB_Loaded_L_Ecpm",        // 115
    "Admob_MB_Loaded_H_Ecpm",         // 116
    "Admob_MB_Loaded_M_Ecpm",         // 117
    "Admob_MB_Loaded_L_Ecpm",         // 118
    "Admob_SB_NoInventory_H_Ecpm",    // 119
    "Admob_SB_NoInventory_M_Ecpm",    // 120
    "Admob_SB_NoInventory_L_Ecpm",    // 121
    "Admob_AB_NoInventory_H_Ecpm",    // 122
    "Admob_AB_NoInventory_M_Ecpm",    // 123
    "Admob_AB_NoInventory_L_Ecpm",    // 124
    "Admob_SMB_NoInventory_H_Ecpm",   // 125
    "Admob_SMB_NoInventory_M_Ecpm",   // 126
    "Admob_SMB_NoInventory_L_Ecpm",   // 127
    "Admob_MB_NoInventory_H_Ecpm",    // 128
    "Admob_MB_NoInventory_M_Ecpm",    // 129
    "Admob_MB_NoInventory_L_Ecpm",    // 130
    "Admob_SB_Displayed_H_Ecpm",      // 131
    "Admob_SB_Displayed_M_Ecpm",      // 132
    "Admob_SB_Displayed_L_Ecpm",      // 133
    "Admob_AB_Displayed_H_Ecpm",      // 134
    "Admob_AB_Displayed_M_Ecpm",      // 135
    "Admob_AB_Displayed_L_Ecpm",      // 136
    "Admob_SMB_Displayed_H_Ecpm",     // 137
    "Admob_SMB_Displayed_M_Ecpm",     // 138
    "Admob_SMB_Displayed_L_Ecpm",     // 139
    "Admob_MB_Displayed_H_Ecpm",      // 140
    "Admob_MB_Displayed_M_Ecpm",      // 141
    "Admob_MB_Displayed_L_Ecpm",      // 142
    "",                               // 143 SmallBannerClicked
    "",                               // 144 SmallAdaptiveBannerClicked
    "",                               // 145 SmallSmartBannerClicked
    "",                               // 146 MediumBannerClicked
    "",                               // 147 SmallBannerClosed_H_Ecpm
    "",                               // 148 SmallBannerClosed_M_Ecpm
    "",                               // 149 SmallBannerClosed_L_Ecpm
    "",                               // 150 SmallAdaptiveBannerClosed_H_Ecpm
    "",                               // 151 SmallAdaptiveBannerClosed_M_Ecpm
    "",                               // 152 SmallAdaptiveBannerClosed_L_Ecpm
    "",                               // 153 SmallSmartBannerClosed_H_Ecpm
    "",                               // 154 SmallSmartBannerClosed_M_Ecpm
    "",                               // 155 SmallSmartBannerClosed_L_Ecpm
    "",                               // 156 MediumBannerClosed_H_Ecpm
    "",                               // 157 MediumBannerClosed_M_Ecpm
    "",                               // 158 MediumBannerClosed_L_Ecpm
    "",                               // 159 SmallBannerOflline
    "",                               // 160 InterstialOffline: writes its own log line instead
};

// Ties the offline enumerator to 160 and to the last slot of the table; a change that moves either
// one stops the build. It does not see a missing row: std::array fills the tail with empty views,
// so with row 67 dropped, code 67 would take the name of 68 and the file would still compile. Add
// and remove rows by index.
static_assert(kInterstitialOffline == 160 && kTableSize == kInterstitialOffline + 1);
// Keeps RewardOFline one below kAdmobGAEventCount; if the enumerator or the count moves alone, the
// build stops.
static_assert(static_cast<int>(AdmobGAEvents::RewardOFline) == kAdmobGAEventCount - 1);

}  // namespace

// Looks a name up without reporting anything. Code 2 gives "Admob_iAd_Request_H_Ecpm"; code 11 is
// inside the table but its slot is blank, so the result is empty. The view points at a string
// literal, which lives as long as the program, so a caller may keep it without copying.
std::string_view AdmobGA_Helper::EventName(AdmobGAEvents log) {
    // Unsigned, so a negative code falls past the table like a large one.
    const auto code = static_cast<std::uint32_t>(log);
    // The first code refused is 161; 160 passes and reads its blank slot. The default view
    // returned here has a null data pointer, unlike a blank slot, so test the result with empty()
    // and not through data().
    if (code >= kTableSize) return {};
    return kEvents[code];
}

// Sorts the code into four outcomes, in this order: past the table, the offline code, a blank
// slot, a named slot. Only the last reaches the design-event sink.
void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
    const auto code = static_cast<std::uint32_t>(log);
    // The bound is > because 160 must go on to the next test. It also protects the lookup below,
    // since std::array's operator[] does not check its index: 161 leaves here, and so does -1,
    // which has become 4294967295.
    if (code > kInterstitialOffline) return;
    // Has to come before the lookup. Slot 160 is blank, so without this branch the offline case
    // would end at the empty test and leave no trace.
    if (code == kInterstitialOffline) {
        Log::info("QZ >> Admob_iad_ShowCall_Offline");
        return;
    }
    // The code is within 0..159 here, so the index is in range. Copying the view copies a pointer
    // and a length, not the text.
    const std::string_view name = kEvents[code];
    // Blank slots such as 19, 20 and 65 end here silently. Once such a slot is given a name in the
    // table, its code is reported with no change to this function.
    if (!name.empty()) Constant::LogDesignEvent(name);
}

// The route for text that has no code. It skips the table, the range test and the empty test, so
// an empty string is passed on too.
void AdmobGA_Helper::LogGAEvent(const std::string& log) {
    Constant::LogDesignEvent(log);
}

}  // namespace fh
