/*
 * Reads one order for the detail and the transfer: the record comes from a single query joining
 * the order header with its customer card, and the lines come from a stored procedure, returned as
 * it delivers them.
 */
#include "orders/OrderRecord.h"

#include "db/Database.h"

namespace trelvanto::orders {

namespace {

// The inner join on the customer code drops an order whose card is missing. Derived columns:
// ISKOSUL is 1 for a non-empty condition code, CARICARPAN defaults to 1, satir_isk is the total
// discount less the three general discount amounts (iskonto 30 with 10, 5 and 0 gives 15), and
// aratoplam is brut_toplam less iskonto.
const char* const kOrderRecord = R"sql(
SELECT CASE WHEN COALESCE(c.KOSUL_KODU, '') = '' THEN 0 ELSE 1 END AS ISKOSUL,
  o.siparis_no, o.cari_kodu, c.CARI_ISIM AS cari_isim, o.tarih, o.plasiyermi, o.plasiyer_kodu,
  o.muhasebe_onay, o.kosul_kodu, o.ISNAKLIYE, c.PLASIYER_KODU AS kart_plasiyer_kodu,
  o.siparis_not, o.brut_toplam, o.iskonto, COALESCE(c.CARICARPAN, 1) AS CARICARPAN, o.SUBE_KODU,
  o.DEPO_KODU, o.NAKLIYE_TUTAR,
  (o.iskonto - o.genel_isk1t - o.genel_isk2t - o.genel_isk3t) AS satir_isk,
  (o.brut_toplam - o.iskonto) AS aratoplam,
  o.kdv, o.genel_toplam, c.VADE AS vade, o.genel_isk1t, o.genel_isk2t, o.genel_isk3t,
  o.genel_isk1o, o.genel_isk2o, o.genel_isk3o, o.kayit_carikodu, o.SEVKTIPI, o.SEVKFIRMA,
  o.onaylanmis, o.kilitli
FROM tb_siparis o, TB_CARISABIT c
WHERE o.siparis_no = :siparis_no AND o.cari_kodu = c.CARI_KOD)sql";

} // namespace

std::optional<db::Row> readOrderRecord(db::Database& db, int siparisNo) {
    const db::RecordSet rows =
        db.query(QString::fromUtf8(kOrderRecord), {{QStringLiteral("siparis_no"), siparisNo}});
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first row is used; the key on siparis_no is expected to give at most one.
    return rows.row(0);
}

db::RecordSet readOrderLines(db::Database& db, int siparisNo) {
    return db
        .call(QStringLiteral("ap_SiparisDetayKalem"), {{QStringLiteral("siparis_no"), siparisNo}})
        .rows;
}

} // namespace trelvanto::orders
