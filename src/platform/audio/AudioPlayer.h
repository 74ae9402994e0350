// The window build's sound: the kit's SoundPlayer made audible through SDL2_mixer. One-shots play
// at their volume; positional ones fade from full at the minimum distance to silence at the maximum
// and are panned by their direction from the listener (the camera).
#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/ClipSynth.h"
#include "platform/sound/SoundPlayer.h"

struct Mix_Chunk;

namespace fh {

class AudioPlayer : public SoundPlayer {
public:
    AudioPlayer() = default;
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Opens the audio device on its own (video is started elsewhere). With no device it retries
    // with SDL's "dummy" driver; either way, when nothing can be heard it says so once and plays
    // silently. Returns whether sound is audible.
    bool open();
    bool audible() const { return audible_; }
    // Stops every sound and closes the device; later plays are only recorded. Called before SDL ends.
    void close();

    // Where the listener is, set by the renderer each frame.
    void setListener(glm::vec3 position, glm::vec3 right);

    struct Spatial {
        float gain = 1;
        float pan = 0;  // -1 left, 1 right
    };
    // Gain and pan of a play heard from `listener` facing with `right` to its right.
    static Spatial spatial(const SoundPlay& play, glm::vec3 listener, glm::vec3 right);

protected:
    void output(const SoundPlay& play) override;

private:
    Mix_Chunk* chunk(ClipSynth::Recipe recipe);

    bool opened_ = false;
    bool audible_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    std::map<ClipSynth::Recipe, Mix_Chunk*> chunks_;
    glm::vec3 listener_{0.f};
    glm::vec3 right_{1.f, 0.f, 0.f};
};

}  // namespace fh
