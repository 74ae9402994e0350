// The web layer against a local service: what it refuses, where it cuts, how it ends, and how a
// headless frame meets an answer.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/App.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/Url.h"
#include "platform/web/WebClient.h"
#include "support/TestSheetService.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using test::TestSheetService;
using Clock = std::chrono::steady_clock;

// Advances the client as a window's frames would, until the request is done or `limit` real seconds
// pass.
void runUntilDone(WebClient& client, const WebRequest& r, double limit = 20) {
    // The deadline uses the steady clock, so a change of the system time cannot move it. Reaching
    // it is not reported here: the loop just ends with done() still false, which is why callers
    // assert done() before they trust the result.
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    while (!r.done() && Clock::now() < end) {
        client.advance();
        // The pause gives the service and the transfers time to run between steps instead of
        // spinning on advance().
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A port where nothing listens.
int closedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the value initialisation, so bind lets the system pick a free
    // one.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    // Reads back which port was picked; the address passed to bind still holds zero until this
    // call.
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    // The socket never called listen and is now gone, so a connection to this port is refused
    // rather than left waiting.
    close(s);
    // The port is stored in network byte order and must be turned to host order before it is
    // printed into a URL.
    return ntohs(a.sin_port);
}

// Members are destroyed in reverse order, so the client closes first, while the service it talks
// to still exists. Keep the service declared above it. Each test gets a new pair, so request
// counts start afresh.
class WebClientTest : public ::testing::Test {
protected:
    TestSheetService service;
    WebClient client;
};

TEST_F(WebClientTest, AnswersCarryBodyAndCode) {
    service.serve("/hello", {200, "[{\"a\":1}]", "application/json", 0});
    auto r = client.getText(service.url("/hello"));
    EXPECT_FALSE(r->done());  // nothing happens before the frame's step
    runUntilDone(client, *r);
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "[{\"a\":1}]");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(client.inFlight(), 0u);
}

// No advance() is called here: a refused address must come back already done from getText, with
// its error set, and must never count as in flight. The empty address is refused the same way.
TEST_F(WebClientTest, AddressesOtherThanHttpAreRefusedAtOnce) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "-o/tmp/x",
                            "gopher://127.0.0.1/", ""}) {
        auto r = client.getText(url);
        EXPECT_TRUE(r->done()) << url;
        EXPECT_FALSE(r->error().empty()) << url;
    }
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(WebClientTest, NetworkFailuresEndWithTheirErrorText) {
    // Only a part of each error is matched, and "onnect" leaves out its first letter so that
    // either capitalisation passes.
    struct Case {
        const char* name;
        std::string url;
        const char* errorPart;
    } cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x", "onnect"},
        {"dns failure", "http://nohost.invalid/x", "resolve"},
        {"404", service.url("/missing"), "HTTP error 404"},
    };
    service.serve("/err", {500, "oops", "text/plain", 0});
    for (auto& c : cases) {
        auto r = client.getText(c.url);
        runUntilDone(client, *r);
        ASSERT_TRUE(r->done()) << c.name;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.name << ": " << r->error();
        EXPECT_EQ(r->text(), "") << c.name;
    }
    auto r = client.getText(service.url("/err"));
    runUntilDone(client, *r);
    EXPECT_EQ(r->error(), "HTTP error 500");
}

TEST_F(WebClientTest, BodiesAreCutAtTheCapWhateverTheyDeclare) {
    // A declared 50 MiB, an endless chunked body, and one byte over the cap: all refused; the cap
    // itself is fine.
    for (const std::string path : {"/big/52428800", "/endless", "/big/1048577"}) {
        auto r = client.getText(service.url(path));
        runUntilDone(client, *r);
        ASSERT_TRUE(r->done()) << path;
        // The three bodies go over the cap in different ways but must end in the same text, and
        // the part already received is not handed out.
        EXPECT_EQ(r->error(), "the answer is larger than 1048576 bytes") << path;
        EXPECT_EQ(r->text(), "") << path;
    }
    // 1048576 is 1024 * 1024, the last size accepted; the loop above covers one byte more.
    auto exact = client.getText(service.url("/big/1048576"));
    runUntilDone(client, *exact);
    EXPECT_EQ(exact->error(), "");
    EXPECT_EQ(exact->text().size(), 1048576u);
}

// The first target is plain http on the same service, an address getText accepts when asked
// directly. As a redirect target it is refused, just like the file address.
TEST_F(WebClientTest, RedirectsAreFollowedOnlyToHttps) {
    for (const std::string& to : {service.url("/big/10"), std::string("file:///etc/passwd")}) {
        auto r = client.getText(service.url("/redirect?to=" + to));
        runUntilDone(client, *r);
        ASSERT_TRUE(r->done()) << to;
        EXPECT_NE(r->error().find("not supported"), std::string::npos) << to << ": " << r->error();
        EXPECT_EQ(r->text(), "") << to;
    }
    // An error alone would not prove that the target was left alone; the service's own count does.
    EXPECT_EQ(service.count("/big/10"), 0);
}

TEST(WebClientTls, HttpsIsVerifiedAndRedirectsStopAfterThree) {
    TestSheetService tls(true);
    if (tls.caFile().empty()) GTEST_SKIP() << "no openssl tool to make a certificate";
    {
        // This client is given no CA file, so the service's certificate must fail verification
        // before any answer is accepted.
        WebClient untrusting;
        auto r = untrusting.getText(tls.url("/hops/0"));
        runUntilDone(untrusting, *r);
        EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    }
    WebClient client(WebClientOptions{0, tls.caFile().string()});
    // Three redirects is the last number followed and four the first refused, so the pair pins the
    // limit from both sides.
    auto three = client.getText(tls.url("/hops/3"));
    runUntilDone(client, *three);
    EXPECT_EQ(three->error(), "");
    EXPECT_EQ(three->text(), "[]");
    auto four = client.getText(tls.url("/hops/4"));
    runUntilDone(client, *four);
    EXPECT_NE(four->error().find("redirects"), std::string::npos) << four->error();
}

TEST(WebClientTls, ARedirectToAnAddressHoldingAPasswordIsNotFollowed) {
    TestSheetService tls(true);
    if (tls.caFile().empty()) GTEST_SKIP() << "no openssl tool to make a certificate";
    WebClient client(WebClientOptions{0, tls.caFile().string()});
    // Cuts off the scheme and keeps host, port and path, so that "me:pw@" can be put in front of
    // the host below.
    const std::string host = tls.url("/hops/0").substr(std::string("https://").size());
    // The password may sit before the host or in the query. The query names vary in case and
    // spelling: %70 is an escaped "p", so "%70ass" must be recognised as "pass".
    for (const std::string& to : {"https://me:pw@" + host, tls.url("/hops/0?PASS=pw"),
                                  tls.url("/hops/0?%70ass=pw"), tls.url("/hops/0?password=pw")}) {
        // The target is encoded so that its own "?" and "=" stay inside the value of "to" instead
        // of being read as part of the outer address.
        auto r = client.getText(tls.url("/redirect?to=" + percentEncode(to)));
        runUntilDone(client, *r);
        ASSERT_TRUE(r->done()) << to;
        EXPECT_NE(r->error().find("a redirect to an address holding a password"), std::string::npos)
            << to << ": " << r->error();
    }
    // This count has to be taken before the request below, which does reach /hops/0.
    EXPECT_EQ(tls.count("/hops/0"), 0) << "nothing was sent to a refused address";
    // The counterpart: a query with a harmless name is still followed, so the refusals above are
    // not caused by the query itself.
    auto plain = client.getText(tls.url("/redirect?to=" + percentEncode(tls.url("/hops/0?ssid=1"))));
    runUntilDone(client, *plain);
    EXPECT_EQ(plain->error(), "");
    EXPECT_EQ(plain->text(), "[]");
}

TEST_F(WebClientTest, TotalTimeoutEndsAStalledAnswer) {
    // The 0.3 second limit is far below the 20 seconds runUntilDone waits, so it is the request's
    // own timeout that ends it.
    WebLimits limits = WebClient::sheetLimits(0.3);
    auto r = client.getText(service.url("/stall"), limits);
    runUntilDone(client, *r);
    ASSERT_TRUE(r->done());
    EXPECT_NE(r->error().find("imed out"), std::string::npos) << r->error();
}

TEST_F(WebClientTest, AbortedAndAbandonedRequestsStopTheirTransfer) {
    auto r = client.getText(service.url("/stall"));
    // One step puts the transfer under way, so the abort meets a running request. The handle is
    // done at once with the given text, while the client is checked only after its next step.
    client.advance();
    r->abort("given up");
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->error(), "given up");
    client.advance();
    EXPECT_EQ(client.inFlight(), 0u);

    client.getText(service.url("/endless"));  // nobody keeps the handle
    client.advance();
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(WebClientClose, ClosingWithRequestsInFlightIsCleanAndQuick) {
    TestSheetService service;
    service.serve("/pic.png", {200, test::makePicture(2048, 2048, 0x336699), "image/png", 0});
    // The handles are declared outside the client's block so they can still be read after the
    // client is destroyed.
    std::shared_ptr<WebRequest> stalled, endless, name, picture;
    const auto t0 = Clock::now();
    {
        WebClient client;
        stalled = client.getText(service.url("/stall"));
        endless = client.getText(service.url("/endless"));
        name = client.getText("http://nohost.invalid/x");
        picture = client.getTexture(service.url("/pic.png"));
        // At most 50 steps of 2 ms, about 100 ms of pauses, and fewer if the picture finishes. The
        // client then closes with the stalled request still open.
        for (int i = 0; i < 50 && !picture->done(); ++i) {
            client.advance();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Measured after the block ends, so the time includes the client's destructor.
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    EXPECT_LT(seconds, 5.0);  // a hang, not a speed target
    for (auto& r : {stalled, endless, name})
        EXPECT_TRUE(r->done());
    // Only the stalled request is sure to be ended by the closing; the endless one may have hit
    // the size cap already, and the name lookup may have failed.
    EXPECT_EQ(stalled->error(), "the game closed before the answer came");
}

// ---------------------------------------------------------------- pictures

std::string pngDeclaring(std::uint32_t w, std::uint32_t h) {
    // Lengths are passed explicitly here and below because the later pieces contain zero bytes, at
    // which a plain C string would end.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the high byte first: 4097 is 0x1001 and is written as 00 00 10 01. No
    // image data follows the header, so even an acceptable size such as 16x16 cannot be decoded.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<char>((v >> s) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');  // depth, colour, ..., crc
    b += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return b;
}

TEST_F(WebClientTest, PicturesDecodeOffTheFrameIntoPixels) {
    service.serve("/a.png", {200, test::makePicture(64, 32, 0xff0000), "image/png", 0});
    service.serve("/b.jpg", {200, test::makePicture(40, 20, 0x00ff00, true), "image/jpeg", 0});
    auto png = client.getTexture(service.url("/a.png"));
    auto jpg = client.getTexture(service.url("/b.jpg"));
    // Both requests share one client, so the picture that is not being waited for advances here
    // too.
    runUntilDone(client, *png);
    runUntilDone(client, *jpg);
    ASSERT_EQ(png->error(), "");
    ASSERT_TRUE(png->texture());
    EXPECT_EQ(png->texture()->width, 64);
    EXPECT_EQ(png->texture()->height, 32);
    // Four bytes per pixel without row padding: 64 * 32 * 4 = 8192. Index 3 below is therefore the
    // first pixel's alpha.
    EXPECT_EQ(png->texture()->pixels.size(), 64u * 32 * 4);
    EXPECT_EQ(png->texture()->pixels[0], 255);  // top-left is the bright stripe: red
    EXPECT_EQ(png->texture()->pixels[1], 0);
    EXPECT_EQ(png->texture()->pixels[3], 255);
    ASSERT_EQ(jpg->error(), "");
    EXPECT_EQ(jpg->texture()->width, 40);
}

TEST_F(WebClientTest, BadPicturesAreRefusedWithoutDecoding) {
    const std::string good = test::makePicture(64, 64, 0x123456);
    const std::string goodJpeg = test::makePicture(64, 64, 0x123456, true);
    struct Case {
        const char* name;
        std::string body;
        const char* errorPart;
    } cases[] = {
        {"not an image", "<html>hello</html>", "not a PNG or JPEG"},
        {"truncated png", good.substr(0, good.size() / 2), "truncated"},
        {"truncated jpeg", goodJpeg.substr(0, goodJpeg.size() / 2), "truncated"},
        {"100000x100000 declared", pngDeclaring(100000, 100000), "100000x100000 pixels, more than 4096x4096"},
        {"4097 wide", pngDeclaring(4097, 1), "more than 4096x4096"},
        {"corrupt png data", pngDeclaring(16, 16), "cannot be decoded"},
        {"over 8 MiB", std::string(8 * 1024 * 1024 + 1, 'x'), "larger than 8388608 bytes"},
    };
    for (auto& c : cases) {
        // The same path is served anew for each case, with image/png as the type whatever the body
        // is. The HTML and JPEG cases therefore show that the bytes decide, not the declared type.
        service.serve("/bad", {200, c.body, "image/png", 0});
        auto r = client.getTexture(service.url("/bad"));
        runUntilDone(client, *r);
        ASSERT_TRUE(r->done()) << c.name;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.name << ": " << r->error();
        EXPECT_FALSE(r->texture()) << c.name;
    }
}

// ---------------------------------------------------------------- the virtual clock

TEST(WebClientHeadless, AnAnswerLandsInTheFrameAfterItsRequestOnEveryRun) {
    TestSheetService service;
    service.serve("/slowish", {200, "ok", "text/plain", 150});
    // Each run makes a new app with its own client. One frame must be enough although the answer
    // is slow: the frame waits for it in real time, and the frame count stays at 1.
    for (int run = 0; run < 2; ++run) {
        auto app = test::makeApp();
        auto r = WebClient::of(*app).getText(service.url("/slowish"));
        app->frame();
        EXPECT_TRUE(r->done()) << "run " << run;
        EXPECT_EQ(r->text(), "ok");
        EXPECT_EQ(app->time().frameCount(), 1u);
    }
}

TEST(WebClientHeadless, AStalledRequestHoldsFramesOnlyUpToTheBound) {
    TestSheetService service;
    auto app = test::makeApp();
    // Installed before the first request so that the 0.3 second bound applies to the client that
    // of() returns.
    WebClient::install(*app, WebClientOptions{0.3, ""});
    auto r = WebClient::of(*app).getText(service.url("/stall"));
    const auto t0 = Clock::now();
    for (int i = 0; i < 600; ++i)  // ten seconds of game time
        app->frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    // Reaching the bound only stops the waiting; the request itself stays open.
    EXPECT_FALSE(r->done());
    EXPECT_GE(seconds, 0.3);
    // The bound covers the whole wait, not each frame: 0.3 seconds in each of 600 frames would
    // take 180 seconds.
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
}  // namespace fh
