#include "search/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace trelvanto::search {

#if defined(__linux__)

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::size_t mappedSize(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

void* allocateBig(std::size_t bytes) {
    const std::size_t size = mappedSize(bytes);
    // Room for a huge-page boundary, then what lies before it and after the buffer given back.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (from + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > from) {
        munmap(mapped, aligned - from);
    }
    const std::uintptr_t end = from + size + kHugePage;
    if (end > aligned + size) {
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    }
#if defined(MADV_HUGEPAGE)
    // Only a hint: a system without huge pages or with them switched off refuses it. The tail
    // past the last whole huge page stays in small pages, so no memory is held beyond the size.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void freeBig(void* data, std::size_t bytes) noexcept {
    munmap(data, mappedSize(bytes));
}

#else

void* allocateBig(std::size_t bytes) {
    return ::operator new(bytes);
}

void freeBig(void* data, std::size_t) noexcept {
    ::operator delete(data);
}

#endif

} // namespace trelvanto::search
