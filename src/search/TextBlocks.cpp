/*
 * Builds and searches a packed store of entries: the Builder appends or places the A, B and C
 * parts of each entry in one byte buffer with start offsets and 16-bit A and B lengths, and finish
 * moves them into a TextBlocks and, from kFilterFrom entries on, builds the trigram block filter
 * and the per-entry byte-class bits. find narrows the entries with those structures, collects the
 * blocks still worth reading, and scans runs of wanted entries with findBytes, splitting long
 * scans between lanes at bitmap-word borders. Lengths that do not fit 16 bits live in a side map
 * keyed by entry. write and read keep the same field order, and read checks the sizes agree.
 */
#include "search/TextBlocks.h"

#include "search/BinaryIO.h"
#include "search/ByteFind.h"
#include "search/HugePages.h"
#include "search/Lanes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

namespace trelvanto::search {

namespace {

// Marker in lenA_ and lenB_ that the real lengths are in long_; a length of exactly 0xFFFF also
// goes there, so a stored 0xFFFF is never a real length.
constexpr std::uint16_t kLongPart = 0xFFFF;
// Blocks sharing one 64-bit word of an entry bitmap: 64 / 32 = 2.
constexpr std::uint32_t kBlocksPerWord = 64 / TextBlocks::kBlockEntries;
// Below this many candidate blocks a search stays on the calling thread.
constexpr std::size_t kSharedScanFrom = 512;

// Needles up to this long are narrowed by the byte classes (longer ones by the grams).
constexpr std::size_t kByteClassNeedle = 2;

constexpr std::uint32_t kOtherBytes = 62; // the class of every byte without its own
// 26 characters: with the 10 digits and 26 letters they fill classes 0-61, as the static_assert
// checks.
constexpr std::string_view kPunctuationClasses = " -./,()+_*#&':;\"%<>=!?@[]\\";
static_assert(10 + 26 + kPunctuationClasses.size() == kOtherBytes &&
              kOtherBytes + 1 == TextBlocks::kByteClasses);

// The class of each byte: 0-9 the digits, 10-35 'A'-'Z' (folded text has no small letters),
// 36-61 the blank and the punctuation codes and names are written with, kOtherBytes the rest.
const std::array<std::uint8_t, 256>& byteClass() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        // Every byte starts in the catch-all class, so small letters and all non-ASCII bytes share
        // class 62.
        t.fill(kOtherBytes);
        std::uint8_t next = 0;
        for (char c = '0'; c <= '9'; ++c) {
            t[static_cast<unsigned char>(c)] = next++;
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            t[static_cast<unsigned char>(c)] = next++;
        }
        for (const char c : kPunctuationClasses) {
            t[static_cast<unsigned char>(c)] = next++;
        }
        return t;
    }();
    return table;
}

// The classes of the bytes in [p, end) as bits; '\n' (the field ends) counts for nothing.
std::uint64_t classesOf(const char* p, const char* end) {
    const auto& table = byteClass();
    std::uint64_t bits = 0;
    for (; p < end; ++p) {
        // Leaving '\n' out keeps field separators from setting a class bit that no needle can use.
        if (*p != '\n') {
            bits |= std::uint64_t{1} << table[static_cast<unsigned char>(*p)];
        }
    }
    return bits;
}

} // namespace

void TextBlocks::Builder::reserve(std::size_t entries, std::size_t bytes) {
    // One more offset than entries for the closing offset finish appends, and room for the padding
    // finish adds.
    start_.reserve(entries + 1);
    lenA_.reserve(entries);
    lenB_.reserve(entries);
    text_.reserve(bytes + kFindPadding);
}

void TextBlocks::Builder::add(std::string_view a, std::string_view b, std::string_view c) {
    // Entries are numbered in the order they are added or made room for.
    const auto index = static_cast<std::uint32_t>(start_.size());
    start_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.insert(text_.end(), a.begin(), a.end());
    text_.insert(text_.end(), b.begin(), b.end());
    text_.insert(text_.end(), c.begin(), c.end());
    // Either length too large sends both to long_, so lengths() needs to look at lenA_ alone.
    if (a.size() >= kLongPart || b.size() >= kLongPart) {
        lenA_.push_back(kLongPart);
        lenB_.push_back(kLongPart);
        long_.emplace(index, std::pair(static_cast<std::uint32_t>(a.size()),
                                       static_cast<std::uint32_t>(b.size())));
    } else {
        lenA_.push_back(static_cast<std::uint16_t>(a.size()));
        lenB_.push_back(static_cast<std::uint16_t>(b.size()));
    }
}

// Gives each new entry its start from the running total of sizes and grows the text to hold them
// all; their bytes and lengths are written later by put(). It resizes the arrays, so it must
// finish before any put() into them. Example: 10 entries using 500 bytes and sizes {3, 5} give
// starts 500 and 503, 508 bytes of text, and the result 10.
std::uint32_t TextBlocks::Builder::makeRoom(const BigVector<std::uint32_t>& sizes) {
    const auto first = static_cast<std::uint32_t>(start_.size());
    std::size_t at = text_.size();
    start_.reserve(start_.size() + sizes.size());
    for (const std::uint32_t size : sizes) {
        start_.push_back(static_cast<std::uint32_t>(at));
        at += size;
    }
    text_.resize(at);
    lenA_.resize(start_.size());
    lenB_.resize(start_.size());
    return first;
}

// Each entry's byte range and length slots are its own, so threads putting different entries write
// apart; only the shared long_ map takes the lock. The three parts must add up to the size given
// to makeRoom.
void TextBlocks::Builder::put(std::uint32_t entry, std::string_view a, std::string_view b,
                              std::string_view c) {
    char* to = text_.data() + start_[entry];
    std::memcpy(to, a.data(), a.size());
    std::memcpy(to + a.size(), b.data(), b.size());
    std::memcpy(to + a.size() + b.size(), c.data(), c.size());
    if (a.size() >= kLongPart || b.size() >= kLongPart) {
        lenA_[entry] = kLongPart;
        lenB_[entry] = kLongPart;
        const std::lock_guard lock(longLock_);
        long_.emplace(entry, std::pair(static_cast<std::uint32_t>(a.size()),
                                       static_cast<std::uint32_t>(b.size())));
    } else {
        lenA_[entry] = static_cast<std::uint16_t>(a.size());
        lenB_[entry] = static_cast<std::uint16_t>(b.size());
    }
}

TextBlocks TextBlocks::Builder::finish(Lanes* lanes) {
    TextBlocks out;
    out.count_ = static_cast<std::uint32_t>(start_.size());
    // The closing offset makes start_[i + 1] valid for the last entry; the zero bytes after it are
    // the padding findBytes is given past the text.
    start_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.resize(text_.size() + kFindPadding, '\0');
    out.text_ = std::move(text_);
    out.start_ = std::move(start_);
    out.lenA_ = std::move(lenA_);
    out.lenB_ = std::move(lenB_);
    out.long_ = std::move(long_);
    out.text_.shrink_to_fit();
    out.start_.shrink_to_fit();
    out.lenA_.shrink_to_fit();
    out.lenB_.shrink_to_fit();
    // The moved-from containers are reset so the builder holds no memory afterwards.
    text_ = {};
    start_ = {};
    lenA_ = {};
    lenB_ = {};
    long_ = {};
    // Below kFilterFrom, grams_ and byteClasses_ stay empty and find considers every block.
    if (out.count_ >= kFilterFrom) {
        out.buildFilter(lanes);
        out.buildByteClasses(lanes);
    }
    return out;
}

std::size_t TextBlocks::bytes() const {
    // An estimate from capacities, counting each long_ node as 32 bytes.
    return text_.capacity() + start_.capacity() * 4 + lenA_.capacity() * 2 + lenB_.capacity() * 2 +
           grams_.capacity() * 8 + byteClasses_.capacity() * 8 + long_.size() * 32;
}

std::pair<std::uint32_t, std::uint32_t> TextBlocks::lengths(std::uint32_t i) const {
    if (lenA_[i] == kLongPart) {
        // An entry marked kLongPart must be in long_; at() throws when it is not.
        return long_.at(i);
    }
    return {lenA_[i], lenB_[i]};
}

std::string_view TextBlocks::part(std::uint32_t i, int which) const {
    const auto [a, b] = lengths(i);
    const char* begin = text_.data() + start_[i];
    const std::uint32_t total = start_[i + 1] - start_[i];
    switch (which) {
    case 0:
        return {begin, a};
    case 1:
        return {begin + a, b};
    default:
        // C is whatever follows A and B up to the next entry's start.
        return {begin + a + b, total - a - b};
    }
}

bool TextBlocks::inRegion(std::uint32_t i, std::uint32_t offset, Region region) const {
    const auto [a, b] = lengths(i);
    // A hit is judged by where it starts; as a needle never crosses a field, that decides its
    // part. Example: with a = 10 and b = 4, offset 12 is in both regions, 3 only in Plain, 15 only
    // in Stripped.
    return region == Region::Plain ? offset < a + b : offset >= a;
}

bool TextBlocks::contains(std::uint32_t i, std::string_view needle, Region region) const {
    const auto [a, b] = lengths(i);
    const char* begin = text_.data() + start_[i];
    const char* end = text_.data() + start_[i + 1];
    if (region == Region::Plain) {
        end = begin + a + b;
    } else {
        begin += a;
    }
    return findBytes(begin, end, needle) != nullptr;
}

void TextBlocks::buildFilter(Lanes* lanes) {
    const std::size_t words = gramWords();
    // Rows by bucket, one column word per 64 blocks. Each lane fills whole columns in its own
    // local buffer and then copies them in, so no two lanes write the same word.
    grams_.assign(static_cast<std::size_t>(kBuckets) * words, 0);
    const auto column = [this, words](std::size_t word, std::vector<std::uint64_t>& local) {
        std::fill(local.begin(), local.end(), 0);
        const std::uint32_t firstBlock = static_cast<std::uint32_t>(word * 64);
        const std::uint32_t lastBlock = std::min(firstBlock + 64, blockCount());
        for (std::uint32_t block = firstBlock; block < lastBlock; ++block) {
            const std::uint32_t e0 = block * kBlockEntries;
            const std::uint32_t e1 = std::min(e0 + kBlockEntries, count_);
            const auto* p = reinterpret_cast<const unsigned char*>(text_.data() + start_[e0]);
            const auto* end = reinterpret_cast<const unsigned char*>(text_.data() + start_[e1]);
            const std::uint64_t bit = std::uint64_t{1} << (block - firstBlock);
            // Every three-byte window of the block's text sets its bucket's bit; windows holding
            // '\n' span fields, can never be part of a needle and are skipped.
            for (; p + 2 < end; ++p) {
                if (p[0] == '\n' || p[1] == '\n' || p[2] == '\n') {
                    continue;
                }
                local[gramBucket(p[0], p[1], p[2])] |= bit;
            }
        }
        for (std::uint32_t bucket = 0; bucket < kBuckets; ++bucket) {
            grams_[bucket * words + word] = local[bucket];
        }
    };
    const auto work = [&](int lane, int laneCount) {
        std::vector<std::uint64_t> local(kBuckets);
        for (std::size_t word = static_cast<std::size_t>(lane); word < words;
             word += static_cast<std::size_t>(laneCount)) {
            column(word, local);
        }
    };
    if (lanes) {
        lanes->run(work);
    } else {
        work(0, 1);
    }
}

void TextBlocks::buildByteClasses(Lanes* lanes) {
    const std::size_t words = entryWords();
    // One row per class, entryWords() words each; bit e is set when entry e holds a byte of that
    // class in any part.
    byteClasses_.assign(std::size_t{kByteClasses} * words, 0);
    // The classes some entry holds outside a region (bits of the region's inexact classes).
    std::atomic<std::uint64_t> plainMisses = 0;
    std::atomic<std::uint64_t> strippedMisses = 0;
    // Each lane fills whole words, 64 entries at a time, so no two write the same word.
    const auto work = [&](int lane, int laneCount) {
        std::uint64_t plainMissed = 0;
        std::uint64_t strippedMissed = 0;
        for (std::size_t word = static_cast<std::size_t>(lane); word < words;
             word += static_cast<std::size_t>(laneCount)) {
            const auto first = static_cast<std::uint32_t>(word * 64);
            const std::uint32_t last = std::min(first + 64, count_);
            for (std::uint32_t e = first; e < last; ++e) {
                const auto [a, b] = lengths(e);
                const char* begin = text_.data() + start_[e];
                const std::uint64_t inA = classesOf(begin, begin + a);
                const std::uint64_t inB = classesOf(begin + a, begin + a + b);
                const std::uint64_t inC = classesOf(begin + a + b, text_.data() + start_[e + 1]);
                const std::uint64_t any = inA | inB | inC;
                // A class seen only in C shows the bits overstate Plain for it; a class seen only
                // in A does the same for Stripped.
                plainMissed |= any & ~(inA | inB);
                strippedMissed |= any & ~(inB | inC);
                const std::uint64_t bit = std::uint64_t{1} << (e - first);
                for (std::uint64_t classes = any; classes != 0; classes &= classes - 1) {
                    const auto c = static_cast<std::size_t>(std::countr_zero(classes));
                    byteClasses_[c * words + word] |= bit;
                }
            }
        }
        // Each lane merges its findings once, after its loop.
        plainMisses |= plainMissed;
        strippedMisses |= strippedMissed;
    };
    if (lanes) {
        lanes->run(work);
    } else {
        work(0, 1);
    }
    // The catch-all class is never exact, as many bytes share it. Example: if some entry holds '-'
    // only in A, '-' is left out of strippedExact_, and a Stripped search for '-' scans the text
    // instead of trusting the bits.
    const std::uint64_t own = (std::uint64_t{1} << kOtherBytes) - 1; // classes of one byte each
    plainExact_ = own & ~plainMisses.load();
    strippedExact_ = own & ~strippedMisses.load();
}

// ANDs in the row of each needle byte's class. The result holds every entry holding the needle and
// possibly more, as the bits ignore region and order and bytes sharing a class stand for each
// other.
Bitmap TextBlocks::holdingBytes(std::string_view needle, const Bitmap* among) const {
    Bitmap out = among ? *among : Bitmap(count_, true);
    const std::size_t words = entryWords();
    const auto& table = byteClass();
    for (const char byte : needle) {
        const std::uint64_t* row =
            byteClasses_.data() + std::size_t{table[static_cast<unsigned char>(byte)]} * words;
        for (std::size_t w = 0; w < words; ++w) {
            out.word(w) &= row[w];
        }
    }
    return out;
}

std::vector<std::uint64_t> TextBlocks::candidateBlocks(std::string_view needle) const {
    const std::size_t words = gramWords();
    // Starts with every block and clears the bits past the last one. Example: 100 blocks give two
    // words, the second keeping only its low 36 bits.
    std::vector<std::uint64_t> out(words, ~std::uint64_t{0});
    if (blockCount() % 64 != 0) {
        out.back() = (std::uint64_t{1} << (blockCount() % 64)) - 1;
    }
    std::uint32_t previous = kBuckets;
    const auto* p = reinterpret_cast<const unsigned char*>(needle.data());
    for (std::size_t j = 0; j + 2 < needle.size(); ++j) {
        const std::uint32_t bucket = gramBucket(p[j], p[j + 1], p[j + 2]);
        // Only a bucket repeated straight away is skipped, as in the windows of AAAA; ANDing the
        // same row twice would change nothing.
        if (bucket == previous) {
            continue;
        }
        previous = bucket;
        const std::uint64_t* row = grams_.data() + static_cast<std::size_t>(bucket) * words;
        for (std::size_t w = 0; w < words; ++w) {
            out[w] &= row[w];
        }
    }
    return out;
}

void TextBlocks::find(std::string_view needle, Region region, const Bitmap* among, Bitmap& found,
                      Lanes* lanes) const {
    // An empty needle adds nothing, although every text contains it.
    if (needle.empty() || count_ == 0) {
        return;
    }
    Bitmap holding;
    if (!byteClasses_.empty() && needle.size() <= kByteClassNeedle) {
        holding = holdingBytes(needle, among);
        const std::uint64_t exact = region == Region::Plain ? plainExact_ : strippedExact_;
        // Example: needle "7" in Plain with no entry holding a 7 only in C: every entry whose bits
        // hold class 7 has the digit in A or B, so the bits alone answer.
        if (needle.size() == 1 &&
            ((exact >> byteClass()[static_cast<unsigned char>(needle.front())]) & 1U) != 0) {
            found |= holding; // a byte of its own class, exact for the region: the answer
            return;
        }
        // Worth it only when it leaves out many entries: the scan of a run of wanted entries
        // reads on without stopping, and the text is read at the memory's pace either way.
        if (holding.count() * 2 < (among ? among->count() : count_)) {
            among = &holding;
        }
    }
    // Candidate blocks that still hold an entry worth looking at.
    std::vector<std::uint32_t> blocks;
    // A block is kept when one of its 32 entries is wanted and not yet found; shift is 0 or 32,
    // since two blocks share a word.
    const auto consider = [&](std::uint32_t block) {
        const std::uint32_t e0 = block * kBlockEntries;
        const std::size_t w = e0 / 64;
        const std::uint32_t shift = e0 % 64;
        const std::uint64_t open = (among ? among->word(w) : ~std::uint64_t{0}) & ~found.word(w);
        if (((open >> shift) & ((std::uint64_t{1} << kBlockEntries) - 1)) != 0) {
            blocks.push_back(block);
        }
    };
    // Three bytes or more use the trigram filter; shorter needles, or a store without one,
    // consider every block.
    if (!grams_.empty() && needle.size() >= 3) {
        const std::vector<std::uint64_t> candidates = candidateBlocks(needle);
        for (std::size_t w = 0; w < candidates.size(); ++w) {
            std::uint64_t bits = candidates[w];
            while (bits != 0) {
                consider(static_cast<std::uint32_t>(
                    w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
                bits &= bits - 1;
            }
        }
    } else {
        for (std::uint32_t block = 0; block < blockCount(); ++block) {
            consider(block);
        }
    }
    if (blocks.empty()) {
        return;
    }
    // Below kSharedScanFrom blocks, or with fewer than two lanes, one call scans the whole list on
    // this thread.
    if (!lanes || lanes->count() < 2 || blocks.size() < kSharedScanFrom) {
        scanBlocks(blocks, 0, blocks.size(), needle, region, among, found);
        return;
    }
    // Cut the list where a bitmap word ends, so that no two lanes write the same word.
    std::vector<std::size_t> cuts{0};
    const int laneCount = lanes->count();
    // Each cut starts at an even share, never below the previous cut, and moves on while its block
    // shares a word with the one before. Example: 4 lanes and 10 blocks put the first cut at 2; if
    // blocks[1] and blocks[2] are 6 and 7, both in word 3, it moves to 3. A lane's range can end
    // up empty.
    for (int lane = 1; lane < laneCount; ++lane) {
        std::size_t cut =
            blocks.size() * static_cast<std::size_t>(lane) / static_cast<std::size_t>(laneCount);
        cut = std::max(cut, cuts.back());
        while (cut > cuts.back() && cut < blocks.size() &&
               blocks[cut] / kBlocksPerWord == blocks[cut - 1] / kBlocksPerWord) {
            ++cut;
        }
        cuts.push_back(cut);
    }
    cuts.push_back(blocks.size());
    // cuts holds laneCount + 1 borders, one range per lane number.
    lanes->run([&](int lane, int) {
        const auto l = static_cast<std::size_t>(lane);
        scanBlocks(blocks, cuts[l], cuts[l + 1], needle, region, among, found);
    });
}

// Searches the run's bytes in one go and maps each hit back to its entry by walking start_
// forward. A hit in the region marks the entry and jumps to the next, one hit being enough; a hit
// outside it resumes one byte on. Example: a Stripped search hitting at offset 2 of an entry with
// a = 10 retries from the following byte.
void TextBlocks::scanRun(std::uint32_t e, std::uint32_t runEnd, std::string_view needle,
                         Region region, Bitmap& found) const {
    const char* base = text_.data();
    const char* pos = base + start_[e];
    const char* end = base + start_[runEnd];
    while (pos < end) {
        const char* hit = findBytes(pos, end, needle);
        if (!hit) {
            return;
        }
        const auto offset = static_cast<std::uint32_t>(hit - base);
        // Hits only move forward, so e only grows and the walk over start_ is linear in the run.
        while (start_[e + 1] <= offset) {
            ++e;
        }
        if (inRegion(e, offset - start_[e], region)) {
            found.set(e);
            pos = base + start_[e + 1];
        } else {
            pos = hit + 1;
        }
    }
}

void TextBlocks::scanBlocks(const std::vector<std::uint32_t>& blocks, std::size_t from,
                            std::size_t to, std::string_view needle, Region region,
                            const Bitmap* among, Bitmap& found) const {
    // Consecutive wanted entries are scanned as one run, across neighbouring blocks too.
    std::uint32_t runStart = 0;
    std::uint32_t runEnd = 0;
    for (std::size_t b = from; b < to; ++b) {
        const std::uint32_t e0 = blocks[b] * kBlockEntries;
        const std::uint32_t e1 = std::min(e0 + kBlockEntries, count_);
        for (std::uint32_t e = e0; e < e1; ++e) {
            // Entries not wanted, or found already, break the run.
            if ((among && !among->test(e)) || found.test(e)) {
                continue;
            }
            // A gap since the last wanted entry: the run so far is scanned and a new one starts at
            // e. For a first wanted entry 0, e equals runEnd and just extends the empty run [0,
            // 0).
            if (e != runEnd) {
                if (runEnd > runStart) {
                    scanRun(runStart, runEnd, needle, region, found);
                }
                runStart = e;
            }
            runEnd = e + 1;
        }
    }
    if (runEnd > runStart) {
        scanRun(runStart, runEnd, needle, region, found);
    }
}

void TextBlocks::write(BinaryWriter& out) const {
    out.value(count_);
    out.vector(text_);
    out.vector(start_);
    out.vector(lenA_);
    out.vector(lenB_);
    std::vector<std::uint32_t> longParts;
    for (const auto& [index, lengths] : long_) {
        // long_ is flattened into triples of entry, A length and B length; read() rebuilds it in
        // that order.
        longParts.insert(longParts.end(), {index, lengths.first, lengths.second});
    }
    out.vector(longParts);
    out.vector(grams_);
    out.vector(byteClasses_);
    out.value(plainExact_);
    out.value(strippedExact_);
}

TextBlocks TextBlocks::read(BinaryReader& in) {
    TextBlocks out;
    out.count_ = in.value<std::uint32_t>();
    out.text_ = in.vector<char>();
    out.start_ = in.vector<std::uint32_t>();
    out.lenA_ = in.vector<std::uint16_t>();
    out.lenB_ = in.vector<std::uint16_t>();
    const auto longParts = in.vector<std::uint32_t>();
    // A count not divisible by three leaves the last one or two values unread.
    for (std::size_t i = 0; i + 2 < longParts.size(); i += 3) {
        out.long_.emplace(longParts[i], std::pair(longParts[i + 1], longParts[i + 2]));
    }
    out.grams_ = in.vector<std::uint64_t>();
    out.byteClasses_ = in.vector<std::uint64_t>();
    out.plainExact_ = in.value<std::uint64_t>();
    out.strippedExact_ = in.value<std::uint64_t>();
    // Checks sizes against count_ and each other, including the padding after the last offset, but
    // not the offsets or lengths inside.
    const bool consistent =
        out.start_.size() == std::size_t{out.count_} + 1 && out.lenA_.size() == out.count_ &&
        out.lenB_.size() == out.count_ &&
        out.text_.size() >= std::size_t{out.start_.back()} + kFindPadding &&
        (out.grams_.empty() || out.grams_.size() == std::size_t{kBuckets} * out.gramWords()) &&
        (out.byteClasses_.empty() ||
         out.byteClasses_.size() == std::size_t{kByteClasses} * out.entryWords());
    if (!consistent) {
        throw CacheError("cache text blocks inconsistent");
    }
    return out;
}

} // namespace trelvanto::search
