/*
 * Registers the basket procedures that delete lines, move ticked lines to another customer and
 * report a product's open order quantity, together with the priced basket procedures and the
 * quick-order ones. Each procedure reads its named parameters, binds them and runs its statements
 * on the given database. Deletes and moves report their count through the out value ADET and
 * return no rows. The move reads, merges and deletes its lines inside one transaction opened
 * through withRetry.
 */
#include "site/procedures/BasketProcedures.h"
#include "site/procedures/QuickOrderProcedures.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"

namespace trelvanto::site {

namespace {

// Wraps a count in a result that has no rows and one out value, ADET.
db::ProcResult affected(int count) {
    db::ProcResult result;
    result.out.insert(QStringLiteral("ADET"), count);
    return result;
}

// ap_SepetDelete: every line of the scope, ticked or not.
db::ProcResult sepetDelete(db::Database& db, const db::Params& params) {
    // Without narrowing, this deletes the customer's whole basket; the own-lines condition is
    // appended only when TUMU is false.
    QString sql = QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :CARIKOD");
    db::Params bound{{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))}};
    if (!params.toBool(QStringLiteral("TUMU"))) {
        // COALESCE lets a stored NULL plasiyer_kodu match an empty PLASIYERKODU; a bare equality
        // would never hold for NULL, and such lines would survive the delete.
        sql += QStringLiteral(" AND plasiyermi = :PLASIYERMI AND COALESCE(plasiyer_kodu, '') = "
                              ":PLASIYERKODU AND terminal_no = :TERMINALNO");
        bound.set(QStringLiteral("PLASIYERMI"), params.text(QStringLiteral("PLASIYERMI")));
        bound.set(QStringLiteral("PLASIYERKODU"), params.text(QStringLiteral("PLASIYERKODU")));
        bound.set(QStringLiteral("TERMINALNO"), params.toInt(QStringLiteral("TERMINALNO")));
    }
    return affected(db.exec(sql, bound));
}

// ap_SepetDeleteID: one line by its key.
db::ProcResult sepetDeleteId(db::Database& db, const db::Params& params) {
    // KEY is read as an int; a key that matches no line deletes nothing, and ADET carries the
    // count exec reports.
    return affected(db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = :KEY"),
                            {{QStringLiteral("KEY"), params.toInt(QStringLiteral("KEY"))}}));
}

// ap_SepetCariDegisim: the ticked lines of the scope go to the new customer. Each line is written
// into the new customer's basket with an insert that merges into a line of the same product
// (quantities add up), then removed from the old basket; the lines are locked first, so a
// quantity changed meanwhile by another user is not lost, and a line the new customer gets
// meanwhile is merged, never doubled.
db::ProcResult sepetCariDegisim(db::Database& db, const db::Params& params) {
    // Codes are trimmed before they are compared. Moving onto the same customer is refused because
    // the merge would add a line to itself and the following delete would then remove it.
    const QString from = params.text(QStringLiteral("EskiCariKod")).trimmed();
    const QString to = params.text(QStringLiteral("YeniCariKod")).trimmed();
    if (from.isEmpty() || to.isEmpty() || from == to)
        return affected(0);

    // Only ticked lines (sp_onay = 1) are selected; unticked lines stay with the old customer.
    QString select = QStringLiteral(
        "SELECT inckeyno, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, "
        "kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani FROM tb_sepet "
        "WHERE cari_kodu = :ESKI AND sp_onay = 1");
    db::Params bound{{QStringLiteral("ESKI"), from}};
    // One bound value, KULLANICI, serves both branches: it is compared with plasiyer_kodu on
    // representative lines ('E') and with kayit_id on customer lines ('H').
    if (!params.toBool(QStringLiteral("TumSepet"))) {
        select += QStringLiteral(" AND ((plasiyermi = 'E' AND plasiyer_kodu = :KULLANICI) OR "
                                 "(plasiyermi = 'H' AND kayit_id = :KULLANICI))");
        bound.set(QStringLiteral("KULLANICI"), params.text(QStringLiteral("PLASIYERKODU")));
    }
    // Lines are merged in key order, and on PostgreSQL the row locks are taken in that same order.
    select += QStringLiteral(" ORDER BY inckeyno");
    if (db.backend() == db::Backend::PostgreSQL)
        select += QStringLiteral(" FOR UPDATE"); // SQLite's write transaction locks the file

    // ON CONFLICT needs a unique key on (cari_kodu, stok_kodu). On a clash only miktar changes: if
    // the target holds 3 and the moved line holds 2, the target ends with 5 and keeps its own
    // note, tick and prices.
    const QString merge = QStringLiteral(
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
        "terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani) VALUES "
        "(:YENI, :STOK, :MIKTAR, :PLASIYERMI, :PLASIYERKODU, :TERMINAL, :CEP, :KAYIT, :NOT, "
        ":OZEL, :ONAY, :ZAMAN) ON CONFLICT (cari_kodu, stok_kodu) DO UPDATE SET "
        "miktar = tb_sepet.miktar + excluded.miktar");

    // The body uses only conn and selects the lines again inside its own transaction, so each run
    // works on the rows as they stand at that moment; the count returned is that run's.
    const int moved = db::withRetry(db, [&](db::Database& conn) {
        db::Transaction transaction(conn);
        const db::RecordSet lines = conn.query(select, bound);
        for (const db::Row line : lines) {
            // Every carried column is copied from the old row; the customer code is the only value
            // that changes.
            conn.exec(merge,
                      {{QStringLiteral("YENI"), to},
                       {QStringLiteral("STOK"), line.value(QStringLiteral("stok_kodu"))},
                       {QStringLiteral("MIKTAR"), line.toDouble(QStringLiteral("miktar"))},
                       {QStringLiteral("PLASIYERMI"), line.value(QStringLiteral("plasiyermi"))},
                       {QStringLiteral("PLASIYERKODU"), line.text(QStringLiteral("plasiyer_kodu"))},
                       {QStringLiteral("TERMINAL"), line.value(QStringLiteral("terminal_no"))},
                       {QStringLiteral("CEP"), line.toDouble(QStringLiteral("cep_isk"))},
                       {QStringLiteral("KAYIT"), line.value(QStringLiteral("kayit_id"))},
                       {QStringLiteral("NOT"), line.text(QStringLiteral("sp_not"))},
                       {QStringLiteral("OZEL"), line.toDouble(QStringLiteral("OZELFIYAT"))},
                       {QStringLiteral("ONAY"), line.toInt(QStringLiteral("sp_onay"))},
                       {QStringLiteral("ZAMAN"), line.dateTime(QStringLiteral("kayit_zamani"))}});
            // The old row is deleted by its key after the merge. Because from differs from to,
            // this row is never the merge target.
            conn.exec(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = :KEY"),
                      {{QStringLiteral("KEY"), line.value(QStringLiteral("inckeyno"))}});
        }
        // Nothing is committed unless every line has been merged and deleted.
        transaction.commit();
        // This counts the selected lines, merged ones included.
        return lines.size();
    });
    return affected(moved);
}

// ap_BekleyenSiparisMiktar: what is still open of the product for the customer.
db::ProcResult bekleyenSiparisMiktar(db::Database& db, const db::Params& params) {
    // The result is the sum of two parts, each COALESCEd to 0 when it has no rows. The first part
    // is the lines of the customer's waiting site orders. The second is the open rest (STHAR_GCMIK
    // − FIRMA_DOVTUT) of ERP customer order lines whose customer code is in STHAR_ACIKLAMA,
    // skipping a line that has a TB_SIPARISBAKIYEISLEM row with durum 'A'. For example, a site
    // order of 4 plus an ERP line of 10 with 7 delivered gives 7.
    const QVariant quantity = db.scalar(
        QStringLiteral(
            "SELECT COALESCE((SELECT SUM(d.miktar) FROM tb_siparisdetay d "
            "INNER JOIN tb_siparis o ON o.siparis_no = d.siparis_no WHERE o.onaylanmis = 'H' "
            "AND o.cari_kodu = :CARI AND d.stok_kodu = :STOK), 0) + "
            "COALESCE((SELECT SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) FROM TBLSIPATRA t "
            "WHERE t.STOK_KODU = :STOK AND t.STHAR_ACIKLAMA = :CARI AND t.STHAR_FTIRSIP = '6' "
            "AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT "
            "AND NOT EXISTS (SELECT 1 FROM TB_SIPARISBAKIYEISLEM r WHERE r.siparis_no = t.FISNO "
            "AND r.stok_kodu = t.STOK_KODU AND r.durum = 'A')), 0) AS MIKTAR"),
        {{QStringLiteral("STOK"), params.text(QStringLiteral("STOKKODU"))},
         {QStringLiteral("CARI"), params.text(QStringLiteral("CARIKODU"))}});
    db::ProcResult result;
    // The result is always exactly one row, even when both parts are empty.
    result.rows = db::RecordSet({QStringLiteral("MIKTAR")});
    result.rows.appendRow({quantity.toDouble()});
    return result;
}

} // namespace

// Registers the priced basket procedures first, then the ones in this file, then the quick-order
// procedures.
void addBasketProcedures(db::ProcedureRegistry& registry) {
    addBasketSepetProcedures(registry);
    registry.add(QStringLiteral("ap_SepetDelete"), sepetDelete);
    registry.add(QStringLiteral("ap_SepetDeleteID"), sepetDeleteId);
    registry.add(QStringLiteral("ap_SepetCariDegisim"), sepetCariDegisim);
    registry.add(QStringLiteral("ap_BekleyenSiparisMiktar"), bekleyenSiparisMiktar);
    addQuickOrderProcedures(registry);
}

} // namespace trelvanto::site
