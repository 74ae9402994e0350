// SDL2_mixer output of the kit's sounds.
#include "platform/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace fh {

namespace {
// Whether a sound server or a sound card is there at all; asking ALSA when there is none fills
// standard error with its complaints.
bool deviceLikely() {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* p = std::getenv("PULSE_SERVER"); p && *p) return true;
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x) {
        std::filesystem::path run(x);
        if (std::filesystem::exists(run / "pulse/native", ec) ||
            std::filesystem::exists(run / "pipewire-0", ec))
            return true;
    }
    return false;
}

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undoes the init above, so a failed attempt leaves nothing open and the retry starts SDL
    // audio afresh with the driver then set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

AudioPlayer::~AudioPlayer() {
    close();
}

void AudioPlayer::close() {
    if (!opened_) return;
    // Cleared first, so a second close(), such as the destructor's, returns at once.
    opened_ = audible_ = false;
    // Playing channels read the chunk buffers, so they must stop before those are freed.
    Mix_HaltChannel(-1);
    for (auto& [r, c] : chunks_) {
        // Mix_FreeChunk does not free a buffer given to Mix_QuickLoad_RAW, so it is freed here.
        SDL_free(c->abuf);
        c->abuf = nullptr;
        Mix_FreeChunk(c);
    }
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::open() {
    const bool likely = deviceLikely();
    if (likely && tryOpen()) {
        opened_ = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        audible_ = !(driver && std::strcmp(driver, "dummy") == 0);
        if (!audible_) Log::info("No audio device (the dummy audio driver is in use): the game runs silent");
    } else {
        // Read before the retry, which can replace SDL's error text.
        const std::string why = likely ? Mix_GetError() : "no sound card or sound server found";
        // No device (a server, a container): the dummy driver keeps the mixer's timing without sound.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        opened_ = tryOpen();
        Log::info("No audio device (" + why + "): the game runs silent");
    }
    if (opened_) {
        Uint16 format = 0;
        // Raw chunks are not converted on loading, so chunk() must build them at the rate and
        // channel count reported here.
        Mix_QuerySpec(&rate_, &format, &channels_);
        Mix_AllocateChannels(24);
    }
    return audible_;
}

void AudioPlayer::setListener(glm::vec3 position, glm::vec3 right) {
    listener_ = position;
    // A near-zero vector has no direction to normalise, so the last good one stays.
    if (glm::length(right) > 1e-6f) right_ = glm::normalize(right);
}

// Distance fade and pan are both weighted by the blend. With volume 1, minimum 2, maximum 10 and
// distance 4, fade is 0.75; a blend of 0.5 gives gain 0.5 + 0.5 * 0.75 = 0.875, and a source
// directly to the right gets pan 0.5.
AudioPlayer::Spatial AudioPlayer::spatial(const SoundPlay& p, glm::vec3 listener, glm::vec3 right) {
    Spatial s;
    s.gain = std::clamp(p.volume, 0.f, 1.f);
    if (!p.positional) return s;
    const float blend = std::clamp(p.spatialBlend, 0.f, 1.f);
    const glm::vec3 d = p.position - listener;
    const float dist = glm::length(d);
    // `hi` is never below `lo`; when they are equal the first test or neither applies, so the
    // division by zero is not reached.
    const float lo = std::max(0.f, p.minDistance), hi = std::max(lo, p.maxDistance);
    float fade = 1;
    if (dist >= hi)
        fade = 0;
    else if (dist > lo)
        fade = 1 - (dist - lo) / (hi - lo);
    // At the listener's own position there is no direction, so the sound is centred.
    float pan = dist > 1e-4f ? glm::dot(d / dist, right) : 0.f;
    s.gain *= 1 - blend + blend * fade;
    s.pan = std::clamp(pan * blend, -1.f, 1.f);
    return s;
}

Mix_Chunk* AudioPlayer::chunk(ClipSynth::Recipe recipe) {
    auto it = chunks_.find(recipe);
    if (it != chunks_.end()) return it->second;
    std::vector<float> mono = ClipSynth::make(recipe, rate_);
    const std::size_t bytes = mono.size() * channels_ * sizeof(Sint16);
    auto* buf = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!buf) return nullptr;
    // Each mono sample is repeated for every channel. make() clamps to [-1, 1], so 32000 stays
    // within 16 bits.
    for (std::size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < channels_; ++c)
            buf[i * channels_ + c] = static_cast<Sint16>(mono[i] * 32000.f);
    // The chunk points at `buf` without copying it, so the buffer must live until close().
    Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buf), static_cast<Uint32>(bytes));
    if (!c) {
        SDL_free(buf);
        return nullptr;
    }
    chunks_[recipe] = c;
    return c;
}

void AudioPlayer::output(const SoundPlay& play) {
    if (!opened_) return;
    Spatial s = spatial(play, listener_, right_);
    if (s.gain <= 0.005f) return;
    // A clip the content does not name still sounds, as a plain blip.
    Mix_Chunk* c = chunk(bank().kindOf(play.clip).value_or(SoundKind::Blip));
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) return;  // every channel busy: drop it rather than cut another
    // A channel keeps its volume from the sound before, so it is set on each play.
    Mix_Volume(ch, static_cast<int>(s.gain * MIX_MAX_VOLUME));
    // Scaling by the square root of 2 leaves a centred sound near full on both sides. At pan 0.5,
    // left is 0.5 * 1.414 = 0.707, or 180 of 255, while right passes 1 and is clamped to 255.
    const float l = std::sqrt(0.5f * (1 - s.pan)), r = std::sqrt(0.5f * (1 + s.pan));
    Mix_SetPanning(ch, static_cast<Uint8>(std::clamp(l * 1.41421f, 0.f, 1.f) * 255),
                   static_cast<Uint8>(std::clamp(r * 1.41421f, 0.f, 1.f) * 255));
}

}  // namespace fh
