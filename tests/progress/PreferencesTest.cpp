// The shared Preferences record: created once per app, fresh-install values, every change writes all
// four keys (without a flush), and Reset clears the whole store.
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/Preferences.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Gives the app a file-backed store in a temporary directory and drives the Preferences record on
// top of it. Two views are compared: prefsFor reads the app's live store, pending changes
// included, while onDevice opens a second store on the same file and so sees just what has been
// flushed. Values meant to be loaded must be stored before the first Instance call, because
// creation is when the record reads them.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { setPrefs(*app, std::make_unique<PreferenceStore>(file)); }
    // Declared first because file is built from it, and because members are destroyed in reverse
    // order, which ends the app before the directory.
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.sqlite";
    std::unique_ptr<App> app = test::makeApp();
    std::string onDevice(const std::string& key) { return PreferenceStore(file).describe(key); }
};

TEST_F(PreferencesTest, FreshInstallShowsZeroForAllFour) {
    Preferences& p = Preferences::Instance(*app);
    EXPECT_EQ(&p, &Preferences::Instance(*app));  // one per app
    EXPECT_EQ(p.Sound(), 0);
    EXPECT_EQ(p.Level(), 0);
    EXPECT_EQ(p.UnlockLevel(), 0);
    EXPECT_EQ(p.Score(), 0);
    // Creating it reads only.
    EXPECT_FALSE(prefsFor(*app).hasKey("_sound"));
}

TEST_F(PreferencesTest, CreationLoadsStoredValues) {
    prefsFor(*app).setInt("_sound", 1);
    prefsFor(*app).setInt("_Level", 4);
    prefsFor(*app).setInt("_LevelUnlock", 3);
    Preferences& p = Preferences::Instance(*app);
    EXPECT_EQ(p.Sound(), 1);
    EXPECT_EQ(p.Level(), 4);
    EXPECT_EQ(p.UnlockLevel(), 3);
    // This key was never stored, so a missing value loads as 0 beside the three that were found.
    EXPECT_EQ(p.Score(), 0);
}

TEST_F(PreferencesTest, AnyChangeWritesAllFourKeys) {
    struct Case {
        const char* what;
        void (Preferences::*set)(int);
    };
    for (const Case& c :
         {Case{"Sound", &Preferences::setSound}, Case{"Level", &Preferences::setLevel},
          Case{"UnlockLevel", &Preferences::setUnlockLevel}, Case{"Score", &Preferences::setScore}}) {
        SCOPED_TRACE(c.what);
        prefsFor(*app).deleteAll();
        // A separate object for each row; Instance would hand back the same record every time.
        Preferences p(*app);
        p._sound = 11;
        p._Level = 12;
        p._LevelUnlock = 13;
        p._score = 14;  // fields changed behind its back: the write takes them as they are
        (p.*c.set)(7);
        PreferenceStore& s = prefsFor(*app);
        // The changed field reads 7 and the others keep their planted values: the Level row gives
        // 11, 7, 13, 14.
        EXPECT_EQ(s.getInt("_sound"), c.set == &Preferences::setSound ? 7 : 11);
        EXPECT_EQ(s.getInt("_Level"), c.set == &Preferences::setLevel ? 7 : 12);
        EXPECT_EQ(s.getInt("_LevelUnlock"), c.set == &Preferences::setUnlockLevel ? 7 : 13);
        EXPECT_EQ(s.getInt("_score"), c.set == &Preferences::setScore ? 7 : 14);
    }
}

TEST_F(PreferencesTest, WritesWaitForTheNextFlush) {
    Preferences& p = Preferences::Instance(*app);
    p.setUnlockLevel(2);
    EXPECT_EQ(prefsFor(*app).getInt("_LevelUnlock"), 2);
    // The live store already answers 2, yet the file has no such key until the flush.
    EXPECT_EQ(onDevice("_LevelUnlock"), "absent");
    prefsFor(*app).flush();  // the quit's flush, or the next progress write
    EXPECT_EQ(onDevice("_LevelUnlock"), "2");
    // These three were never set; they read "0" and not "absent" because setting one field writes
    // the whole record.
    EXPECT_EQ(onDevice("_sound"), "0");
    EXPECT_EQ(onDevice("_Level"), "0");
    EXPECT_EQ(onDevice("_score"), "0");
}

TEST_F(PreferencesTest, ResetErasesTheWholeStore) {
    Preferences& p = Preferences::Instance(*app);
    p.setLevel(3);
    prefsFor(*app).setInt("RemoveAds", 1);
    prefsFor(*app).setString("CurrentLevel0Status", "Unlocked");
    // Puts the values in the file first, so finding them absent later shows that they were erased
    // there.
    prefsFor(*app).flush();
    p.Reset();
    EXPECT_EQ(p.Level(), 0);
    EXPECT_EQ(p.Sound(), 0);
    EXPECT_FALSE(prefsFor(*app).hasKey("RemoveAds"));
    // The record is back at zero, but those zeros are not written: the key is gone.
    EXPECT_FALSE(prefsFor(*app).hasKey("_Level"));
    // No flush is called after Reset, so Reset itself carries the erase through to the file.
    EXPECT_EQ(onDevice("RemoveAds"), "absent");
    EXPECT_EQ(onDevice("CurrentLevel0Status"), "absent");
}

}  // namespace
}  // namespace fh
