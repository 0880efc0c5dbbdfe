#pragma once
// The search history of the search panel: 21 slots (0 oldest .. 20 newest) and a cursor for
// stepping back with "<" (btnOnceki, hint "Önceki Aramalar"). Categories are not kept.
#include "catalogue/SearchCriteria.h"

#include <array>

namespace trelvanto::catalogue {

// What one slot keeps. A slot never filled holds empty texts, both boxes clear and the blank
// stock-status item (index 0), so that "Bul" after stepping back to it passes the criterion check.
struct HistorySlot {
    QString hizliArama;
    bool kampanya = false;
    bool yeni = false;
    int durumIndex = kBlankStockStatusIndex;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;
    bool operator==(const HistorySlot&) const = default;
};

class SearchHistory {
public:
    static constexpr int kSlots = 21;
    static constexpr int kNewest = kSlots - 1;

    // After a search (not after an equivalent search): slots 1..20 move down to 0..19, slot 0's
    // content is dropped, and the criteria go into slot 20.
    void push(const SearchCriteria& criteria);

    // "<": the cursor moves to 20 when it is 0, else one down; returns that slot. From a fresh
    // cursor the first press gives the newest slot, the 21st slot 0, the 22nd slot 20 again.
    const HistorySlot& stepBack();

    // A search and "Temizle" set the cursor back to 0.
    void resetCursor() { cursor_ = 0; }
    int cursor() const { return cursor_; }
    const HistorySlot& slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }

    // Puts a slot back into the criteria: quick text, both check boxes, supplier, vehicle make and
    // model, stock-status index, group code and manufacturer part number. Categories, the spare
    // flag and the hidden keys stay as they are.
    static void restore(const HistorySlot& slot, SearchCriteria& criteria);

private:
    std::array<HistorySlot, kSlots> slots_{};
    int cursor_ = 0;
};

} // namespace trelvanto::catalogue
