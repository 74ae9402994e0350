// The render scale setting: clamping with one warning, the stored value, the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/visual/RenderScale.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Sets and loads the render scale, then compares the value in use, the stored preference and the
// log. setRenderScale applies a value and stores it; loadRenderScale takes the command line's
// value if there is one, then the stored one, then the default of 1. LogLines gathers the
// formatted log lines for as long as it lives. The tests create it after the app, so lines logged
// while the app is built are not counted.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        // The sink keeps a pointer to this object, so it must stay where it was created.
        Log::setSink(
            [this](LogLevel level, std::string_view text) { lines.push_back(formatLogLine(level, text)); });
    }
    // Without this the log would go on calling into a destroyed object.
    ~LogLines() { Log::resetSink(); }
};

TEST(RenderScale, TheSettingsCallClampsWarnsOnceAppliesAndStores) {
    struct Case {
        float given, used;
        const char* stored;
        bool warns;
    };
    // Values outside the range go to the nearer end. NaN has no nearer end and becomes 1. What is
    // stored is the value used, not the one given.
    const Case cases[] = {
        {0.75f, 0.75f, "0.75", false},
        {0.5f, 0.5f, "0.5", false},
        {1.f, 1.f, "1", false},
        {0.3f, 0.5f, "0.5", true},
        {1.5f, 1.f, "1", true},
        {-2.f, 0.5f, "0.5", true},
        {std::numeric_limits<float>::quiet_NaN(), 1.f, "1", true},
    };
    for (const Case& c : cases) {
        auto app = test::makeApp();
        LogLines log;
        setRenderScale(*app, c.given);
        EXPECT_EQ(RenderScale::of(*app).value(), c.used) << c.given;
        EXPECT_EQ(prefsFor(*app).getString("RenderScale"), c.stored) << c.given;
        // Stops the test on a wrong count, because the first line is read below.
        ASSERT_EQ(log.lines.size(), c.warns ? 1u : 0u) << c.given;
        if (c.warns) {
            // Searching backwards from position 0 can match only at the start, so this checks a
            // prefix.
            EXPECT_EQ(log.lines[0].rfind("W: Settings: render scale ", 0), 0u) << log.lines[0];
        }
    }
}

TEST(RenderScale, AtStartTheCommandLineWinsForTheRunThenTheStoredValueThenTheDefault) {
    auto app = test::makeApp();
    LogLines log;
    loadRenderScale(*app, std::nullopt);
    EXPECT_EQ(RenderScale::of(*app).value(), 1.f);

    prefsFor(*app).setString("RenderScale", "0.6");
    loadRenderScale(*app, std::nullopt);
    EXPECT_FLOAT_EQ(RenderScale::of(*app).value(), 0.6f);

    loadRenderScale(*app, 0.8f);
    EXPECT_FLOAT_EQ(RenderScale::of(*app).value(), 0.8f);
    EXPECT_EQ(prefsFor(*app).getString("RenderScale"), "0.6") << "the command line is for this run only";
    // Checked before the bad value below, so that the final comparison covers one load only.
    EXPECT_TRUE(log.lines.empty());

    loadRenderScale(*app, 4.f);
    EXPECT_EQ(RenderScale::of(*app).value(), 1.f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"W: --render-scale: render scale 4 is outside 0.5 to 1; using 1"}));
}

TEST(RenderScale, AStoredValueThatIsNoScaleIsRefusedWithOneWarning) {
    struct Case {
        const char* name;
        void (*store)(PreferenceStore&);
        float used;
        const char* warning;
    };
    // Text that is no number falls back to the default, while a number out of range is clamped to
    // the nearer end. A value stored as an integer has to be readable too.
    const Case cases[] = {
        {"text", [](PreferenceStore& p) { p.setString("RenderScale", "half"); }, 1.f,
         "W: Preference RenderScale: 'half' is not a number; using 1"},
        {"out of range", [](PreferenceStore& p) { p.setString("RenderScale", "0.1"); }, 0.5f,
         "W: Preference RenderScale: render scale 0.1 is outside 0.5 to 1; using 0.5"},
        {"a whole number", [](PreferenceStore& p) { p.setInt("RenderScale", 1); }, 1.f, nullptr},
    };
    for (const Case& c : cases) {
        auto app = test::makeApp();
        LogLines log;
        c.store(prefsFor(*app));
        loadRenderScale(*app, std::nullopt);
        EXPECT_EQ(RenderScale::of(*app).value(), c.used) << c.name;
        // A null warning means that the log must stay empty.
        if (c.warning) {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.warning}) << c.name;
        } else {
            EXPECT_TRUE(log.lines.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace fh
