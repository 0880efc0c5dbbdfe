#pragma once
// Finding a short byte string in a long text: the inner loop of every catalogue search.
//
// The finder compares the needle's first and last bytes with 32 (AVX2) or 16 (SSE2) positions
// of the text at once and checks the bytes between only where both agree. The AVX2 code is
// compiled for that extension alone and chosen at run time when the processor has it; other
// processors use the SSE2 loop (every x86-64 has it) or a plain loop elsewhere.
//
// Reading past `end`: the vector loops may read up to 64 bytes beyond `end` (never reporting a
// match there), so texts handed to find() must be followed by at least kFindPadding readable
// bytes (TextBlocks pads its buffer).
#include <cstddef>
#include <string_view>

namespace trelvanto::search {

inline constexpr std::size_t kFindPadding = 64;

enum class FindLevel { Plain, Sse2, Avx2 };

// The best level this processor supports.
FindLevel bestFindLevel();
// The level in use (bestFindLevel() unless a test chose another with useFindLevel).
FindLevel findLevel();
// For tests: a level the processor does not support falls back to the best one it does.
void useFindLevel(FindLevel level);

// The first occurrence of needle (not empty) that starts in [from, end) and lies wholly before
// end; nullptr when there is none.
const char* findBytes(const char* from, const char* end, std::string_view needle);

} // namespace trelvanto::search
