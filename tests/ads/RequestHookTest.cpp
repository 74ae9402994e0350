// Next-tier request hooks: add appends, remove takes the most recent equal subscription, invoke runs
// over the list as it stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RequestHook.h"

namespace fh {
namespace {

struct RequestHookTest : ::testing::Test {
    RequestHook hook;
    std::vector<std::string> ran;
    int a = 0, b = 0;  // two distinct targets

    RequestHook::Subscription sub(const void* target, const std::string& op, const std::string& label) {
        return {target, op, [this, label] { ran.push_back(label); }};
    }
};

TEST_F(RequestHookTest, EmptyInvokeDoesNothing) {
    hook.invoke();
    EXPECT_TRUE(ran.empty());
    hook.remove(&a, "Load");  // removing from an empty hook is harmless
    EXPECT_TRUE(hook.empty());
}

TEST_F(RequestHookTest, DuplicateSubscriptionsRunTwiceInOrder) {
    hook.add(sub(&a, "Load", "a1"));
    hook.add(sub(&b, "Load", "b"));
    hook.add(sub(&a, "Load", "a2"));
    hook.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b", "a2"}));
}

TEST_F(RequestHookTest, RemoveTakesTheMostRecentEqualOne) {
    hook.add(sub(&a, "Load", "a1"));
    hook.add(sub(&a, "Other", "other"));
    hook.add(sub(&a, "Load", "a2"));
    hook.add(sub(&b, "Load", "b"));
    hook.remove(&a, "Load");
    hook.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "other", "b"}));
    ran.clear();
    hook.remove(&b, "Missing");  // no equal subscription: nothing
    hook.remove(&a, "Load");
    hook.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"other", "b"}));
}

TEST_F(RequestHookTest, InvokeRunsOverTheListAsItStood) {
    // The first subscription removes the second and adds a third while the invocation runs.
    hook.add({&a, "Load", [&] {
                  ran.push_back("first");
                  hook.remove(&b, "Load");
                  hook.add(sub(&b, "Late", "late"));
              }});
    hook.add(sub(&b, "Load", "second"));
    hook.invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(hook.size(), 2u);
    ran.clear();
    hook.clear();
    hook.invoke();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace fh
