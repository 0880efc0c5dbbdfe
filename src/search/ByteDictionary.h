#pragma once
// Distinct byte strings numbered 0, 1, 2, ... in the order they were first added, kept in one
// buffer and found again through an open-addressing table of their numbers (no node per string,
// so a million names cost little more than their bytes). Each slot also keeps the upper half of
// its string's hash, from which the slot is chosen: a probe compares strings only when that half
// matches (a string compare reads two more places in memory), and growing the table reads no
// string.
#include "search/HugePages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace trelvanto::search {

class ByteDictionary {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

    // The number of s, adding it when new. The same string as the last one added is answered
    // without hashing (values often come in runs).
    std::uint32_t add(std::string_view s) {
        if (last_ != kNone && view(last_) == s) {
            return last_;
        }
        if ((std::size_t{count()} + 1) * 4 > table_.size() * 3) {
            grow();
        }
        const std::uint64_t hash = hashOf(s);
        const std::size_t slot = slotOf(s, hash);
        if (table_[slot] != kEmpty) {
            last_ = idIn(table_[slot]);
            return last_;
        }
        const std::uint32_t id = count();
        buffer_.insert(buffer_.end(), s.begin(), s.end());
        offsets_.push_back(static_cast<std::uint32_t>(buffer_.size()));
        table_[slot] = (hash & kTagMask) | id;
        last_ = id;
        return id;
    }
    // Room for `strings` strings of `bytes` bytes in all, so that adding them moves nothing.
    void reserve(std::size_t strings, std::size_t bytes) {
        buffer_.reserve(fillingHugePages<char>(bytes));
        offsets_.reserve(fillingHugePages<std::uint32_t>(strings + 1));
        if (table_.size() * 3 < strings * 4) {
            rehash(std::bit_ceil(strings * 4 / 3 + 1));
        }
    }
    // The bytes of all strings together.
    std::size_t bytes() const { return buffer_.size(); }
    // The number of s, or kNone.
    std::uint32_t find(std::string_view s) const { return find(s, hashOf(s)); }
    // The same with s's hash (hashOf) worked out already.
    std::uint32_t find(std::string_view s, std::uint64_t hash) const {
        if (table_.empty()) {
            return kNone;
        }
        const std::uint64_t entry = table_[slotOf(s, hash)];
        return entry == kEmpty ? kNone : idIn(entry);
    }
    // Brings the table's slot for a string of this hash towards the processor, for a find() or
    // add() of it a little later: a big table's slots are far apart in memory, and a loop that
    // asks for the slot of a string some steps ahead waits for memory much less.
    void prefetch(std::uint64_t hash) const {
        if (!table_.empty()) {
            __builtin_prefetch(table_.data() + homeOf(hash, table_.size() - 1));
        }
    }
    static std::uint64_t hashOf(std::string_view s) { return std::hash<std::string_view>{}(s); }
    std::uint32_t count() const { return static_cast<std::uint32_t>(offsets_.size() - 1); }
    std::string_view view(std::uint32_t id) const {
        return {buffer_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]};
    }

private:
    // A slot: the hash's upper half (the tag), then the number; all ones when empty.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ULL;

    static std::uint32_t idIn(std::uint64_t entry) { return static_cast<std::uint32_t>(entry); }

    static std::size_t homeOf(std::uint64_t hashOrEntry, std::size_t mask) {
        return static_cast<std::size_t>(hashOrEntry >> 32) & mask;
    }

    // The slot holding s, or the empty slot where it would go.
    std::size_t slotOf(std::string_view s, std::uint64_t hash) const {
        const std::size_t mask = table_.size() - 1;
        const std::uint64_t tag = hash & kTagMask;
        std::size_t slot = homeOf(hash, mask);
        while (table_[slot] != kEmpty &&
               ((table_[slot] & kTagMask) != tag || view(idIn(table_[slot])) != s)) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }
    void grow() { rehash(std::max<std::size_t>(64, table_.size() * 2)); }
    // The table with `slots` slots (a power of two), every entry placed again by its tag.
    void rehash(std::size_t slots) {
        BigVector<std::uint64_t> old = std::move(table_);
        table_ = BigVector<std::uint64_t>(slots, kEmpty);
        const std::size_t mask = slots - 1;
        for (const std::uint64_t entry : old) {
            if (entry == kEmpty) {
                continue;
            }
            std::size_t slot = homeOf(entry, mask);
            while (table_[slot] != kEmpty) {
                slot = (slot + 1) & mask;
            }
            table_[slot] = entry;
        }
    }

    BigVector<char> buffer_;
    BigVector<std::uint32_t> offsets_{0};
    BigVector<std::uint64_t> table_; // at most three quarters full
    std::uint32_t last_ = kNone;     // the number add() gave last
};

} // namespace trelvanto::search
