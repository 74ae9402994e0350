// Four integers kept in the preference store: sound, level, unlocked level and score. One object per
// app, created on first use and shared by every scene; each change writes all four keys back.
#pragma once

namespace fh {

class App;

class Preferences {
public:
    // The app's single object, created (defaults, then Load) on first use.
    static Preferences& Instance(App& app);

    explicit Preferences(App& app);

    int Sound() const { return _sound; }
    int Level() const { return _Level; }
    int UnlockLevel() const { return _LevelUnlock; }
    int Score() const { return _score; }
    // Each stores the value in its field, then Save().
    void setSound(int value);
    void setLevel(int value);
    void setUnlockLevel(int value);
    void setScore(int value);

    // Reads "_sound", "_Level", "_LevelUnlock" and "_score", each 0 when absent.
    void Load();
    // Writes the four fields in that order; no flush (the next flush, or the one at quit, commits).
    void Save();
    // Deletes every key of the whole store, flushes, then Load().
    void Reset();

    int _sound = 1;
    int _Level = 1;
    int _LevelUnlock = 1;
    int _score = 0;

private:
    App& app_;
};

}  // namespace fh
