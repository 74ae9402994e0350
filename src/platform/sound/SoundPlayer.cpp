// Recording of one-shot sounds.
#include "platform/sound/SoundPlayer.h"

#include <algorithm>
#include <memory>

#include "platform/core/App.h"

namespace fh {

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

void SoundPlayer::setVolumes(float effects, float music) {
    effects_ = std::clamp(effects, 0.f, 1.f);
    music_ = std::clamp(music, 0.f, 1.f);
}

void SoundPlayer::record(const SoundPlay& play) {
    ++counts_[play.clip];
    recent_.push_back(play);
    if (recent_.size() > kRecent) recent_.pop_front();
}

int SoundPlayer::count(const std::string& clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace fh
