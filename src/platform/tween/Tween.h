// One tween: a value driven from a start to an end over a duration, after a start delay, along an
// easing curve, played once or back and forth without end. It writes the value through a setter.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"

namespace fh {

enum class TweenLoop { Once, PingPong };

struct TweenSettings {
    double duration = 1;  // seconds of game time for one way
    double delay = 0;     // seconds the value waits, unwritten, before it starts to move
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::Once;
};

class Tween {
public:
    using Setter = std::function<void(const glm::vec3&)>;

    Tween(const glm::vec3& from, const glm::vec3& to, const TweenSettings& settings, Setter set);

    // Moves the tween's clock on by `dt` seconds and writes the value, unless it is still in its
    // delay. Returns false once it is over: stopped, or played once to its end (the end value is
    // written exactly). A ping-pong tween goes on until it is stopped.
    bool advance(double dt);
    // The value `elapsed` seconds after the tween began, delay included.
    glm::vec3 valueAt(double elapsed) const;
    // The setter is never called again.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    double elapsed() const { return elapsed_; }

private:
    glm::vec3 from_, to_;
    TweenSettings settings_;
    Setter set_;
    double elapsed_ = 0;
    bool stopped_ = false;
};

}  // namespace fh
