// Watching a key of the preference store: told after each change of its value, whatever makes it,
// and only then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

TEST(PreferenceStoreWatch, EveryChangeOfTheValueIsToldAndNothingElse) {
    test::TempDir dir;
    PreferenceStore s(dir.path() / "prefs.sqlite");
    std::vector<std::string> seen;  // the value each time the watcher is told
    Subscription watching = s.watch("Cash", [&] { seen.push_back(s.describe("Cash")); });
    s.setInt("Cash", 10);
    s.setInt("Cash", 10);        // the same value: no change
    s.setInt("Other", 3);        // another key
    s.setString("Cash", "ten");  // another kind is another value
    {
        PreferenceStore::Transaction t(s);
        s.setInt("Cash", 7);  // told at the write, not at the commit
        EXPECT_EQ(seen.back(), "7");
    }
    s.deleteKey("Cash");
    s.deleteKey("Cash");  // already gone
    s.setInt("Cash", 1);
    s.deleteAll();
    s.deleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "ten", "7", "absent", "1", "absent"}));
    watching.reset();
    s.setInt("Cash", 5);
    EXPECT_EQ(seen.size(), 6u) << "no one is told once the subscription has gone";
}

TEST(PreferenceStoreWatch, AWatcherMayWriteTheStoreAndOutliveIt) {
    Subscription outliving;
    int told = 0;
    {
        PreferenceStore s;
        // A watcher that writes what it watches hears its own write once, and then nothing more.
        outliving = s.watch("Cash", [&] {
            ++told;
            if (s.getInt("Cash") < 0) s.setInt("Cash", 0);
        });
        s.setInt("Cash", -5);
        EXPECT_EQ(s.getInt("Cash"), 0);
        EXPECT_EQ(told, 2);
    }
    outliving.reset();  // the store has gone
}

}  // namespace
}  // namespace fh
