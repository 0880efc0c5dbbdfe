/*
 * Holds the fixed stock-status combo items, the helpers that map a combo index to an item's value
 * or description, and vrtkontrol, which decides whether any criterion is set.
 */
#include "catalogue/SearchCriteria.h"

namespace trelvanto::catalogue {

const std::vector<ComboItem>& stockStatusItems() {
    static const std::vector<ComboItem> items{
        {QStringLiteral(" "), QString()},
        {QStringLiteral("S1"), QStringLiteral("Var")},
        {QStringLiteral("S2"), QStringLiteral("Kritik")},
        {QStringLiteral("S3"), QStringLiteral("Tedarik Sürecinde")},
        {QStringLiteral("S4"), QStringLiteral("Sipariş İle")},
        {QStringLiteral("S5"), QStringLiteral("Yok")},
        {QStringLiteral("S6"), QStringLiteral("Arayınız")},
        {QStringLiteral("S7"), QStringLiteral("Mal Kabul Aşamasında")},
    };
    return items;
}

namespace {

// An index outside the list, including -1 for no selection, gives nullptr, and both callers then
// return empty text.
const ComboItem* statusItem(int index) {
    const auto& items = stockStatusItems();
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(index)];
}

} // namespace

QString stockStatusDescription(int durumIndex) {
    // Index 0 is the blank item: its description is skipped here, while stockStatusValue(0) still
    // returns its " " value. Index 2 gives "S2" and "Kritik".
    const ComboItem* item = durumIndex > 0 ? statusItem(durumIndex) : nullptr;
    return item ? item->description : QString();
}

QString stockStatusValue(int durumIndex) {
    const ComboItem* item = statusItem(durumIndex);
    return item ? item->value : QString();
}

bool vrtkontrol(const SearchCriteria& c) {
    const QString* texts[] = {&c.hizliArama, &c.ana.text,  &c.alt1.text,  &c.alt2.text,
                              &c.marka,      &c.aracModel, &c.grupKodu,   &c.orjinalKodu,
                              &c.aracMarka,  &c.muadil,    &c.tamamlayici};
    for (const QString* text : texts) {
        if (!text->isEmpty()) {
            return true;
        }
    }
    // Any non-empty text counts as a criterion; otherwise any selected status counts, index 0
    // included, as does any one of the three flags.
    return c.durumIndex >= 0 || c.kampanya || c.yeni || c.ldYedek;
}

} // namespace trelvanto::catalogue
