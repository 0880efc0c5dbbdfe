#pragma once
// Counting the set bits of many bitmap words at once with the processor's own instruction where
// it has one: the portable build counts in software, several times slower, and a search counts
// the bits of a whole catalogue's bitmap more than once.
#include <cstddef>
#include <cstdint>

namespace trelvanto::search {

// The set bits of words[0..n).
std::uint32_t countBits(const std::uint64_t* words, std::size_t n);
// before[i] = the set bits of words[0..i), for i = 0..n (before has n + 1 entries).
void prefixBitCounts(const std::uint64_t* words, std::size_t n, std::uint32_t* before);

} // namespace trelvanto::search
