// The engine clock: a fixed 1/60 s step in headless runs, the wall clock in a window.
#pragma once

#include <chrono>
#include <cstdint>

namespace fh {

class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    // How near a due time counts as reached: sums of steps do not land on it exactly.
    static constexpr double kEpsilon = 1e-9;

    explicit Time(bool virtualClock) : virtual_(virtualClock) {}

    double time() const { return time_; }  // game time: scaled, stops at scale 0
    double unscaledTime() const { return unscaledTime_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool isVirtual() const { return virtual_; }
    // Seconds since the clock started on the clock that drives frames (virtual or wall).
    double realtimeSinceStartup() const;

    // Called once at the start of every frame.
    void beginFrame();

private:
    bool virtual_;
    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
};

// Seconds on the steady clock, from an arbitrary start: for measuring spans of wall time.
double steadySeconds();

}  // namespace fh
