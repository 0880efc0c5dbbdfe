/*
 * Counts the set bits of word arrays, choosing on each call between a loop on std::popcount and a
 * copy compiled for the popcnt instruction. The check for that instruction runs once and is
 * cached. Builds that are not x86-64 with GCC or Clang always take the portable loop.
 */
#include "search/BitCount.h"

#include <bit>

namespace trelvanto::search {

namespace {

std::uint32_t countPortable(const std::uint64_t* words, std::size_t n) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bits += static_cast<std::uint32_t>(std::popcount(words[i]));
    }
    return bits;
}

// before gets n + 1 entries; for words {0b1011, 0, 1} it becomes {0, 3, 3, 4}.
void prefixPortable(const std::uint64_t* words, std::size_t n, std::uint32_t* before) {
    before[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        before[i + 1] = before[i] + static_cast<std::uint32_t>(std::popcount(words[i]));
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The target attribute lets only these functions use popcnt, so the program still runs on
// processors without it as long as hasPopcnt gates the call.
__attribute__((target("popcnt"))) std::uint32_t countPopcnt(const std::uint64_t* words,
                                                            std::size_t n) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bits += static_cast<std::uint32_t>(__builtin_popcountll(words[i]));
    }
    return bits;
}

__attribute__((target("popcnt"))) void prefixPopcnt(const std::uint64_t* words, std::size_t n,
                                                    std::uint32_t* before) {
    before[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        before[i + 1] = before[i] + static_cast<std::uint32_t>(__builtin_popcountll(words[i]));
    }
}

bool hasPopcnt() {
    // The function-local static runs the processor query once, on the first call.
    static const bool has = __builtin_cpu_supports("popcnt") != 0;
    return has;
}
#else
bool hasPopcnt() {
    return false;
}
// Here the popcnt names only forward to the portable loops, so the dispatch below compiles on
// every platform.
std::uint32_t countPopcnt(const std::uint64_t* words, std::size_t n) {
    return countPortable(words, n);
}
void prefixPopcnt(const std::uint64_t* words, std::size_t n, std::uint32_t* before) {
    prefixPortable(words, n, before);
}
#endif

} // namespace

std::uint32_t countBits(const std::uint64_t* words, std::size_t n) {
    return hasPopcnt() ? countPopcnt(words, n) : countPortable(words, n);
}

void prefixBitCounts(const std::uint64_t* words, std::size_t n, std::uint32_t* before) {
    if (hasPopcnt()) {
        prefixPopcnt(words, n, before);
    } else {
        prefixPortable(words, n, before);
    }
}

} // namespace trelvanto::search
