/*
 * Registers six procedures for follow lists and orders. Five of them bind their parameters, run
 * one query and build a result with fixed column names, either renamed through named or computed
 * row by row with the basket's money rounding. siparisToSepet copies an order's lines into the
 * basket inside a retried transaction, using the basket's insert-or-add statement kBasketMerge.
 */
#include "site/procedures/TrackingProcedures.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/procedures/ProcedureHelpers.h"

namespace trelvanto::site {

namespace {

using procedure::result;
using procedure::str;

// The rows of `rows` under the names given (PostgreSQL gives aliases back in lower case; the
// result keeps one spelling on both servers). `names` has one entry per column, in order.
db::RecordSet named(const db::RecordSet& rows, const QStringList& names) {
    // Values are copied by position and the incoming column names are dropped, so `names` must
    // follow the SELECT's column order.
    db::RecordSet out(names);
    for (const db::Row row : rows)
        out.appendRow(row.values());
    return out;
}

// Text columns are compared with "" rather than NULL, as the basket writes them.
QString nonNull(const QString& value) {
    // Only a null QString is replaced; an empty string that is not null passes unchanged.
    return value.isNull() ? QStringLiteral("") : value;
}

db::ProcResult takipListesi(db::Database& db, const db::Params& params) {
    // The LEFT JOIN keeps an entry whose product has no VW_LISTE row; its product columns come
    // back NULL.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT t.INCKEYNO, t.STOK_KODU, v.STOK_ADI, v.MARKA, v.URETICI_KODU, "
                       "t.MIKTAR, v.STOK_DURUM, t.onay, t.KAYIT_ZAMANI "
                       "FROM TB_STOKTAKIPLISTESI t LEFT JOIN VW_LISTE v ON v.STOK_KODU = "
                       "t.STOK_KODU WHERE t.CARI_KODU = :CARIKOD ORDER BY t.INCKEYNO"),
        {{str("CARIKOD"), params.text(str("CARIKOD"))}});
    // This list must stay in step with the SELECT above, one name per selected column.
    return result(named(rows, {str("INCKEYNO"), str("STOK_KODU"), str("STOK_ADI"), str("MARKA"),
                               str("URETICI_KODU"), str("MIKTAR"), str("STOK_DURUM"), str("onay"),
                               str("KAYIT_ZAMANI")}));
}

db::ProcResult takipListesiTum(db::Database& db, const db::Params& params) {
    // Trimming makes a code of spaces only count as empty; for example, "  " lists every customer.
    const QString plasiyer = params.text(str("PLASIYERKODU")).trimmed();
    QString sql = QStringLiteral(
        "SELECT t.CARI_KODU, c.CARI_ISIM, t.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, "
        "c.PLASIYER_KODU, t.KAYIT_ZAMANI, v.MARKA, v.STOK_BAKIYE, v.LISTE_FIAT, t.MIKTAR "
        "FROM TB_STOKTAKIPLISTESI t LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.CARI_KODU "
        "LEFT JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU");
    db::Params bound;
    if (!plasiyer.isEmpty()) {
        // Comparing a column of the joined table drops entries whose customer has no TB_CARISABIT
        // row, because NULL never equals the code; without a filter such entries still show.
        sql += QStringLiteral(" WHERE c.PLASIYER_KODU = :PLASIYERKODU");
        bound.set(str("PLASIYERKODU"), plasiyer);
    }
    // ORDER BY is appended after the optional WHERE so the clauses stay in a valid order.
    sql += QStringLiteral(" ORDER BY t.CARI_KODU, t.STOK_KODU");
    return result(named(db.query(sql, bound),
                        {str("CARI_KODU"), str("CARI_ISIM"), str("STOK_KODU"), str("STOK_ADI"),
                         str("URETICI_KODU"), str("PLASIYER_KODU"), str("KAYIT_ZAMANI"),
                         str("MARKA"), str("STOK_BAKIYE"), str("LISTE_FIAT"), str("MIKTAR")}));
}

db::Params orderListParams(const db::Params& params) {
    // Shared by siparis and siparisDetay so both select exactly the same orders; both values are
    // bound as text.
    return {{str("CARIKOD"), params.text(str("CARIKOD"))}, {str("ONAY"), params.text(str("ONAY"))}};
}

db::ProcResult siparis(db::Database& db, const db::Params& params) {
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT siparis_no, tarih, genel_toplam, siparis_not, entegre_no, "
                                "onaylayan, aktaran, onay_tarih, siparis_yanit FROM tb_siparis "
                                "WHERE cari_kodu = :CARIKOD AND onaylanmis = :ONAY "
                                "ORDER BY siparis_no DESC"),
                 orderListParams(params));
    return result(named(rows, {str("siparis_no"), str("tarih"), str("genel_toplam"),
                               str("siparis_not"), str("entegre_no"), str("onaylayan"),
                               str("aktaran"), str("onay_tarih"), str("siparis_yanit")}));
}

db::ProcResult siparisDetay(db::Database& db, const db::Params& params) {
    // The INNER JOIN limits the lines to the orders ap_Siparis lists with the same values. The
    // LEFT JOIN keeps a line whose product card is gone; its name and manufacturer code then come
    // back empty.
    const db::RecordSet lines = db.query(
        QStringLiteral("SELECT d.siparis_no, d.sira, d.stok_kodu, s.STOK_ADI, s.URETICI_KODU, "
                       "d.kayit_id, d.gonderen_id, d.miktar, d.netfiyat, d.kdv_orani "
                       "FROM tb_siparisdetay d INNER JOIN tb_siparis o ON o.siparis_no = "
                       "d.siparis_no LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu "
                       "WHERE o.cari_kodu = :CARIKOD AND o.onaylanmis = :ONAY "
                       "ORDER BY d.siparis_no DESC, d.sira, d.inckeyno"),
        orderListParams(params));
    // The last three columns are computed below rather than selected.
    db::RecordSet out({str("siparis_no"), str("sira"), str("stok_kodu"), str("stok_adi"),
                       str("uretici_kodu"), str("KAYIT_ID"), str("GONDEREN_ID"), str("miktar"),
                       str("net_fiat"), str("nettutar"), str("kdvnettutar")});
    for (const db::Row line : lines) {
        const double miktar = line.toDouble(str("miktar"));
        const double net = line.toDouble(str("netfiyat"));
        // The VAT-inclusive unit price is rounded before it is multiplied. For example, net 12.50
        // at 20% gives 15.00; with a quantity of 3, nettutar is 37.50 and kdvnettutar is 45.00.
        const double vatNet =
            pricing::roundMoney(net * (1.0 + line.toDouble(str("kdv_orani")) / 100.0));
        // siparis_no and sira pass through with their own types, and the product texts are read as
        // text.
        out.appendRow({line.value(str("siparis_no")), line.value(str("sira")),
                       line.value(str("stok_kodu")), line.text(str("STOK_ADI")),
                       line.text(str("URETICI_KODU")), line.text(str("kayit_id")),
                       line.text(str("gonderen_id")), miktar, net,
                       pricing::roundMoney(miktar * net), pricing::roundMoney(miktar * vatNet)});
    }
    return result(std::move(out));
}

db::ProcResult mSiparisBak(db::Database& db, const db::Params& params) {
    // MUADIL_ADET counts the other active cards of the same group, only when MUADILID > 0; a group
    // of three active cards gives 2. The customer is matched on STHAR_ACIKLAMA, and a line counts
    // as open while STHAR_GCMIK > FIRMA_DOVTUT. Both date bounds are included.
    const db::RecordSet rows = db.query(
        QStringLiteral(
            "SELECT t.FISNO, t.STHAR_TARIH, t.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, v.MARKA, "
            "(SELECT COUNT(*) FROM TB_STOKSABIT e WHERE v.MUADILID > 0 AND e.MUADILID = "
            "v.MUADILID AND e.STOK_KODU <> v.STOK_KODU AND e.AKTIF = 1) AS MUADIL_ADET, "
            "v.MUADIL_GRUP, v.STOK_DURUM, v.STOK_BAKIYE, t.STHAR_GCMIK, t.FIRMA_DOVTUT, "
            "t.STHAR_NF "
            "FROM TBLSIPATRA t LEFT JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU "
            "WHERE t.STHAR_ACIKLAMA = :CARI AND t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' "
            "AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT "
            "AND t.STHAR_TARIH >= :ILK AND t.STHAR_TARIH <= :SON "
            "AND NOT EXISTS (SELECT 1 FROM TB_SIPARISBAKIYEISLEM r WHERE r.siparis_no = t.FISNO "
            "AND r.stok_kodu = t.STOK_KODU AND r.islem = 'IPTAL' AND r.durum = 'A') "
            "ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT, t.INCKEYNO"),
        {{str("CARI"), params.text(str("CARKODS"))},
         {str("ILK"), db::variantToDate(params.value(str("ILKTARIH")))},
         {str("SON"), db::variantToDate(params.value(str("SONTARIH")))}});
    db::RecordSet out({str("FISNO"), str("sthar_tarih"), str("stok_kodu"), str("stok_adi"),
                       str("URETICI_KODU"), str("MARKA"), str("muadil"), str("muadil_kod"),
                       str("stok_durum"), str("STOK_BAKIYE"), str("STHAR_GCMIK"), str("TESLIMMIK"),
                       str("KALANMIK"), str("STHAR_NF"), str("NETTUTAR")});
    for (const db::Row row : rows) {
        const double ordered = row.toDouble(str("STHAR_GCMIK"));
        const double delivered = row.toDouble(str("FIRMA_DOVTUT"));
        // The WHERE keeps only lines with more ordered than delivered, so open is positive. For
        // example, 10 ordered and 4 delivered give 6; at a net of 2.50, NETTUTAR is 15.00.
        const double open = ordered - delivered;
        const double net = row.toDouble(str("STHAR_NF"));
        const int equivalents = row.toInt(str("MUADIL_ADET"));
        // muadil_kod stays "" when no other active card shares the group.
        out.appendRow({row.text(str("FISNO")), row.date(str("STHAR_TARIH")),
                       row.text(str("STOK_KODU")), row.text(str("STOK_ADI")),
                       row.text(str("URETICI_KODU")), row.text(str("MARKA")), equivalents,
                       equivalents > 0 ? row.text(str("MUADIL_GRUP")) : QStringLiteral(""),
                       row.text(str("STOK_DURUM")), row.toDouble(str("STOK_BAKIYE")), ordered,
                       delivered, open, net, pricing::roundMoney(open * net)});
    }
    return result(std::move(out));
}

// The insert of every add-to-basket path: a line of the same customer and product takes the
// quantity on top of its own and passes to this writer.
const char* const kBasketMerge =
    "insert into tb_sepet "
    "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
    "OZELFIYAT) values "
    "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,0,:kayit_id,"
    ":sp_not,0) "
    "on conflict (cari_kodu,stok_kodu) do update set miktar=tb_sepet.miktar+excluded.miktar,"
    "plasiyermi=excluded.plasiyermi,plasiyer_kodu=excluded.plasiyer_kodu,"
    "terminal_no=excluded.terminal_no,cep_isk=excluded.cep_isk,kayit_id=excluded.kayit_id,"
    "sp_not=excluded.sp_not,OZELFIYAT=excluded.OZELFIYAT";

db::ProcResult siparisToSepet(db::Database& db, const db::Params& params) {
    const int orderNo = params.toInt(str("SIPNO"));
    // Any value other than exactly "E" becomes "H", including NULL and a lowercase "e".
    const QString plasiyermi =
        params.text(str("PLASIYERMI")) == QLatin1String("E") ? str("E") : str("H");
    // The transaction, the order's lines and the count are all created inside the lambda, so if
    // withRetry runs it more than once, each run starts afresh.
    const int written = db::withRetry(db, [&](db::Database& conn) {
        db::Transaction transaction(conn);
        // The customer comes from the order header, so the lines go into the order's own
        // customer's basket whatever the caller passes.
        const db::RecordSet lines = conn.query(
            QStringLiteral("SELECT o.cari_kodu, d.stok_kodu, d.miktar, d.sp_not "
                           "FROM tb_siparisdetay d INNER JOIN tb_siparis o ON o.siparis_no = "
                           "d.siparis_no WHERE d.siparis_no = :SIPNO ORDER BY d.sira, "
                           "d.inckeyno"),
            {{str("SIPNO"), orderNo}});
        int count = 0;
        for (const db::Row line : lines) {
            // On a conflict over (cari_kodu, stok_kodu) the quantity is added to the existing line
            // and the writer fields are replaced; a basket holding 2 that receives an order line
            // of 3 ends at 5. Two order lines for the same product merge into one basket line, but
            // each still adds to count.
            conn.exec(QString::fromLatin1(kBasketMerge),
                      {{str("cari_kodu"), line.text(str("cari_kodu"))},
                       {str("stok_kodu"), line.text(str("stok_kodu"))},
                       {str("miktar"), line.toDouble(str("miktar"))},
                       {str("plasiyermi"), plasiyermi},
                       {str("plasiyer_kodu"), nonNull(params.text(str("PLASIYERKODU")))},
                       {str("terminal_no"), params.toInt(str("TERMINALNO"))},
                       {str("kayit_id"), nonNull(params.text(str("KAYITID")))},
                       {str("sp_not"), line.text(str("sp_not"))}});
            ++count;
        }
        // The commit comes only after the last line, so the lines are written together in one
        // transaction.
        transaction.commit();
        return count;
    });
    db::ProcResult r;
    // ADET is the count from the run that committed; an unknown order gives 0.
    r.out.insert(str("ADET"), written);
    return r;
}

} // namespace

// These names are the keys under which siteProcedures' registry offers the functions above.
void addTrackingProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_TakipListesi"), takipListesi);
    registry.add(str("ap_TakipListesiTum"), takipListesiTum);
    registry.add(str("ap_Siparis"), siparis);
    registry.add(str("ap_SiparisDetay"), siparisDetay);
    registry.add(str("ap_MSiparisBak"), mSiparisBak);
    registry.add(str("ap_SiparisToSepet"), siparisToSepet);
}

} // namespace trelvanto::site
