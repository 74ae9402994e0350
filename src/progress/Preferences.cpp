// The shared sound/level/unlock/score record.
#include "progress/Preferences.h"

#include <memory>

#include "platform/core/App.h"
#include "platform/prefs/PreferenceStore.h"

namespace fh {

// Holds four integers in memory and mirrors them to the app's preference store. Instance finds the
// object among the app's services and makes it only when it is missing; the constructor loads at
// once, so the getters give stored values from the start. A setter changes its field, then saves
// all four.
Preferences& Preferences::Instance(App& app) {
    if (Preferences* p = app.findService<Preferences>()) return *p;
    return app.setService(std::make_shared<Preferences>(app));
}

Preferences::Preferences(App& app) : app_(app) {
    Load();
}

void Preferences::setSound(int value) {
    _sound = value;
    Save();
}
void Preferences::setLevel(int value) {
    _Level = value;
    Save();
}
void Preferences::setUnlockLevel(int value) {
    _LevelUnlock = value;
    Save();
}
void Preferences::setScore(int value) {
    _score = value;
    Save();
}

void Preferences::Load() {
    PreferenceStore& s = prefsFor(app_);
    _sound = s.getInt("_sound", 0);
    _Level = s.getInt("_Level", 0);
    _LevelUnlock = s.getInt("_LevelUnlock", 0);
    _score = s.getInt("_score", 0);
}

void Preferences::Save() {
    PreferenceStore& s = prefsFor(app_);
    s.setInt("_sound", _sound);
    s.setInt("_Level", _Level);
    s.setInt("_LevelUnlock", _LevelUnlock);
    s.setInt("_score", _score);
}

void Preferences::Reset() {
    PreferenceStore& s = prefsFor(app_);
    s.deleteAll();
    s.flush();
    // The fields still hold the old values after the deletion; without this Load the next setter
    // would write them back.
    Load();
}

}  // namespace fh
