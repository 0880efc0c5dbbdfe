#pragma once
// Many short texts ("entries": the searchable text of a product, or one value of a dictionary)
// kept one after the other in one buffer, with a block filter that tells which runs of entries
// can hold a given byte string at all.
//
// An entry has three parts, A, B and C, each made of fields that end with '\n'. A search looks
// at one of two regions: Plain (A and B) or Stripped (B and C); a product keeps its codes as
// written in A, their punctuation-free forms in C, and codes that have no punctuation (the same
// in both forms) once in B. Needles never contain '\n', so a match never crosses a field.
//
// The filter: entries are grouped into blocks of kBlockEntries; for every hash bucket of
// three-byte sequences there is one bit per block telling whether some sequence of that bucket
// occurs in the block. A needle of three bytes or more can only occur in blocks whose bits are
// set for all its sequences; only those blocks are scanned.
//
// Shorter needles (a letter, a digit, two of them: what a user types first) would match most
// entries, so for them there is one bit per entry and byte class telling whether the entry holds
// a byte of the class: a needle is looked for only in entries holding all its bytes, and a
// one-byte needle whose byte has a class of its own is answered from the bits alone where they
// are exact for the region (found when built: no entry holds the byte outside the region, as the
// codes' two forms hold the same letters and digits and only the written form punctuation).
//
// Thread safety: a finished TextBlocks is read-only and may be searched from several threads.
#include "search/Bitmap.h"
#include "search/HugePages.h"

#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelvanto::search {

class Lanes;
class BinaryWriter;
class BinaryReader;

class TextBlocks {
public:
    static constexpr std::uint32_t kBlockEntries = 32; // 2 blocks per bitmap word
    static constexpr int kBucketBits = 12;
    static constexpr std::uint32_t kBuckets = 1U << kBucketBits;
    // Below this many entries there is no filter: every search scans all of them.
    static constexpr std::uint32_t kFilterFrom = 512;
    // The byte classes of short needles: one each for the digits, capital letters, the blank and
    // common punctuation, and one for every other byte.
    static constexpr std::uint32_t kByteClasses = 63;

    enum class Region { Plain, Stripped };

    class Builder {
    public:
        // Each part is a run of fields, each ending with '\n' (an empty part is "").
        void add(std::string_view a, std::string_view b = {}, std::string_view c = {});
        std::uint32_t size() const { return static_cast<std::uint32_t>(start_.size()); }
        void reserve(std::size_t entries, std::size_t bytes);
        // Entries of known sizes (a + b + c bytes each) put in place in any order, from several
        // threads at once, each entry by one of them: room for them all after the entries there
        // are, then put() each once. Returns the number of the first of them.
        std::uint32_t makeRoom(const BigVector<std::uint32_t>& sizes);
        void put(std::uint32_t entry, std::string_view a, std::string_view b, std::string_view c);
        // The lanes share the work of building the filter; null builds on this thread.
        TextBlocks finish(Lanes* lanes);

    private:
        BigVector<char> text_;
        BigVector<std::uint32_t> start_;
        BigVector<std::uint16_t> lenA_;
        BigVector<std::uint16_t> lenB_;
        std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> long_;
        std::mutex longLock_; // for put()
    };

    TextBlocks() = default;

    std::uint32_t size() const { return count_; }
    std::size_t bytes() const; // memory held

    std::string_view entry(std::uint32_t i) const {
        return {text_.data() + start_[i], start_[i + 1] - start_[i]};
    }
    // A, B or C (part 0, 1 or 2) of an entry.
    std::string_view part(std::uint32_t i, int which) const;

    // Adds to `found` every entry whose region contains needle (not empty, no '\n'), looking
    // only at entries in `among` (all when null) that are not in `found` already. found must
    // have size() bits. With lanes, long scans are shared between them.
    void find(std::string_view needle, Region region, const Bitmap* among, Bitmap& found,
              Lanes* lanes) const;

    // The same for an entry on its own (no filter): for checking a handful of entries.
    bool contains(std::uint32_t i, std::string_view needle, Region region) const;

    // The index cache (see BinaryIO.h). read() throws CacheError on a damaged file.
    void write(BinaryWriter& out) const;
    static TextBlocks read(BinaryReader& in);

private:
    std::uint32_t blockCount() const { return (count_ + kBlockEntries - 1) / kBlockEntries; }
    std::size_t gramWords() const { return (blockCount() + 63) / 64; }
    std::pair<std::uint32_t, std::uint32_t> lengths(std::uint32_t i) const; // A, B
    bool inRegion(std::uint32_t i, std::uint32_t offset, Region region) const;
    // Blocks that may hold needle: one bit per block.
    std::vector<std::uint64_t> candidateBlocks(std::string_view needle) const;
    void scanBlocks(const std::vector<std::uint32_t>& blocks, std::size_t from, std::size_t to,
                    std::string_view needle, Region region, const Bitmap* among,
                    Bitmap& found) const;
    // Scans the entries [e, runEnd), all of them wanted.
    void scanRun(std::uint32_t e, std::uint32_t runEnd, std::string_view needle, Region region,
                 Bitmap& found) const;
    void buildFilter(Lanes* lanes);

    std::uint32_t count_ = 0;
    BigVector<char> text_;           // followed by kFindPadding bytes
    BigVector<std::uint32_t> start_; // count_ + 1 offsets
    BigVector<std::uint16_t> lenA_;
    BigVector<std::uint16_t> lenB_;
    std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> long_;
    BigVector<std::uint64_t> grams_; // kBuckets rows of gramWords() words; empty: no filter

    std::size_t entryWords() const { return (count_ + 63) / 64; }
    void buildByteClasses(Lanes* lanes);
    // The entries holding every byte of a needle of at most two bytes, among `among` if given.
    Bitmap holdingBytes(std::string_view needle, const Bitmap* among) const;
    // kByteClasses rows of entryWords() words: the entries holding a byte of the class anywhere.
    BigVector<std::uint64_t> byteClasses_;
    // The classes whose bits are exact for the region (no entry holds them outside it).
    std::uint64_t plainExact_ = 0;
    std::uint64_t strippedExact_ = 0;
};

// The bucket of a three-byte sequence.
inline std::uint32_t gramBucket(unsigned char a, unsigned char b, unsigned char c) {
    const std::uint32_t packed = (std::uint32_t{a} << 16) | (std::uint32_t{b} << 8) | c;
    return (packed * 0x9E3779B1U) >> (32 - TextBlocks::kBucketBits);
}

} // namespace trelvanto::search
