// The game's sound clips, synthesised in code (no sound files): a clip's name picks a recipe by the
// words in it ("shot", "head", "pick", "full", "click", "step", "growl", ...).
#pragma once

#include <string>
#include <vector>

namespace fh {

class ClipSynth {
public:
    enum class Recipe { Shot, Headshot, PickUp, HandFull, Click, Footstep, Growl, Yelp, Reload, Empty, Blip };

    static Recipe recipeFor(const std::string& clip);
    // Mono samples in [-1, 1] at `sampleRate`; the same clip always gives the same samples.
    static std::vector<float> make(Recipe recipe, int sampleRate);
};

}  // namespace fh
