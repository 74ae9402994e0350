// The main-thread hand-off: SDK threads raise events, the frame drains one queue in order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/MainThreadExecutor.h"
#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "support/TestSupport.h"

namespace fh::ads_sdk {
namespace {

// Eight SDK-side threads each raise 100,000 events whose handlers only enqueue; the main loop keeps
// drawing frames meanwhile. Nothing may be lost or reordered within a thread, every closure must run
// on the main thread, and the whole exchange must be clean under ThreadSanitizer.
TEST(MainThreadExecutor, EightThreadsOfEventsAreDrainedWithoutLossInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kEvents = 100000;
    auto app = test::makeApp();
    auto sdk = SimulatedAdsSdk::create(*app, AdPlan::fillEverything());
    const auto mainId = std::this_thread::get_id();

    // Filled only by closures that the frame drains on the main thread, so neither this nor
    // `offMain` needs a lock.
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    long long offMain = 0;
    std::vector<AdEvent<int, int>> events(kThreads);
    for (auto& e : events)
        e += [&](int thread, int seq) {
            // `thread` and `seq` are copied into the closure, because the handler's parameters are
            // gone by the time the queue drains.
            sdk->mainThread().enqueue([&, thread, seq] {
                if (std::this_thread::get_id() != mainId) ++offMain;
                seen[thread].push_back(seq);
            });
        };

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEvents; ++i)
                events[t].raise(t, i);
            finished.fetch_add(1);
        });

    long long total = 0;
    int frames = 0;
    // Both conditions are needed: the threads may finish while closures are still queued, so the
    // loop goes on until all 800,000 have been counted.
    while (finished.load() < kThreads || total < static_cast<long long>(kThreads) * kEvents) {
        app->frame();
        ++frames;
        total = 0;
        for (auto& s : seen)
            total += static_cast<long long>(s.size());
        // Turns a lost closure, which would keep the total short for ever, into a failure instead
        // of an endless loop.
        ASSERT_LT(frames, 10'000'000) << "the queue stopped draining";
    }
    for (auto& th : threads)
        th.join();
    app->frame();

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted first, so the loop below cannot index past the end.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEvents)) << "thread " << t;
        for (int i = 0; i < kEvents; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t << " out of order at " << i;
    }
    EXPECT_EQ(sdk->mainThread().pending(), 0u);
}

TEST(MainThreadExecutor, ClosuresQueuedDuringADrainWaitForTheNextOne) {
    MainThreadExecutor ex;
    std::vector<std::string> ran;
    ex.enqueue([&] {
        ran.push_back("a");
        // Enqueuing from inside a running closure has to work, so the queue cannot be locked while
        // its closures run.
        ex.enqueue([&] { ran.push_back("queued by a"); });
    });
    ex.enqueue([&] { ran.push_back("b"); });

    // A drain takes only what was queued when it began: a and b make 2, and the closure added by a
    // is left as the 1 still pending.
    EXPECT_EQ(ex.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ex.pending(), 1u);
    EXPECT_EQ(ex.drain(), 1u);
    EXPECT_EQ(ran.back(), "queued by a");
    EXPECT_EQ(ex.drain(), 0u);
}

TEST(MainThreadExecutor, TheFrameDrainsAtTheQueueStageOncePerFrame) {
    auto app = test::makeApp();
    auto sdk = SimulatedAdsSdk::create(*app, AdPlan::fillEverything());
    std::vector<std::uint64_t> frames;
    // The closure puts itself back in the queue by reference, so `again` has to outlive the frames
    // that run it.
    std::function<void()> again = [&] {
        frames.push_back(app->time().frameCount());
        if (frames.size() < 3) sdk->mainThread().enqueue(again);
    };
    sdk->mainThread().enqueue(again);
    // Five frames run, but the closure stops after its third turn. Frames 1, 2, 3 show one drain
    // per frame: a second drain would repeat a number.
    for (int i = 0; i < 5; ++i)
        app->frame();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(AdEvent, AHandlerAttachedTwiceRunsTwicePerEventInAttachOrder) {
    AdEvent<const AdFailedToLoadEventArgs&> failed;
    std::vector<std::string> calls;
    auto handler = [&](const AdFailedToLoadEventArgs& a) { calls.push_back("h:" + a.toString()); };
    failed += handler;
    failed += [&](const AdFailedToLoadEventArgs&) { calls.push_back("other"); };
    // Handlers are not compared or merged, so the second attachment is a separate entry at the end
    // of the list.
    failed += handler;
    failed.raise(AdFailedToLoadEventArgs{LoadAdError::noFill()});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"h:AdFailedToLoadEventArgs", "other", "h:AdFailedToLoadEventArgs"}));
    EXPECT_EQ(failed.handlerCount(), 3u);
}

TEST(AdEvent, AHandlerAttachingAnotherDoesNotRunItInTheSameRaise) {
    AdEvent<> e;
    int inner = 0;
    // Each raise attaches one more inner handler, which first runs in the raise after it. The
    // second raise therefore runs only the one from the first, and `inner` is 1, not 2.
    e += [&] { e += [&] { ++inner; }; };
    e.raise();
    EXPECT_EQ(inner, 0);
    e.raise();
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace fh::ads_sdk
