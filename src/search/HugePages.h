#pragma once
// The index's buffers are tens of megabytes, filled once (built or read from the cache) and read
// by every search; building one also fills a few hundred megabytes of passing arrays. Touched
// page by page, filling them is mostly the kernel handing out 4 KB pages one fault at a time (on
// a virtual machine a fault costs microseconds: 13 µs each was measured on the machine the
// targets were set on). Where the system offers transparent huge pages on request, memory that
// starts on a huge-page boundary and is advised before it is first touched is handed out 2 MB at
// a time. malloc's large blocks start just past a page boundary, never on a 2 MB one, so
// BigVector takes its buffers of 2 MB and more straight from the system, aligned and advised.
// Elsewhere (other systems, huge pages switched off) the buffers are ordinary memory.
#include <cstddef>
#include <new>
#include <vector>

namespace trelvanto::search {

// Buffers from this size on are taken from the system on their own.
inline constexpr std::size_t kBigBuffer = std::size_t{2} << 20;

// Memory for a buffer of `bytes` (at least kBigBuffer), starting on a huge-page boundary where
// the system has them; throws std::bad_alloc. Returned with freeBig and the same size.
void* allocateBig(std::size_t bytes);
void freeBig(void* data, std::size_t bytes) noexcept;

template <class T> struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes < kBigBuffer ? ::operator new(bytes) : allocateBig(bytes));
    }
    void deallocate(T* data, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kBigBuffer) {
            ::operator delete(data);
        } else {
            freeBig(data, bytes);
        }
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <class T> using BigVector = std::vector<T, HugePageAllocator<T>>;

// n, or more where a big buffer of n would end in part of a huge page: a passing buffer reserved
// for this many is handed out in huge pages to its end (a kept one is better reserved exactly,
// its tail in small pages, so that it holds no memory it does not use).
template <class T> std::size_t fillingHugePages(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kBigBuffer) {
        return n;
    }
    const std::size_t whole = (bytes + kBigBuffer - 1) / kBigBuffer * kBigBuffer;
    return whole / sizeof(T);
}

} // namespace trelvanto::search
