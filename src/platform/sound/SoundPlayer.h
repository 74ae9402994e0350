// One-shot sounds, plain and positional. Every play is recorded (a count per clip and the latest
// plays), so headless runs and tests can ask what was heard; a window build derives from this and
// makes the sound in output(). Set a derived player with app.setService<SoundPlayer>(...).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sound/SoundBank.h"

namespace fh {

class App;

struct SoundPlay {
    std::string clip;
    bool positional = false;
    glm::vec3 position{0.f};
    float volume = 1;
    float spatialBlend = 1;  // 0: heard the same everywhere, 1: fully placed in the world
    float pitch = 1;
    float minDistance = 1;
    float maxDistance = 500;
    double time = 0;  // game time of the play
};

// The latest plays, at most `capacity`, oldest first. A ring whose storage is made once: a play
// recorded in steady play (a creature's steps, every few frames) allocates nothing.
class RecentPlays {
public:
    explicit RecentPlays(std::size_t capacity) : capacity_(capacity) {}
    std::size_t size() const { return plays_.size(); }
    bool empty() const { return plays_.empty(); }
    // i = 0 is the oldest kept.
    const SoundPlay& operator[](std::size_t i) const { return plays_[(oldest_ + i) % plays_.size()]; }
    const SoundPlay& back() const { return (*this)[plays_.size() - 1]; }
    // Past the capacity the oldest play gives way.
    void push(const SoundPlay& play);

private:
    std::size_t capacity_;
    std::vector<SoundPlay> plays_;
    std::size_t oldest_ = 0;
};

class SoundPlayer {
public:
    static constexpr std::size_t kRecent = 256;

    virtual ~SoundPlayer() = default;
    // The app's player; a recording-only one is set on first use when none was given.
    static SoundPlayer& of(App& app);

    void playOneShot(App& app, const std::string& clip, float volume = 1);
    void playAtPoint(App& app, SoundPlay play);

    // The player's volumes, 0 to 1: every one-shot is played at its own volume times the effects
    // volume; music, once there is any, at the music volume.
    void setVolumes(float effects, float music);
    float effectsVolume() const { return effects_; }
    float musicVolume() const { return music_; }

    // What each clip is, from the content: a window build makes each clip's sound from its kind.
    void setBank(SoundBank bank) { bank_ = std::move(bank); }
    const SoundBank& bank() const { return bank_; }

    int count(const std::string& clip) const;
    const RecentPlays& recent() const { return recent_; }

protected:
    virtual void output(const SoundPlay&) {}

private:
    void record(const SoundPlay& play);
    std::map<std::string, int> counts_;
    RecentPlays recent_{kRecent};
    float effects_ = 1, music_ = 1;
    SoundBank bank_;
};

}  // namespace fh
