/*
 * Keeps the criteria of recent searches in a fixed array of 21 slots, with a cursor that walks
 * back through them. push shifts every slot one place toward index 0 and writes the newest into
 * the last slot. It does not touch the cursor, so callers reset it themselves. restore copies a
 * slot's nine fields back into the criteria.
 */
#include "catalogue/SearchHistory.h"

#include <algorithm>

namespace trelvanto::catalogue {

void SearchHistory::push(const SearchCriteria& c) {
    // The range move copies slot 1 onto 0, 2 onto 1, and so on, which drops slot 0. Slot 20 is
    // left moved-from until the next line assigns it.
    std::move(slots_.begin() + 1, slots_.end(), slots_.begin());
    slots_[kNewest] = HistorySlot{c.hizliArama, c.kampanya,  c.yeni,        c.durumIndex, c.marka,
                                  c.aracMarka,  c.aracModel, c.orjinalKodu, c.grupKodu};
}

const HistorySlot& SearchHistory::stepBack() {
    // Wraps at zero: 0 goes to 20, 20 goes to 19, 1 goes to 0.
    cursor_ = cursor_ == 0 ? kNewest : cursor_ - 1;
    return slot(cursor_);
}

void SearchHistory::restore(const HistorySlot& slot, SearchCriteria& c) {
    c.hizliArama = slot.hizliArama;
    c.kampanya = slot.kampanya;
    c.yeni = slot.yeni;
    c.marka = slot.marka;
    c.aracMarka = slot.aracMarka;
    c.aracModel = slot.aracModel;
    c.durumIndex = slot.durumIndex;
    c.grupKodu = slot.grupKodu;
    c.orjinalKodu = slot.orjinalKodu;
}

} // namespace trelvanto::catalogue
