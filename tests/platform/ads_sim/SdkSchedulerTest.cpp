// The SDK thread: virtual-clock grants, ordering, the real clock, and ending from its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/ads_sim/SdkScheduler.h"

namespace fh::ads_sdk {
namespace {

TEST(SdkScheduler, OnTheVirtualClockWorkRunsOnlyWhenGrantedInDueThenScheduleOrder) {
    SdkScheduler s(true);
    std::vector<std::string> ran;  // written by the SDK thread only while advanceTo waits
    s.schedule(0.5, [&] { ran.push_back("b@0.5"); });
    s.schedule(0.2, [&] { ran.push_back("a@0.2"); });
    s.schedule(0.5, [&] {
        ran.push_back("c@0.5");
        // Work scheduled by work runs in the same grant when it is due by then.
        s.schedule(0.6, [&] { ran.push_back("d@0.6 from c"); });
        s.schedule(2.0, [&] { ran.push_back("e@2.0 from c"); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.advanceTo(0.1);
    EXPECT_TRUE(ran.empty());
    s.advanceTo(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0.2", "b@0.5", "c@0.5", "d@0.6 from c"}));
    s.advanceTo(2.0);
    EXPECT_EQ(ran.back(), "e@2.0 from c");
    EXPECT_EQ(s.pending(), 0u);
}

// Work the main thread schedules between frames may already be due; it must still wait for the
// next grant, or it would run while the main thread is busy and the output would depend on timing.
TEST(SdkScheduler, WorkScheduledOffTheSdkThreadWaitsForTheNextGrantEvenWhenDue) {
    SdkScheduler s(true);
    s.advanceTo(1.0);
    std::atomic<bool> ran{false};
    s.schedule(0.5, [&] { ran = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ran.load());
    s.advanceTo(1.0);
    EXPECT_TRUE(ran.load());
}

TEST(SdkScheduler, WorkSeesTheTimeItWasDueAndRunsOnTheSdkThread) {
    SdkScheduler s(true);
    double seen = -1;
    bool onSdk = false;
    s.schedule(0.25, [&] {
        seen = s.currentWorkTime();
        onSdk = s.onSdkThread();
    });
    s.advanceTo(3.0);
    EXPECT_EQ(seen, 0.25);
    EXPECT_TRUE(onSdk);
    EXPECT_FALSE(s.onSdkThread());
    EXPECT_EQ(s.currentWorkTime(), -1);
}

TEST(SdkScheduler, OnTheRealClockWorkRunsByItselfWhenItsTimeComes) {
    SdkScheduler s(false);
    std::promise<double> done;
    const double start = s.realNow();
    s.schedule(start + 0.05, [&] { done.set_value(s.realNow()); });
    auto f = done.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_GE(f.get(), start + 0.05);
}

TEST(SdkScheduler, TheLastOwnerMayLetGoOnTheSdkThread) {
    auto s = std::make_shared<SdkScheduler>(false);
    std::promise<void> done;
    std::weak_ptr<SdkScheduler> weak = s;
    s->schedule(s->realNow() + 0.05, [held = s, &done]() mutable {
        held.reset();  // the scheduler ends here, on its own thread
        done.set_value();
    });
    s.reset();
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(weak.expired());
}

TEST(SdkScheduler, EndingDropsWorkNotYetRun) {
    std::atomic<int> ran{0};
    {
        SdkScheduler s(true);
        s.schedule(0, [&] { ++ran; });
        s.schedule(5, [&] { ++ran; });
        s.advanceTo(1);
    }
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace fh::ads_sdk
