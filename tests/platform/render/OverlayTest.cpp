// The renderer's overlays: test-ad captions and placement from the simulated SDK, and the minimap's
// turn into the player's view.
#include <gtest/gtest.h>

#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/ads_sim/SimulatedBannerView.h"
#include "platform/ads_sim/SimulatedInterstitialAd.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/HudOverlay.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(AdOverlay, CaptionNamesTheFormatAndTheTier) {
    using T = ads_sdk::AdTier;
    struct Case {
        const char* format;
        T tier;
        const char* caption;
    } cases[] = {
        {"mediumBanner", T::High, "Test ad \xC2\xB7 medium banner \xC2\xB7 High"},
        {"mediumBanner", T::Medium, "Test ad \xC2\xB7 medium banner \xC2\xB7 Medium"},
        {"smallBanner", T::Low, "Test ad \xC2\xB7 small banner \xC2\xB7 Low"},
        {"rewarded", T::Medium, "Test ad \xC2\xB7 rewarded \xC2\xB7 Medium"},
        {"rewardedInterstitial", T::None, "Test ad \xC2\xB7 rewarded interstitial"},
        {"interstitial", T::None, "Test ad \xC2\xB7 interstitial"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdOverlay::caption(c.format, c.tier), c.caption) << c.caption;
}

class SdkFixture : public ::testing::Test {
protected:
    std::unique_ptr<App> app = test::makeApp();
    std::shared_ptr<ads_sdk::SimulatedAdsSdk> sdk;
    void SetUp() override {
        ads_sdk::AdPlan plan;
        sdk = ads_sdk::SimulatedAdsSdk::create(*app, plan);
        ads_sdk::install(*app, sdk);
        // The interstitial's alias names another tier than its own: the caption shows the tier given.
        sdk->setUnitAliases({{"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", "unit-m"}, {"INTER_LOW", "unit-i"}});
        sdk->setUnitTiers({{"unit-m", ads_sdk::AdTier::High}, {"unit-i", ads_sdk::AdTier::High}});
    }
};

TEST_F(SdkFixture, AFilledBannerIsDrawnAtItsCornerAndSize) {
    auto view = ads_sdk::SimulatedBannerView::create(*sdk, "unit-m", ads_sdk::AdSize::mediumRectangle(),
                                                     ads_sdk::AdPosition::BottomRight);
    AdOverlay o;
    o.build(*app, {1280, 720});
    EXPECT_TRUE(o.banners().empty());  // an empty view shows nothing
    // but holds its place, so the screens laid out beside it do not move when its ad arrives
    ASSERT_EQ(o.reserved().size(), 1u);
    EXPECT_FLOAT_EQ(o.reserved()[0].min.x, 800);
    EXPECT_FLOAT_EQ(o.reserved()[0].min.y, 320);
    view->loadAd({});
    test::runSeconds(*app, 1);
    o.build(*app, {1280, 720});
    ASSERT_EQ(o.banners().size(), 1u);
    const AdBox& b = o.banners()[0];
    // 300x250 dp on an 800x360 dp screen shown in 1280x720 pixels: 1.6 pixels a dp.
    EXPECT_FLOAT_EQ(b.rect.size.x, 480);
    EXPECT_FLOAT_EQ(b.rect.size.y, 400);
    EXPECT_FLOAT_EQ(b.rect.min.x + b.rect.size.x, 1280);
    EXPECT_FLOAT_EQ(b.rect.min.y + b.rect.size.y, 720);
    EXPECT_EQ(b.caption, "Test ad \xC2\xB7 medium banner \xC2\xB7 High");
    EXPECT_TRUE(o.covers({1279, 719}));
    EXPECT_FALSE(o.covers({10, 10}));
    EXPECT_EQ(o.reserved().size(), 1u);
    view->hide();
    o.build(*app, {1280, 720});
    EXPECT_TRUE(o.banners().empty());
    EXPECT_TRUE(o.reserved().empty());
    view->destroy();
}

TEST_F(SdkFixture, TheCloseButtonDismissesTheFullScreenAd) {
    auto ad = ads_sdk::SimulatedInterstitialAd::create(*sdk, "unit-i");
    int closed = 0;
    ad->onAdClosed += [&] { ++closed; };
    ad->loadAd({});
    test::runSeconds(*app, 1);
    ad->show();
    test::runSeconds(*app, 0.5);
    AdOverlay o;
    o.build(*app, {1280, 720});
    ASSERT_TRUE(o.fullScreen().has_value());
    EXPECT_EQ(o.fullScreen()->caption, "Test ad \xC2\xB7 interstitial \xC2\xB7 High");
    // A press elsewhere on the ad is taken by it and closes nothing.
    EXPECT_TRUE(o.press(*app, {640, 360}));
    test::runSeconds(*app, 0.5);
    EXPECT_EQ(closed, 0);
    const UiRect close = o.closeButton();
    EXPECT_TRUE(o.press(*app, close.min + close.size * 0.5f));
    test::runSeconds(*app, 0.5);
    EXPECT_EQ(closed, 1);
    o.build(*app, {1280, 720});
    EXPECT_FALSE(o.fullScreen().has_value());
}

TEST(HudOverlay, MinimapTurnsWithThePlayer) {
    struct Case {
        float heading;
        glm::vec3 marker;
        glm::vec2 onMap;
    } cases[] = {
        {0, {0, 0, 10}, {0, 10}},     // ahead, facing +z
        {0, {10, 0, 0}, {10, 0}},     // to the right
        {90, {10, 0, 0}, {0, 10}},    // facing +x, the marker there is ahead
        {90, {0, 0, 10}, {-10, 0}},   // and +z is now on the left
        {180, {0, 0, 10}, {0, -10}},  // behind
    };
    for (const auto& c : cases) {
        glm::vec2 p = HudOverlay::mapOffset({0, 0, 0}, c.heading, c.marker);
        EXPECT_NEAR(p.x, c.onMap.x, 1e-4) << c.heading;
        EXPECT_NEAR(p.y, c.onMap.y, 1e-4) << c.heading;
    }
    EXPECT_NEAR(HudOverlay::mapOffset({5, 0, 5}, 0, {5, 0, 15}).y, 10, 1e-4);
}

}  // namespace
}  // namespace fh
