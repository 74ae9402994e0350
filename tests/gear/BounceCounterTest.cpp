// Bounce reports: one statistics row per impact, with the object's name and its own impact speed.
#include <gtest/gtest.h>

#include <cmath>

#include "gear/BounceCounter.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/web/WebClient.h"
#include "shell/SheetDataConnector.h"
#include "support/TestSheetService.h"
#include "support/TestSupport.h"

namespace fh::test {
namespace {

// Drives a bat object into a ball in a real physics world and reads back the requests that reach a
// local test service. An impact goes from BounceCounter on the ball to the SheetDataConnector it
// points at, and from there to the service as a web request. SetUp must link the two before a
// bounce, and the tests then change their public switches.
class BounceCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebClient::install(*app, WebClientOptions{0.5, ""});
        PhysicsWorld::of(*app);
        connector = &app->createObject("MoreGame").addComponent<SheetDataConnector>();
        connector->webServiceUrl = service.url("/exec");
        connector->spreadsheetId = "sheet";
        connector->password = "secret";
        connector->saveToGS = true;
        GameObject& b = app->createObject("Ball");
        b.addComponent<Rigidbody>();
        b.addComponent<SphereCollider>().setRadius(0.5f);
        counter = &b.addComponent<BounceCounter>();
        counter->conn = connector;
        bat = &app->createObject("Bat");
        bat->addComponent<Rigidbody>();
        bat->addComponent<SphereCollider>().setRadius(0.5f);
        bat->transform.setPosition({-5.f, 0.f, 0.f});
    }
    // The bat runs into the ball at `speed` until they touch, then is taken far away again.
    void bounce(float speed) {
        // With the ball at the origin, the two radii of 0.5 meet at x = -1, so a run from -5
        // towards -0.5 passes the touch. The cap ends the loop if the contact holds the bat back.
        for (int i = 0; i < 600 && bat->transform.position().x < -0.5f; ++i) {
            bat->transform.setPosition(bat->transform.position() +
                                       glm::vec3(speed * Time::kFixedStep, 0.f, 0.f));
            app->frame();
        }
        bat->transform.setPosition({-5.f, 0.f, 0.f});
        // These frames let the contact end, so the next run counts as a new impact.
        app->frame();
        app->frame();
    }
    std::vector<TestSheetService::Seen> appends() const {
        std::vector<TestSheetService::Seen> out;
        // The lookup with count comes first because at() throws on a missing key.
        for (auto& s : service.seen())
            if (s.params.count("action") && s.params.at("action") == "SetData") out.push_back(s);
        return out;
    }

    // Declared before the app so that it is destroyed after it.
    TestSheetService service;
    std::unique_ptr<App> app = makeApp();
    SheetDataConnector* connector = nullptr;
    BounceCounter* counter = nullptr;
    GameObject* bat = nullptr;
};

TEST_F(BounceCounterTest, ThreeBouncesStartThreeUploadsWithTheirOwnSpeeds) {
    LogCapture log;
    connector->debugMode = true;
    for (float speed : {3.f, 6.f, 9.f})
        bounce(speed);
    const auto rows = appends();
    // Fatal, since the loop below indexes three rows.
    ASSERT_EQ(rows.size(), 3u);
    const float speeds[] = {3.f, 6.f, 9.f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].params.at("val1"), "Ball");
        EXPECT_EQ(rows[i].params.at("sheet"), "Statistics");
        EXPECT_NEAR(std::stod(rows[i].params.at("val2")), speeds[i], 0.01) << i;
    }
    // The logged address leaves the password blank although the connector has one set.
    EXPECT_TRUE(log.contains("Connection String: " + service.url("/exec") +
                             "?ssid=sheet&sheet=Statistics&pass=&val1=Ball&val2=3&action=SetData"));
}

TEST_F(BounceCounterTest, NothingIsSentWithTrackBouncesOrSaveToGSCleared) {
    counter->trackBounces = false;
    bounce(3.f);
    bounce(6.f);
    // Put back first, so that the last bounce tests saveToGS alone.
    counter->trackBounces = true;
    connector->saveToGS = false;
    bounce(9.f);
    EXPECT_EQ(appends().size(), 0u);
}

}  // namespace
}  // namespace fh::test
