#pragma once
// A set of record numbers 0..size-1 as one bit per record, 64 records per word. Word-aligned
// ranges of records can be written by different threads at the same time.
#include "search/BitCount.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace trelvanto::search {

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(std::uint32_t size, bool filled = false)
        : size_(size), words_((size + 63) / 64, filled ? ~std::uint64_t{0} : 0) {
        if (filled) {
            trimTail();
        }
    }

    std::uint32_t size() const { return size_; }
    std::size_t wordCount() const { return words_.size(); }
    std::uint64_t word(std::size_t i) const { return words_[i]; }
    std::uint64_t& word(std::size_t i) { return words_[i]; }

    bool test(std::uint32_t i) const { return (words_[i >> 6] >> (i & 63)) & 1U; }
    void set(std::uint32_t i) { words_[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void reset(std::uint32_t i) { words_[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }

    // True when any record of [from, to) is in the set.
    bool anyIn(std::uint32_t from, std::uint32_t to) const {
        for (std::uint32_t i = from; i < to;) {
            if ((i & 63) == 0 && to - i >= 64) {
                if (words_[i >> 6] != 0) {
                    return true;
                }
                i += 64;
            } else {
                if (test(i)) {
                    return true;
                }
                ++i;
            }
        }
        return false;
    }

    std::uint32_t count() const { return countBits(words_.data(), words_.size()); }
    bool none() const {
        for (std::uint64_t w : words_) {
            if (w != 0) {
                return false;
            }
        }
        return true;
    }
    const std::uint64_t* words() const { return words_.data(); }

    Bitmap& operator&=(const Bitmap& other) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] &= other.words_[i];
        }
        return *this;
    }
    Bitmap& operator|=(const Bitmap& other) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] |= other.words_[i];
        }
        return *this;
    }
    // Removes the records of other.
    void subtract(const Bitmap& other) {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            words_[i] &= ~other.words_[i];
        }
    }

    // Calls f(record) for every record in the set, in increasing order.
    template <class F> void forEach(F&& f) const {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            std::uint64_t w = words_[i];
            while (w != 0) {
                f(static_cast<std::uint32_t>(i * 64 +
                                             static_cast<std::size_t>(std::countr_zero(w))));
                w &= w - 1;
            }
        }
    }

private:
    void trimTail() {
        if (size_ % 64 != 0 && !words_.empty()) {
            words_.back() &= (std::uint64_t{1} << (size_ % 64)) - 1;
        }
    }

    std::uint32_t size_ = 0;
    std::vector<std::uint64_t> words_;
};

} // namespace trelvanto::search
