// The ad analytics codes: every code's value, member name and event, the offline line and the
// codes that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Constant.h"
#include "ads/Logging.h"
#include "platform/core/Log.h"

namespace fh {
namespace {

// Pins the ad analytics codes to a hand-written table, where each row gives a code, its enum
// member name and its design event. One test walks the whole table through the enum names,
// EventName and GA_Log; the others fix a few values by member name, the one code that logs a line,
// codes with nothing to report, the colon replacement and the text that Logging writes. Log checks
// create a LogCapture before the call and read its lines afterwards. Event name and log line are
// checked separately, because code 160 has an empty event and still writes a line.
struct EventRow {
    // Used both as the value cast to AdmobGAEvents and as the index into the enum's name list, so
    // it must stay within 0 to 161.
    int code;
    // Compared as exact text with the enum's own member name, so unusual spellings such as
    // "InterstialOffline" and "RewardOFline" must be kept here as the enum has them.
    std::string_view member;
    std::string_view event;  // empty: the code produces no design event
};

// Written out from the code table, one row per member, so a shifted or misspelt entry shows at once.
constexpr EventRow kRows[] = {
    {0, "Initializing", "Admob_Initializing"},
    {1, "Initialized", "Admob_Initialized"},
    {2, "LoadInterstitialHighAd", "Admob_iAd_Request_H_Ecpm"},
    {3, "LoadInterstitialMediumAd", "Admob_iAd_Request_M_Ecpm"},
    {4, "LoadInterstitialLowAd", "Admob_iAd_Request_L_Ecpm"},
    {5, "LoadVideoAd_High_ECPM", "Admob_vAd_Request_H_Ecpm"},
    {6, "LoadVideoAd_Medium_ECPM", "Admob_vAd_Request_M_Ecpm"},
    {7, "LoadVideoAd_Low_ECPM", "Admob_vAd_Request_L_Ecpm"},
    {8, "LoadRewardedAd_H_Ecpm", "Admob_rAd_Request_H_Ecpm"},
    {9, "LoadRewardedAd_M_Ecpm", "Admob_rAd_Request_M_Ecpm"},
    {10, "LoadRewardedAd_L_Ecpm", "Admob_rAd_Request_L_Ecpm"},
    {11, "LoadRewardedInterstitialAd", ""},
    {12, "InterstitialAdLoadedHigh", "Admob_iAd_Loaded_H_Ecpm"},
    {13, "InterstitialAdLoadedMedium", "Admob_iAd_Loaded_M_Ecpm"},
    {14, "InterstitialAdLoadedLow", "Admob_iAd_Loaded_L_Ecpm"},
    {15, "VideoAdLoaded_H_ECPM", "Admob_vAd_Loaded_H_ECPM"},
    {16, "VideoAdLoaded_M_ECPM", "Admob_vAd_Loaded_M_ECPM"},
    {17, "VideoAdLoaded_L_ECPM", "Admob_vAd_Loaded_L_ECPM"},
    {18, "RewardedAdLoaded_H_Ecpm", "Admob_rAd_Loaded_H_Ecpm"},
    {19, "RewardedAdLoaded_M_Ecpm", ""},
    {20, "RewardedAdLoaded_L_Ecpm", ""},
    {21, "ShowInterstitialAdHigh", "Admob_iAd_ShowCall_H_Ecpm"},
    {22, "ShowInterstitialAdMedium", "Admob_iAd_ShowCall_M_Ecpm"},
    {23, "ShowInterstitialAdLow", "Admob_iAd_ShowCall_L_Ecpm"},
    {24, "ShowVideoAd_H_ECPM", "Admob_vAd_ShowCall_H_Ecpm"},
    {25, "ShowVideoAd_M_ECPM", "Admob_vAd_ShowCall_M_Ecpm"},
    {26, "ShowVideoAd_L_ECPM", "Admob_vAd_ShowCall_L_Ecpm"},
    {27, "ShowRewardedAd_H_Ecpm", "Admob_rAd_ShowCall_H_Ecpm"},
    {28, "ShowRewardedAd_M_Ecpm", "Admob_rAd_ShowCall_M_Ecpm"},
    {29, "ShowRewardedAd_L_Ecpm", "Admob_rAd_ShowCall_L_Ecpm"},
    {30, "ShowRewardedInterstitialAd", ""},
    {31, "InterstitialAdWillDisplayHigh", "Admob_iAd_WillDisplay_H_Ecpm"},
    {32, "InterstitialAdWillDisplayMedium", "Admob_iAd_WillDisplay_M_Ecpm"},
    {33, "InterstitialAdWillDisplayLow", "Admob_iAd_WillDisplay_L_Ecpm"},
    {34, "VideoAdWillDisplay_H_ECPM", "Admob_vAd_WillDisplay_H_Ecpm"},
    {35, "VideoAdWillDisplay_M_ECPM", "Admob_vAd_WillDisplay_M_Ecpm"},
    {36, "VideoAdWillDisplay_L_ECPM", "Admob_vAd_WillDisplay_L_Ecpm"},
    {37, "RewardedAdWillDisplay_H_Ecpm", "Admob_rAd_WillDisplay_H_Ecpm"},
    {38, "RewardedAdWillDisplay_M_Ecpm", "Admob_rAd_WillDisplay_M_Ecpm"},
    {39, "RewardedAdWillDisplay_L_Ecpm", "Admob_rAd_WillDisplay_L_Ecpm"},
    {40, "RewardedInterstitialAdWillDisplay", ""},
    {41, "InterstitialAdDisplayedHigh", "Admob_iAd_Displayed_H_Ecpm"},
    {42, "InterstitialAdDisplayedMedium", "Admob_iAd_Displayed_M_Ecpm"},
    {43, "InterstitialAdDisplayedLow", "Admob_iAd_Displayed_L_Ecpm"},
    {44, "VideoAdDisplayed_H_ECPM", "Admob_vAd_Displayed_H_Ecpm"},
    {45, "VideoAdDisplayed_M_ECPM", "Admob_vAd_Displayed_M_Ecpm"},
    {46, "VideoAdDisplayed_L_ECPM", "Admob_vAd_Displayed_L_Ecpm"},
    {47, "RewardedAdDisplayed_H_Ecpm", "Admob_rAd_Displayed_H_Ecpm"},
    {48, "RewardedAdDisplayed_M_Ecpm", "Admob_rAd_Displayed_M_Ecpm"},
    {49, "RewardedAdDisplayed_L_Ecpm", "Admob_rAd_Displayed_L_Ecpm"},
    {50, "RewardedInterstitialAdDisplayed", ""},
    {51, "InterstitialAdNoInventoryHigh", "Admob_iAd_NoInventory_H_Ecpm"},
    {52, "InterstitialAdNoInventoryMedium", "Admob_iAd_NoInventory_M_Ecpm"},
    {53, "InterstitialAdNoInventorylow", "Admob_iAd_NoInventory_L_Ecpm"},
    {54, "VideoAdNoInventory_H_ECPM", "Admob_vAd_NoInventory_H_Ecpm"},
    {55, "VideoAdNoInventory_M_ECPM", "Admob_vAd_NoInventory_M_Ecpm"},
    {56, "VideoAdNoInventory_L_ECPM", "Admob_vAd_NoInventory_L_Ecpm"},
    {57, "RewardedAdNoInventory_H_ECPM", "Admob_rAd_NoInventory_H_Ecpm"},
    {58, "RewardedAdNoInventory_M_ECPM", "Admob_rAd_NoInventory_M_Ecpm"},
    {59, "RewardedAdNoInventory_L_ECPM", "Admob_rAd_NoInventory_L_Ecpm"},
    {60, "RewardedAdStarted_H_ECPM", "Admob_rAd_Started_H_Ecpm"},
    {61, "RewardedAdStarted_M_ECPM", "Admob_rAd_Started_M_Ecpm"},
    {62, "RewardedAdStarted_L_ECPM", "Admob_rAd_Started_L_Ecpm"},
    {63, "RewardedAdReward_H_ECPM", "Admob_rAd_Reward_H_Ecpm"},
    {64, "RewardedAdReward_M_ECPM", "Admob_rAd_Reward_M_Ecpm"},
    {65, "RewardedAdReward_L_ECPM", ""},
    {66, "RewardedInterstitialAdReward", ""},
    {67, "InterstitialAdClicked", "Admob_iAd_Clicked"},
    {68, "VideoAdClicked", "Admob_vAd_Clicked"},
    {69, "RewardedAdClicked", "Admob_rAd_Clicked"},
    {70, "InterstitialAdClosed_High_ECPM", "Admob_iAd_Closed_H_Ecpm"},
    {71, "InterstitialAdClosed_Medium_ECPM", "Admob_iAd_Closed_M_Ecpm"},
    {72, "InterstitialAdClosed_Low_ECPM", "Admob_iAd_Closed_L_Ecpm"},
    {73, "VideoAdClosed_High_ECPM", "Admob_vAd_Closed_H_Ecpm"},
    {74, "VideoAdClosed_Medium_ECPM", "Admob_vAd_Closed_M_Ecpm"},
    {75, "VideoAdClosed_Low_ECPM", "Admob_vAd_Closed_L_Ecpm"},
    {76, "RewardedAdClosed_H_ECPM", "Admob_rAd_Closed_H_Ecpm"},
    {77, "RewardedAdClosed_M_ECPM", "Admob_rAd_Closed_M_Ecpm"},
    {78, "RewardedAdClosed_L_ECPM", "Admob_rAd_Closed_L_Ecpm"},
    {79, "RewardedInterstitialAdClosed", ""},
    {80, "AdaptersInitialized", "Admob_Adapters_Initialized"},
    {81, "AdaptersNotInitialized", "Admob_Adapters_NotInitialized"},
    {82, "RewardedAdFailedToShow", "Admob_rAd_RewardFailedToShow"},
    {83, "LoadSmallBanner_H_Ecpm", "Admob_SB_Request_H_Ecpm"},
    {84, "LoadSmallBanner_M_Ecpm", "Admob_SB_Request_M_Ecpm"},
    {85, "LoadSmallBanner_L_Ecpm", "Admob_SB_Request_L_Ecpm"},
    {86, "LoadSmallAdaptiveBanner_H_Ecpm", "Admob_AB_Request_H_Ecpm"},
    {87, "LoadSmallAdaptiveBanner_M_Ecpm", "Admob_AB_Request_M_Ecpm"},
    {88, "LoadSmallAdaptiveBanner_L_Ecpm", "Admob_AB_Request_L_Ecpm"},
    {89, "LoadSmallSmartBanner_H_Ecpm", "Admob_SMB_Request_H_Ecpm"},
    {90, "LoadSmallSmartBanner_M_Ecpm", "Admob_SMB_Request_M_Ecpm"},
    {91, "LoadSmallSmartBanner_L_Ecpm", "Admob_SMB_Request_L_Ecpm"},
    {92, "LoadMediumBanner_H_Ecpm", "Admob_MB_Request_H_Ecpm"},
    {93, "LoadMediumBanner_M_Ecpm", "Admob_MB_Request_M_Ecpm"},
    {94, "LoadMediumBanner_L_Ecpm", "Admob_MB_Request_L_Ecpm"},
    {95, "ShowSmallBanner_H_Ecpm", "Admob_SB_ShowCall_H_Ecpm"},
    {96, "ShowSmallBanner_M_Ecpm", "Admob_SB_ShowCall_M_Ecpm"},
    {97, "ShowSmallBanner_L_Ecpm", "Admob_SB_ShowCall_L_Ecpm"},
    {98, "ShowSmallAdaptiveBanner_H_Ecpm", "Admob_AB_ShowCall_H_Ecpm"},
    {99, "ShowSmallAdaptiveBanner_M_Ecpm", "Admob_AB_ShowCall_M_Ecpm"},
    {100, "ShowSmallAdaptiveBanner_L_Ecpm", "Admob_AB_ShowCall_L_Ecpm"},
    {101, "ShowSmallSmartBanner_H_Ecpm", "Admob_SMB_ShowCall_H_Ecpm"},
    {102, "ShowSmallSmartBanner_M_Ecpm", "Admob_SMB_ShowCall_M_Ecpm"},
    {103, "ShowSmallSmartBanner_L_Ecpm", "Admob_SMB_ShowCall_L_Ecpm"},
    {104, "ShowMediumBanner_H_Ecpm", "Admob_MB_ShowCall_H_Ecpm"},
    {105, "ShowMediumBanner_M_Ecpm", "Admob_MB_ShowCall_M_Ecpm"},
    {106, "ShowMediumBanner_L_Ecpm", "Admob_MB_ShowCall_L_Ecpm"},
    {107, "SmallBannerLoaded_H_Ecpm", "Admob_SB_Loaded_H_Ecpm"},
    {108, "SmallBannerLoaded_M_Ecpm", "Admob_SB_Loaded_M_Ecpm"},
    {109, "SmallBannerLoaded_L_Ecpm", "Admob_SB_Loaded_L_Ecpm"},
    {110, "SmallAdaptiveBannerLoaded_H_Ecpm", "Admob_AB_Loaded_H_Ecpm"},
    {111, "SmallAdaptiveBannerLoaded_M_Ecpm", "Admob_AB_Loaded_M_Ecpm"},
    {112, "SmallAdaptiveBannerLoaded_L_Ecpm", "Admob_AB_Loaded_L_Ecpm"},
    {113, "SmallSmartBannerLoaded_H_Ecpm", "Admob_SMB_Loaded_H_Ecpm"},
    {114, "SmallSmartBannerLoaded_M_Ecpm", "Admob_SMB_Loaded_M_Ecpm"},
    {115, "SmallSmartBannerLoaded_L_Ecpm", "Admob_SMB_Loaded_L_Ecpm"},
    {116, "MediumBannerLoaded_H_Ecpm", "Admob_MB_Loaded_H_Ecpm"},
    {117, "MediumBannerLoaded_M_Ecpm", "Admob_MB_Loaded_M_Ecpm"},
    {118, "MediumBannerLoaded_L_Ecpm", "Admob_MB_Loaded_L_Ecpm"},
    {119, "SmallBannerNoInventory_H_Ecpm", "Admob_SB_NoInventory_H_Ecpm"},
    {120, "SmallBannerNoInventory_M_Ecpm", "Admob_SB_NoInventory_M_Ecpm"},
    {121, "SmallBannerNoInventory_L_Ecpm", "Admob_SB_NoInventory_L_Ecpm"},
    {122, "SmallAdaptiveBannerNoInventory_H_Ecpm", "Admob_AB_NoInventory_H_Ecpm"},
    {123, "SmallAdaptiveBannerNoInventory_M_Ecpm", "Admob_AB_NoInventory_M_Ecpm"},
    {124, "SmallAdaptiveBannerNoInventory_L_Ecpm", "Admob_AB_NoInventory_L_Ecpm"},
    {125, "SmallSmartBannerNoInventory_H_Ecpm", "Admob_SMB_NoInventory_H_Ecpm"},
    {126, "SmallSmartBannerNoInventory_M_Ecpm", "Admob_SMB_NoInventory_M_Ecpm"},
    {127, "SmallSmartBannerNoInventory_L_Ecpm", "Admob_SMB_NoInventory_L_Ecpm"},
    {128, "MediumBannerNoInventory_H_Ecpm", "Admob_MB_NoInventory_H_Ecpm"},
    {129, "MediumBannerNoInventory_M_Ecpm", "Admob_MB_NoInventory_M_Ecpm"},
    {130, "MediumBannerNoInventory_L_Ecpm", "Admob_MB_NoInventory_L_Ecpm"},
    {131, "SmallBannerDisplayed_H_Ecpm", "Admob_SB_Displayed_H_Ecpm"},
    {132, "SmallBannerDisplayed_M_Ecpm", "Admob_SB_Displayed_M_Ecpm"},
    {133, "SmallBannerDisplayed_L_Ecpm", "Admob_SB_Displayed_L_Ecpm"},
    {134, "SmallAdaptiveBannerDisplayed_H_Ecpm", "Admob_AB_Displayed_H_Ecpm"},
    {135, "SmallAdaptiveBannerDisplayed_M_Ecpm", "Admob_AB_Displayed_M_Ecpm"},
    {136, "SmallAdaptiveBannerDisplayed_L_Ecpm", "Admob_AB_Displayed_L_Ecpm"},
    {137, "SmallSmartBannerDisplayed_H_Ecpm", "Admob_SMB_Displayed_H_Ecpm"},
    {138, "SmallSmartBannerDisplayed_M_Ecpm", "Admob_SMB_Displayed_M_Ecpm"},
    {139, "SmallSmartBannerDisplayed_L_Ecpm", "Admob_SMB_Displayed_L_Ecpm"},
    {140, "MediumBannerDisplayed_H_Ecpm", "Admob_MB_Displayed_H_Ecpm"},
    {141, "MediumBannerDisplayed_M_Ecpm", "Admob_MB_Displayed_M_Ecpm"},
    {142, "MediumBannerDisplayed_L_Ecpm", "Admob_MB_Displayed_L_Ecpm"},
    {143, "SmallBannerClicked", ""},
    {144, "SmallAdaptiveBannerClicked", ""},
    {145, "SmallSmartBannerClicked", ""},
    {146, "MediumBannerClicked", ""},
    {147, "SmallBannerClosed_H_Ecpm", ""},
    {148, "SmallBannerClosed_M_Ecpm", ""},
    {149, "SmallBannerClosed_L_Ecpm", ""},
    {150, "SmallAdaptiveBannerClosed_H_Ecpm", ""},
    {151, "SmallAdaptiveBannerClosed_M_Ecpm", ""},
    {152, "SmallAdaptiveBannerClosed_L_Ecpm", ""},
    {153, "SmallSmartBannerClosed_H_Ecpm", ""},
    {154, "SmallSmartBannerClosed_M_Ecpm", ""},
    {155, "SmallSmartBannerClosed_L_Ecpm", ""},
    {156, "MediumBannerClosed_H_Ecpm", ""},
    {157, "MediumBannerClosed_M_Ecpm", ""},
    {158, "MediumBannerClosed_L_Ecpm", ""},
    {159, "SmallBannerOflline", ""},
    {160, "InterstialOffline", ""},
    {161, "RewardOFline", ""},
};

// Walks kRows and compares each row with three sources: the enum's name list, EventName and the
// log output of GA_Log. A new enum member needs a row here, and a renamed member or event needs
// its row changed to match.
TEST(AnalyticsEventsTest, EveryCodeMapsAsTheTableSays) {
    // Fails the build, not just the run, when the table and the enum's count differ, so a code
    // can't be added without a row for it.
    static_assert(std::size(kRows) == kAdmobGAEventCount);
    // ASSERT rather than EXPECT, because the loop indexes this list with codes up to 161 and a
    // shorter list would be read past its end.
    ASSERT_EQ(EnumNames<AdmobGAEvents>::names.size(), 162u);
    for (const EventRow& row : kRows) {
        // Adds the code to the message of any failure in this pass; without it, the rows would all
        // report the same source lines.
        SCOPED_TRACE("code " + std::to_string(row.code));
        // The member is reached by number here, not by name. The next test goes the other way,
        // from name to number.
        auto member = static_cast<AdmobGAEvents>(row.code);
        EXPECT_EQ(EnumNames<AdmobGAEvents>::names[static_cast<std::size_t>(row.code)], row.member);
        // The comparison is exact, including case: code 12 expects "Admob_iAd_Loaded_H_Ecpm" while
        // code 15 expects "Admob_vAd_Loaded_H_ECPM". Rows with an empty event, such as 11 or 143,
        // require EventName to return an empty string.
        EXPECT_EQ(AdmobGA_Helper::EventName(member), row.event);
        // NormalisedEventName turns colons into underscores, so a name containing one would be
        // sent in a different form from the one listed here. Empty events pass, as find gives npos
        // for them.
        EXPECT_EQ(row.event.find(':'), std::string_view::npos) << "a table name would be rewritten";

        // Only the offline interstitial code is visible in the log; the others end in the facade.
        LogCapture log;
        // The capture is created inside the loop, just before this call, so the line written for
        // code 160 isn't counted against code 161.
        AdmobGA_Helper::GA_Log(member);
        // Code 160 is singled out by number because its row can't show the difference: its event
        // is empty, like that of 159 and 161, yet it alone writes a log line.
        if (row.code == 160)
            EXPECT_EQ(log.lines(), std::vector<std::string>{"QZ >> Admob_iad_ShowCall_Offline"});
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

// Fixes the numbers of a few members by name, spread from the first to the last. A member inserted
// or removed between two of these points shifts the later ones: one added after code 53, for
// example, would move SmallBannerOflline from 159 to 160.
TEST(AnalyticsEventsTest, MembersTakeTheirValuesInOrder) {
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::Initializing), 0);
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::RewardedAdLoaded_H_Ecpm), 18);
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::InterstitialAdNoInventorylow), 53);
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::SmallBannerOflline), 159);
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::InterstialOffline), 160);
    EXPECT_EQ(static_cast<int>(AdmobGAEvents::RewardOFline), 161);
    // Four bytes hold every int value on platforms where int is 32 bits, which the extreme codes
    // cast in a later test depend on.
    static_assert(sizeof(AdmobGAEvents) == 4);
}

// Checks the offline code on its own, by member name, so a failure here points at this case
// without the table loop around it.
TEST(AnalyticsEventsTest, OfflineInterstitialWritesExactlyOneLine) {
    LogCapture log;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstialOffline);
    // ASSERT guards the index below: with no line captured, lines()[0] would read from an empty
    // vector. It also catches a line written twice.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "QZ >> Admob_iad_ShowCall_Offline");
    // The line above is logged although the code has no design event, so its text can't come from
    // EventName.
    EXPECT_TRUE(AdmobGA_Helper::EventName(AdmobGAEvents::InterstialOffline).empty());
}

// Feeds GA_Log and EventName values that have no event, both inside and outside the enum. Such a
// code must give an empty name and no log line, with no failed lookup on the way.
TEST(AnalyticsEventsTest, CodesPastTheTableDoNothing) {
    // 161 is the last valid code, and its row has no event; -1 and 162 lie just outside either
    // end, and the last two are the int limits. The minimum is written as a subtraction because
    // 2147483648 doesn't fit a 32-bit int, so negating it would give a wider type and the list
    // would no longer hold a single type.
    for (int code : {161, -1, 162, 500, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(code);
        // A new capture for each code, so a stray line is reported under the code that wrote it.
        LogCapture log;
        AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(code));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(AdmobGA_Helper::EventName(static_cast<AdmobGAEvents>(code)).empty());
    }
}

// Covers the name rewriting first, then the calls that pass events on. Those calls return nothing
// that is checked here, so the test can only show that they complete and leave the log empty.
TEST(AnalyticsEventsTest, DesignEventNamesLoseTheirColons) {
    EXPECT_EQ(Constant::NormalisedEventName("a:b:c"), "a_b_c");
    // Colons are replaced one for one and not merged, so two of them give two underscores and the
    // length stays the same.
    EXPECT_EQ(Constant::NormalisedEventName("::"), "__");
    // A name without colons comes back unchanged, which is the form the events in kRows have.
    EXPECT_EQ(Constant::NormalisedEventName("Admob_iAd_Clicked"), "Admob_iAd_Clicked");
    EXPECT_EQ(Constant::NormalisedEventName(""), "");
    // Passing on the sink writes nothing anywhere.
    LogCapture log;
    // The four calls cover a name with colons, a plain name, an event with a number and a purchase
    // with a negative amount. None of them may write a log line, not even for the -5.
    AdmobGA_Helper::LogGAEvent("a:b:c");
    Constant::LogDesignEvent("Admob_Initializing");
    Constant::MissionOrLevelStartedEventLog("TimeTrial", 3);
    Constant::ItemPurchaseEventLog("gun", -5);
    EXPECT_TRUE(log.lines().empty());
}

// Passes Logging::Log a string literal, a std::string, an int and an enum value, and expects one
// line for each.
TEST(AnalyticsEventsTest, LoggingWritesTheTextFormAsOneInfoLine) {
    LogCapture log;
    // The colons must survive here: Logging writes its text as given, unlike the design event
    // names, where they become underscores.
    Logging::Log("QZ >> Admob:iad:Loaded_H_Ecpm");
    Logging::Log(std::string("QZ >> Admob:iad:NoInventory_H_Ecpm :: No fill"));
    Logging::Log(42);
    // An enum value is written as its number, so this gives "160" and not the member name. It also
    // differs from GA_Log, which writes the offline sentence for the same member.
    Logging::Log(AdmobGAEvents::InterstialOffline);
    // Comparing whole vectors checks the count and the order as well as the text, so an extra,
    // missing or swapped line fails.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"QZ >> Admob:iad:Loaded_H_Ecpm",
                                        "QZ >> Admob:iad:NoInventory_H_Ecpm :: No fill", "42", "160"}));
}

}  // namespace
}  // namespace fh
