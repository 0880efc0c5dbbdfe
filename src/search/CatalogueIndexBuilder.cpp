// Building a CatalogueIndex: products are taken in the order they come (the site's own order)
// into compact arrays, then sorted into ap_Liste's order and laid out; their OEM numbers and
// vehicles, held by code apart from them, are joined to them in the layout.
#include "search/CatalogueIndex.h"

#include "search/ByteDictionary.h"
#include "search/CatalogueDetails.h"
#include "search/HugePages.h"
#include "search/Lanes.h"
#include "search/SearchText.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace trelvanto::search {

namespace {

constexpr std::uint32_t kNone = ByteDictionary::kNone;

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The first sixteen bytes of a folded code as two numbers whose order is compareUtf16's order,
// for sorting without looking at the texts. Two keys that differ decide the order when both are
// exact; otherwise the codes themselves are compared.
struct SortKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t record = 0;
    bool exact = true; // the prefix orders this code as compareUtf16 would
};

SortKey sortKey(std::string_view folded, std::uint32_t record) {
    SortKey key;
    key.record = record;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto byte = i < folded.size() ? static_cast<unsigned char>(folded[i]) : 0U;
        // Byte order is code point order; UTF-16 order differs only from U+E000 up (lead bytes
        // 0xEE and above), and a NUL byte could not be told from the end of a short code.
        if (i < folded.size() && (byte >= 0xEEU || byte == 0U)) {
            key.exact = false;
        }
        std::uint64_t& half = i < 8 ? key.high : key.low;
        half = (half << 8) | byte;
    }
    return key;
}

// Where a product's own texts lie in the builder's text (parts A, B and C one after the other),
// and its flags: one place in memory per product.
struct OwnText {
    std::uint32_t start = 0;
    std::uint32_t lenA = 0;
    std::uint32_t lenB = 0;
    std::uint32_t lenC = 0;
    std::uint8_t flags = 0;
};

} // namespace

struct CatalogueIndex::Builder::State {
    // The record texts (from the stock and manufacturer codes) and values, in the order the
    // products came.
    BigVector<char> text;
    BigVector<OwnText> own;
    BigVector<SortKey> keys; // by the stock code, one per product (sorted by finish)
    QHash<std::uint32_t, QByteArray> raw;
    std::string folded;              // scratch
    std::string partA, partB, partC; // scratch: the parts of the record being added
    BigVector<std::uint32_t> name, brand, category, altGroup, equivalence;
    BigVector<std::uint8_t> isNew;
    CatalogueDetails details; // the OEM numbers and vehicles, by stock code

    ByteDictionary names;      // folded
    ByteDictionary brands;     // as stored
    ByteDictionary categories; // as stored
    ByteDictionary altGroups;  // as stored
    QHash<int, std::uint32_t> equivalenceIds;
    std::vector<int> equivalences;

    std::uint32_t count() const { return static_cast<std::uint32_t>(own.size()); }
    std::string_view recordText(std::uint32_t i) const {
        const OwnText& o = own[i];
        return {text.data() + o.start, std::size_t{o.lenA} + o.lenB + o.lenC};
    }
    std::string_view foldedCode(std::uint32_t i) const {
        std::string_view t = recordText(i);
        if (own[i].flags & kCodeInB) {
            t.remove_prefix(own[i].lenA);
        }
        return t.substr(0, t.find('\n'));
    }
    std::string_view rawCode(std::uint32_t i) const {
        if (own[i].flags & kRawDiffers) {
            const QByteArray& b = *raw.constFind(i);
            return {b.constData(), static_cast<std::size_t>(b.size())};
        }
        return foldedCode(i);
    }
    bool before(std::uint32_t a, std::uint32_t b) const {
        const int byFolded = compareUtf16(foldedCode(a), foldedCode(b));
        return byFolded != 0 ? byFolded < 0 : compareUtf16(rawCode(a), rawCode(b)) < 0;
    }
};

CatalogueIndex::Builder::Builder() : s_(std::make_unique<State>()) {}
CatalogueIndex::Builder::~Builder() = default;

void CatalogueIndex::Builder::reserve(std::size_t products) {
    s_->text.reserve(fillingHugePages<char>(products * 64));
    s_->own.reserve(fillingHugePages<OwnText>(products));
    s_->keys.reserve(fillingHugePages<SortKey>(products));
    for (auto* v : {&s_->name, &s_->brand, &s_->category, &s_->altGroup, &s_->equivalence}) {
        v->reserve(fillingHugePages<std::uint32_t>(products));
    }
    s_->isNew.reserve(fillingHugePages<std::uint8_t>(products));
}

std::size_t CatalogueIndex::Builder::size() const {
    return s_->count();
}

void CatalogueIndex::Builder::add(const ProductRecord& p) {
    const QByteArray code = p.code.toUtf8();
    const QByteArray name = p.name.toUtf8();
    const QByteArray maker = p.maker.toUtf8();
    const QByteArray brand = p.brand.toUtf8();
    const QByteArray category = p.category ? p.category->toUtf8() : QByteArray();
    const QByteArray altGroup = p.altGroup2.toUtf8();
    std::vector<QByteArray> texts;
    for (const QString& oem : p.oemCodes) {
        texts.push_back(oem.toUtf8());
    }
    for (const auto& [make, model] : p.vehicles) {
        texts.push_back(make.toUtf8());
        texts.push_back(model.toUtf8());
    }
    const auto view = [](const QByteArray& b) {
        return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
    };
    ProductBytes bytes;
    bytes.code = view(code);
    bytes.name = view(name);
    bytes.maker = view(maker);
    bytes.brand = view(brand);
    if (p.category) {
        bytes.category = view(category);
    }
    bytes.altGroup2 = view(altGroup);
    bytes.equivalence = p.equivalence;
    bytes.isNew = p.isNew;
    std::size_t t = 0;
    for (qsizetype i = 0; i < p.oemCodes.size(); ++i) {
        bytes.oemCodes.push_back(view(texts[t++]));
    }
    for (std::size_t i = 0; i < p.vehicles.size(); ++i) {
        bytes.vehicles.emplace_back(view(texts[t]), view(texts[t + 1]));
        t += 2;
    }
    add(bytes);
}

void CatalogueIndex::Builder::attachDetails(CatalogueDetails details) {
    if (!s_->details.empty()) {
        throw std::logic_error("CatalogueIndex::Builder: details given twice");
    }
    s_->details = std::move(details);
}

void CatalogueIndex::Builder::add(const ProductBytes& p) {
    State& s = *s_;
    const auto index = s.count();
    // Part A: codes with punctuation as written; B: codes without any; C: A's codes stripped.
    std::string& a = s.partA;
    std::string& b = s.partB;
    std::string& c = s.partC;
    a.clear();
    b.clear();
    c.clear();
    std::uint8_t flags = 0;
    const auto addCode = [&](std::string_view value, bool isStockCode) {
        if (value.empty() && !isStockCode) {
            return;
        }
        s.folded.clear();
        appendFolded(s.folded, value);
        if (appendCodeForms(s.folded, a, b, c) && isStockCode) {
            flags |= kCodeInB;
        }
    };
    addCode(p.code, true); // leaves the folded code in s.folded
    s.keys.push_back(sortKey(s.folded, index));
    if (s.folded != p.code) {
        flags |= kRawDiffers;
        s.raw.insert(index, QByteArray(p.code.data(), static_cast<qsizetype>(p.code.size())));
    }
    addCode(p.maker, false);
    for (std::string_view oem : p.oemCodes) {
        s.details.addOem(p.code, oem);
    }
    for (const auto& [make, model] : p.vehicles) {
        s.details.addVehicle(p.code, make, model);
    }
    OwnText own;
    own.start = static_cast<std::uint32_t>(s.text.size());
    own.lenA = static_cast<std::uint32_t>(a.size());
    own.lenB = static_cast<std::uint32_t>(b.size());
    own.lenC = static_cast<std::uint32_t>(c.size());
    own.flags = flags;
    s.own.push_back(own);
    s.text.insert(s.text.end(), a.begin(), a.end());
    s.text.insert(s.text.end(), b.begin(), b.end());
    s.text.insert(s.text.end(), c.begin(), c.end());

    s.folded.clear();
    appendFolded(s.folded, p.name);
    s.name.push_back(s.names.add(s.folded));
    s.brand.push_back(p.brand.empty() ? kNone : s.brands.add(p.brand));
    s.category.push_back(p.category ? s.categories.add(*p.category) : kNone);
    s.altGroup.push_back(p.altGroup2.empty() ? kNone : s.altGroups.add(p.altGroup2));
    if (p.equivalence > 0) {
        auto it = s.equivalenceIds.constFind(p.equivalence);
        if (it == s.equivalenceIds.constEnd()) {
            it = s.equivalenceIds.insert(p.equivalence,
                                         static_cast<std::uint32_t>(s.equivalences.size()));
            s.equivalences.push_back(p.equivalence);
        }
        s.equivalence.push_back(*it);
    } else {
        s.equivalence.push_back(kNone);
    }
    s.isNew.push_back(p.isNew ? 1 : 0);
}

namespace {

// Postings of one per-record value (kNone: no value), records in the order of `order`.
Postings postingsOf(const BigVector<std::uint32_t>& values, std::uint32_t valueCount,
                    const BigVector<std::uint32_t>& order,
                    const std::vector<std::uint32_t>& remap = {}) {
    Postings::Builder builder(valueCount);
    const auto mapped = [&](std::uint32_t v) { return remap.empty() ? v : remap[v]; };
    for (std::uint32_t loadIndex : order) {
        if (values[loadIndex] != kNone) {
            builder.count(mapped(values[loadIndex]));
        }
    }
    builder.startPlacing();
    for (std::uint32_t record = 0; record < order.size(); ++record) {
        const std::uint32_t v = values[order[record]];
        if (v != kNone) {
            builder.place(mapped(v), record);
        }
    }
    return builder.finish();
}

// One entry per value, values 0 .. count - 1 (viewOf gives a value's folded bytes).
template <class ViewOf>
TextBlocks dictionaryText(std::uint32_t count, std::size_t bytes, const ViewOf& viewOf,
                          Lanes* lanes) {
    TextBlocks::Builder builder;
    builder.reserve(count, bytes + count);
    std::string entry;
    for (std::uint32_t id = 0; id < count; ++id) {
        entry.assign(viewOf(id));
        entry.push_back('\n');
        builder.add(entry);
    }
    return builder.finish(lanes);
}

// Runs work(from, to) over slices of [0, n), one per lane (all of it here without lanes).
void bySlices(Lanes* lanes, std::uint32_t n,
              const std::function<void(std::uint32_t, std::uint32_t)>& work) {
    if (!lanes) {
        work(0, n);
        return;
    }
    lanes->run([&](int lane, int laneCount) {
        const auto at = [&](int k) {
            return static_cast<std::uint32_t>(std::uint64_t{n} * static_cast<std::uint64_t>(k) /
                                              static_cast<std::uint64_t>(laneCount));
        };
        work(at(lane), at(lane + 1));
    });
}

// Runs first and second side by side on two lanes (one after the other without them).
void sideBySide(Lanes* lanes, const std::function<void()>& first,
                const std::function<void()>& second) {
    if (!lanes || lanes->count() < 2) {
        first();
        second();
        return;
    }
    lanes->run([&](int lane, int) {
        if (lane == 0) {
            first();
        } else if (lane == 1) {
            second();
        }
    });
}

} // namespace

void CatalogueIndex::Builder::orderRecords(Lanes* lanes, BigVector<std::uint32_t>& order,
                                           BigVector<std::uint32_t>& detailsOf) {
    State& s = *s_;
    const std::uint32_t n = s.count();
    detailsOf.reserve(fillingHugePages<std::uint32_t>(n));
    detailsOf.resize(n);
    bySlices(lanes, n, [&](std::uint32_t from, std::uint32_t to) {
        if (s.details.empty()) {
            std::fill(detailsOf.begin() + from, detailsOf.begin() + to, CatalogueDetails::kNone);
            return;
        }
        // Each code's slot is asked for kAhead products before it is looked up.
        constexpr std::uint32_t kAhead = 8;
        std::array<std::uint64_t, kAhead> hashes{};
        const auto ask = [&](std::uint32_t i) {
            hashes[i % kAhead] = ByteDictionary::hashOf(s.rawCode(i));
            s.details.prefetch(hashes[i % kAhead]);
        };
        for (std::uint32_t i = from; i < std::min(to, from + kAhead); ++i) {
            ask(i);
        }
        for (std::uint32_t i = from; i < to; ++i) {
            const std::uint64_t hash = hashes[i % kAhead];
            if (i + kAhead < to) {
                ask(i + kAhead);
            }
            detailsOf[i] = s.details.find(s.rawCode(i), hash);
        }
    });
    // Most codes differ in their first sixteen bytes: those compare as two numbers.
    BigVector<SortKey>& keys = s.keys;
    const auto before = [&s](const SortKey& a, const SortKey& b) {
        if ((a.high != b.high || a.low != b.low) && a.exact && b.exact) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        }
        return s.before(a.record, b.record);
    };
    order.reserve(fillingHugePages<std::uint32_t>(n));
    order.resize(n);
    if (std::is_sorted(keys.begin(), keys.end(), before)) {
        for (std::uint32_t i = 0; i < n; ++i) {
            order[i] = keys[i].record;
        }
    } else {
        // Two lanes sort a half each; merging the halves gives the order.
        const auto half = keys.begin() + n / 2;
        sideBySide(
            lanes, [&] { std::sort(keys.begin(), half, before); },
            [&] { std::sort(half, keys.end(), before); });
        auto left = keys.begin();
        auto right = half;
        for (std::uint32_t& next : order) {
            const bool fromRight = left == half || (right != keys.end() && before(*right, *left));
            next = (fromRight ? right++ : left++)->record;
        }
    }
    keys = {};
}

void CatalogueIndex::Builder::makeRoomForTexts(CatalogueIndex& index,
                                               const BigVector<std::uint32_t>& order,
                                               const BigVector<std::uint32_t>& detailsOf,
                                               TextBlocks::Builder& text) const {
    const State& s = *s_;
    const auto n = static_cast<std::uint32_t>(order.size());
    BigVector<std::uint32_t> sizes;
    sizes.reserve(fillingHugePages<std::uint32_t>(n));
    std::size_t bytes = 0;
    for (std::uint32_t record = 0; record < n; ++record) {
        const std::uint32_t i = order[record];
        const OwnText& o = s.own[i];
        std::size_t size = std::size_t{o.lenA} + o.lenB + o.lenC;
        if (detailsOf[i] != CatalogueDetails::kNone) {
            size += s.details.oemPartBytes(detailsOf[i]);
        }
        sizes.push_back(static_cast<std::uint32_t>(size));
        bytes += size;
    }
    text.reserve(n, bytes); // exactly: a buffer with room to spare would be copied to shrink
    text.makeRoom(sizes);
    index.flags_.resize(n);
}

void CatalogueIndex::Builder::putTexts(CatalogueIndex& index,
                                       const BigVector<std::uint32_t>& order,
                                       const BigVector<std::uint32_t>& detailsOf,
                                       TextBlocks::Builder& text, std::uint32_t from,
                                       std::uint32_t to) const {
    const State& s = *s_;
    std::string a, b, c;
    for (std::uint32_t record = from; record < to; ++record) {
        const std::uint32_t i = order[record];
        const OwnText& o = s.own[i];
        const std::string_view ownA(s.text.data() + o.start, o.lenA);
        const std::string_view ownB(ownA.data() + o.lenA, o.lenB);
        const std::string_view ownC(ownB.data() + o.lenB, o.lenC);
        if (detailsOf[i] == CatalogueDetails::kNone) {
            text.put(record, ownA, ownB, ownC);
        } else {
            a.assign(ownA);
            b.assign(ownB);
            c.assign(ownC);
            s.details.appendOemParts(detailsOf[i], a, b, c);
            text.put(record, a, b, c);
        }
        index.flags_[record] = o.flags;
    }
}

void CatalogueIndex::Builder::layOutValues(CatalogueIndex& index,
                                           const BigVector<std::uint32_t>& order,
                                           const BigVector<std::uint32_t>& detailsOf) const {
    const State& s = *s_;
    const auto n = static_cast<std::uint32_t>(order.size());
    index.names_ = dictionaryText(
        s.names.count(), s.names.bytes(), [&s](std::uint32_t id) { return s.names.view(id); },
        nullptr);
    index.byName_ = postingsOf(s.name, s.names.count(), order);

    std::vector<QByteArray> foldedBrands;
    std::size_t brandBytes = 0;
    for (std::uint32_t id = 0; id < s.brands.count(); ++id) {
        const QString brand = textOf(s.brands.view(id));
        index.brands_.append(brand);
        foldedBrands.push_back(foldedBytes(brand));
        brandBytes += static_cast<std::size_t>(foldedBrands.back().size());
    }
    index.brandText_ = dictionaryText(
        s.brands.count(), brandBytes,
        [&foldedBrands](std::uint32_t id) {
            const QByteArray& b = foldedBrands[id];
            return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
        },
        nullptr);
    index.byBrand_ = postingsOf(s.brand, s.brands.count(), order);

    for (std::uint32_t id = 0; id < s.categories.count(); ++id) {
        index.categories_.append(textOf(s.categories.view(id)));
    }
    index.byCategory_ = postingsOf(s.category, s.categories.count(), order);
    for (std::uint32_t id = 0; id < s.altGroups.count(); ++id) {
        index.altGroups_.append(textOf(s.altGroups.view(id)));
    }
    index.byAltGroup_ = postingsOf(s.altGroup, s.altGroups.count(), order);

    // Equivalence groups are looked up by value: keep them ascending.
    const std::vector<int>& groups = s.equivalences;
    std::vector<std::uint32_t> byValue(groups.size());
    std::iota(byValue.begin(), byValue.end(), 0U);
    std::sort(byValue.begin(), byValue.end(),
              [&groups](std::uint32_t a, std::uint32_t b) { return groups[a] < groups[b]; });
    std::vector<std::uint32_t> remap(groups.size());
    for (std::uint32_t rank = 0; rank < byValue.size(); ++rank) {
        remap[byValue[rank]] = rank;
        index.equivalences_.push_back(groups[byValue[rank]]);
    }
    index.byEquivalence_ =
        postingsOf(s.equivalence, static_cast<std::uint32_t>(groups.size()), order, remap);

    // The vehicles of the products indexed (the details may hold others' too), numbered in the
    // order the products came.
    std::vector<std::uint32_t> vehicleNumber(s.details.vehicleCount(), kNone);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (detailsOf[i] == CatalogueDetails::kNone) {
            continue;
        }
        for (std::uint32_t v : s.details.vehicles(detailsOf[i])) {
            if (vehicleNumber[v] == kNone) {
                vehicleNumber[v] = static_cast<std::uint32_t>(index.vehicles_.size());
                const auto [make, model] = s.details.vehicle(v);
                index.vehicles_.emplace_back(textOf(make), textOf(model));
            }
        }
    }
    Postings::Builder vehicles(static_cast<std::uint32_t>(index.vehicles_.size()));
    for (std::uint32_t i : order) {
        if (detailsOf[i] != CatalogueDetails::kNone) {
            for (std::uint32_t v : s.details.vehicles(detailsOf[i])) {
                vehicles.count(vehicleNumber[v]);
            }
        }
    }
    vehicles.startPlacing();
    for (std::uint32_t record = 0; record < n; ++record) {
        const std::uint32_t i = order[record];
        if (detailsOf[i] != CatalogueDetails::kNone) {
            for (std::uint32_t v : s.details.vehicles(detailsOf[i])) {
                vehicles.place(vehicleNumber[v], record);
            }
        }
    }
    index.byVehicle_ = vehicles.finish();

    index.newOnes_ = Bitmap(n);
    for (std::uint32_t record = 0; record < n; ++record) {
        if (s.isNew[order[record]]) {
            index.newOnes_.set(record);
        }
    }
}

std::shared_ptr<const CatalogueIndex> CatalogueIndex::Builder::finish(Lanes* lanes) {
    State& s = *s_;
    s.details.group();
    BigVector<std::uint32_t> order;
    BigVector<std::uint32_t> detailsOf;
    orderRecords(lanes, order, detailsOf);
    auto index = std::make_shared<CatalogueIndex>();
    // Room for the texts while the values are laid out, then the lanes put the texts in place
    // and build their filter.
    TextBlocks::Builder text;
    sideBySide(
        lanes, [&] { makeRoomForTexts(*index, order, detailsOf, text); },
        [&] { layOutValues(*index, order, detailsOf); });
    bySlices(lanes, s.count(), [&](std::uint32_t from, std::uint32_t to) {
        putTexts(*index, order, detailsOf, text, from, to);
    });
    for (std::uint32_t record = 0; record < s.count(); ++record) {
        if (index->flags_[record] & kRawDiffers) {
            index->rawRecords_.push_back(record);
            index->rawCodes_.push_back(s.raw.value(order[record]));
        }
    }
    s.text = {};
    index->codes_ = text.finish(lanes);
    s_ = std::make_unique<State>();
#ifdef __GLIBC__
    malloc_trim(0); // the load buffers were large; give their pages back
#endif
    return index;
}

} // namespace trelvanto::search
