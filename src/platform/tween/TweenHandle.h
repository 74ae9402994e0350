// The owner's hold on a running tween. A tween lives no longer than its handle: keep the handle in
// the component whose state the tween writes, and the tween ends when that component dies, so its
// setter never reaches freed memory. Assigning a new tween stops the one held before.
#pragma once

#include <memory>

namespace fh {

class Tween;

class [[nodiscard]] TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    ~TweenHandle() { stop(); }
    TweenHandle(const TweenHandle&) = delete;
    TweenHandle& operator=(const TweenHandle&) = delete;
    TweenHandle(TweenHandle&& other) noexcept = default;
    TweenHandle& operator=(TweenHandle&& other) noexcept;

    void stop();
    // Still moving (or waiting out its delay).
    bool playing() const;

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace fh
