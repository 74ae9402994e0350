// Sound recipes.
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace fh {

namespace {

// Synthesises each clip as a buffer of floats. make() sizes a silent buffer, then tone() and
// burst() add their layers into it, so layers may overlap; the growl computes its samples
// directly. A final clamp bounds the sum. Noise starts from fixed seeds, which keeps the result
// repeatable.
constexpr float kTwoPi = 6.2831853f;

// The state relies on unsigned wrap-around. Its upper 24 bits, divided by 2^23, give 0 to just
// under 2, and subtracting 1 gives [-1, 1).
struct Noise {
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.f - 1.f;
    }
};

// At least one sample long, even for a zero length; 0.5 seconds at 44100 gives 22050.
std::vector<float> samples(float seconds, int rate) {
    return std::vector<float>(static_cast<std::size_t>(std::max(1.f, seconds * rate)), 0.f);
}

// A tone gliding from f0 to f1 with an exponential decay.
void tone(std::vector<float>& out, int rate, float start, float f0, float f1, float length, float decay,
          float gain, bool square = false) {
    float phase = 0;
    const std::size_t from = static_cast<std::size_t>(start * rate);
    const std::size_t n = static_cast<std::size_t>(length * rate);
    // Also bounded by the buffer, so a layer running past the clip's end is cut off.
    for (std::size_t i = 0; i < n && from + i < out.size(); ++i) {
        float t = float(i) / rate;
        // The glide is linear: 140 to 45 over 0.25 seconds is at 92.5 halfway.
        float f = f0 + (f1 - f0) * (t / length);
        // Phase is accumulated step by step, so the wave stays continuous while its frequency
        // changes.
        phase += kTwoPi * f / rate;
        float s = std::sin(phase);
        if (square) s = s > 0 ? 0.6f : -0.6f;
        // The second factor rises from 0 to 1 in 2.5 ms, which avoids a click at the start.
        float env = std::exp(-t * decay) * std::min(1.f, t * 400.f);
        out[from + i] += s * env * gain;
    }
}

// Filtered noise with a decay: bangs, steps and breath.
void burst(std::vector<float>& out, int rate, float start, float length, float decay, float gain,
           float smooth, unsigned seed) {
    Noise n{seed};
    float lp = 0;
    const std::size_t from = static_cast<std::size_t>(start * rate);
    const std::size_t len = static_cast<std::size_t>(length * rate);
    for (std::size_t i = 0; i < len && from + i < out.size(); ++i) {
        float t = float(i) / rate;
        // A one-pole low-pass: `smooth` near 1 lets the noise through almost unchanged, while a
        // small value such as the footstep's 0.08 leaves a dull rumble.
        lp += (n.next() - lp) * smooth;
        out[from + i] += lp * std::exp(-t * decay) * gain;
    }
}

}  // namespace

std::vector<float> ClipSynth::make(Recipe r, int rate) {
    std::vector<float> s;
    switch (r) {
        case Recipe::Shot:
            s = samples(0.45f, rate);
            burst(s, rate, 0, 0.45f, 11.f, 0.9f, 0.5f, 17);
            tone(s, rate, 0, 140.f, 45.f, 0.25f, 14.f, 0.7f);
            break;
        case Recipe::Headshot:
            s = samples(0.5f, rate);
            tone(s, rate, 0, 1320.f, 1320.f, 0.5f, 7.f, 0.35f);
            // Starts 0.06 late and lasts 0.44, so it ends with the 0.5 second clip.
            tone(s, rate, 0.06f, 1760.f, 1760.f, 0.44f, 7.f, 0.3f);
            burst(s, rate, 0, 0.08f, 40.f, 0.4f, 0.6f, 5);
            break;
        case Recipe::PickUp:
            s = samples(0.3f, rate);
            tone(s, rate, 0, 660.f, 660.f, 0.12f, 10.f, 0.4f);
            tone(s, rate, 0.1f, 990.f, 990.f, 0.2f, 9.f, 0.4f);
            break;
        case Recipe::HandFull:
            s = samples(0.35f, rate);
            tone(s, rate, 0, 180.f, 150.f, 0.15f, 4.f, 0.35f, true);
            tone(s, rate, 0.18f, 160.f, 130.f, 0.17f, 4.f, 0.35f, true);
            break;
        case Recipe::Click:
            s = samples(0.06f, rate);
            tone(s, rate, 0, 2200.f, 1800.f, 0.05f, 90.f, 0.5f);
            burst(s, rate, 0, 0.02f, 200.f, 0.3f, 0.8f, 3);
            break;
        case Recipe::Footstep:
            s = samples(0.16f, rate);
            burst(s, rate, 0, 0.16f, 30.f, 0.7f, 0.08f, 29);
            break;
        case Recipe::Growl: {
            s = samples(0.9f, rate);
            Noise n{41};
            float phase = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                float t = float(i) / rate;
                // Stays between about 52 and 118 Hz, so the phase always moves forward.
                float f = 85.f + 25.f * std::sin(t * 9.f) + 8.f * n.next();
                phase += kTwoPi * f / rate;
                // Fades in over 0.125 seconds and out over the last 0.2. The 0.9 must match the
                // clip length above: past it the factor turns negative.
                float env = std::min(1.f, t * 8.f) * std::min(1.f, (0.9f - t) * 5.f);
                // The fraction of the current turn becomes a ramp from -1 to 1; 0.75 of a turn
                // gives 0.5.
                float saw = std::fmod(phase / kTwoPi, 1.f) * 2.f - 1.f;
                s[i] = (saw * 0.5f + n.next() * 0.15f) * env * 0.6f;
            }
            break;
        }
        case Recipe::Yelp:
            s = samples(0.4f, rate);
            tone(s, rate, 0, 700.f, 300.f, 0.4f, 6.f, 0.45f);
            burst(s, rate, 0, 0.3f, 10.f, 0.15f, 0.3f, 13);
            break;
        case Recipe::Reload:
            s = samples(0.5f, rate);
            burst(s, rate, 0, 0.05f, 80.f, 0.6f, 0.7f, 7);
            burst(s, rate, 0.3f, 0.06f, 70.f, 0.7f, 0.7f, 9);
            break;
        case Recipe::Empty:
            s = samples(0.08f, rate);
            burst(s, rate, 0, 0.04f, 120.f, 0.5f, 0.9f, 23);
            break;
        case Recipe::Blip:
            s = samples(0.15f, rate);
            tone(s, rate, 0, 880.f, 880.f, 0.15f, 20.f, 0.3f);
            break;
    }
    // Summed layers can pass 1, as the shot's gains of 0.9 and 0.7 may, and the player's 16-bit
    // conversion counts on this range.
    for (float& v : s)
        v = std::clamp(v, -1.f, 1.f);
    return s;
}

}  // namespace fh
