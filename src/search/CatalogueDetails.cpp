/*
 * Collects the OEM and vehicle rows of stock codes, then regroups them by code so each code's
 * details can be appended to index records. Before group(), each OEM row keeps its code number and
 * the end of its folded text in one flat buffer, and each vehicle row keeps its code number and a
 * (make, model) number. group() counting-sorts both row sets by code. It writes each code's OEM
 * numbers as parts A, B and C back to back in partsText_, keeps each code's distinct vehicles, and
 * frees the per-row vectors. Adding after group() throws, and appendOemParts, oemPartBytes and
 * vehicles() read only the grouped form.
 */
#include "search/CatalogueDetails.h"

#include "search/HugePages.h"
#include "search/SearchText.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace trelvanto::search {

namespace {

// Counting sort of entries by code: start[c]..start[c + 1] of order are code c's entries, in the
// order they were added.
void groupBy(const BigVector<std::uint32_t>& codeOf, std::uint32_t codes,
             BigVector<std::uint32_t>& start, BigVector<std::uint32_t>& order) {
    // Every value in codeOf must be below `codes`. Example: codeOf {2,0,2} with codes 3 counts
    // start to {0,1,0,2}, which sums to {0,1,1,3}; fill starts {0,1,1} and order becomes {1,0,2}.
    start.reserve(fillingHugePages<std::uint32_t>(std::size_t{codes} + 1));
    start.assign(std::size_t{codes} + 1, 0);
    for (std::uint32_t c : codeOf) {
        // Counting into c + 1 makes start[c] the first slot of code c once the counts are summed.
        ++start[c + 1];
    }
    for (std::size_t i = 1; i < start.size(); ++i) {
        start[i] += start[i - 1];
    }
    BigVector<std::uint32_t> fill;
    fill.reserve(fillingHugePages<std::uint32_t>(codes));
    // fill holds the next free slot of each code; it moves forward as entries are placed, so each
    // code keeps its entries in the order they were added.
    fill.assign(start.begin(), start.end() - 1);
    order.reserve(fillingHugePages<std::uint32_t>(codeOf.size()));
    order.assign(codeOf.size(), 0);
    for (std::uint32_t e = 0; e < codeOf.size(); ++e) {
        order[fill[codeOf[e]]++] = e;
    }
}

void appendField(std::string& part, std::string_view field) {
    part.append(field);
    part.push_back('\n');
}

} // namespace

bool appendCodeForms(std::string_view folded, std::string& a, std::string& b, std::string& c) {
    if (!hasCodePunctuation(folded)) {
        appendField(b, folded);
        return true;
    }
    appendField(a, folded);
    const std::size_t from = c.size();
    appendWithoutCodePunctuation(c, folded);
    // Comparing sizes tells whether anything was left after the punctuation was removed, so a code
    // made only of punctuation adds no empty line to C.
    if (c.size() > from) {
        c.push_back('\n');
    }
    return false;
}

void CatalogueDetails::reserve(std::size_t oemRows, std::size_t vehicleRows) {
    // Most products have a few rows of each.
    codes_.reserve(std::max(oemRows, vehicleRows), std::max(oemRows, vehicleRows) * 12);
    oemCode_.reserve(fillingHugePages<std::uint32_t>(oemRows));
    oemEnd_.reserve(fillingHugePages<std::uint32_t>(oemRows));
    oemText_.reserve(fillingHugePages<char>(oemRows * 24));
    vehicleCode_.reserve(fillingHugePages<std::uint32_t>(vehicleRows));
    vehiclePair_.reserve(fillingHugePages<std::uint32_t>(vehicleRows));
}

std::uint32_t CatalogueDetails::codeId(std::string_view code) {
    if (grouped_) {
        // partsAt_ and vehicleStart_ are sized from codes_.count() at grouping, so a code added
        // later would have no entry there.
        throw std::logic_error("CatalogueDetails: added to after group()");
    }
    // The rows come ordered by code where the site can: a run of one code is looked up once
    // (the dictionary answers a repeat of the last string without hashing).
    return codes_.add(code);
}

void CatalogueDetails::addOem(std::string_view code, std::string_view oem) {
    if (oem.empty()) {
        return; // an empty number finds nothing
    }
    // oemCode_ and oemEnd_ grow together, so row e's text is oemText_[oemEnd_[e - 1], oemEnd_[e]).
    oemCode_.push_back(codeId(code));
    folded_.clear();
    appendFolded(folded_, oem);
    oemText_.insert(oemText_.end(), folded_.begin(), folded_.end());
    oemEnd_.push_back(static_cast<std::uint32_t>(oemText_.size()));
}

void CatalogueDetails::addVehicle(std::string_view code, std::string_view make,
                                  std::string_view model) {
    vehicleCode_.push_back(codeId(code));
    const auto makeLength = static_cast<std::uint32_t>(make.size());
    // The length prefix keeps make "ab" with model "c" apart from make "a" with model "bc"; it is
    // stored in the machine's byte order and read back the same way by vehicle().
    key_.assign(reinterpret_cast<const char*>(&makeLength), sizeof makeLength);
    key_.append(make);
    key_.append(model);
    vehiclePair_.push_back(pairs_.add(key_));
}

void CatalogueDetails::group() {
    if (grouped_) {
        return;
    }
    grouped_ = true;
    // Each code's OEM numbers laid out once, as its parts A, B and C one after the other.
    {
        BigVector<std::uint32_t> start;
        BigVector<std::uint32_t> rowsOf;
        groupBy(oemCode_, codes_.count(), start, rowsOf);
        // At most each text twice (as written and bare) with a line end each.
        partsText_.reserve(fillingHugePages<char>((oemText_.size() + oemEnd_.size()) * 2));
        partsAt_.reserve(fillingHugePages<Parts>(std::size_t{codes_.count()} + 1));
        std::string a, b, c;
        for (std::uint32_t code = 0; code < codes_.count(); ++code) {
            a.clear();
            b.clear();
            c.clear();
            for (std::uint32_t k = start[code]; k < start[code + 1]; ++k) {
                const std::uint32_t e = rowsOf[k];
                // Row 0 starts at the beginning of oemText_; any other row starts where the one
                // before it ended.
                const std::uint32_t from = e == 0 ? 0 : oemEnd_[e - 1];
                appendCodeForms({oemText_.data() + from, oemEnd_[e] - from}, a, b, c);
            }
            partsAt_.push_back({static_cast<std::uint64_t>(partsText_.size()),
                                static_cast<std::uint32_t>(a.size()),
                                static_cast<std::uint32_t>(b.size())});
            partsText_.insert(partsText_.end(), a.begin(), a.end());
            partsText_.insert(partsText_.end(), b.begin(), b.end());
            partsText_.insert(partsText_.end(), c.begin(), c.end());
        }
        // The closing entry lets partsAt_[code + 1] give the end of the last code's part C.
        partsAt_.push_back({static_cast<std::uint64_t>(partsText_.size()), 0, 0});
    }
    // The per-row OEM data is released once partsText_ holds all of it.
    oemCode_ = {};
    oemEnd_ = {};
    oemText_ = {};
    BigVector<std::uint32_t> rows;
    groupBy(vehicleCode_, codes_.count(), vehicleStart_, rows);
    // Each code's vehicles once, in the order they came.
    vehicleOrder_.clear();
    vehicleOrder_.reserve(fillingHugePages<std::uint32_t>(rows.size()));
    std::uint32_t from = 0;
    for (std::size_t code = 0; code + 1 < vehicleStart_.size(); ++code) {
        const std::uint32_t to = vehicleStart_[code + 1];
        const std::size_t first = vehicleOrder_.size();
        // Duplicates are searched only among this code's vehicles, from `first` to the end, so
        // each vehicle is kept in the order it first appeared.
        for (std::uint32_t k = from; k < to; ++k) {
            const std::uint32_t pair = vehiclePair_[rows[k]];
            if (std::find(vehicleOrder_.begin() + static_cast<std::ptrdiff_t>(first),
                          vehicleOrder_.end(), pair) == vehicleOrder_.end()) {
                vehicleOrder_.push_back(pair);
            }
        }
        // `from` is saved before vehicleStart_[code + 1] is overwritten, because the next code's
        // rows begin at the old value. Example: code 0 with rows for vehicles {5,5,7} gives
        // vehicleOrder_ {5,7} and vehicleStart_[1] = 2, while the next code's rows start at 3.
        from = to;
        vehicleStart_[code + 1] = static_cast<std::uint32_t>(vehicleOrder_.size());
    }
    vehicleCode_ = {};
    vehiclePair_ = {};
}

void CatalogueDetails::appendOemParts(std::uint32_t code, std::string& a, std::string& b,
                                      std::string& c) const {
    const Parts& at = partsAt_[code];
    const char* p = partsText_.data() + at.start;
    // Part C is whatever remains of the code's span after A and B.
    const std::size_t lenC = partsAt_[code + 1].start - at.start - at.lenA - at.lenB;
    a.append(p, at.lenA);
    b.append(p + at.lenA, at.lenB);
    c.append(p + at.lenA + at.lenB, lenC);
}

std::pair<std::string_view, std::string_view> CatalogueDetails::vehicle(std::uint32_t id) const {
    const std::string_view key = pairs_.view(id);
    std::uint32_t makeLength = 0;
    // memcpy reads the length without assuming the key's bytes are aligned for a uint32.
    std::memcpy(&makeLength, key.data(), sizeof makeLength);
    return {key.substr(sizeof makeLength, makeLength), key.substr(sizeof makeLength + makeLength)};
}

} // namespace trelvanto::search
