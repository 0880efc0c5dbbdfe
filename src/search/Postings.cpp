/*
 * Stores each value's records as one slice of records_, from offsets_[v] to offsets_[v + 1]. The
 * Builder counts records per value, turns the counts into starting offsets with a running sum,
 * then writes each record at its value's cursor in fill_.
 */
#include "search/Postings.h"

#include "search/BinaryIO.h"
#include "search/HugePages.h"

namespace trelvanto::search {

Postings::Builder::Builder(std::uint32_t values) : offsets_(std::size_t{values} + 1, 0) {}

void Postings::Builder::startPlacing() {
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        // The counts sit one slot up, so this running sum leaves offsets_[v] as the start of value
        // v and the last entry as the total.
        offsets_[i] += offsets_[i - 1];
    }
    fill_.reserve(fillingHugePages<std::uint32_t>(offsets_.size() - 1));
    fill_.assign(offsets_.begin(), offsets_.end() - 1);
    records_.assign(offsets_.back(), 0);
}

Postings Postings::Builder::finish() {
    Postings out;
    out.offsets_ = std::move(offsets_);
    out.records_ = std::move(records_);
    fill_ = {};
    return out;
}

void Postings::write(BinaryWriter& out) const {
    out.vector(offsets_);
    out.vector(records_);
}

Postings Postings::read(BinaryReader& in) {
    Postings p;
    p.offsets_ = in.vector<std::uint32_t>();
    p.records_ = in.vector<std::uint32_t>();
    // Offsets that do not end at the records' count could index past records_, so the file is
    // refused.
    if (p.offsets_.empty() || p.offsets_.back() != p.records_.size()) {
        throw CacheError("cache postings inconsistent");
    }
    return p;
}

} // namespace trelvanto::search
