// Delayed calls and waiting routines on the game and unscaled clocks.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Checks when work that a component puts off runs, in what order, and when it is dropped. Counter
// owns plain delayed calls, while Waiter and Caller hold coroutines that write to a list as they
// pass each wait. The tests move the clocks by running frames, then compare the list or a count
// with what should have happened by then. Setting the time scale to 0 tells the two clocks apart:
// game-time waits stand still while unscaled ones go on.
struct Counter : Component {
    int ticks = 0;
    void tick() { ++ticks; }
};

TEST(DelayedCalls, RunOnTheGameClockInDueOrderAndStopWhileTimeIsStopped) {
    auto app = test::makeApp();
    auto& c = app->createObject("o").addComponent<Counter>();
    std::vector<std::string> order;
    // Added first but due last, so the result shows that due time decides the order; the two calls
    // due at 1.0 then show that ties run in the order added.
    c.invoke("late", 2.0, [&] { order.push_back("late"); });
    c.invoke("early", 1.0, [&] { order.push_back("early"); });
    c.invoke("early-too", 1.0, [&] { order.push_back("early-too"); });

    app->time().setTimeScale(0);
    test::runSeconds(*app, 10);
    EXPECT_TRUE(order.empty());

    app->time().setTimeScale(1);
    test::runSeconds(*app, 1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "early-too"}));
    test::runSeconds(*app, 1.0);
    EXPECT_EQ(order.back(), "late");
}

TEST(DelayedCalls, CancelByNameAndDestroyedOwnersNeverRun) {
    auto app = test::makeApp();
    // Registering the operation is what lets invoke("tick", 0.5) below work without a callable:
    // the name is looked up instead.
    app->registry().add<Counter>("Counter", [](TypeBuilder<Counter>& t) { t.op("tick", &Counter::tick); });
    auto& a = app->createObject("a").addComponent<Counter>();
    GameObject& bObj = app->createObject("b");
    auto& b = bObj.addComponent<Counter>();
    int ran = 0;
    a.invoke("x", 0.5, [&] { ++ran; });
    a.invoke("y", 0.5, [&] { ++ran; });
    a.invoke("tick", 0.5);  // by its registered name
    EXPECT_TRUE(a.isInvoking("x"));
    a.cancelInvoke("x");
    EXPECT_FALSE(a.isInvoking("x"));
    // Adds 100 rather than 1, so a wrong total tells which call ran: 101 means the destroyed
    // owner's, 2 means the cancelled "x".
    b.invoke("z", 0.5, [&] { ran += 100; });
    app->destroy(bObj);
    test::runSeconds(*app, 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(a.ticks, 1);
}

TEST(DelayedCalls, InvokingAnUnknownOperationIsAnErrorLine) {
    auto app = test::makeApp();
    LogCapture log;
    // Counter is not registered in this app, so the name finds nothing. No frame runs before the
    // check: the error comes from invoke itself, not when the call falls due.
    app->createObject("o").addComponent<Counter>().invoke("nothing", 1);
    EXPECT_TRUE(log.contains("E: invoke: no operation 'nothing' on o"));
}

struct Waiter : Component {
    std::vector<std::string>* events = nullptr;
    struct Guard {
        std::vector<std::string>* e;
        // Runs when the coroutine's frame is destroyed, whether the body reached its end or was
        // dropped at a wait, so the entry shows that locals are released either way.
        ~Guard() { e->push_back("locals destroyed"); }
    };
    Routine gameWait() {
        Guard g{events};
        events->push_back("begin");
        co_await WaitForSeconds(1.0);
        events->push_back("game 1s");
        co_await WaitForSecondsRealtime(1.0);
        events->push_back("real 1s");
        co_await NextFrame();
        events->push_back("next frame");
        // The condition reads the member through this, so a test can set flag from outside while
        // the routine waits.
        co_await WaitUntil([this] { return flag; });
        events->push_back("flag");
    }
    bool flag = false;
};

TEST(Routines, ResumeAfterEachKindOfWait) {
    // Declared before the app so that it is destroyed after it: a routine still waiting at
    // teardown writes to it through its Guard.
    std::vector<std::string> ev;
    auto app = test::makeApp();
    auto& w = app->createObject("o").addComponent<Waiter>();
    w.events = &ev;
    w.startRoutine(w.gameWait());
    EXPECT_EQ(ev, (std::vector<std::string>{"begin"})) << "runs at once up to the first wait";

    app->time().setTimeScale(0);
    test::runSeconds(*app, 3);
    EXPECT_EQ(ev.size(), 1u) << "game-time waits stop with the clock";
    app->time().setTimeScale(1);
    test::runSeconds(*app, 1);
    EXPECT_EQ(ev.back(), "game 1s");

    app->time().setTimeScale(0);
    // The wait has to end on the last frame of this second; one frame sooner and NextFrame would
    // already have added "next frame".
    test::runSeconds(*app, 1);
    EXPECT_EQ(ev.back(), "real 1s") << "unscaled waits go on at time scale 0";
    app->frame();
    EXPECT_EQ(ev.back(), "next frame");
    test::runSeconds(*app, 1);
    EXPECT_EQ(ev.back(), "next frame");
    w.flag = true;
    app->frame();
    EXPECT_EQ(ev, (std::vector<std::string>{"begin", "game 1s", "real 1s", "next frame", "flag",
                                            "locals destroyed"}));
}

// Routines that start after others ended (taking over their memory) keep their own locals, and
// every routine waiting resumes in the order it was started, whatever ended between.
struct Caller : Component {
    std::vector<std::string> said;
    // The name is taken by value so that the coroutine keeps its own copy; a reference would
    // dangle after the first wait, since the caller's temporary string is gone by then.
    Routine call(std::string name, double first, double second) {
        const std::string own = name + " again";
        co_await WaitForSeconds(first);
        said.push_back(name);
        co_await WaitForSeconds(second);
        said.push_back(own);
    }
};

TEST(Routines, StartedAfterOthersEndedTheyKeepTheirOwnLocalsAndStartOrder) {
    auto app = test::makeApp();
    auto& c = app->createObject("o").addComponent<Caller>();
    c.startRoutine(c.call("a", 0.5, 0.25));
    c.startRoutine(c.call("b", 0.5, 1.5));
    c.startRoutine(c.call("c", 0.5, 0.25));
    test::runSeconds(*app, 1);  // a and c are over, b waits
    EXPECT_EQ(c.said, (std::vector<std::string>{"a", "b", "c", "a again", "c again"}));
    c.said.clear();
    for (const char* name : {"d", "e", "f"})
        c.startRoutine(c.call(name, 1, 0));
    // Started at 1.0, d, e and f fall due at 2.0, as does b's second wait (0.5 + 1.5); b comes
    // first because it started first. The extra 0.05 leaves time for the zero waits to end.
    test::runSeconds(*app, 1.05);
    // A wait of no time ends at the next frame's routines.
    EXPECT_EQ(c.said, (std::vector<std::string>{"b again", "d", "e", "f", "d again", "e again", "f again"}));
}

TEST(Routines, EndWhenTheObjectIsDeactivatedOrTheComponentDestroyed) {
    for (bool destroy : {false, true}) {
        std::vector<std::string> ev;
        auto app = test::makeApp();
        GameObject& o = app->createObject("o");
        auto& w = o.addComponent<Waiter>();
        w.events = &ev;
        w.startRoutine(w.gameWait());
        if (destroy)
            app->destroy(w);
        else
            o.setActive(false);
        // Destruction takes effect only at the end of a frame, so that case needs one before the
        // list is compared.
        app->frame();
        EXPECT_EQ(ev, (std::vector<std::string>{"begin", "locals destroyed"}))
            << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            o.setActive(true);
            // Longer than the routine's first wait of 1 second, so a surviving routine would have
            // added "game 1s".
            test::runSeconds(*app, 2);
            EXPECT_EQ(ev.size(), 2u) << "reactivating does not bring the routine back";
        }
    }
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    struct SelfStopper : Component {
        int after = 0;
        Routine run() {
            co_await NextFrame();
            // The routine is still executing here, and a coroutine may be destroyed only while
            // suspended, so the body runs on to its next wait and is never resumed from there.
            gameObject().setActive(false);
            co_await NextFrame();
            ++after;
        }
    };
    auto app = test::makeApp();
    auto& s = app->createObject("o").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    test::runSeconds(*app, 1);
    EXPECT_EQ(s.after, 0);
}

TEST(Routines, StartingOnAnInactiveObjectIsAWarningAndNothingRuns) {
    std::vector<std::string> ev;
    auto app = test::makeApp();
    GameObject& o = app->createObject("o");
    auto& w = o.addComponent<Waiter>();
    w.events = &ev;
    o.setActive(false);
    LogCapture log;
    // Calling gameWait() only creates the coroutine. The list stays empty, without even "locals
    // destroyed", because the body never began and its Guard was never made.
    w.startRoutine(w.gameWait());
    EXPECT_TRUE(ev.empty());
    EXPECT_TRUE(log.contains("W: Routine not started: o is inactive"));
}

}  // namespace
}  // namespace fh
