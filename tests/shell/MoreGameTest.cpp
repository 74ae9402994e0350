// The promotion downloads: when they start, what they download, and how entries fill.
#include <chrono>
#include <thread>

#include "shell/RemoteConfigFixture.h"

namespace fh::test {
namespace {

using Downloads = RemoteConfigFixture;

// The read is pointed at an address that stalls, so when the eight-second delay (makeObject's
// default) ends, no new answer has replaced the stored preferences and the downloads have to use
// them.
TEST_F(Downloads, AfterATimeoutTheEarlierListsAreStillDownloadedAtEightSeconds) {
    service.serve("/0.png", {200, makePicture(30, 10, 0xff0000), "image/png", 0});
    service.serve("/1.png", {200, makePicture(40, 10, 0x00ff00), "image/png", 0});
    prefsFor(*app).setString("MoreGamesLinks", "https://g/1,https://g/2");
    prefsFor(*app).setString("MoreGameImageLink", service.url("/0.png") + "," + service.url("/1.png"));
    prefsFor(*app).setString("Version", "0.9");
    makeObject(service.url("/stall"));

    // 7.9 s is just short of the delay and the next 0.2 s takes the clock to 8.1 s, so the two
    // sets of checks close in on the start from both sides.
    runSeconds(*app, 7.9);
    EXPECT_EQ(service.count("/0.png"), 0);
    EXPECT_TRUE(MoreGame::moreGameImage.empty());
    runSeconds(*app, 0.2);
    EXPECT_TRUE(log.contains("ImageURL:" + service.url("/0.png")));
    EXPECT_TRUE(log.contains("ImageURL:" + service.url("/1.png")));
    // An ASSERT, because the next lines index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(MoreGame::moreGameImage.size(), 2u);
    EXPECT_EQ(MoreGame::moreGameImage[0]->width, 30);
    EXPECT_EQ(MoreGame::moreGameImage[1]->width, 40);
    EXPECT_EQ(MoreGame::MoreGameLinks, (std::vector<std::string>{"https://g/1", "https://g/2"}));
    EXPECT_EQ(connector->currentStatus, "Stablishing Connection... ");  // the read is still waiting

    // Brings the total to 10.1 s, past the ten seconds the status text reports. `rfind(text, 0) ==
    // 0` is a starts-with test, so whatever follows the number in the status doesn't matter.
    runSeconds(*app, 2.0);
    EXPECT_EQ(connector->currentStatus.rfind("Connection error after10", 0), 0u) << connector->currentStatus;
    EXPECT_TRUE(log.contains("Max wait time reached, connection aborted."));
    // A read that failed must leave the stored values as they were, since the next run may have
    // nothing else to download from.
    EXPECT_EQ(prefsFor(*app).getString("Version"), "0.9");
    EXPECT_EQ(prefsFor(*app).getString("MoreGameImageLink"),
              service.url("/0.png") + "," + service.url("/1.png"));
}

TEST_F(Downloads, ThisRunsAnswerIsWhatTheDownloadsUseWhenItCameInTime) {
    service.serve("/new.png", {200, makePicture(16, 16, 0x0000ff), "image/png", 0});
    service.setRows(
        R"([{"bundleIdentifier":"com.foresthunt.game","MoreGamesLink":"https://n/1","moreGamesImageLink":")" +
        service.url("/new.png") + R"(","Version":"2.0"}])");
    // The older lists are stored first, so the test can tell a list replaced by the answer from
    // one that was simply empty before.
    storeOld();
    makeObject(sheetUrl());
    runSeconds(*app, 8.1);
    EXPECT_EQ(service.count("/new.png"), 1);
    EXPECT_FALSE(log.contains("ImageURL:https://old.example/1.png"));
    ASSERT_EQ(MoreGame::moreGameImage.size(), 1u);
    EXPECT_TRUE(MoreGame::moreGameImage[0]);
}

// Stores three links and three picture addresses in the same order, so that index i means the same
// promotion in both. The app and service are parameters because the wall-clock test below has no
// fixture to take them from.
void storeThree(App& app, TestSheetService& service) {
    std::string list;
    for (int i = 0; i < 3; ++i)
        list += (i ? "," : "") + service.url("/" + std::to_string(i) + ".png");
    prefsFor(app).setString("MoreGamesLinks", "https://g/0,https://g/1,https://g/2");
    prefsFor(app).setString("MoreGameImageLink", list);
}

TEST_F(Downloads, ThreeAddressesFillEntriesZeroOneAndTwo) {
    // The widths 10, 11 and 12 tell the pictures apart, so a picture put in the wrong entry fails
    // the test.
    for (int i = 0; i < 3; ++i)
        service.serve("/" + std::to_string(i) + ".png",
                      {200, makePicture(10 + i, 5, 0x808080), "image/png", 0});
    storeThree(*app, service);
    makeObject("", 0);
    app->frame();  // start: the delay of 0 runs the downloads on the next frame
    app->frame();
    // The list already has its full size here, a frame before the pictures are checked: entries
    // are made first and filled by index afterwards.
    EXPECT_EQ(MoreGame::moreGameImage.size(), 3u);
    app->frame();
    ASSERT_EQ(MoreGame::moreGameImage.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(MoreGame::moreGameImage[i]) << i;
        EXPECT_EQ(MoreGame::moreGameImage[i]->width, 10 + i) << i;
    }
}

// A plain TEST, since the fixture's app is headless and this one needs real time to pass between
// arrivals.
TEST(DownloadsOnTheWallClock, EachEntryFillsAsItsPictureArrives) {
    TestSheetService service;
    // The first picture is the slowest: entries fill 2, then 1, then 0, each on its own arrival.
    for (int i = 0; i < 3; ++i)
        service.serve("/" + std::to_string(i) + ".png",
                      {200, makePicture(10 + i, 5, 0x808080), "image/png", (2 - i) * 400});
    // The list is static and outlives each App, so pictures left by an earlier test would count as
    // arrivals here. It is cleared again at the end for the same reason.
    MoreGame::moreGameImage.clear();
    AppConfig config;
    config.headless = false;  // the wall clock, as in a window
    {
        App app(config);
        storeThree(app, service);
        auto& more = app.createObject("MoreGame").addComponent<MoreGame>();
        // A delay of 1000 s keeps the component from starting the downloads by itself; the direct
        // call below is then the one start in this test.
        more.moreGameLoadingTime = 1000;
        app.frame();
        more.DownloadImages();
        std::vector<int> order;
        // Ten seconds is far more than the slowest picture's 800 ms. If one never arrives the loop
        // still ends, and the comparison of `order` fails instead of the test hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (order.size() < 3 && std::chrono::steady_clock::now() < end) {
            app.frame();
            for (int i = 0; i < 3; ++i)
                if (MoreGame::moreGameImage[i] && std::find(order.begin(), order.end(), i) == order.end()) {
                    // Each index is recorded once, on the first frame its entry is filled. The
                    // arrivals must fall in different frames: with entries 1 and 2 filled in the
                    // same frame, the check below would find entry 2 filled but not yet recorded.
                    // The 400 ms between answers leaves room for that.
                    order.push_back(i);
                    // Nothing waits for the others: the later ones are still empty.
                    for (int j = 0; j < 3; ++j) {
                        if (std::find(order.begin(), order.end(), j) == order.end()) {
                            EXPECT_FALSE(MoreGame::moreGameImage[j]) << j;
                        }
                    }
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    }
    MoreGame::moreGameImage.clear();
}

TEST_F(Downloads, ABadPictureLeavesItsEntryEmptyWithOneWarningNamingIt) {
    const std::string good = makePicture(20, 20, 0x00ff00);
    // A valid 1x1 PNG whose size fields are overwritten below. The width stands at byte 16 and the
    // height at byte 20, each as four bytes with the highest first.
    std::string huge = makePicture(1, 1, 0);
    // The same file declaring 100000 x 100000 pixels.
    for (int at : {16, 20}) {
        // 00 01 86 a0 is 65536 + 34304 + 160 = 100000. The casts are there because 0x86 and 0xa0
        // do not fit a signed char.
        huge[at] = 0;
        huge[at + 1] = 0x01;
        huge[at + 2] = static_cast<char>(0x86);
        huge[at + 3] = static_cast<char>(0xa0);
    }
    service.serve("/ok.png", {200, good, "image/png", 0});
    service.serve("/text.png", {200, "<html>no</html>", "image/png", 0});
    // Cutting 20 bytes removes the PNG's closing 12-byte chunk and the 8 bytes before it, so the
    // picture starts well and ends too early.
    service.serve("/cut.png", {200, good.substr(0, good.size() - 20), "image/png", 0});
    service.serve("/huge.png", {200, huge, "image/png", 0});
    const std::vector<std::string> paths{"/text.png", "/ok.png", "/cut.png", "/huge.png", "/missing.png"};
    std::string list;
    for (auto& p : paths)
        list += (list.empty() ? "" : ",") + service.url(p);
    list += ",javascript:alert(1)";
    prefsFor(*app).setString("MoreGameImageLink", list);
    makeObject("", 0);
    runSeconds(*app, 0.2);
    // Six addresses give six entries, the refused one included. A failed picture keeps its place,
    // so the entries after it don't shift against their links.
    ASSERT_EQ(MoreGame::moreGameImage.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<bool>(MoreGame::moreGameImage[i]), i == 1) << i;
    for (const std::string& url :
         {service.url("/text.png"), service.url("/cut.png"), service.url("/huge.png"),
          service.url("/missing.png"), std::string("javascript:alert(1)")}) {
        // Each match adds 1 to the count. The ": " after the address makes it match in full, and a
        // second warning for the same picture would fail the test as surely as none.
        int warnings = 0;
        for (const auto& l : log.lines())
            warnings += l.rfind("W: Promotion picture not loaded from " + url + ": ", 0) == 0;
        EXPECT_EQ(warnings, 1) << url;
    }
    EXPECT_EQ(service.count("/ok.png"), 1);
}

// Each picture is within its own caps; together they would not be. What is kept at once stays within
// the pictures' budget, and each one dropped is named; an address with a password is not fetched.
TEST_F(Downloads, PicturesKeptAtOnceStayWithinTheirBudget) {
    // 4096 x 2048 pixels at 4 bytes each are 33554432 bytes. The `?n=` below makes five different
    // addresses of this one picture, while the service counts them all under its path.
    service.serve("/wide.png", {200, makePicture(4096, 2048, 0x336699), "image/png", 0});  // 32 MiB decoded
    std::string list;
    for (int i = 0; i < 5; ++i)
        list += (list.empty() ? "" : ",") + service.url("/wide.png?n=" + std::to_string(i));
    const std::string withPassword = service.url("/wide.png?PASS=hunter2");
    list += "," + withPassword;
    prefsFor(*app).setString("MoreGameImageLink", list);
    makeObject("", 0);
    runSeconds(*app, 3);
    ASSERT_EQ(MoreGame::moreGameImage.size(), 6u);
    std::size_t kept = 0, bytes = 0;
    for (const auto& t : MoreGame::moreGameImage)
        if (t) {
            ++kept;
            bytes += t->pixels.size();
        }
    // Two pictures of 32 MiB fill the 64 MiB exactly and are both kept; a third would make 96 MiB,
    // so it and the two after it are dropped.
    EXPECT_EQ(kept, 2u);
    EXPECT_LE(bytes, MoreGame::kPictureBytes);
    int dropped = 0;
    for (const auto& l : log.lines())
        dropped += l.rfind("W: Promotion picture not loaded from " + service.url("/wide.png?n="), 0) == 0 &&
                   l.find(
                       ": its 4096x2048 pixels (32 MiB) do not fit: the promotion pictures may hold 64 MiB "
                       "at once (64 MiB held)") != std::string::npos;
    EXPECT_EQ(dropped, 3);
    // The key is recognised in capitals too, and the warning prints its value as `***`.
    EXPECT_TRUE(log.contains("W: Promotion picture not loaded from " + service.url("/wide.png?PASS=***") +
                             ": its address holds a password in the query key 'PASS'"));
    // The count is five, not two: the dropped pictures were fetched as well, and only keeping them
    // was refused.
    EXPECT_EQ(service.count("/wide.png"), 5) << "the address with a password was never fetched";
}

TEST_F(Downloads, ClosingTheGameMidReadAndMidDownloadIsClean) {
    service.serve("/big.png", {200, makePicture(4096, 4096, 0x224466), "image/png", 0});
    prefsFor(*app).setString("MoreGameImageLink", service.url("/stall") + "," + service.url("/big.png") +
                                                      "," + service.url("/endless"));
    // With a delay of 0 the two frames below get the downloads going, so the app is closed with a
    // read, two requests without an end and a large picture under way.
    makeObject(service.url("/stall"), 0);
    app->frame();
    app->frame();
    const auto t0 = std::chrono::steady_clock::now();
    // Closed here and not in TearDown so that it can be timed; TearDown's own reset then finds an
    // empty pointer and does nothing.
    app.reset();  // routines, requests and the decoder go with it
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
}

TEST_F(Downloads, AHugeListStartsABoundedNumberOfDownloads) {
    std::string list;
    for (int i = 0; i < 5000; ++i)
        list += (i ? "," : "") + service.url("/none.png");
    prefsFor(*app).setString("MoreGameImageLink", list);
    makeObject("", 0);
    runSeconds(*app, 0.2);
    // The entries are cut to the cap along with the downloads, and one warning stands for the
    // whole list of 5000.
    EXPECT_EQ(MoreGame::moreGameImage.size(), MoreGame::kMaxEntries);
    EXPECT_TRUE(log.contains("W: More games: 5000 pictures listed, only the first 32 are downloaded"));
}

}  // namespace
}  // namespace fh::test
