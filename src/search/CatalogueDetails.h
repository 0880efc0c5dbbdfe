#pragma once
// The OEM numbers and vehicles of the products, held by stock code as the detail tables give
// them (TB_STOKOEM, TB_STOKARAC). They are kept apart from the products so that a whole
// catalogue's details can be read while its products are (on a connection of their own), and
// joined to the products when the index is laid out.
//
// An OEM number is folded when it is added and goes to a record's parts as every code does (see
// appendCodeForms). Vehicles are numbered by (make, model); a code lists each of its vehicles
// once.
#include "search/ByteDictionary.h"
#include "search/HugePages.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelvanto::search {

// A folded code in the parts of an index record, each field ending with '\n': with code
// punctuation it goes to part A as written and, unless nothing is left, to part C without the
// punctuation; without any, once to part B. Returns true when it went to B.
bool appendCodeForms(std::string_view folded, std::string& a, std::string& b, std::string& c);

class CatalogueDetails {
public:
    static constexpr std::uint32_t kNone = ByteDictionary::kNone;

    // Room for about this many rows of each table (a hint).
    void reserve(std::size_t oemRows, std::size_t vehicleRows);
    // A code whose rows come soon (a hint that lets its look-up wait less for memory).
    void expect(std::string_view code) const { codes_.prefetch(ByteDictionary::hashOf(code)); }
    void addOem(std::string_view code, std::string_view oem);
    void addVehicle(std::string_view code, std::string_view make, std::string_view model);
    // Groups what was added by code; nothing may be added after it. Called again, does nothing.
    void group();

    bool empty() const { return codes_.count() == 0; }
    // The number of a stock code that has details, or kNone. After group().
    std::uint32_t find(std::string_view code) const { return codes_.find(code); }
    // The same with the code's hash (ByteDictionary::hashOf), asked for with prefetch() a
    // little before.
    std::uint32_t find(std::string_view code, std::uint64_t hash) const {
        return codes_.find(code, hash);
    }
    void prefetch(std::uint64_t hash) const { codes_.prefetch(hash); }
    // The code's folded OEM numbers appended to the parts, each field ending with '\n'.
    void appendOemParts(std::uint32_t code, std::string& a, std::string& b, std::string& c) const;
    // How many bytes appendOemParts adds for the code.
    std::size_t oemPartBytes(std::uint32_t code) const {
        return partsAt_[code + 1].start - partsAt_[code].start;
    }
    // The code's vehicles, distinct.
    std::span<const std::uint32_t> vehicles(std::uint32_t code) const {
        return {vehicleOrder_.data() + vehicleStart_[code],
                vehicleStart_[code + 1] - vehicleStart_[code]};
    }
    std::uint32_t vehicleCount() const { return pairs_.count(); }
    // (make, model) of a vehicle.
    std::pair<std::string_view, std::string_view> vehicle(std::uint32_t id) const;

private:
    std::uint32_t codeId(std::string_view code);

    ByteDictionary codes_;
    bool grouped_ = false;
    // Per OEM row until grouped: its code and where its folded text ends.
    BigVector<std::uint32_t> oemCode_, oemEnd_;
    BigVector<char> oemText_;
    // Grouped: per code, where its parts start in partsText_ and how long A and B are (C runs to
    // the next code's start).
    struct Parts {
        std::uint64_t start = 0;
        std::uint32_t lenA = 0;
        std::uint32_t lenB = 0;
    };
    BigVector<Parts> partsAt_;
    BigVector<char> partsText_;
    std::string folded_; // scratch
    ByteDictionary pairs_; // make's length (4 bytes), make, model
    std::string key_;      // scratch
    // Per vehicle row its code and vehicle; grouped: per code its distinct vehicles.
    BigVector<std::uint32_t> vehicleCode_, vehiclePair_, vehicleStart_, vehicleOrder_;
};

} // namespace trelvanto::search
