// The log's line format and its safety across threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"

namespace fh {
namespace {

// Exercises the log through a LogCapture, which collects the lines written while it lives: first
// the prefix of each level, then eight threads writing at once. Each thread puts its own number
// and a running count in its lines, so the order can be checked per thread while the threads
// interleave freely.
TEST(Log, LinesCarryTheirLevelPrefix) {
    LogCapture log;
    Log::info("plain");
    Log::warning("careful");
    Log::error("broken");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"plain", "W: careful", "E: broken"}));
}

TEST(Log, LinesFromManyThreadsArriveWholeAndInOrderPerThread) {
    LogCapture log;
    constexpr int kThreads = 8, kLines = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // next[t] is the count due from thread t: "t3 17" gives t = 3 and must find next[3] at 17,
    // which then becomes 18. A lost, doubled or swapped line breaks the run.
    std::vector<int> next(kThreads, 0);
    for (const auto& l : lines) {
        const int t = std::stoi(l.substr(1, l.find(' ') - 1));
        EXPECT_EQ(std::stoi(l.substr(l.find(' ') + 1)), next[t]++);
    }
}

}  // namespace
}  // namespace fh
