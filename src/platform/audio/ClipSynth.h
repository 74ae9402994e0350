// The game's sounds, synthesised in code (no sound files), one recipe per kind of sound. Which kind a
// clip is, the content says (SoundBank); nothing here reads a clip's name.
#pragma once

#include <vector>

#include "platform/sound/SoundBank.h"

namespace fh {

class ClipSynth {
public:
    using Recipe = SoundKind;

    // Mono samples in [-1, 1] at `sampleRate`; the same kind always gives the same samples.
    static std::vector<float> make(Recipe recipe, int sampleRate);
};

}  // namespace fh
