/*
 * Maps each result view to its picture column, button text and procedure, and turns criteria into
 * the fourteen search parameters and the EXEC statement. searchParams writes its entries in the
 * same order and under the same names as searchParameterNames, which searchStatement joins into
 * placeholders.
 */
#include "catalogue/SearchParameters.h"

namespace trelvanto::catalogue {

namespace {

// Empty texts go to the server as '' (a null QString would bind as NULL).
QString nonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

ViewSettings viewSettings(SearchView view) {
    // Any view other than Catalogue gets the list settings.
    if (view == SearchView::Catalogue) {
        return {QStringLiteral("STOK_IMG"), QStringLiteral("imgGorunum2"), 200,
                QStringLiteral("Liste Görünüm"), QStringLiteral("ap_ListeNew")};
    }
    return {QStringLiteral("IMG"), QStringLiteral("imgGorunum"), 42,
            QStringLiteral("Katalog Görünüm"), QStringLiteral("ap_Liste")};
}

const QStringList& searchParameterNames() {
    // Built once on first call. Splitting on single spaces gives fourteen names.
    static const QStringList names =
        QStringLiteral("METIN MARKA CARIKOD ANAGRUP ALTGRUP1 ALTGRUP2 ARACMARKA ARACMODEL MUADIL "
                       "TAMAMLAYICI STOKDURUM KMP YENI ISPLASIYER")
            .split(u' ');
    return names;
}

QString searchStatement(const QString& procedure) {
    // For "ap_Liste" this gives "EXEC ap_Liste :METIN,:MARKA,…,:ISPLASIYER": a leading " :", then
    // the names joined with ",:".
    return QStringLiteral("EXEC ") + procedure + QStringLiteral(" :") +
           searchParameterNames().join(QStringLiteral(",:"));
}

db::Params searchParams(const SearchCriteria& c, const QString& cariKodu, bool isPlasiyer,
                        const QString& companyBr) {
    // Index 0 (the empty item) and -1 both leave a null string, which is later sent as "". A value
    // "12" at index 1 or above is sent as "12%".
    QString anaGrup = c.ana.index >= 1 ? QString(c.ana.value + QLatin1Char('%')) : QString();
    QString altGrup1 = c.alt1.selected() ? c.alt1.value : QString();
    QString altGrup2 = c.alt2.selected() ? c.alt2.value : QString();
    // stockStatusValue is called only for a selection. -1 stays null and is sent as "".
    const QString stokDurum = c.durumIndex >= 0 ? stockStatusValue(c.durumIndex) : QString();

    // The overrides run after the defaults. For "dravin", ALTGRUP1 and ALTGRUP2 keep their
    // category values unless the spare flag or group code replaces them.
    if (companyBr == QLatin1String("dravin")) {
        if (c.ldYedek) {
            altGrup1 = QStringLiteral("E");
        }
        if (!c.grupKodu.isEmpty()) {
            altGrup2 = QStringLiteral("E");
        }
    } else if (companyBr == QLatin1String("Yepso") || companyBr == QLatin1String("melduz")) {
        // Replaces both values even when the part number or group code is empty, so the main and
        // first sub-category selections are not sent. ALTGRUP2 is kept.
        anaGrup = c.orjinalKodu;
        altGrup1 = c.grupKodu;
    }

    // Each text passes through nonNull. KMP, YENI and ISPLASIYER are bound as bools.
    return {{QStringLiteral("METIN"), nonNull(c.hizliArama)},
            {QStringLiteral("MARKA"), nonNull(c.marka)},
            {QStringLiteral("CARIKOD"), nonNull(cariKodu)},
            {QStringLiteral("ANAGRUP"), nonNull(anaGrup)},
            {QStringLiteral("ALTGRUP1"), nonNull(altGrup1)},
            {QStringLiteral("ALTGRUP2"), nonNull(altGrup2)},
            {QStringLiteral("ARACMARKA"), nonNull(c.aracMarka)},
            {QStringLiteral("ARACMODEL"), nonNull(c.aracModel)},
            {QStringLiteral("MUADIL"), nonNull(c.muadil)},
            {QStringLiteral("TAMAMLAYICI"), nonNull(c.tamamlayici)},
            {QStringLiteral("STOKDURUM"), nonNull(stokDurum)},
            {QStringLiteral("KMP"), c.kampanya},
            {QStringLiteral("YENI"), c.yeni},
            {QStringLiteral("ISPLASIYER"), isPlasiyer}};
}

} // namespace trelvanto::catalogue
