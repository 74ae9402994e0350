// The script runner: parsing, every built-in command, exit codes, and byte-identical reruns.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Display.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Drives a small test app through text scripts and checks the exit code, the log lines and the
// state each script leaves. The fixture builds an app, registers a component's fields and
// operations under the names scripts use, and loads a start scene. A runner then alternates with
// the app: it steps, the app plays one frame unless it has been asked to quit, and so on until the
// script ends. The last tests call the line parser directly and run the game binary with script
// files.
enum class Mood { Calm, Angry };
}  // namespace
// The unnamed namespace is closed around this because an explicit specialization must be declared
// in a namespace that encloses the template.
template <>
struct EnumNames<Mood> {
    // The order follows the enumerators, Calm as 0 and Angry as 1. Scripts set and compare the
    // mood by these words, so a new enumerator needs its name at the same position.
    static constexpr std::array<std::string_view, 2> names{"Calm", "Angry"};
};
namespace {

struct Hud : Component {
    // Static, so it outlives each test's app; SetUp clears it, or one test's press would show in
    // the next.
    static inline bool paused = false;
    int score = 0;
    float fill = 0;
    Mood mood = Mood::Calm;
    std::string message;
    // Not owned: it points at the scene's Dialog object. Scripts read the field as "active" or
    // "inactive".
    GameObject* dialog = nullptr;
    void OnClickPause() { paused = true; }
    void addScore(int n) { score += n; }
    // Keys are looked at only during a frame, which is why a script needs "frames 1" between "key
    // Escape" and the check of the message.
    void update() override {
        if (app().input().keyUp("Escape")) message = "escaped";
    }
};

class Script : public ::testing::Test {
protected:
    // Also called by hand inside tests that run several scripts. Each call replaces the app, so
    // quit requests, exit codes and scene state from the previous script are gone.
    void SetUp() override {
        Hud::paused = false;
        app = test::makeApp();
        // The strings here are the script's vocabulary: "Hud.score" resolves through the type name
        // and then the field name. A renamed string breaks scripts even though the C++ still
        // compiles.
        app->registry().add<Hud>("Hud", [](TypeBuilder<Hud>& t) {
            t.field("score", &Hud::score).field("fill", &Hud::fill).field("mood", &Hud::mood);
            t.field("message", &Hud::message).field("dialog", &Hud::dialog);
            t.op("OnClickPause", &Hud::OnClickPause).op("addScore", &Hud::addScore);
        });
        // Registered under its full dotted name, since it belongs to no Hud instance.
        app->registry().staticField("Hud.paused", &Hud::paused);
        app->registerScene("Start", [](App& a) {
            GameObject& root = a.createObject("Canvas");
            auto& hud = root.addComponent<Hud>();
            GameObject& dlg = a.createObject("Dialog", &root);
            hud.dialog = &dlg;
            // The wiring gives the button two script names: its path Canvas/PauseButton and the
            // operation Hud.OnClickPause. Both must lead to the same button.
            a.createObject("PauseButton", &root).addComponent<Button>().wire(hud, "OnClickPause");
            return true;
        });
        app->registerScene("Other", [](App&) { return true; });
        app->loadSceneNow("Start");
    }
    // Runs the script to its end the way main does; returns the exit code.
    int run(const std::string& text) {
        ScriptRunner runner(*app);
        runner.loadText(text);
        // Feeds each formatted log line back to the runner, which is what expect-log searches. The
        // lambda holds a reference to the local runner.
        Log::setSink(
            [&runner](LogLevel l, std::string_view t) { runner.recordLogLine(formatLogLine(l, t)); });
        // The guard ends the loop for a script that never asks to quit.
        for (int guard = 0; guard < 100000 && !app->quitRequested(); ++guard) {
            runner.step();
            // No frame may run after the quit, so the app is left as the last command left it.
            if (app->quitRequested()) break;
            app->frame();
        }
        // Must happen before the runner goes out of scope, because the sink still refers to it.
        Log::resetSink();
        return app->exitCode();
    }
    std::unique_ptr<App> app;
};

TEST_F(Script, EveryBuiltInCommandRunsAndTheScriptEndsWithZero) {
    // Time runs at 60 frames a second here, so "wait 0.5" gives frame 30 and "frames 3" gives 33.
    // The score is set to 4 and raised by 3; 7 and 7.0 both match because numbers compare by
    // value. "frames 1" still advances with the time scale at 0, and "touch up 7" is accepted for
    // a finger that never went down.
    EXPECT_EQ(run(R"(
        # a comment line
        expect Time.frameCount 0
        wait 0.5                 # 30 frames
        expect Time.frameCount 30
        frames 3
        expect Time.frameCount 33
        set Hud.score 4
        call Hud.addScore 3
        expect Hud.score 7
        expect Hud.score 7.0
        set Hud.mood Angry
        expect Hud.mood Angry
        set Hud.message "two words"
        expect Hud.message two words
        expect Hud.dialog active
        set Canvas/Dialog inactive
        expect Hud.dialog inactive
        expect Canvas/Dialog inactive
        press Hud.OnClickPause
        expect Hud.paused true
        press Canvas/PauseButton
        key Escape
        frames 1
        expect Hud.message escaped
        set Time.timeScale 0
        expect Time.timeScale 0
        set-pref Level 3
        set-pref Name Forest Hunt
        expect-pref Level 3
        expect-pref Name Forest Hunt
        expect-pref Missing absent
        log hello there
        expect-log hello there
        show Hud.score
        expect-log Hud.score = 7
        touch down 1 100 100
        touch move 1 120 100
        touch up 1
        touch down 2 -50 100
        touch cancel 2
        touch up 7
        load-scene Other
        frames 1
        expect Scene.name Other
    )"),
              0);
    // Reads the value through the C++ store, so set-pref is shown to write where the game itself
    // reads.
    EXPECT_EQ(prefsFor(*app).getInt("Level", 0), 3);
}

TEST_F(Script, FailuresAndErrorsStopWithTheirExitCodeAndTheLineNumber) {
    // Exit code 1 means a well-formed check did not hold; 2 means the line itself could not be
    // carried out.
    struct Case {
        const char* script;
        int exitCode;
        const char* line;
    };
    // The numeric cases sit just past a limit or far beyond it: 2147483648 is one more than a
    // 32-bit int holds, and 1e39 exceeds the largest float, about 3.4e38. Hud[3] parses but finds
    // no such instance, while Hud[1e300] is not an index at all, hence the different messages.
    const Case cases[] = {
        {"expect Hud.score 1", 1, "E: script line 1: expect Hud.score: expected 1, actual 0"},
        {"wait 1\nexpect Scene.name Other", 1,
         "E: script line 2: expect Scene.name: expected Other, actual Start"},
        {"expect-pref Level 2", 1, "E: script line 1: expect-pref Level: expected 2, actual absent"},
        {"log a\nexpect-log b", 1, "E: script line 2: expect-log: no line \"b\" after the last matched line"},
        {"set Canvas inactive\npress Hud.OnClickPause", 1,
         "E: script line 2: press Hud.OnClickPause: the button Canvas/PauseButton is inactive"},
        {"jump 3", 2, "E: script line 1: unknown command 'jump'"},
        {"expect Nobody.score 1", 2, "E: script line 1: unknown target 'Nobody.score'"},
        {"expect Hud.nothing 1", 2, "E: script line 1: unknown field 'nothing' of Hud"},
        {"expect Hud[3].score 1", 2, "E: script line 1: no live Hud[3] for 'Hud[3].score'"},
        {"call Hud.addScore x", 2, "E: script line 1: Hud.addScore: argument 1 'x' does not fit"},
        {"set Hud.score many", 2, "E: script line 1: cannot set Hud.score to 'many'"},
        {"press Hud.OnClickNothing", 2, "E: script line 1: no button wired to 'Hud.OnClickNothing'"},
        {"wait soon", 2, "E: script line 1: wait takes a number of seconds"},
        {"load-scene Nowhere", 2, "E: script line 1: unknown scene 'Nowhere'"},
        // Values beyond what their field or command can hold are refused, not converted (once UB).
        {"frames 1e300", 2, "E: script line 1: frames takes a whole number"},
        {"wait 1e300", 2, "E: script line 1: wait takes a number of seconds"},
        {"wait nan", 2, "E: script line 1: wait takes a number of seconds"},
        {"set Hud.score 1e20", 2, "E: script line 1: cannot set Hud.score to '1e20'"},
        {"set Hud.score 2147483648", 2, "E: script line 1: cannot set Hud.score to '2147483648'"},
        {"set Hud.fill 1e39", 2, "E: script line 1: cannot set Hud.fill to '1e39'"},
        {"set Hud.fill inf", 2, "E: script line 1: cannot set Hud.fill to 'inf'"},
        {"set Time.timeScale nan", 2, "E: script line 1: cannot set Time.timeScale to 'nan'"},
        {"set Time.timeScale -1", 2, "E: script line 1: cannot set Time.timeScale to '-1'"},
        {"set Device.memory 1e20", 2, "E: script line 1: cannot set Device.memory to '1e20'"},
        {"expect Hud[1e300].score 0", 2, "E: script line 1: unknown target 'Hud[1e300].score'"},
        // A finger's line names its phase, a whole id and, where it needs one, a point on or off screen.
        {"touch press 1 10 10", 2,
         "E: script line 1: touch takes down|move ID X Y, up ID [X Y] or cancel ID"},
        {"touch down 1", 2, "E: script line 1: touch takes down|move ID X Y, up ID [X Y] or cancel ID"},
        {"touch cancel 1 10 10", 2,
         "E: script line 1: touch takes down|move ID X Y, up ID [X Y] or cancel ID"},
        {"touch down -1 10 10", 2,
         "E: script line 1: touch: finger id '-1' is not a whole number from 0 to 1000000"},
        {"touch move 1 nan 10", 2,
         "E: script line 1: touch: the point nan 10 is not two numbers within 100000 pixels"},
        {"touch up 2 1e9 0", 2,
         "E: script line 1: touch: the point 1e9 0 is not two numbers within 100000 pixels"},
        {"show Hud.nothing", 2, "E: script line 1: unknown field 'nothing' of Hud"},
    };
    for (const Case& c : cases) {
        SetUp();
        LogCapture log;
        ScriptRunner runner(*app);
        runner.loadText(std::string("# header\n").substr(0, 0) + c.script);
        for (int i = 0; i < 1000 && !app->quitRequested(); ++i) {
            runner.step();
            if (!app->quitRequested()) app->frame();
        }
        EXPECT_EQ(app->exitCode(), c.exitCode) << c.script;
        EXPECT_TRUE(log.contains(c.line))
            << c.script << "\n got: " << (log.lines().empty() ? "" : log.lines().back());
    }
}

// A command that waits on a condition: the lines after it run only once it holds, and a condition
// that never holds within its time fails the script at the waiting line.
TEST_F(Script, AConditionWaitHoldsLaterLinesUntilItHoldsAndFailsAtItsLineWhenTimeRunsOut) {
    struct Case {
        const char* script;
        int exitCode;
        const char* line;  // a log line the run must write, or "" for none
    };
    const Case cases[] = {
        // Held after the third frame's update made the score 3, not before.
        {"wait-score 3 2\nexpect Hud.score 3\nexpect Time.frameCount 3", 0, ""},
        {"wait-score 1000 0.5\nlog never", 1, "E: script line 1: score 30 of 1000"},
        {"log first\nwait-score 1000 0.25\nwait-score 1 1", 1, "E: script line 2: score 15 of 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        struct Counter : Component {
            void update() override { ++app().findFirst<Hud>()->score; }
        };
        app->findObject("Canvas")->addComponent<Counter>();
        LogCapture log;
        ScriptRunner runner(*app);
        // The conditions run long after this handler returns, so they copy the wanted score
        // instead of referring to the line.
        runner.addCommand("wait-score", [this](ScriptRunner&, const ScriptLine& l) {
            const int wanted = std::stoi(l.args[0]);
            CommandResult r;
            r.untilSeconds = std::stod(l.args[1]);
            r.until = [this, wanted] { return app->findFirst<Hud>()->score >= wanted; };
            // Called for its text when time runs out, so it reports the score at that moment; the
            // runner puts the line number in front.
            r.timedOut = [this, wanted] {
                return "score " + std::to_string(app->findFirst<Hud>()->score) + " of " +
                       std::to_string(wanted);
            };
            return r;
        });
        runner.loadText(c.script);
        for (int i = 0; i < 1000 && !app->quitRequested(); ++i) {
            runner.step();
            if (!app->quitRequested()) app->frame();
        }
        EXPECT_EQ(app->exitCode(), c.exitCode) << (log.lines().empty() ? "" : log.lines().back());
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << (log.lines().empty() ? "" : log.lines().back());
        }
        // Covers the second case, where the log command follows a wait that fails.
        EXPECT_FALSE(log.contains("never"));
    }
}

struct Marker : Component {
    glm::vec3 place{0.f};
};

TEST_F(Script, VectorsAreSetAsThreeNumbersAndComparedNumerically) {
    // Marker has to be registered on the new app before the script names it. The app stays alive
    // after the call, so its state can be checked until the next call replaces it.
    auto runWithMarker = [&](const std::string& script) {
        SetUp();
        app->registry().add<Marker>("Marker",
                                    [](TypeBuilder<Marker>& t) { t.field("place", &Marker::place); });
        app->createObject("Marker").addComponent<Marker>();
        return run(script);
    };
    // 0.1000001 and 0.1 are different floats, so this passes only with a tolerance; the 0.001
    // difference below must still fail.
    EXPECT_EQ(runWithMarker("set Marker.place 0.1 2 -3\nexpect Marker.place 0.1000001 2.0 -3\n"
                            "expect Device.keepScreenAwake false"),
              0);
    EXPECT_EQ(app->findFirst<Marker>()->place, glm::vec3(0.1f, 2.f, -3.f));
    EXPECT_EQ(runWithMarker("expect Marker.place 0 0 0.001"), 1);
    EXPECT_EQ(runWithMarker("set Marker.place 1 2"), 2);
}

// The screen's insets as a phone's page reports them: four numbers of window pixels, none negative;
// anything else is refused and leaves them as they were.
TEST_F(Script, TheDisplaysSafeInsetsAreFourNumbersOfPixels) {
    EXPECT_EQ(run("set Display.safeInsets 47 0 47.5 21\nexpect Display.safeInsets 47 0 47.5 21"), 0);
    EXPECT_EQ(displayFor(*app).safeInsets, glm::vec4(47.f, 0.f, 47.5f, 21.f));
    // In turn: too few numbers, too many, a negative one, no numbers, and one too large.
    for (const char* bad : {"47 0 47", "1 2 3 4 5", "-1 0 0 0", "a b c d", "1 2 3 99999"}) {
        SCOPED_TRACE(bad);
        SetUp();
        EXPECT_EQ(run(std::string("set Display.safeInsets ") + bad), 2);
        // A new app starts with zero insets, so zeros here also rule out a partial write, such as
        // 1 2 3 kept from the last case.
        EXPECT_EQ(displayFor(*app).safeInsets, glm::vec4(0.f));
    }
}

TEST(ScriptParsing, QuotesMakeOneArgumentAndHashesInQuotesAreText) {
    ScriptLine l = parseScriptLine(R"(expect Hud.message "a # b" # tail)", 4);
    EXPECT_EQ(l.number, 4);
    EXPECT_EQ(l.command, "expect");
    ASSERT_EQ(l.args.size(), 2u);
    EXPECT_EQ(l.args[1], "a # b");
    // The rest of the line comes without its quotes and without the trailing comment.
    EXPECT_EQ(l.restAfterFirst, "a # b");
    // An empty command marks a line with nothing to run.
    EXPECT_TRUE(parseScriptLine("   # only a comment", 1).command.empty());
}

// The real binary: the same script and seed print the same bytes, and exit codes reach the shell.
std::string runBinary(const std::string& args, int& exitCode) {
    const auto run = test::runGame(args);
    exitCode = run.exitCode;
    return run.out;
}

TEST(ScriptBinary, SameScriptAndSeedPrintIdenticalOutputAndExitCodesReachTheShell) {
    test::TempDir dir;
    const auto script = dir.path() / "s.script";
    // A player who has seen the privacy notice: the start-up scene hands over on its own.
    std::ofstream(script) << "set-pref firsttime 1\nwait 3\nexpect Scene.name Main\nlog done\n";
    std::string outputs[2];
    for (int i = 0; i < 2; ++i) {
        // A new data directory for each run, so preferences saved by the first cannot change the
        // second's output.
        test::TempDir data;
        // Starts at a value no check expects, so a code that was never filled in cannot pass.
        int code = -1;
        outputs[i] = runBinary(
            "--headless --seed 5 --data-dir " + data.path().string() + " --script " + script.string(), code);
        EXPECT_EQ(code, 0) << outputs[i];
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // Two empty outputs would also be equal; this shows the script reached its last line.
    EXPECT_NE(outputs[0].find("done\n"), std::string::npos);

    test::TempDir data;
    int code = -1;
    // The temporary stream replaces the old script and closes at the end of the statement, so the
    // file is complete before the binary starts.
    std::ofstream(script) << "expect Scene.name Nowhere\n";
    runBinary("--headless --data-dir " + data.path().string() + " --script " + script.string(), code);
    EXPECT_EQ(code, 1);
    std::ofstream(script) << "frobnicate\n";
    runBinary("--headless --data-dir " + data.path().string() + " --script " + script.string(), code);
    EXPECT_EQ(code, 2);
    // A bad command-line flag gives the same code 2 as a bad script line.
    runBinary("--headless --bogus-flag", code);
    EXPECT_EQ(code, 2);
}

}  // namespace
}  // namespace fh
