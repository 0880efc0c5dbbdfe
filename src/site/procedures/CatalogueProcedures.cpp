/*
 * Registers the catalogue procedure names with handlers that query the database and return a
 * db::ProcResult with fixed column names. The lookup lists for categories, brands, vehicle makes
 * and models go through sortedTexts, which reads columns by position, turns NULL into "" and sorts
 * on the first column. The two list procedures hand off to catalogueList with a flag. Every caller
 * value is bound as a parameter. The remaining handlers read the search log or one product's row
 * and convert column types as they copy.
 */
#include "site/procedures/CatalogueProcedures.h"

#include "db/Database.h"
#include "site/procedures/CatalogueProceduresListe.h"

namespace trelvanto::site {

namespace {

QString nonNullText(const QVariant& value) {
    // NULL becomes "" so that callers never receive a null text.
    return value.isNull() ? QStringLiteral("") : value.toString();
}

// A result of text columns, every NULL read as "", sorted by the first column.
db::ProcResult sortedTexts(const db::RecordSet& rows, const QStringList& columns) {
    // Rows are gathered first because sorting needs all of them before the RecordSet is filled.
    // Values are read by position, so the query's column order must match columns.
    std::vector<QVariantList> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c) {
            values.append(nonNullText(rows.at(r, c)));
        }
        out.push_back(std::move(values));
    }
    // Sorts the gathered rows on their first column with sortRowsByText.
    sortRowsByText(out, 0);
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    for (QVariantList& values : out) {
        result.rows.appendRow(std::move(values));
    }
    return result;
}

const QStringList kCategoryColumns{QStringLiteral("KATEGORI_KODU"), QStringLiteral("ACIKLAMA")};

// level selects SEVIYE: 1 for main categories, 2 for sub-categories and 3 for the second sub-group
// in the handlers below. A default QVariant is invalid, so no LIKE is added. altKategori always
// passes a QString, which is valid even when empty, so its LIKE is always added.
db::ProcResult categories(db::Database& db, int level, const QVariant& pattern = {}) {
    QString sql =
        QStringLiteral("SELECT KATEGORI_KODU, ACIKLAMA FROM TB_KATEGORI WHERE SEVIYE = :SEVIYE");
    db::Params params{{QStringLiteral("SEVIYE"), level}};
    if (pattern.isValid()) {
        sql += QStringLiteral(" AND KATEGORI_KODU LIKE :KOD");
        params.set(QStringLiteral("KOD"), pattern);
    }
    return sortedTexts(db.query(sql, params), kCategoryColumns);
}

// ap_AnaKategori: the main categories.
db::ProcResult anaKategori(db::Database& db, const db::Params&) {
    return categories(db, 1);
}

// ap_AltKategori(KOD): the sub-categories whose code matches the LIKE pattern KOD (the main
// category's code followed by "%").
db::ProcResult altKategori(db::Database& db, const db::Params& params) {
    return categories(db, 2, params.text(QStringLiteral("KOD")));
}

// ap_AltKategori2: the second sub-group list.
db::ProcResult altKategori2(db::Database& db, const db::Params&) {
    return categories(db, 3);
}

// ap_Marka: every brand on a stock card.
db::ProcResult marka(db::Database& db, const db::Params&) {
    return sortedTexts(db.query(QStringLiteral("SELECT MARKA FROM VW_MARKA")),
                       {QStringLiteral("MARKA")});
}

// ap_AracMarka: every vehicle make.
db::ProcResult aracMarka(db::Database& db, const db::Params&) {
    // DISTINCT keeps each make once, and <> '' drops empty makes; NULL makes fail that comparison
    // too.
    return sortedTexts(db.query(QStringLiteral("SELECT DISTINCT ARAC_MARKA FROM TB_STOKARAC "
                                               "WHERE ARAC_MARKA <> ''")),
                       {QStringLiteral("ARAC_MARKA")});
}

// ap_AracModel(MARKA): the models of one make.
db::ProcResult aracModel(db::Database& db, const db::Params& params) {
    return sortedTexts(db.query(QStringLiteral("SELECT DISTINCT ARAC_MODEL FROM TB_STOKARAC "
                                               "WHERE ARAC_MARKA = :MARKA AND ARAC_MODEL <> ''"),
                                {{QStringLiteral("MARKA"), params.text(QStringLiteral("MARKA"))}}),
                       {QStringLiteral("ARAC_MODEL")});
}

// ap_AramaSorgulama(PLAKODU, BASTARIH, BITTARIH): the search log of the days from BASTARIH to
// BITTARIH, both included (an unreadable date leaves that side open); with PLAKODU only the
// representative's own searches and those of its customers. Newest first.
db::ProcResult aramaSorgulama(db::Database& db, const db::Params& params) {
    QString sql = QStringLiteral(
        "SELECT a.KULLID, COALESCE(c.CARI_ISIM, (SELECT MIN(p.PLASIYER_ACIKLAMA) FROM tb_plasiyer "
        "p "
        "WHERE p.PLASIYER_KODU = a.KULLID), '') AS cari_isim, a.ZAMANI, a.KISIT1, a.SONUC, "
        "a.TERMINALNO, a.AKTIFSURE FROM TB_ARAMA a LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = "
        "a.KULLID WHERE 1 = 1");
    db::Params bound;
    const QDate from = db::variantToDate(params.value(QStringLiteral("BASTARIH")));
    const QDate to = db::variantToDate(params.value(QStringLiteral("BITTARIH")));
    if (from.isValid()) {
        sql += QStringLiteral(" AND a.ZAMANI >= :BAS");
        bound.set(QStringLiteral("BAS"), QDateTime(from, QTime(0, 0)));
    }
    if (to.isValid()) {
        sql += QStringLiteral(" AND a.ZAMANI < :SON");
        // The upper bound is midnight after BITTARIH with a strict <, so the whole last day is
        // included. For example, day D covers everything before D+1 at 00:00.
        bound.set(QStringLiteral("SON"), QDateTime(to.addDays(1), QTime(0, 0)));
    }
    const QString plaKodu = params.text(QStringLiteral("PLAKODU")).trimmed();
    if (!plaKodu.isEmpty()) {
        // :PLA appears twice but is bound once, so both tests use the same representative code.
        sql += QStringLiteral(" AND (a.KULLID = :PLA OR a.KULLID IN (SELECT k.CARI_KOD FROM "
                              "TB_CARISABIT k WHERE k.PLASIYER_KODU = :PLA))");
        bound.set(QStringLiteral("PLA"), plaKodu);
    }
    // ID DESC orders searches that share a timestamp, so their order stays fixed.
    sql += QStringLiteral(" ORDER BY a.ZAMANI DESC, a.ID DESC");
    const db::RecordSet rows = db.query(sql, bound);

    db::ProcResult result;
    result.rows =
        db::RecordSet({QStringLiteral("KULLID"), QStringLiteral("cari_isim"),
                       QStringLiteral("ZAMANI"), QStringLiteral("KISIT1"), QStringLiteral("SONUC"),
                       QStringLiteral("TERMINALNO"), QStringLiteral("AKTIFSURE")});
    // Text columns are read with NULL as "", SONUC and TERMINALNO as integers, AKTIFSURE as a
    // double and ZAMANI as a date-time.
    for (const db::Row row : rows) {
        result.rows.appendRow(
            {nonNullText(row.value(QStringLiteral("KULLID"))),
             nonNullText(row.value(QStringLiteral("cari_isim"))),
             row.dateTime(QStringLiteral("ZAMANI")),
             nonNullText(row.value(QStringLiteral("KISIT1"))), row.toInt(QStringLiteral("SONUC")),
             row.toInt(QStringLiteral("TERMINALNO")), row.toDouble(QStringLiteral("AKTIFSURE"))});
    }
    return result;
}

// ap_TedarikciStokAciklama(STOKKODU, PLASIYERMI): the factory-stock text of a product (its own
// text, else one by its state); a representative also learns when the state was last updated.
db::ProcResult tedarikciStokAciklama(db::Database& db, const db::Params& params) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT DURUM, ACIKLAMA, GUNCELLEME_ZAMANI FROM TB_TEDARIKCISTOK "
                                "WHERE STOK_KODU = :STOKKODU"),
                 {{QStringLiteral("STOKKODU"), params.text(QStringLiteral("STOKKODU"))}});
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("ACIKLAMA")});
    if (rows.isEmpty()) {
        return result;
    }
    // Only the first row is used when several exist.
    const db::Row row = rows.row(0);
    QString text = row.text(QStringLiteral("ACIKLAMA")).trimmed();
    if (text.isEmpty()) {
        // DURUM 1 gives the in-stock text; any other value gives the not-in-stock text.
        text = row.toInt(QStringLiteral("DURUM")) == 1 ? QStringLiteral("Fabrika stoğunda mevcut")
                                                       : QStringLiteral("Fabrika stoğunda yok");
    }
    const QDateTime updated = row.dateTime(QStringLiteral("GUNCELLEME_ZAMANI"));
    // The update time is added only for a representative and only when the timestamp is valid, on
    // a new line in dd.MM.yyyy HH:mm form.
    if (params.toBool(QStringLiteral("PLASIYERMI")) && updated.isValid()) {
        text +=
            QStringLiteral("\nGüncelleme: ") + updated.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    result.rows.appendRow({text});
    return result;
}

// ap_GetStokBilgi(STOKKODU): the stock note of a product; no row when it has none.
db::ProcResult getStokBilgi(db::Database& db, const db::Params& params) {
    const QString note =
        db.scalar(QStringLiteral("SELECT STOK_NOT FROM TB_STOKSABIT WHERE STOK_KODU = :STOKKODU"),
                  {{QStringLiteral("STOKKODU"), params.text(QStringLiteral("STOKKODU"))}})
            .toString();
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("BILGI")});
    // A blank note gives no row, but a note that is kept is returned untrimmed.
    if (!note.trimmed().isEmpty()) {
        result.rows.appendRow({note});
    }
    return result;
}

} // namespace

void addCatalogueProcedures(db::ProcedureRegistry& registry) {
    // ap_Liste and ap_ListeNew share catalogueList and differ only in its last argument.
    registry.add(QStringLiteral("ap_Liste"), [](db::Database& db, const db::Params& params) {
        return catalogueList(db, params, false);
    });
    registry.add(QStringLiteral("ap_ListeNew"), [](db::Database& db, const db::Params& params) {
        return catalogueList(db, params, true);
    });
    registry.add(QStringLiteral("ap_AnaKategori"), anaKategori);
    registry.add(QStringLiteral("ap_AltKategori"), altKategori);
    registry.add(QStringLiteral("ap_AltKategori2"), altKategori2);
    registry.add(QStringLiteral("ap_Marka"), marka);
    registry.add(QStringLiteral("ap_AracMarka"), aracMarka);
    registry.add(QStringLiteral("ap_AracModel"), aracModel);
    registry.add(QStringLiteral("ap_AramaSorgulama"), aramaSorgulama);
    registry.add(QStringLiteral("ap_TedarikciStokAciklama"), tedarikciStokAciklama);
    registry.add(QStringLiteral("ap_GetStokBilgi"), getStokBilgi);
}

} // namespace trelvanto::site
