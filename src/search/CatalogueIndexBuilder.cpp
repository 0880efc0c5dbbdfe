// Building a CatalogueIndex: products are taken in the order they come (the site's own order)
// into compact arrays, then sorted into ap_Liste's order and laid out.
#include "search/CatalogueIndex.h"

#include "search/ByteDictionary.h"
#include "search/HugePages.h"
#include "search/SearchText.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace trelvanto::search {

namespace {

constexpr std::uint32_t kNone = ByteDictionary::kNone;

void appendField(std::string& part, std::string_view field) {
    part.append(field);
    part.push_back('\n');
}

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

struct CatalogueIndex::Builder::State {
    // The record texts and values, in the order the products came.
    std::vector<char> text;
    std::vector<std::uint32_t> start{0};
    std::vector<std::uint32_t> lenA;
    std::vector<std::uint32_t> lenB;
    std::vector<std::uint8_t> flags;
    QHash<std::uint32_t, QByteArray> raw;
    std::string folded;              // scratch
    std::string partA, partB, partC; // scratch: the parts of the record being added
    std::vector<std::uint32_t> name, brand, category, altGroup, equivalence;
    std::vector<std::uint32_t> vehicleStart{0};
    std::vector<std::uint32_t> vehicleIds;
    std::vector<std::uint8_t> isNew;

    ByteDictionary names;      // folded
    ByteDictionary brands;     // as stored
    ByteDictionary categories; // as stored
    ByteDictionary altGroups;  // as stored
    ByteDictionary vehicles;   // make's length (4 bytes), make, model
    QHash<int, std::uint32_t> equivalenceIds;
    std::vector<int> equivalences;

    std::uint32_t count() const { return static_cast<std::uint32_t>(lenA.size()); }
    std::string_view recordText(std::uint32_t i) const {
        return {text.data() + start[i], start[i + 1] - start[i]};
    }
    std::string_view foldedCode(std::uint32_t i) const {
        std::string_view t = recordText(i);
        if (flags[i] & kCodeInB) {
            t.remove_prefix(lenA[i]);
        }
        return t.substr(0, t.find('\n'));
    }
    std::string_view rawCode(std::uint32_t i) const {
        if (flags[i] & kRawDiffers) {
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
    reserveHuge(s_->text, products * 64);
    for (auto* v : {&s_->start, &s_->lenA, &s_->lenB, &s_->name, &s_->brand, &s_->category,
                    &s_->altGroup, &s_->equivalence, &s_->vehicleStart}) {
        reserveHuge(*v, products + 1);
    }
    s_->flags.reserve(products);
    s_->isNew.reserve(products);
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
        if (hasCodePunctuation(s.folded)) {
            appendField(a, s.folded);
            const std::string bare = withoutCodePunctuation(s.folded);
            if (!bare.empty()) {
                appendField(c, bare);
            }
        } else {
            appendField(b, s.folded);
            if (isStockCode) {
                flags |= kCodeInB;
            }
        }
    };
    addCode(p.code, true); // leaves the folded code in s.folded
    if (s.folded != p.code) {
        flags |= kRawDiffers;
        s.raw.insert(index, QByteArray(p.code.data(), static_cast<qsizetype>(p.code.size())));
    }
    addCode(p.maker, false);
    for (std::string_view oem : p.oemCodes) {
        addCode(oem, false);
    }
    s.text.insert(s.text.end(), a.begin(), a.end());
    s.text.insert(s.text.end(), b.begin(), b.end());
    s.text.insert(s.text.end(), c.begin(), c.end());
    s.start.push_back(static_cast<std::uint32_t>(s.text.size()));
    s.lenA.push_back(static_cast<std::uint32_t>(a.size()));
    s.lenB.push_back(static_cast<std::uint32_t>(b.size()));
    s.flags.push_back(flags);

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
    const std::size_t before = s.vehicleIds.size();
    std::string key;
    for (const auto& [make, model] : p.vehicles) {
        const auto makeLength = static_cast<std::uint32_t>(make.size());
        key.assign(reinterpret_cast<const char*>(&makeLength), sizeof makeLength);
        key.append(make);
        key.append(model);
        const std::uint32_t id = s.vehicles.add(key);
        if (std::find(s.vehicleIds.begin() + static_cast<std::ptrdiff_t>(before),
                      s.vehicleIds.end(), id) == s.vehicleIds.end()) {
            s.vehicleIds.push_back(id);
        }
    }
    s.vehicleStart.push_back(static_cast<std::uint32_t>(s.vehicleIds.size()));
    s.isNew.push_back(p.isNew ? 1 : 0);
}

namespace {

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

// Postings of one per-record value (kNone: no value), records in the order of `order`.
Postings postingsOf(const std::vector<std::uint32_t>& values, std::uint32_t valueCount,
                    const std::vector<std::uint32_t>& order,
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

TextBlocks dictionaryText(const std::vector<QByteArray>& folded, Lanes* lanes) {
    TextBlocks::Builder builder;
    std::string entry;
    for (const QByteArray& value : folded) {
        entry.assign(value.constData(), static_cast<std::size_t>(value.size()));
        entry.push_back('\n');
        builder.add(entry);
    }
    return builder.finish(lanes);
}

} // namespace

std::shared_ptr<const CatalogueIndex> CatalogueIndex::Builder::finish(Lanes* lanes) {
    State& s = *s_;
    const std::uint32_t n = s.count();
    std::vector<std::uint32_t> order(n);
    {
        // Most codes differ in their first sixteen bytes: those compare as two numbers.
        std::vector<SortKey> keys(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            keys[i] = sortKey(s.foldedCode(i), i);
        }
        const auto before = [&s](const SortKey& a, const SortKey& b) {
            if ((a.high != b.high || a.low != b.low) && a.exact && b.exact) {
                return a.high != b.high ? a.high < b.high : a.low < b.low;
            }
            return s.before(a.record, b.record);
        };
        if (!std::is_sorted(keys.begin(), keys.end(), before)) {
            std::sort(keys.begin(), keys.end(), before);
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            order[i] = keys[i].record;
        }
    }

    auto index = std::make_shared<CatalogueIndex>();
    {
        TextBlocks::Builder text;
        text.reserve(n, s.text.size());
        index->flags_.reserve(n);
        for (std::uint32_t record = 0; record < n; ++record) {
            const std::uint32_t i = order[record];
            const std::string_view all = s.recordText(i);
            text.add(all.substr(0, s.lenA[i]), all.substr(s.lenA[i], s.lenB[i]),
                     all.substr(s.lenA[i] + s.lenB[i]));
            index->flags_.push_back(s.flags[i]);
            if (s.flags[i] & kRawDiffers) {
                index->rawRecords_.push_back(record);
                index->rawCodes_.push_back(s.raw.value(i));
            }
        }
        s.text = {};
        s.start = {};
        index->codes_ = text.finish(lanes);
    }

    std::vector<QByteArray> foldedNames;
    foldedNames.reserve(s.names.count());
    for (std::uint32_t id = 0; id < s.names.count(); ++id) {
        const std::string_view v = s.names.view(id);
        foldedNames.emplace_back(v.data(), static_cast<qsizetype>(v.size()));
    }
    index->names_ = dictionaryText(foldedNames, lanes);
    index->byName_ = postingsOf(s.name, s.names.count(), order);

    std::vector<QByteArray> foldedBrands;
    for (std::uint32_t id = 0; id < s.brands.count(); ++id) {
        const QString brand = textOf(s.brands.view(id));
        index->brands_.append(brand);
        foldedBrands.push_back(foldedBytes(brand));
    }
    index->brandText_ = dictionaryText(foldedBrands, nullptr);
    index->byBrand_ = postingsOf(s.brand, s.brands.count(), order);

    for (std::uint32_t id = 0; id < s.categories.count(); ++id) {
        index->categories_.append(textOf(s.categories.view(id)));
    }
    index->byCategory_ = postingsOf(s.category, s.categories.count(), order);
    for (std::uint32_t id = 0; id < s.altGroups.count(); ++id) {
        index->altGroups_.append(textOf(s.altGroups.view(id)));
    }
    index->byAltGroup_ = postingsOf(s.altGroup, s.altGroups.count(), order);

    // Equivalence groups are looked up by value: keep them ascending.
    const std::vector<int>& groups = s.equivalences;
    std::vector<std::uint32_t> byValue(groups.size());
    std::iota(byValue.begin(), byValue.end(), 0U);
    std::sort(byValue.begin(), byValue.end(),
              [&groups](std::uint32_t a, std::uint32_t b) { return groups[a] < groups[b]; });
    std::vector<std::uint32_t> remap(groups.size());
    for (std::uint32_t rank = 0; rank < byValue.size(); ++rank) {
        remap[byValue[rank]] = rank;
        index->equivalences_.push_back(groups[byValue[rank]]);
    }
    index->byEquivalence_ =
        postingsOf(s.equivalence, static_cast<std::uint32_t>(groups.size()), order, remap);

    for (std::uint32_t id = 0; id < s.vehicles.count(); ++id) {
        const std::string_view key = s.vehicles.view(id);
        std::uint32_t makeLength = 0;
        std::memcpy(&makeLength, key.data(), sizeof makeLength);
        index->vehicles_.emplace_back(textOf(key.substr(sizeof makeLength, makeLength)),
                                      textOf(key.substr(sizeof makeLength + makeLength)));
    }
    Postings::Builder vehicles(static_cast<std::uint32_t>(index->vehicles_.size()));
    for (std::uint32_t i : order) {
        for (std::uint32_t k = s.vehicleStart[i]; k < s.vehicleStart[i + 1]; ++k) {
            vehicles.count(s.vehicleIds[k]);
        }
    }
    vehicles.startPlacing();
    for (std::uint32_t record = 0; record < n; ++record) {
        const std::uint32_t i = order[record];
        for (std::uint32_t k = s.vehicleStart[i]; k < s.vehicleStart[i + 1]; ++k) {
            vehicles.place(s.vehicleIds[k], record);
        }
    }
    index->byVehicle_ = vehicles.finish();

    index->newOnes_ = Bitmap(n);
    for (std::uint32_t record = 0; record < n; ++record) {
        if (s.isNew[order[record]]) {
            index->newOnes_.set(record);
        }
    }
    s_ = std::make_unique<State>();
#ifdef __GLIBC__
    malloc_trim(0); // the load buffers were large; give their pages back
#endif
    return index;
}

} // namespace trelvanto::search
