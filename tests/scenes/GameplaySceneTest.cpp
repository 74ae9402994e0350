// The Gameplay scene refuses bad content before it makes a single object.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameRegistration.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(GameplayScene, AFaultyGunsFileIsRefusedBeforeAnyObjectIsMade) {
    test::TempDir dir;
    std::ofstream(dir.path() / "guns.json") << R"({"guns": [{"id": 1, "name": "Rifle", "damage": "lots"}]})";
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    config.gunsFile = (dir.path() / "guns.json").string();
    App app(config);
    registerGame(app);
    LogCapture log;
    EXPECT_FALSE(app.loadSceneNow("Gameplay"));
    EXPECT_TRUE(app.roots().empty());
    EXPECT_EQ(app.exitCode(), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("guns.json"), std::string::npos) << log.lines()[0];
}

TEST(GameplayScene, TheShippedContentBuildsTheLevelStoredAsCurrent) {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    App app(config);
    registerGame(app);
    prefsFor(app).setInt("CurrentLevel", 1);
    ASSERT_TRUE(app.loadSceneNow("Gameplay"));
    EXPECT_NE(app.findObject("Player"), nullptr);
    EXPECT_FALSE(app.quitRequested());
}

}  // namespace
}  // namespace fh
