// The memory a group of decoded pictures may hold at once, for as long as anyone keeps them. What a
// remote answer can multiply (a sheet listing many pictures, each within its own caps) is bounded by
// the group's budget, not by the count of entries.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace fh {

class MemoryBudget {
public:
    // `what` names the group in error texts ("the promotion pictures").
    MemoryBudget(std::string what, std::size_t capacity) : what_(std::move(what)), capacity_(capacity) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Any thread. Takes `bytes` when they fit in what is left, else takes nothing and says false.
    bool take(std::size_t bytes);
    // Any thread. Gives back bytes taken before.
    void giveBack(std::size_t bytes);

    std::size_t held() const;
    std::size_t capacity() const { return capacity_; }
    const std::string& what() const { return what_; }
    // "the promotion pictures may hold 64 MiB at once (60 MiB held)": the end of a refusal's text.
    std::string refusal() const;

private:
    const std::string what_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::size_t held_ = 0;
};

}  // namespace fh
