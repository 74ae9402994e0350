// The player's settings as the preference store keeps them: faulty stored values repaired with one
// warning line and written back, every change stored with the effects switch the shop reads, and the
// settings taking effect on the input, the sound and the display.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RawRows.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Display.h"
#include "platform/visual/ArtSettings.h"
#include "shell/GameSettings.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

using S = GameSettings;

struct StoredCase {
    const char* what;
    const char* key;
    std::variant<int, std::string> stored;
    int (*read)(const GameSettings&);
    int expected;
    const char* warning;  // nullptr: none
};

int sensitivity(const GameSettings& s) {
    return s.lookSensitivity;
}
int effects(const GameSettings& s) {
    return s.effectsVolume;
}
int music(const GameSettings& s) {
    return s.musicVolume;
}
int invert(const GameSettings& s) {
    return s.invertY ? 1 : 0;
}
int fullscreen(const GameSettings& s) {
    return s.fullscreen ? 1 : 0;
}
int grass(const GameSettings& s) {
    return s.grassDensity;
}
int viewDistance(const GameSettings& s) {
    return s.viewDistance;
}

TEST(GameSettings, StoredValuesAreReadRepairedOrResetWithOneWarning) {
    const StoredCase cases[] = {
        {"in range", S::kLookSensitivity, 250, sensitivity, 250, nullptr},
        {"the lowest", S::kLookSensitivity, 10, sensitivity, 10, nullptr},
        {"below the lowest", S::kLookSensitivity, -5, sensitivity, 10,
         "W: Settings in the preference store repaired: LookSensitivity -5 is outside 10 to 400, set to 10"},
        {"a volume of 300", S::kEffectsVolume, 300, effects, 100,
         "W: Settings in the preference store repaired: EffectsVolume 300 is outside 0 to 100, set to 100"},
        {"silence is a choice", S::kMusicVolume, 0, music, 0, nullptr},
        {"text where a number belongs", S::kMusicVolume, std::string("loud"), music, 80,
         "W: Settings in the preference store repaired: MusicVolume \"loud\" is not a number, reset to 80"},
        {"a switch that is neither", S::kInvertY, 7, invert, 0,
         "W: Settings in the preference store repaired: InvertY 7 is not 0 or 1, reset to 0"},
        {"a switch on", S::kFullscreen, 1, fullscreen, 1, nullptr},
        {"no grass is a choice", S::kGrassDensity, 0, grass, 0, nullptr},
        {"more grass than there is", S::kGrassDensity, 150, grass, 100,
         "W: Settings in the preference store repaired: GrassDensity 150 is outside 0 to 100, set to 100"},
        {"a view shorter than the shortest", S::kViewDistance, 5, viewDistance, 40,
         "W: Settings in the preference store repaired: ViewDistance 5 is outside 40 to 120, set to 40"},
    };
    for (const StoredCase& c : cases) {
        PreferenceStore store;
        if (auto* i = std::get_if<int>(&c.stored))
            store.setInt(c.key, *i);
        else
            store.setString(c.key, std::get<std::string>(c.stored));
        LogCapture log;
        const GameSettings s = GameSettings::load(store);
        EXPECT_EQ(c.read(s), c.expected) << c.what;
        if (c.warning) {
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.warning}) << c.what;
            // Written back repaired, and nothing else: the next read is quiet and the same.
            EXPECT_FALSE(store.hasKey(S::kSounds)) << c.what;
            log.clear();
            EXPECT_EQ(GameSettings::load(store), s) << c.what;
            EXPECT_TRUE(log.lines().empty()) << c.what;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
    }
}

TEST(GameSettings, SeveralFaultsMakeOneLineAndAFreshStoreStaysUntouched) {
    PreferenceStore store;
    LogCapture log;
    EXPECT_EQ(GameSettings::load(store), GameSettings{});
    EXPECT_FALSE(store.hasKey(S::kSounds));  // nothing is written until the player changes something
    EXPECT_FALSE(store.hasKey(S::kLookSensitivity));

    store.setInt(S::kLookSensitivity, 100000);
    store.setString(S::kShowFrameRate, "yes");
    GameSettings::load(store);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0],
        "W: Settings in the preference store repaired: LookSensitivity 100000 is outside 10 to 400, set "
        "to 400; ShowFrameRate \"yes\" is not a number, reset to 0");
}

// Values SQLite keeps in another form than the store's two kinds: a whole number keeps its meaning
// within the range, anything else is reset, all in one line, and the repair reaches the file.
TEST(GameSettings, ValuesOfAnotherKindInTheFileAreRepairedAndWrittenBack) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    ASSERT_TRUE(
        test::storeWithRawRows(file,
                               "INSERT INTO prefs VALUES('LookSensitivity', 150.0), ('InvertY', x'0102'), "
                               "('EffectsVolume', 55.5), ('MusicVolume', 5000000000)"));
    {
        LogCapture log;
        PreferenceStore store(file);
        const GameSettings s = GameSettings::load(store);
        EXPECT_EQ(s.lookSensitivity, 150);
        EXPECT_FALSE(s.invertY);
        EXPECT_EQ(s.effectsVolume, 100);
        EXPECT_EQ(s.musicVolume, 100);
        EXPECT_EQ(
            log.lines(),
            std::vector<std::string>{
                "W: Settings in the preference store repaired: LookSensitivity holds a real number (150.0), "
                "set to 150; InvertY holds a blob (2 bytes), reset to 0; EffectsVolume holds a real "
                "number (55.5), reset to 100; MusicVolume holds an integer beyond 32 bits (5000000000), "
                "set to 100"});
    }
    LogCapture log;
    PreferenceStore again(file);
    EXPECT_EQ(GameSettings::load(again).lookSensitivity, 150);
    EXPECT_EQ(again.getInt(S::kMusicVolume, -1), 100);
    EXPECT_EQ(again.getInt(S::kInvertY, -1), 0);
    EXPECT_TRUE(log.lines().empty());
}

// A step count from a script or a held button may be any int: the value stops at the range's end and
// stays on the step grid, never wrapping round.
TEST(GameSettings, StepsOfAnySizeStopAtTheRangeEnds) {
    for (int steps : {INT_MAX, INT_MIN, INT_MAX / 10 + 1, INT_MIN / 10 - 1}) {
        GameSettings s;
        s.stepSensitivity(steps);
        s.stepEffects(steps);
        s.stepMusic(steps);
        const bool up = steps > 0;
        EXPECT_EQ(s.lookSensitivity, up ? S::kSensitivityMax : S::kSensitivityMin) << steps;
        EXPECT_EQ(s.effectsVolume, up ? 100 : 0) << steps;
        EXPECT_EQ(s.musicVolume, up ? 100 : 0) << steps;
    }
    EXPECT_EQ(GameSettings::stepWithin(50, INT_MAX, 5, 50, 100), 100);
    EXPECT_EQ(GameSettings::stepWithin(100, INT_MIN, 5, 50, 100), 50);
}

TEST(GameSettings, SavingWritesTheEffectsSwitchTheShopReads) {
    PreferenceStore store;
    GameSettings s;
    s.save(store);
    EXPECT_EQ(store.getString(S::kSounds), "True");
    s.stepEffects(-10);  // down to silence, and no further
    EXPECT_EQ(s.effectsVolume, 0);
    s.save(store);
    EXPECT_EQ(store.getString(S::kSounds), "False");
    EXPECT_EQ(store.getInt(S::kEffectsVolume, -1), 0);
    s.stepSensitivity(-100);
    EXPECT_EQ(s.lookSensitivity, S::kSensitivityMin);
    s.stepSensitivity(1000);
    EXPECT_EQ(s.lookSensitivity, S::kSensitivityMax);
}

TEST(GameSettings, ApplyingTurnsTheLookTheVolumesAndTheScreen) {
    auto app = test::makeApp();
    GameSettings s;
    s.lookSensitivity = 200;
    s.invertY = true;
    s.effectsVolume = 50;
    s.musicVolume = 30;
    s.fullscreen = true;
    s.showFrameRate = true;
    s.apply(*app);
    // A mouse movement of one standard degree right and up turns two right and two down.
    app->input().addLook({1.f, -1.f});
    EXPECT_EQ(app->input().lookDelta, glm::vec2(2.f, 2.f));
    SoundPlayer& sound = SoundPlayer::of(*app);
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.3f);
    sound.playOneShot(*app, "shot", 0.8f);
    EXPECT_FLOAT_EQ(sound.recent().back().volume, 0.4f);  // its own volume times the effects volume
    EXPECT_TRUE(displayFor(*app).fullscreen);
    EXPECT_TRUE(displayFor(*app).frameRateShown());
}

// The art settings a player has not chosen are the settings file's defaults (kept by ArtSettings),
// what a player has chosen is stored and wins, and applying hands both to the renderer's service.
TEST(GameSettings, TheArtDefaultsComeFromTheAppAndTheStoredChoiceWins) {
    auto app = test::makeApp();
    ArtSettings& art = ArtSettings::of(*app);
    art.defaultGrassPercent = 50;
    art.defaultShadows = false;
    art.defaultViewDistance = 70;
    GameSettings s = applyStoredSettings(*app);
    EXPECT_EQ(s.grassDensity, 50);
    EXPECT_FALSE(s.shadows);
    EXPECT_EQ(s.viewDistance, 70);
    EXPECT_EQ(art.grassPercent, 50);
    EXPECT_FALSE(art.shadows);
    EXPECT_EQ(art.viewDistance, 70);

    s.grassDensity = 25;
    s.shadows = true;
    s.save(prefsFor(*app));
    s = applyStoredSettings(*app);
    EXPECT_EQ(s.grassDensity, 25);
    EXPECT_TRUE(s.shadows);
    EXPECT_EQ(s.viewDistance, 70);
    EXPECT_EQ(art.grassPercent, 25);
    EXPECT_TRUE(art.shadows);
}

}  // namespace
}  // namespace fh
