/*
 * Finds the first occurrence of a byte string in a range at one of three speeds: a memchr-based
 * loop, and on x86 SSE2 and AVX2 loops that test 16 or 32 start positions per step. The level is
 * detected once from the processor and kept in an atomic that useFindLevel can lower, so a caller
 * can force a slower path. findBytes reads that level on each call.
 */
#include "search/ByteFind.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define TRELVANTO_X86 1
#include <immintrin.h>
#endif

namespace trelvanto::search {

namespace {

const char* findPlain(const char* from, const char* end, const char* needle, std::size_t k) {
    if (end - from < static_cast<std::ptrdiff_t>(k)) {
        return nullptr;
    }
    // last is the last position where a match can start: with 10 bytes and k = 3 it is from + 7.
    const char* last = end - k;
    for (const char* p = from; p <= last; ++p) {
        // memchr jumps to the next first byte, the rest of the needle is then compared, and the
        // loop steps past a failed candidate.
        p = static_cast<const char*>(
            std::memchr(p, needle[0], static_cast<std::size_t>(last - p) + 1));
        if (!p) {
            return nullptr;
        }
        if (std::memcmp(p + 1, needle + 1, k - 1) == 0) {
            return p;
        }
    }
    return nullptr;
}

#ifdef TRELVANTO_X86

// The candidates of one vector step (bit i: position p + i), checked in order.
inline const char* firstConfirmed(std::uint32_t mask, const char* p, const char* last,
                                  const char* needle, std::size_t k) {
    while (mask != 0) {
        const char* candidate = p + __builtin_ctz(mask);
        // The bits come lowest first, so once a candidate lies past last, every later one does
        // too.
        if (candidate > last) {
            return nullptr;
        }
        // The first and last bytes already matched, so only the k - 2 bytes between them are
        // compared; for k of 1 or 2 nothing is left to compare.
        if (k <= 2 || std::memcmp(candidate + 1, needle + 1, k - 2) == 0) {
            return candidate;
        }
        mask &= mask - 1;
    }
    return nullptr;
}

const char* findSse2(const char* from, const char* end, const char* needle, std::size_t k) {
    if (end - from < static_cast<std::ptrdiff_t>(k)) {
        return nullptr;
    }
    const char* last = end - k;
    const __m128i first = _mm_set1_epi8(needle[0]);
    // Comparing both the first and the last needle byte rejects most positions before any memcmp.
    const __m128i final = _mm_set1_epi8(needle[k - 1]);
    for (const char* p = from; p <= last; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // b is shifted by k - 1, so lane i of b holds the byte where a match starting at p + i
        // would end.
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
        const auto mask = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        if (mask != 0) {
            if (const char* hit = firstConfirmed(mask, p, last, needle, k)) {
                return hit;
            }
        }
    }
    return nullptr;
}

// target("avx2") lets this function alone use AVX2; it is reached only when the level in use is
// Avx2.
__attribute__((target("avx2"))) const char* findAvx2(const char* from, const char* end,
                                                     const char* needle, std::size_t k) {
    if (end - from < static_cast<std::ptrdiff_t>(k)) {
        return nullptr;
    }
    const char* last = end - k;
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i final = _mm256_set1_epi8(needle[k - 1]);
    for (const char* p = from; p <= last; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 1));
        const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, final))));
        if (mask != 0) {
            if (const char* hit = firstConfirmed(mask, p, last, needle, k)) {
                return hit;
            }
        }
    }
    return nullptr;
}

#endif

FindLevel detectLevel() {
#ifdef TRELVANTO_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return FindLevel::Avx2;
    }
    return FindLevel::Sse2;
#else
    return FindLevel::Plain;
#endif
}

std::atomic<FindLevel>& levelInUse() {
    // The static atomic starts at the detected level the first time it is used; relaxed order is
    // enough because only the level itself is shared.
    static std::atomic<FindLevel> level{detectLevel()};
    return level;
}

} // namespace

FindLevel bestFindLevel() {
    static const FindLevel best = detectLevel();
    return best;
}

FindLevel findLevel() {
    return levelInUse().load(std::memory_order_relaxed);
}

void useFindLevel(FindLevel level) {
    const FindLevel best = bestFindLevel();
    // A requested level above the best detected one, by enum value, is stored as the best, so a
    // machine without AVX2 that is asked for Avx2 gets Sse2.
    levelInUse().store(static_cast<int>(level) <= static_cast<int>(best) ? level : best,
                       std::memory_order_relaxed);
}

const char* findBytes(const char* from, const char* end, std::string_view needle) {
    const std::size_t k = needle.size();
    // An empty needle or an empty range finds nothing rather than matching at from.
    if (k == 0 || from >= end) {
        return nullptr;
    }
    switch (findLevel()) {
#ifdef TRELVANTO_X86
    case FindLevel::Avx2:
        return findAvx2(from, end, needle.data(), k);
    case FindLevel::Sse2:
        return findSse2(from, end, needle.data(), k);
#endif
    // Plain, and every level on a build without the x86 paths, uses the memchr loop.
    default:
        return findPlain(from, end, needle.data(), k);
    }
}

} // namespace trelvanto::search
