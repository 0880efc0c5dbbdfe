/*
 * Answers search queries over product records held in code order. codes_ holds each record's text
 * parts; flags_ says which part holds the code and whether the written code differs from the
 * folded one, and rawCodes_ pairs with the sorted rawRecords_. Brands, categories, alternative
 * groups, equivalences and vehicles are value lists whose Postings map a value's position to its
 * records. match() starts with every record and intersects it with one bitmap per criterion, then
 * with the word matches, longest word first. write() and read() handle the fields in the same
 * fixed order, and read() checks that the counts agree before returning.
 */
#include "search/CatalogueIndex.h"

#include "search/BinaryIO.h"
#include "search/SearchText.h"

#include <algorithm>

namespace trelvanto::search {

namespace {

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

// An estimate built from capacities, adding a fixed 32 bytes to each raw code's length.
std::size_t CatalogueIndex::bytes() const {
    std::size_t raw = 0;
    for (const QByteArray& code : rawCodes_) {
        raw += static_cast<std::size_t>(code.size()) + 32;
    }
    return codes_.bytes() + flags_.capacity() + rawRecords_.capacity() * 4 + raw + names_.bytes() +
           byName_.bytes() + brandText_.bytes() + byBrand_.bytes() + byCategory_.bytes() +
           byAltGroup_.bytes() + equivalences_.capacity() * 4 + byEquivalence_.bytes() +
           byVehicle_.bytes() + newOnes_.wordCount() * 8;
}

std::string_view CatalogueIndex::foldedCode(std::uint32_t record) const {
    // A code without punctuation sits in part B and any other code in part A (see
    // appendCodeForms); the code is the part's first line.
    const std::string_view part = codes_.part(record, (flags_[record] & kCodeInB) ? 1 : 0);
    return part.substr(0, part.find('\n'));
}

std::string_view CatalogueIndex::rawCodeBytes(std::uint32_t record) const {
    // When the written code equals the folded one, no separate copy is kept.
    if (!(flags_[record] & kRawDiffers)) {
        return foldedCode(record);
    }
    // rawRecords_ is sorted ascending, so a binary search finds the record's position in
    // rawCodes_.
    const auto it = std::lower_bound(rawRecords_.begin(), rawRecords_.end(), record);
    return viewOf(rawCodes_[static_cast<std::size_t>(it - rawRecords_.begin())]);
}

QString CatalogueIndex::code(std::uint32_t record) const {
    const std::string_view raw = rawCodeBytes(record);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

int CatalogueIndex::compareRecord(std::uint32_t record, std::string_view folded,
                                  std::string_view raw) const {
    // Records are ordered by folded code and then by the written bytes, both compared as UTF-16;
    // rankOf's binary search depends on this order.
    const int byFolded = compareUtf16(foldedCode(record), folded);
    return byFolded != 0 ? byFolded : compareUtf16(rawCodeBytes(record), raw);
}

std::uint32_t CatalogueIndex::rankOf(const QString& code) const {
    const QByteArray folded = foldedBytes(code);
    const QByteArray raw = code.toUtf8();
    std::uint32_t low = 0;
    std::uint32_t high = size();
    // Lower bound: the first record that does not sort before the code, or size() when every
    // record does.
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (compareRecord(mid, viewOf(folded), viewOf(raw)) < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

std::optional<std::uint32_t> CatalogueIndex::find(const QString& code) const {
    const std::uint32_t at = rankOf(code);
    // A record at that rank is a match only if its written bytes equal the code's UTF-8, so a code
    // that folds the same but is written differently is not found.
    if (at < size() && rawCodeBytes(at) == viewOf(code.toUtf8())) {
        return at;
    }
    return std::nullopt;
}

Bitmap CatalogueIndex::ofValues(const Postings& postings,
                                const std::vector<std::uint32_t>& values) const {
    // An empty value list gives an empty bitmap, so restricting by a value the index lacks leaves
    // no records.
    Bitmap out(size());
    for (std::uint32_t value : values) {
        postings.addTo(value, out);
    }
    return out;
}

void CatalogueIndex::matchWord(const QueryWord& word, Bitmap& result, Lanes* lanes) const {
    Bitmap hits(size());
    const std::string_view plain = word.plain;
    // Names and brands: the word as typed (folded), looked up once per distinct value.
    Bitmap names(names_.size());
    names_.find(plain, TextBlocks::Region::Plain, nullptr, names, lanes);
    // Matching names are found once per distinct name and then expanded to their records through
    // byName_.
    names.forEach([&](std::uint32_t name) { byName_.addTo(name, hits); });
    Bitmap brands(brandText_.size());
    brandText_.find(plain, TextBlocks::Region::Plain, nullptr, brands, nullptr);
    brands.forEach([&](std::uint32_t brand) { byBrand_.addTo(brand, hits); });
    // Codes: a code-like word also without its punctuation, against the codes without theirs
    // (which covers the codes as written, see TextBlocks.h).
    if (word.codeLike) {
        codes_.find(word.stripped, TextBlocks::Region::Stripped, &result, hits, lanes);
    } else {
        codes_.find(plain, TextBlocks::Region::Plain, &result, hits, lanes);
    }
    // A word must hit a name, a brand or a code for a record to stay.
    result &= hits;
}

Bitmap CatalogueIndex::match(const SearchQuery& q, Lanes* lanes) const {
    Bitmap result(size(), true);
    if (q.findsNothing) {
        // With findsNothing set, every criterion and word is skipped.
        return Bitmap(size());
    }
    const auto restrictTo = [&](std::vector<std::uint32_t> values, const Postings& postings) {
        result &= ofValues(postings, values);
    };
    if (q.codes) {
        Bitmap listed(size());
        // Listed codes that the index lacks are ignored; when none are present, no records remain.
        for (const QString& code : *q.codes) {
            if (const auto record = find(code)) {
                listed.set(*record);
            }
        }
        result &= listed;
    }
    if (q.equivalence > 0) {
        // equivalences_ is sorted, and a value's number is its position in it.
        const auto it = std::lower_bound(equivalences_.begin(), equivalences_.end(), q.equivalence);
        std::vector<std::uint32_t> values;
        if (it != equivalences_.end() && *it == q.equivalence) {
            values.push_back(static_cast<std::uint32_t>(it - equivalences_.begin()));
        }
        restrictTo(values, byEquivalence_);
    }
    if (q.brand) {
        std::vector<std::uint32_t> values;
        const qsizetype at = brands_.indexOf(*q.brand);
        if (at >= 0) {
            values.push_back(static_cast<std::uint32_t>(at));
        }
        restrictTo(values, byBrand_);
    }
    const auto restrictCategories = [&](const auto& fits) {
        std::vector<std::uint32_t> values;
        // Every category is tested against the pattern, and a query with both a pattern and a
        // prefix is restricted by each.
        for (qsizetype i = 0; i < categories_.size(); ++i) {
            if (fits(categories_[i])) {
                values.push_back(static_cast<std::uint32_t>(i));
            }
        }
        restrictTo(values, byCategory_);
    };
    if (q.categoryPattern) {
        restrictCategories(
            [&](const QString& category) { return likeMatches(category, *q.categoryPattern); });
    }
    if (q.categoryPrefix) {
        restrictCategories(
            [&](const QString& category) { return startsWithLike(category, *q.categoryPrefix); });
    }
    if (q.altGroup2) {
        std::vector<std::uint32_t> values;
        const qsizetype at = altGroups_.indexOf(*q.altGroup2);
        if (at >= 0) {
            values.push_back(static_cast<std::uint32_t>(at));
        }
        restrictTo(values, byAltGroup_);
    }
    if (q.vehicleMake || q.vehicleModel) {
        std::vector<std::uint32_t> values;
        // A make or model left unset matches any vehicle.
        for (std::size_t i = 0; i < vehicles_.size(); ++i) {
            if ((!q.vehicleMake || vehicles_[i].first == *q.vehicleMake) &&
                (!q.vehicleModel || vehicles_[i].second == *q.vehicleModel)) {
                values.push_back(static_cast<std::uint32_t>(i));
            }
        }
        restrictTo(values, byVehicle_);
    }
    if (q.onlyNew) {
        result &= newOnes_;
    }
    // The longest word first: it usually leaves the fewest records for the others.
    std::vector<const QueryWord*> words;
    for (const QueryWord& w : q.words) {
        words.push_back(&w);
    }
    // stable_sort keeps the query's order among words of equal length.
    std::stable_sort(words.begin(), words.end(), [](const QueryWord* a, const QueryWord* b) {
        return a->plain.size() > b->plain.size();
    });
    for (const QueryWord* word : words) {
        // Once no record is left, the remaining words cannot add any.
        if (result.none()) {
            break;
        }
        matchWord(*word, result, lanes);
    }
    return result;
}

void CatalogueIndex::write(BinaryWriter& out) const {
    codes_.write(out);
    out.vector(flags_);
    out.vector(rawRecords_);
    // The number of raw codes is not written; read() takes it from rawRecords_.
    for (const QByteArray& code : rawCodes_) {
        out.bytes(code);
    }
    names_.write(out);
    byName_.write(out);
    const auto texts = [&out](const QStringList& list) {
        out.value(static_cast<std::uint64_t>(list.size()));
        for (const QString& s : list) {
            out.text(s);
        }
    };
    texts(brands_);
    brandText_.write(out);
    byBrand_.write(out);
    texts(categories_);
    byCategory_.write(out);
    texts(altGroups_);
    byAltGroup_.write(out);
    out.vector(equivalences_);
    byEquivalence_.write(out);
    out.value(static_cast<std::uint64_t>(vehicles_.size()));
    for (const auto& [make, model] : vehicles_) {
        out.text(make);
        out.text(model);
    }
    byVehicle_.write(out);
    // The bitmap's bit count goes first, then its words, which read() checks against each other.
    out.value(newOnes_.size());
    std::vector<std::uint64_t> words(newOnes_.wordCount());
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = newOnes_.word(i);
    }
    out.vector(words);
}

std::shared_ptr<const CatalogueIndex> CatalogueIndex::read(BinaryReader& in) {
    auto index = std::make_shared<CatalogueIndex>();
    index->codes_ = TextBlocks::read(in);
    index->flags_ = in.vector<std::uint8_t>();
    index->rawRecords_ = in.vector<std::uint32_t>();
    for (std::size_t i = 0; i < index->rawRecords_.size(); ++i) {
        index->rawCodes_.push_back(in.bytes());
    }
    index->names_ = TextBlocks::read(in);
    index->byName_ = Postings::read(in);
    const auto texts = [&in]() {
        QStringList list;
        const auto n = in.value<std::uint64_t>();
        for (std::uint64_t i = 0; i < n; ++i) {
            list.append(in.text());
        }
        return list;
    };
    index->brands_ = texts();
    index->brandText_ = TextBlocks::read(in);
    index->byBrand_ = Postings::read(in);
    index->categories_ = texts();
    index->byCategory_ = Postings::read(in);
    index->altGroups_ = texts();
    index->byAltGroup_ = Postings::read(in);
    index->equivalences_ = in.vector<std::int32_t>();
    index->byEquivalence_ = Postings::read(in);
    const auto vehicles = in.value<std::uint64_t>();
    for (std::uint64_t i = 0; i < vehicles; ++i) {
        QString make = in.text();
        QString model = in.text();
        index->vehicles_.emplace_back(std::move(make), std::move(model));
    }
    index->byVehicle_ = Postings::read(in);
    const auto bits = in.value<std::uint32_t>();
    const auto words = in.vector<std::uint64_t>();
    index->newOnes_ = Bitmap(bits);
    // A word count that does not fit the bit count means the file does not match this layout.
    if (words.size() != index->newOnes_.wordCount()) {
        throw CacheError("cache bitmap inconsistent");
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        index->newOnes_.word(i) = words[i];
    }
    const std::uint32_t n = index->codes_.size();
    // Every per-record and per-value structure must agree with the record count and the value
    // lists; otherwise the cache is rejected.
    const bool consistent =
        index->flags_.size() == n && index->byName_.valueCount() == index->names_.size() &&
        index->byBrand_.valueCount() == static_cast<std::uint32_t>(index->brands_.size()) &&
        index->byCategory_.valueCount() == static_cast<std::uint32_t>(index->categories_.size()) &&
        index->byAltGroup_.valueCount() == static_cast<std::uint32_t>(index->altGroups_.size()) &&
        index->byEquivalence_.valueCount() == index->equivalences_.size() &&
        index->byVehicle_.valueCount() == index->vehicles_.size() && bits == n;
    if (!consistent) {
        throw CacheError("cache index inconsistent");
    }
    return index;
}

} // namespace trelvanto::search
