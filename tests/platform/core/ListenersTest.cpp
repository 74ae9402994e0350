// Listener lists: who hears an event while listeners come and go, and subscriptions that outlive
// their list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Listeners.h"

namespace fh {
namespace {

TEST(Listeners, ListenersComeAndGoBetweenAndDuringEvents) {
    Listeners<int> list;
    std::vector<std::string> heard;
    Subscription a, b, c;
    a = list.add([&](int n) {
        heard.push_back("a" + std::to_string(n));
        b.reset();  // an earlier listener ends a later one: it is not told this event
        c = list.add([&](int m) { heard.push_back("c" + std::to_string(m)); });
    });
    b = list.add([&](int n) { heard.push_back("b" + std::to_string(n)); });
    list.notify(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"})) << "c, added meanwhile, hears the next one";
    heard.clear();
    a.reset();
    list.notify(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"c2"}));
    // A moved subscription goes on listening; the one moved from ends nothing.
    Subscription moved = std::move(c);
    c.reset();
    heard.clear();
    list.notify(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"c3"}));
    EXPECT_TRUE(moved.active());
    moved = Subscription{};
    EXPECT_TRUE(list.empty());
}

TEST(Listeners, AListenerMayEndItselfAndASubscriptionMayOutliveItsList) {
    Subscription self, outliving;
    int calls = 0;
    {
        Listeners<> list;
        self = list.add([&] {
            ++calls;
            self.reset();
        });
        list.notify();
        list.notify();
        outliving = list.add([] {});
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(outliving.active());
    outliving.reset();  // the list has gone: nothing to end
}

}  // namespace
}  // namespace fh
