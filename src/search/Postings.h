#pragma once
// For every value of a dictionary (a brand, a name, a category, ...), the records that carry
// it, in increasing record order. Read-only once built.
#include "search/Bitmap.h"
#include "search/HugePages.h"

#include <cstdint>
#include <span>
#include <vector>

namespace trelvanto::search {

class BinaryWriter;
class BinaryReader;

class Postings {
public:
    // Two passes over the records in increasing order: count() every (value, record) pair,
    // then place() the same pairs in the same order.
    class Builder {
    public:
        explicit Builder(std::uint32_t values);
        void count(std::uint32_t value) { ++offsets_[value + 1]; }
        void startPlacing();
        void place(std::uint32_t value, std::uint32_t record) { records_[fill_[value]++] = record; }
        Postings finish();

    private:
        BigVector<std::uint32_t> offsets_;
        BigVector<std::uint32_t> fill_;
        BigVector<std::uint32_t> records_;
    };

    Postings() = default;

    std::uint32_t valueCount() const {
        return offsets_.empty() ? 0 : static_cast<std::uint32_t>(offsets_.size() - 1);
    }
    std::span<const std::uint32_t> of(std::uint32_t value) const {
        return {records_.data() + offsets_[value], offsets_[value + 1] - offsets_[value]};
    }
    void addTo(std::uint32_t value, Bitmap& records) const {
        for (std::uint32_t r : of(value)) {
            records.set(r);
        }
    }
    std::size_t bytes() const { return (offsets_.capacity() + records_.capacity()) * 4; }

    void write(BinaryWriter& out) const;
    static Postings read(BinaryReader& in);

private:
    BigVector<std::uint32_t> offsets_;
    BigVector<std::uint32_t> records_;
};

} // namespace trelvanto::search
