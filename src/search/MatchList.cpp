/*
 * Holds a search's hits as a bitmap over the main index's records, plus a sorted list of extra
 * records with their insert points. It turns a range of merged positions into stock codes without
 * building the merged list. index() derives before_ and mainCount_ from the bitmap and must run
 * again whenever mainHits_ changes, as the constructor and keep() do. mainRank and mainSelect then
 * answer with one word's work each.
 */
#include "search/MatchList.h"

#include <algorithm>
#include <bit>

namespace trelvanto::search {

MatchList::MatchList(std::shared_ptr<const CatalogueIndex> main, Bitmap mainHits,
                     std::shared_ptr<const CatalogueIndex> extra,
                     std::vector<std::uint32_t> extraHits, std::vector<std::uint32_t> extraInsert)
    : main_(std::move(main)), mainHits_(std::move(mainHits)), extra_(std::move(extra)),
      extraHits_(std::move(extraHits)), extraInsert_(std::move(extraInsert)) {
    index();
}

void MatchList::index() {
    // There is one entry more than there are words: before_[w] counts the hits in words 0..w-1,
    // and the last entry is the total.
    before_.assign(mainHits_.wordCount() + 1, 0);
    prefixBitCounts(mainHits_.words(), mainHits_.wordCount(), before_.data());
    mainCount_ = before_.back();
}

std::uint32_t MatchList::mainRank(std::uint32_t record) const {
    const std::size_t w = record / 64;
    if (w >= mainHits_.wordCount()) {
        // Records past the bitmap's end have every hit below them.
        return mainCount_;
    }
    // For example, record 70 is bit 6 of word 1, so its rank is before_[1] plus the set bits 0..5
    // of that word.
    const std::uint64_t below = (std::uint64_t{1} << (record % 64)) - 1;
    return before_[w] + static_cast<std::uint32_t>(std::popcount(mainHits_.word(w) & below));
}

std::uint32_t MatchList::mainSelect(std::uint32_t k) const {
    // The last word with fewer than k + 1 hits before it holds hit k.
    const auto it = std::upper_bound(before_.begin(), before_.end(), k);
    const auto w = static_cast<std::size_t>(it - before_.begin()) - 1;
    std::uint64_t bits = mainHits_.word(w);
    // Clears the lowest k - before_[w] set bits, so the lowest bit left is hit k.
    for (std::uint32_t skip = k - before_[w]; skip > 0; --skip) {
        bits &= bits - 1;
    }
    return static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

std::uint32_t MatchList::mergedPosition(std::size_t j) const {
    // Extra hit j has the j extra hits before it, plus every main hit whose record lies below its
    // insert point. The binary search in codes() relies on this value rising with j.
    return static_cast<std::uint32_t>(j) + mainRank(extraInsert_[j]);
}

QStringList MatchList::codes(std::uint32_t from, std::uint32_t count) const {
    QStringList out;
    if (from >= size() || count == 0) {
        return out;
    }
    const std::uint32_t to = std::min(size(), from + std::min(count, size() - from));
    out.reserve(to - from);
    // Extra hits placed before `from`.
    std::size_t lo = 0;
    std::size_t hi = extraHits_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (mergedPosition(mid) < from) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    std::size_t j = lo;
    // Positions before `from` hold j extra hits, so from - j main hits come before it.
    std::uint32_t k = from - static_cast<std::uint32_t>(j); // next main hit, by number
    std::uint32_t record = k < mainCount_ ? mainSelect(k) : 0;
    for (std::uint32_t position = from; position < to; ++position) {
        const bool extraFirst =
            j < extraHits_.size() && (k >= mainCount_ || extraInsert_[j] <= record);
        if (extraFirst) {
            out.append(extra_->code(extraHits_[j++]));
            continue;
        }
        out.append(main_->code(record));
        if (++k < mainCount_) {
            // The next set bit after `record`.
            std::size_t w = (record + 1) / 64;
            std::uint64_t bits =
                (record + 1) % 64 == 0
                    ? mainHits_.word(w)
                    : mainHits_.word(w) & ~((std::uint64_t{1} << ((record + 1) % 64)) - 1);
            // This loop ends because ++k < mainCount_ guarantees another set bit lies ahead.
            while (bits == 0) {
                bits = mainHits_.word(++w);
            }
            record = static_cast<std::uint32_t>(w * 64 +
                                                static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
    return out;
}

void MatchList::keep(const std::function<bool(const QString&)>& passes) {
    Bitmap kept(mainHits_.size());
    mainHits_.forEach([&](std::uint32_t record) {
        if (passes(main_->code(record))) {
            kept.set(record);
        }
    });
    mainHits_ = std::move(kept);
    std::vector<std::uint32_t> hits;
    std::vector<std::uint32_t> inserts;
    // Insert points stay as they were. They count main records, not hits, so filtering the main
    // bitmap leaves them correct.
    for (std::size_t j = 0; j < extraHits_.size(); ++j) {
        if (passes(extra_->code(extraHits_[j]))) {
            hits.push_back(extraHits_[j]);
            inserts.push_back(extraInsert_[j]);
        }
    }
    extraHits_ = std::move(hits);
    extraInsert_ = std::move(inserts);
    // before_ and mainCount_ are rebuilt for the filtered bitmap.
    index();
}

} // namespace trelvanto::search
