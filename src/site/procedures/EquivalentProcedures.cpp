/*
 * Serves ap_MuadilStok and ap_HizliStok for equivalence groups. ap_MuadilStok reads a group number
 * through CatalogueMatcher and hands it to catalogueList with otherwise empty search parameters,
 * so prices and stock states come from the ap_Liste path. Its rows are then copied into a fixed
 * column set with fixed value types. ap_HizliStok builds its WHERE clause with
 * CatalogueMatcher::filter from METIN, MARKA and MUADILID. It types each column by name and sorts
 * by stock code on the client before building the result.
 */
#include "site/procedures/EquivalentProcedures.h"

#include "db/Database.h"
#include "site/procedures/CatalogueMatcher.h"
#include "site/procedures/CatalogueProceduresListe.h"

#include <cmath>

namespace trelvanto::site {

namespace {

// The search parameters of ap_Liste with nothing given.
db::Params emptyListeParams() {
    // Every text criterion is set to "" and KMP and YENI to false. Setting MUADIL afterwards
    // therefore leaves a search that narrows by group alone.
    db::Params p;
    for (const char* name : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                             "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"}) {
        p.set(QString::fromLatin1(name), QStringLiteral(""));
    }
    p.set(QStringLiteral("KMP"), false);
    p.set(QStringLiteral("YENI"), false);
    return p;
}

// This is built once on first use. Its order must match the value order in muadilStok's appendRow,
// because values are placed by position.
const QStringList& muadilStokColumns() {
    static const QStringList columns =
        QStringLiteral("IMG STOK_KODU STOK_ADI MARKA URETICI_KODU br1_payda br2_payda STOKICON "
                       "STOK_DURUM STOK_DURUM1 STOK_DURUM2 STOK_BAKIYE STOK_BAKIYE1 STOK_BAKIYE2 "
                       "NETMALIYET KDVNETMALIYET")
            .split(u' ');
    return columns;
}

// The 1e-9 margin stops a stored value a hair above a whole number from rising by one. For
// example, 12.0000000001 gives ceil(11.9999999991) = 12, while 2.5 still gives 3.
int wholeUp(const QVariant& value) {
    return static_cast<int>(std::ceil(value.toDouble() - 1e-9));
}

db::ProcResult muadilStok(db::Database& db, const db::Params& params) {
    db::ProcResult result;
    result.rows = db::RecordSet(muadilStokColumns());
    // Any key that does not yield a positive group number returns the empty record set, which
    // still has every column.
    const int group = CatalogueMatcher::equivalenceGroup(params.text(QStringLiteral("MUADILID")));
    if (group <= 0)
        return result;
    // The customer and ISPLASIYER are passed through so that prices are worked out for that
    // customer, as ap_Liste would price them.
    db::Params liste = emptyListeParams();
    liste.set(QStringLiteral("MUADIL"), QString::number(group));
    liste.set(QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD")));
    liste.set(QStringLiteral("ISPLASIYER"), params.toBool(QStringLiteral("ISPLASIYER")));
    const db::RecordSet priced = catalogueList(db, liste, false).rows;
    for (const db::Row row : priced) {
        result.rows.appendRow(
            {row.toInt(QStringLiteral("IMG")), row.text(QStringLiteral("stok_kodu")),
             row.text(QStringLiteral("stok_adi")), row.text(QStringLiteral("Marka")),
             row.text(QStringLiteral("uretici_kodu")),
             wholeUp(row.value(QStringLiteral("br1_payda"))),
             wholeUp(row.value(QStringLiteral("br2_payda"))), row.text(QStringLiteral("STOKICON")),
             row.text(QStringLiteral("stok_durum")), row.text(QStringLiteral("stok_durum1")),
             row.text(QStringLiteral("stok_durum2")), row.toDouble(QStringLiteral("stok_bakiye")),
             row.toDouble(QStringLiteral("stok_bakiye1")),
             row.toDouble(QStringLiteral("stok_bakiye2")),
             row.toDouble(QStringLiteral("netmaliyet")),
             row.toDouble(QStringLiteral("KDVNETMALIYET"))});
    }
    return result;
}

// The text ends in "WHERE ", so filter.where must always hold a condition, even when no criterion
// is given.
const char* const kHizliStokSelect =
    "SELECT v.IMG, v.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, v.STOK_BAKIYE, "
    "s.SATIS_FIAT1 AS SATIS1, s.MUADILID AS MUADIL_KOD, v.MARKA, v.GRUP_KODU, v.KOD_1, v.KOD_2, "
    "v.KOD_3, v.KOD_4, v.KOD_5, e.KULL1S, e.KULL2S, e.KULL3S, e.KULL4S, e.KULL5S, e.KULL6S, "
    "e.KULL7S, e.KULL8S "
    "FROM VW_LISTE v INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
    "LEFT JOIN TBLSTSABITEK e ON e.STOK_KODU = s.STOK_KODU WHERE ";

db::ProcResult hizliStok(db::Database& db, const db::Params& params) {
    MatchCriteria criteria;
    criteria.metin = params.text(QStringLiteral("METIN"));
    criteria.marka = params.text(QStringLiteral("MARKA"));
    criteria.muadil = params.text(QStringLiteral("MUADILID"));
    const MatchFilter filter = CatalogueMatcher::filter(db, criteria);
    const db::RecordSet found =
        db.query(QString::fromLatin1(kHizliStokSelect) + filter.where, filter.params);

    // Rows are collected first so they can be sorted before they are appended to the result.
    std::vector<QVariantList> rows;
    rows.reserve(static_cast<std::size_t>(found.size()));
    for (const db::Row row : found) {
        QVariantList values;
        // Names are compared without regard to case, so IMG and MUADIL_KOD become int, STOK_BAKIYE
        // and SATIS1 become double, and the rest become text, whatever case the backend reports
        // the names in.
        for (int c = 0; c < found.columnCount(); ++c) {
            const QString& name = found.columns().at(c);
            if (name.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("MUADIL_KOD"), Qt::CaseInsensitive) == 0)
                values.append(row.toInt(name));
            else if (name.compare(QLatin1String("STOK_BAKIYE"), Qt::CaseInsensitive) == 0 ||
                     name.compare(QLatin1String("SATIS1"), Qt::CaseInsensitive) == 0)
                values.append(row.toDouble(name));
            else
                values.append(row.text(name));
        }
        rows.push_back(std::move(values));
    }
    // Column 1 is STOK_KODU. Sorting here keeps the row order the same on SQLite and PostgreSQL.
    sortRowsByText(rows, 1);

    db::ProcResult result;
    // These names must follow the select's column order, because each row's values were copied
    // position by position.
    result.rows = db::RecordSet(
        QStringLiteral("IMG STOK_KODU STOK_ADI URETICI_KODU STOK_BAKIYE SATIS1 MUADIL_KOD MARKA "
                       "GRUP_KODU KOD_1 KOD_2 KOD_3 KOD_4 KOD_5 KULL1S KULL2S KULL3S KULL4S "
                       "KULL5S KULL6S KULL7S KULL8S")
            .split(u' '));
    for (QVariantList& row : rows)
        result.rows.appendRow(std::move(row));
    return result;
}

} // namespace

void addEquivalentProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_MuadilStok"), muadilStok);
    registry.add(QStringLiteral("ap_HizliStok"), hizliStok);
}

} // namespace trelvanto::site
