// The player's settings.
#include "shell/GameSettings.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/core/TextValue.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/text/OutsideText.h"
#include "platform/ui/Display.h"

namespace fh {

namespace {

// Reads an integer setting into `value`, keeping it within lo..hi; a fault is described in `faults`
// and the repaired value written back (not flushed).
void readInt(PreferenceStore& store, const char* key, int lo, int hi, int& value,
             std::vector<std::string>& faults) {
    // A number SQLite holds in another form (a real number, beyond 32 bits): a whole one keeps its
    // meaning, brought within the range; any other reads as no choice of the player's.
    if (auto other = store.otherValue(key)) {
        // Parsed over the full 64-bit range so that a number too big for an int can still be
        // clamped: 3000000000 stored under EffectsVolume becomes 100. Text that is no whole number
        // leaves `value` at the default it came in with.
        const auto whole = parseWhole(other->text, LLONG_MIN, LLONG_MAX);
        if (whole) value = static_cast<int>(std::clamp<long long>(*whole, lo, hi));
        faults.push_back(std::string(key) + " holds " + other->kind + " (" + quote(other->text) + "), " +
                         (whole ? "set to " : "reset to ") + std::to_string(value));
        store.setInt(key, value);
        return;
    }
    // An absent key is not a fault: `value` keeps the caller's default and nothing is written, so
    // a later change of default still reaches this player.
    if (!store.hasKey(key)) return;
    // A key holding text reads as whichever default is asked for.
    const int a = store.getInt(key, INT_MIN), b = store.getInt(key, INT_MAX);
    // A stored number gives the same answer to both reads, even when it equals one of the two
    // fallbacks; only a key that yields the fallback itself gives two different answers.
    if (a != b) {
        faults.push_back(std::string(key) + " \"" + quote(store.describe(key)) +
                         "\" is not a number, reset to " + std::to_string(value));
        store.setInt(key, value);
        return;
    }
    // A number outside the range moves to the nearer end and not to the default: a LookSensitivity
    // of 1000 becomes 400, and 3 becomes 10.
    if (a < lo || a > hi) {
        const int clamped = std::clamp(a, lo, hi);
        faults.push_back(std::string(key) + " " + std::to_string(a) + " is outside " + std::to_string(lo) +
                         " to " + std::to_string(hi) + ", set to " + std::to_string(clamped));
        value = clamped;
        store.setInt(key, value);
        return;
    }
    value = a;
}

// A switch is 0 or 1: anything else is no choice of the player's, and the default stands.
void readBool(PreferenceStore& store, const char* key, bool& value, std::vector<std::string>& faults) {
    const int fallback = value ? 1 : 0;
    int v = fallback;
    std::vector<std::string> found;
    // Read with the whole int range, since limits of 0 and 1 would make readInt clamp a stored 7
    // to 1 and turn the switch on. Here the 7 arrives unchanged and the check below puts the
    // default back.
    readInt(store, key, INT_MIN, INT_MAX, v, found);
    if (!found.empty()) {
        faults.insert(faults.end(), found.begin(), found.end());
    } else if (v != 0 && v != 1) {
        faults.push_back(std::string(key) + " " + std::to_string(v) + " is not 0 or 1, reset to " +
                         std::to_string(fallback));
        store.setInt(key, fallback);
        return;
    }
    value = v != 0;
}

}  // namespace

GameSettings GameSettings::load(PreferenceStore& store) {
    return load(store, GameSettings{});
}

GameSettings GameSettings::load(PreferenceStore& store, const GameSettings& defaults) {
    // Every field starts at its default, and each read below replaces it only where the store
    // holds something usable.
    GameSettings s = defaults;
    std::vector<std::string> faults;
    readInt(store, kLookSensitivity, kSensitivityMin, kSensitivityMax, s.lookSensitivity, faults);
    readBool(store, kInvertY, s.invertY, faults);
    readInt(store, kEffectsVolume, 0, 100, s.effectsVolume, faults);
    readInt(store, kMusicVolume, 0, 100, s.musicVolume, faults);
    readBool(store, kFullscreen, s.fullscreen, faults);
    readBool(store, kShowFrameRate, s.showFrameRate, faults);
    readInt(store, kGrassDensity, ArtSettings::kGrassMin, ArtSettings::kGrassMax, s.grassDensity, faults);
    readBool(store, kShadows, s.shadows, faults);
    readInt(store, kViewDistance, ArtSettings::kViewMin, ArtSettings::kViewMax, s.viewDistance, faults);
    // The repairs above were written without a flush, so one flush here covers them all. A store
    // with no faults is not written to.
    if (!faults.empty()) {
        std::string line = "Settings in the preference store repaired:";
        for (std::size_t i = 0; i < faults.size(); ++i)
            line += (i ? "; " : " ") + faults[i];
        Log::warning(line);
        store.flush();
    }
    return s;
}

void GameSettings::save(PreferenceStore& store) const {
    // Opened before the first write and alive until the function returns, so all the writes below
    // fall inside one transaction.
    PreferenceStore::Transaction all(store);
    store.setInt(kLookSensitivity, lookSensitivity);
    store.setInt(kInvertY, invertY ? 1 : 0);
    store.setInt(kEffectsVolume, effectsVolume);
    store.setInt(kMusicVolume, musicVolume);
    store.setInt(kFullscreen, fullscreen ? 1 : 0);
    store.setInt(kShowFrameRate, showFrameRate ? 1 : 0);
    store.setInt(kGrassDensity, grassDensity);
    store.setInt(kShadows, shadows ? 1 : 0);
    store.setInt(kViewDistance, viewDistance);
    // Derived from the volume at each save and not read back by load: a volume of 0 stores
    // "False", 10 stores "True".
    store.setString(kSounds, effectsVolume > 0 ? "True" : "False");
}

void GameSettings::apply(App& app) const {
    // Percent becomes a factor: 100 gives 1.0 and 250 gives 2.5.
    app.input().lookSensitivity = static_cast<float>(lookSensitivity) / 100.f;
    app.input().invertLook = invertY;
    SoundPlayer::of(app).setVolumes(static_cast<float>(effectsVolume) / 100.f,
                                    static_cast<float>(musicVolume) / 100.f);
    Display& d = displayFor(app);
    d.fullscreen = fullscreen;
    d.showFrameRate = showFrameRate;
    ArtSettings& art = ArtSettings::of(app);
    // Only the values in use change. The defaults held beside them stay as the settings file gave
    // them, so applyStoredSettings can still read them.
    art.grassPercent = grassDensity;
    art.shadows = shadows;
    art.viewDistance = viewDistance;
}

// Moves from the current value without snapping to multiples of the step: a sensitivity of 395
// stepped up once would be 405 and stops at 400, and a step down from there gives 390.
int GameSettings::stepWithin(int value, int steps, int step, int lo, int hi) {
    // Wide, so any count of steps (a script's or a held button's) lands on the range's end instead of
    // wrapping round.
    const long long next = static_cast<long long>(value) + static_cast<long long>(steps) * step;
    // Clamped while still wide, so the narrowing to int cannot lose anything: the result lies
    // between two ints.
    return static_cast<int>(std::clamp<long long>(next, lo, hi));
}

// Like the other two step methods, this changes only the field. The new value is heard or felt
// after apply and kept after save.
void GameSettings::stepSensitivity(int steps) {
    lookSensitivity = stepWithin(lookSensitivity, steps, kSensitivityStep, kSensitivityMin, kSensitivityMax);
}

void GameSettings::stepEffects(int steps) {
    effectsVolume = stepWithin(effectsVolume, steps, kVolumeStep, 0, 100);
}

void GameSettings::stepMusic(int steps) {
    musicVolume = stepWithin(musicVolume, steps, kVolumeStep, 0, 100);
}

// Needs the settings file's art defaults in ArtSettings already, because they stand in for the art
// keys the store lacks. The remaining fields fall back to the struct's own initial values.
GameSettings applyStoredSettings(App& app) {
    GameSettings defaults;
    const ArtSettings& art = ArtSettings::of(app);
    defaults.grassDensity = art.defaultGrassPercent;
    defaults.shadows = art.defaultShadows;
    defaults.viewDistance = art.defaultViewDistance;
    GameSettings s = GameSettings::load(prefsFor(app), defaults);
    // Applied after loading, so the app receives repaired values and not the raw stored ones.
    s.apply(app);
    return s;
}

}  // namespace fh
