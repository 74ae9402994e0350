// A headless app with the persistent remote-configuration object pointed at a local sheet service.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebClient.h"
#include "shell/MoreGame.h"
#include "shell/SheetDataConnector.h"
#include "support/TestSheetService.h"
#include "support/TestSupport.h"

namespace fh::test {

class RemoteConfigFixture : public ::testing::Test {
protected:
    static constexpr const char* kPassword = "s3cret&pass=x y";

    void SetUp() override {
        MoreGame::MoreGameLinks.clear();
        MoreGame::moreGameImage.clear();
        service.setPassword(kPassword);
        app = makeApp();
        // A shorter hold than the game's, so that tests of silent services stay quick.
        WebClient::install(*app, WebClientOptions{0.5, ""});
    }
    void TearDown() override {
        app.reset();
        MoreGame::MoreGameLinks.clear();
        MoreGame::moreGameImage.clear();
    }

    // The object as the start-up scene makes it; its read starts with the first frame.
    SheetDataConnector& makeObject(const std::string& url, int loadingTime = 8) {
        GameObject& o = app->createObject("MoreGame");
        connector = &o.addComponent<SheetDataConnector>();
        connector->webServiceUrl = url;
        connector->spreadsheetId = "sheet 1";
        connector->worksheetName = "Config";
        connector->password = kPassword;
        more = &o.addComponent<MoreGame>();
        more->moreGameLoadingTime = loadingTime;
        return *connector;
    }
    std::string sheetUrl() const { return service.url("/exec"); }
    void storeOld() {
        prefsFor(*app).setString("MoreGamesLinks", "https://old.example/1");
        prefsFor(*app).setString("MoreGameImageLink", "https://old.example/1.png");
        prefsFor(*app).setString("Version", "0.9");
    }
    void expectOldStored() {
        EXPECT_EQ(prefsFor(*app).getString("MoreGamesLinks"), "https://old.example/1");
        EXPECT_EQ(prefsFor(*app).getString("MoreGameImageLink"), "https://old.example/1.png");
        EXPECT_EQ(prefsFor(*app).getString("Version"), "0.9");
    }
    // Frames until the read has ended (or `maxFrames`); returns the frames run.
    int runUntilRead(int maxFrames = 2000) {
        int n = 0;
        while (n < maxFrames && (connector->currentStatus == "Offline" ||
                                 connector->currentStatus == "Stablishing Connection... " ||
                                 connector->currentStatus == "Max wait time reached, connection aborted.")) {
            app->frame();
            ++n;
        }
        return n;
    }

    TestSheetService service;
    LogCapture log;
    std::unique_ptr<App> app;
    SheetDataConnector* connector = nullptr;
    MoreGame* more = nullptr;
};

}  // namespace fh::test
