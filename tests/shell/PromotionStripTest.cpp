// The menu's promotion strip: which tiles it shows and which links a tap may open.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "shell/MoreGame.h"
#include "shell/PromotionStrip.h"
#include "shell/ShellRegistration.h"
#include "support/TestSupport.h"

namespace fh::test {
namespace {

// Wires a strip by hand, without a scene. The component sits on the holder and not on the object
// it shows and hides, so hiding the strip leaves the component's own object active. The picture
// and link lists are static, so they are cleared before and after each test.
class PromotionStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        MoreGame::moreGameImage.clear();
        MoreGame::MoreGameLinks.clear();
        registerShellTypes(app->registry());
        GameObject& holder = app->createObject("MoreGames");
        holder.addComponent<RectTransform>();
        strip = &holder.addComponent<PromotionStrip>();
        GameObject& shown = app->createObject("Strip", &holder);
        strip->strip = &shown;
        strip->tiles = &app->createObject("Tiles", &shown);
        shown.setActive(false);
    }
    void TearDown() override {
        MoreGame::moreGameImage.clear();
        MoreGame::MoreGameLinks.clear();
    }
    // The tiles are made by the strip and found by path. Hidden ones have to be found too, as the
    // tests read `activeSelf` on them.
    GameObject* tile(int i) { return app->findObject("MoreGames/Strip/Tiles/Tile" + std::to_string(i)); }

    std::unique_ptr<App> app = makeApp();
    PromotionStrip* strip = nullptr;
    LogCapture log;
    // 2 x 2 pixels at 4 bytes each need the 16 bytes given here.
    std::shared_ptr<const Texture> picture =
        std::make_shared<Texture>(Texture{2, 2, std::vector<std::uint8_t>(16)});
};

TEST_F(PromotionStripTest, OnlyArrivedPicturesAreShownAndNothingMeansNoStrip) {
    app->frame();
    EXPECT_FALSE(strip->strip->activeSelf());

    // Three entries with no picture yet, as the list looks while downloads are under way: its size
    // alone must not bring the strip up.
    MoreGame::moreGameImage = {nullptr, nullptr, nullptr};
    app->frame();
    EXPECT_FALSE(strip->strip->activeSelf());

    MoreGame::moreGameImage[1] = picture;  // arrives while the menu is open
    app->frame();
    EXPECT_TRUE(strip->strip->activeSelf());
    EXPECT_FALSE(tile(0)->activeSelf());
    EXPECT_TRUE(tile(1)->activeSelf());
    EXPECT_FALSE(tile(2)->activeSelf());
    EXPECT_EQ(tile(1)->getComponent<Image>()->texture, picture);
    EXPECT_EQ(tile(1)->getComponent<RectTransform>()->anchoredPosition.x, 0.f);  // alone, centred

    MoreGame::moreGameImage[2] = picture;
    app->frame();
    // With two tiles shown the row is centred as a whole, so tile 1 moves left of the middle to
    // make room for tile 2.
    EXPECT_LT(tile(1)->getComponent<RectTransform>()->anchoredPosition.x, 0.f);
    EXPECT_GT(tile(2)->getComponent<RectTransform>()->anchoredPosition.x, 0.f);
}

TEST_F(PromotionStripTest, ATapOpensOnlyLinksAPromotionMayOpen) {
    // Four pictures against three links: the last tile has no link and must be handled as an empty
    // one, not read past the end of the list.
    MoreGame::moreGameImage = {picture, picture, picture, picture};
    MoreGame::MoreGameLinks = {"https://play.example/game", "javascript:alert(1)", "market://details?id=x"};
    app->frame();
    // The click itself succeeds on every tile; whether a link was opened or refused shows only in
    // the log.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(tile(i)->getComponent<Button>()->click()) << i;
    EXPECT_TRUE(log.contains("Open URL: https://play.example/game"));
    EXPECT_TRUE(log.contains("W: More games link refused: \"javascript:alert(1)\""));
    EXPECT_TRUE(log.contains("Open URL: market://details?id=x"));
    EXPECT_TRUE(log.contains("W: More games link refused: \"\""));  // a picture without a link
}

TEST(PromotionLinks, OnlyWebAndStoreSchemes) {
    // The scheme is compared without regard to case.
    for (const char* ok :
         {"https://a.example/x", "http://a.example", "HTTPS://A.EXAMPLE", "market://details?id=a"})
        EXPECT_TRUE(isPromotionLink(ok)) << ok;
    // The scheme must stand at the very start, which rules out text that begins like a command
    // option. Spaces and line breaks spoil even an https address, since a line break could forge a
    // log line of its own.
    for (const char* bad :
         {"javascript:alert(1)", "file:///etc/passwd", "-a https://x", "", "intent://x",
          "https://a.example/x y", "https://a.example/\nE: forged", "fb://page/1", "data:text/html,x"})
        EXPECT_FALSE(isPromotionLink(bad)) << bad;
}

}  // namespace
}  // namespace fh::test
