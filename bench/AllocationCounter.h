// Counts the program's heap allocations through operator new, so a benchmark can say how many a
// frame makes. Include it in exactly one file of an executable: it replaces the global operator new
// and delete for the whole program. Allocations made with malloc by C libraries (the GL driver, SDL)
// are not counted; the count is of our code and the C++ libraries it calls.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace fh::bench {

inline std::atomic<std::uint64_t>& allocationCount() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// Allocations since the counter was made; take two readings around what is measured.
inline std::uint64_t allocations() {
    return allocationCount().load(std::memory_order_relaxed);
}

inline void* countedAllocation(std::size_t size) {
    allocationCount().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* countedAlignedAllocation(std::size_t size, std::align_val_t align) {
    allocationCount().fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace fh::bench

void* operator new(std::size_t size) {
    return fh::bench::countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return fh::bench::countedAllocation(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return fh::bench::countedAlignedAllocation(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return fh::bench::countedAlignedAllocation(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
