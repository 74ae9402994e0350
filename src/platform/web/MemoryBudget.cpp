// A budget of bytes shared by a group of downloads and the pictures they keep.
#include "platform/web/MemoryBudget.h"

namespace fh {

namespace {
std::string mebibytes(std::size_t bytes) {
    return std::to_string((bytes + (std::size_t(1) << 19)) >> 20) + " MiB";
}
}  // namespace

bool MemoryBudget::take(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (bytes > capacity_ - held_) return false;
    held_ += bytes;
    return true;
}

void MemoryBudget::giveBack(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    held_ -= bytes < held_ ? bytes : held_;
}

std::size_t MemoryBudget::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

std::string MemoryBudget::refusal() const {
    return what_ + " may hold " + mebibytes(capacity_) + " at once (" + mebibytes(held()) + " held)";
}

}  // namespace fh
