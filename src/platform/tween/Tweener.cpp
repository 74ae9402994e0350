// The app's tweens and their place in the frame.
#include "platform/tween/Tweener.h"

#include <algorithm>

#include "platform/core/App.h"

namespace fh {

// Keeps the app's running tweens and steps them from a hook on the Animation stage. The hook is
// added only when the service is created, so repeated calls do not step tweens twice a frame.
Tweener& Tweener::of(App& app) {
    if (Tweener* t = app.findService<Tweener>()) return *t;
    Tweener& t = app.setService(std::make_shared<Tweener>());
    App* a = &app;
    app.addStageHook(FrameStage::Animation, [&t, a] { t.advance(a->time().deltaTime()); });
    return t;
}

TweenHandle Tweener::play(const glm::vec3& from, const glm::vec3& to, const TweenSettings& settings,
                          Tween::Setter set) {
    auto tween = std::make_shared<Tween>(from, to, settings, std::move(set));
    // A zero step writes the first value; a tween already over is not stored.
    if (!tween->advance(0)) return TweenHandle();
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle Tweener::play(float from, float to, const TweenSettings& settings,
                          std::function<void(float)> set) {
    // The number travels in all three components and is read back from x.
    return play(glm::vec3(from), glm::vec3(to), settings,
                [set = std::move(set)](const glm::vec3& v) { set(v.x); });
}

std::size_t Tweener::playing() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return !t->stopped(); }));
}

void Tweener::advance(double dt) {
    // A setter may start or stop tweens; those started now wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Holds its own pointer, since a setter that calls play() can reallocate tweens_.
        std::shared_ptr<Tween> t = tweens_[i];
        t->advance(dt);
    }
    // Erasing waits until the loop ends so the indexes stay valid.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->stopped(); });
}

}  // namespace fh
