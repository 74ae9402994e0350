// The device: memory from the system, reachability from routing tables, identity from settings, and
// URLs handed to xdg-open as one argument with no shell in between.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/NullDevice.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// Tests what a device tells the game about its machine and how it opens addresses. Memory is
// compared with the kernel's own figure, reachability is worked out from routing tables given as
// text, and identity is read from a settings file that counts only if it is wholly valid.
// Addresses are first filtered by form; NullDevice then merely records them, while DesktopDevice
// starts xdg-open, which a script on the PATH replaces here.
TEST(DeviceTest, MemoryIsTheSystemsTotal) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    // MemTotal is the first row of the table, so the loop ends on its first pass, before the unit
    // "kB" after the number could be taken for a key.
    while (meminfo >> key >> kb)
        if (key == "MemTotal:") break;
    ASSERT_GT(kb, 0);
    NullDevice d;
    // The kernel counts in kB and the device in MB: 8388608 kB should give 8192, give or take 2
    // percent, about 164.
    EXPECT_NEAR(d.systemMemorySize(), kb / 1024.0, kb / 1024.0 * 0.02);
    d.setSystemMemorySize(512);  // what --device-memory-mb does
    EXPECT_EQ(d.systemMemorySize(), 512);
}

TEST(DeviceTest, ReachabilityFromRoutes) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    struct Case {
        const char* what;
        std::string v4, v6;
        Reachability expected;
    };
    // A default route has an all-zero destination and mask, which the subnet row lacks. The "down"
    // row differs from the first only in its flags, 0002 against 0003: the lowest bit, which marks
    // a route as up, is clear. The loopback row is up and all zeros, so only its interface name
    // rules it out.
    const std::vector<Case> cases = {
        {"default route on eth0", header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", "",
         Reachability::ReachableViaLocalAreaNetwork},
        {"only a subnet route", header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", "",
         Reachability::NotReachable},
        {"default route that is down", header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n", "",
         Reachability::NotReachable},
        {"loopback only", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", "",
         Reachability::NotReachable},
        {"ipv6 default route", header,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n",
         Reachability::ReachableViaLocalAreaNetwork},
        {"ipv6 loopback", header,
         "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000000 00000001 00000000 00000001 lo\n",
         Reachability::NotReachable},
        {"no tables at all", "", "", Reachability::NotReachable},
        {"garbage", "x\ny z\n", "1 2 3\n", Reachability::NotReachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reachabilityFromRoutes(c.v4, c.v6), c.expected) << c.what;
    NullDevice headless;  // a headless run does not depend on the machine's network
    EXPECT_EQ(headless.internetReachability(), Reachability::ReachableViaLocalAreaNetwork);
}

TEST(DeviceTest, IdentityComesFromTheSettingsFile) {
    NullDevice d;
    LogCapture log;
    ASSERT_TRUE(d.loadSettings(fs::path(FH_CONTENT_DIR) / "settings.json"));
    EXPECT_EQ(d.identifier(), "com.foresthunt.game");
    EXPECT_EQ(d.version(), "1.0");
    EXPECT_TRUE(log.lines().empty());

    test::TempDir dir;
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* errorPart;
    };
    for (const Case& c : {Case{"missing", nullptr, "cannot be read"}, Case{"not json", "{id", "parse error"},
                          Case{"no version", R"({"applicationIdentifier": "a.b"})", "\"version\""},
                          Case{"number identifier", R"({"applicationIdentifier": 5, "version": "2"})",
                               "\"applicationIdentifier\""}}) {
        SCOPED_TRACE(c.what);
        fs::path f = dir.path() / (std::string(c.what) + ".json");
        // The temporary stream is flushed and closed at the end of this statement, so loadSettings
        // reads the complete text. For "missing" nothing is written and the path doesn't exist.
        if (c.text) std::ofstream(f) << c.text;
        NullDevice other;
        // Set beforehand to show that a failed load changes neither value. The last case matters
        // most: its version "2" is valid, yet "9" must stay because the identifier beside it is
        // not.
        other.setIdentity("keep.me", "9");
        // One capture serves all cases, so it is emptied to make the count of one line apply to
        // this load alone.
        log.clear();
        EXPECT_FALSE(other.loadSettings(f));
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 can match only at the very start, which makes this a test for the
        // prefix.
        EXPECT_EQ(log.lines()[0].rfind("E: Settings " + f.string(), 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.errorPart), std::string::npos) << log.lines()[0];
        EXPECT_EQ(other.identifier(), "keep.me");
        EXPECT_EQ(other.version(), "9");
    }
}

TEST(DeviceTest, OnlyAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // An address needs a scheme that starts with a letter, then a colon. A leading dash is refused
    // because the opener would take the text for an option, and a line break is refused too. Shell
    // characters and spaces pass, as no shell ever reads them.
    for (const Case& c :
         {Case{"https://play.google.com/store/apps/details?id=com.foresthunt.game", true},
          Case{"market://details?id=x", true}, Case{"fb://page/123", true},
          Case{"https://x/a b;$(id)`id`|&'\"", true}, Case{"--help", false}, Case{"-x:y", false},
          Case{"", false}, Case{"no scheme", false}, Case{":nothing", false},
          Case{"https://x/\nsecond", false}, Case{"1http://x", false}}) {
        EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
    }
    LogCapture log;
    NullDevice headless;
    headless.openURL("https://example.com/?a=1");
    headless.openURL("--version");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Open URL: https://example.com/?a=1",
                                                     "W: Open URL refused, not an address: --version"}));
    EXPECT_EQ(headless.opened(), std::vector<std::string>{"https://example.com/?a=1"});
}

// A stand-in xdg-open records the arguments it was started with; a URL full of shell syntax must
// arrive as one argument, and nothing in it may run.
TEST(DeviceTest, UrlReachesXdgOpenAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const fs::path out = dir.path() / "args";
    const fs::path marker = dir.path() / "pwned";
    const fs::path fake = dir.path() / "xdg-open";
    {
        // The script writes the number of its arguments and then each argument, all followed by
        // "|", so one argument u gives "1|u|". It writes to a .tmp file and renames it, so once
        // the output file exists it is complete.
        std::ofstream s(fake);
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp' && mv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    ::chmod(fake.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);

    // Each piece of shell syntax here (";", "$( )", backticks and "|") would create the marker
    // file if a shell read it. The two closing quotes would also break out of simple quoting.
    const std::string url = "https://x.example/?q=a b;touch " + marker.string() + "&r=$(touch " +
                            marker.string() + ")`touch " + marker.string() + "`|touch " + marker.string() +
                            "'\"";
    {
        LogCapture log;
        DesktopDevice real;
        real.openURL(url);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Open URL: " + url});
        // The opener is a process of its own, so its output is polled for, at most 200 times 10
        // ms, or two seconds. If it never comes, the comparison below fails on an empty text.
        for (int i = 0; i < 200 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", saved.c_str(), 1);
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
}  // namespace fh
