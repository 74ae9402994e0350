// Runs the app's tweens: once a frame, after the components' update, each advances by the frame's
// game time, so a time scale of 0 holds every tween where it is.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace fh {

class App;

class Tweener {
public:
    // The app's tweener, made and plugged into the frame on first use.
    static Tweener& of(App& app);

    // Starts a tween and writes its first value at once (unless it has a delay), so an element
    // never shows its old state for a frame; it moves from the next frame on. A tween that is over
    // at once (no duration, no delay) gives a handle that is not playing.
    TweenHandle play(const glm::vec3& from, const glm::vec3& to, const TweenSettings& settings,
                     Tween::Setter set);
    TweenHandle play(float from, float to, const TweenSettings& settings, std::function<void(float)> set);

    // Advances every tween started before this call by `dt` seconds and forgets those that are over.
    void advance(double dt);
    // Tweens not yet over.
    std::size_t playing() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace fh
