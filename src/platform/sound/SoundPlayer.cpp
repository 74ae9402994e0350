// Recording of one-shot sounds.
#include "platform/sound/SoundPlayer.h"

#include <algorithm>
#include <memory>

#include "platform/core/App.h"

namespace fh {

// Turns each play request into a SoundPlay stamped with the game time and scaled by the effects
// volume, counts and stores it, then hands it to output(), which does nothing unless a derived
// player overrides it. The service lookup comes first, so a player already set on the app is the
// one used.
SoundPlayer& SoundPlayer::of(App& app) {
    if (auto* p = app.findService<SoundPlayer>()) return *p;
    return app.setService<SoundPlayer>(std::make_shared<SoundPlayer>());
}

void SoundPlayer::playOneShot(App& app, const std::string& clip, float volume) {
    SoundPlay p;
    p.clip = clip;
    p.volume = volume * effects_;
    p.spatialBlend = 0;
    p.time = app.time().time();
    record(p);
    output(p);
}

void SoundPlayer::playAtPoint(App& app, SoundPlay play) {
    play.positional = true;
    play.volume *= effects_;
    play.time = app.time().time();
    record(play);
    output(play);
}

// Recorded plays keep the volume they were scaled with; only later ones use the new value.
void SoundPlayer::setVolumes(float effects, float music) {
    effects_ = std::clamp(effects, 0.f, 1.f);
    music_ = std::clamp(music, 0.f, 1.f);
}

void SoundPlayer::record(const SoundPlay& play) {
    ++counts_[play.clip];
    recent_.push(play);
}

void RecentPlays::push(const SoundPlay& play) {
    if (plays_.size() < capacity_) {
        if (plays_.empty()) plays_.reserve(capacity_);
        plays_.push_back(play);
        return;
    }
    // The slot's clip keeps its storage: a name no longer than the one it replaces allocates nothing.
    plays_[oldest_] = play;
    // Once the ring is full, the next slot is the oldest: with a capacity of 256, 255 wraps to 0.
    oldest_ = (oldest_ + 1) % capacity_;
}

int SoundPlayer::count(const std::string& clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace fh
