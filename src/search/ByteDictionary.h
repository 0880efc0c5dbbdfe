#pragma once
// Distinct byte strings numbered 0, 1, 2, ... in the order they were first added, kept in one
// buffer and found again through an open-addressing table of their numbers (no node per string,
// so a million names cost little more than their bytes).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace trelvanto::search {

class ByteDictionary {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

    // The number of s, adding it when new.
    std::uint32_t add(std::string_view s) {
        if ((std::size_t{count()} + 1) * 2 > table_.size()) {
            grow();
        }
        std::size_t slot = slotOf(s);
        if (table_[slot] != kNone) {
            return table_[slot];
        }
        const std::uint32_t id = count();
        buffer_.insert(buffer_.end(), s.begin(), s.end());
        offsets_.push_back(static_cast<std::uint32_t>(buffer_.size()));
        table_[slot] = id;
        return id;
    }
    // The number of s, or kNone.
    std::uint32_t find(std::string_view s) const {
        return table_.empty() ? kNone : table_[slotOf(s)];
    }
    std::uint32_t count() const { return static_cast<std::uint32_t>(offsets_.size() - 1); }
    std::string_view view(std::uint32_t id) const {
        return {buffer_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]};
    }

private:
    // The slot holding s, or the empty slot where it would go.
    std::size_t slotOf(std::string_view s) const {
        const std::size_t mask = table_.size() - 1;
        std::size_t slot = std::hash<std::string_view>{}(s)&mask;
        while (table_[slot] != kNone && view(table_[slot]) != s) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }
    void grow() {
        std::vector<std::uint32_t> old = std::move(table_);
        table_.assign(std::max<std::size_t>(64, old.size() * 2), kNone);
        const std::size_t mask = table_.size() - 1;
        for (std::uint32_t id : old) {
            if (id == kNone) {
                continue;
            }
            std::size_t slot = std::hash<std::string_view>{}(view(id)) & mask;
            while (table_[slot] != kNone) {
                slot = (slot + 1) & mask;
            }
            table_[slot] = id;
        }
    }

    std::vector<char> buffer_;
    std::vector<std::uint32_t> offsets_{0};
    std::vector<std::uint32_t> table_;
};

} // namespace trelvanto::search
