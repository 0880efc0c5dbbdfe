/*
 * Serves three read-only order-balance reports to the procedure registry. Each procedure runs one
 * query with every value bound, then copies each row into a fresh RecordSet under its own output
 * column names. Each value is converted to text, date, integer or double, and derived values are
 * added: the operation caption, the open quantity and the open amount. The two ERP-line reports
 * share the kOpenLines filter and the same optional branch filter. None of them can be called by
 * name until addWaybillProcedures has registered it.
 */
#include "site/procedures/WaybillProcedures.h"

#include "db/Database.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/procedures/ProcedureHelpers.h"

namespace trelvanto::site {

namespace {

using procedure::result;
using procedure::str;

// The open outgoing lines of ERP customer orders: more ordered than delivered, not closed.
const char* const kOpenLines =
    "t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND "
    "t.STHAR_GCMIK > t.FIRMA_DOVTUT";

// How the office list shows an operation.
QString operationCaption(const QString& islem) {
    // The match is exact and case-sensitive. "SEVK" gives "Sevk Et" and "IPTAL" gives "İptal Et".
    // Any other code, "sevk" included, comes back unchanged, so a new operation code shows as its
    // raw value instead of failing.
    if (islem == QLatin1String("SEVK"))
        return QStringLiteral("Sevk Et");
    if (islem == QLatin1String("IPTAL"))
        return QStringLiteral("İptal Et");
    return islem;
}

db::ProcResult siparisBakiyeIslemleri(db::Database& db, const db::Params&) {
    // The LEFT JOINs keep a request whose customer or product card is missing; its name columns
    // are then empty from the join. Sorting by islem_tarih and then the identity key keeps
    // requests of the same day in the order they were recorded.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT r.inc_key_no, r.cari_kod, c.CARI_ISIM, r.islem_tarih, r.stok_kodu, "
                       "s.STOK_ADI, r.siparis_no, r.kalan_miktar, r.islem, r.ACIKLAMA "
                       "FROM TB_SIPARISBAKIYEISLEM r "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = r.cari_kod "
                       "LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = r.stok_kodu "
                       "WHERE r.durum = 'A' ORDER BY r.islem_tarih, r.inc_key_no"));
    db::RecordSet out({str("inc_key_no"), str("cari_kod"), str("cari_isim"), str("islem_tarih"),
                       str("stok_kodu"), str("stok_adi"), str("siparis_no"), str("kalan_miktar"),
                       str("islem"), str("islem_adi"), str("ACIKLAMA")});
    for (const db::Row row : rows) {
        out.appendRow({row.toLongLong(str("inc_key_no")), row.text(str("cari_kod")),
                       row.text(str("CARI_ISIM")), row.date(str("islem_tarih")),
                       row.text(str("stok_kodu")), row.text(str("STOK_ADI")),
                       row.text(str("siparis_no")), row.toDouble(str("kalan_miktar")),
                       row.text(str("islem")), operationCaption(row.text(str("islem"))),
                       row.text(str("ACIKLAMA"))});
    }
    return result(std::move(out));
}

// The test ':REP = ''' in the query is what admits every customer. If REP were bound as NULL, both
// that test and 'c.PLASIYER_KODU = :REP' would be unknown in SQL, and no line would pass at all.
db::ProcResult plsSiparisBakiye(db::Database& db, const db::Params& params) {
    // NULL and "" both mean every customer; "" is bound as text, never as NULL.
    const QString rep = params.text(str("PLASIYERKODU")).isEmpty()
                            ? QStringLiteral("")
                            : params.text(str("PLASIYERKODU"));
    const QVariant branch = params.value(str("SUBEKODU"));
    // The branch filter applies only when SUBEKODU is present and not NULL. Example: SUBEKODU 2
    // binds TUMU 0 and SUBE 2, which keeps only lines with SUBE_KODU 2. Otherwise TUMU 1 makes the
    // branch test true for every line, and the bound 0 is never compared.
    const bool byBranch = branch.isValid() && !branch.isNull();
    // STHAR_ACIKLAMA holds the customer code, which is joined to TB_CARISABIT for the name and
    // representative. A line whose customer has no card gets a NULL PLASIYER_KODU, so it passes
    // only when no representative is asked for.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT c.PLASIYER_KODU, t.STHAR_ACIKLAMA AS CARI_KOD, c.CARI_ISIM, c.IL, "
                       "c.ILCE, t.FISNO, t.STHAR_TARIH, t.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, "
                       "v.MARKA, v.STOK_BAKIYE, t.STHAR_GCMIK, t.FIRMA_DOVTUT, t.STHAR_NF "
                       "FROM TBLSIPATRA t "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.STHAR_ACIKLAMA "
                       "LEFT JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU WHERE ") +
            str(kOpenLines) +
            QStringLiteral(" AND (:REP = '' OR c.PLASIYER_KODU = :REP) "
                           "AND (:TUMU = 1 OR t.SUBE_KODU = :SUBE) "
                           "ORDER BY t.STHAR_ACIKLAMA, t.FISNO, t.STRA_SIPKONT, t.INCKEYNO"),
        {{str("REP"), rep},
         {str("TUMU"), byBranch ? 0 : 1},
         {str("SUBE"), byBranch ? branch.toInt() : 0}});
    db::RecordSet out({str("PLASIYER_KODU"), str("CARI_KOD"), str("CARI_ISIM"), str("IL"),
                       str("ILCE"), str("FISNO"), str("TARIH"), str("STOK_KODU"), str("STOK_ADI"),
                       str("URETICI_KODU"), str("MARKA"), str("STOK_BAKIYE"), str("miktar"),
                       str("TESLIMMIK"), str("KALANMIK"), str("kalantutar")});
    for (const db::Row row : rows) {
        const double ordered = row.toDouble(str("STHAR_GCMIK"));
        const double delivered = row.toDouble(str("FIRMA_DOVTUT"));
        // kOpenLines admits only rows where ordered exceeds delivered, so open is positive.
        // Example: ordered 10 and delivered 4 give KALANMIK 6. With STHAR_NF 1.237 the open amount
        // is 7.422, which roundMoney turns into a kalantutar of 7.42.
        const double open = ordered - delivered;
        out.appendRow({row.text(str("PLASIYER_KODU")), row.text(str("CARI_KOD")),
                       row.text(str("CARI_ISIM")), row.text(str("IL")), row.text(str("ILCE")),
                       row.text(str("FISNO")), row.date(str("STHAR_TARIH")),
                       row.text(str("STOK_KODU")), row.text(str("STOK_ADI")),
                       row.text(str("URETICI_KODU")), row.text(str("MARKA")),
                       row.toDouble(str("STOK_BAKIYE")), ordered, delivered, open,
                       pricing::roundMoney(open * row.toDouble(str("STHAR_NF")))});
    }
    return result(std::move(out));
}

// Unlike PLASIYERKODU, an empty STOKKODU has no every-product meaning: it is bound as given and
// compared with t.STOK_KODU directly. The branch filter works the same way as in plsSiparisBakiye.
db::ProcResult stokMusteriSiparis(db::Database& db, const db::Params& params) {
    const QVariant branch = params.value(str("SUBEKODU"));
    const bool byBranch = branch.isValid() && !branch.isNull();
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT t.STHAR_TARIH, t.FISNO, t.STOK_KODU, t.STHAR_ACIKLAMA AS CARI_KOD, "
                       "c.CARI_ISIM, t.STHAR_GCMIK, t.FIRMA_DOVTUT FROM TBLSIPATRA t "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.STHAR_ACIKLAMA "
                       "WHERE t.STOK_KODU = :STOK AND ") +
            str(kOpenLines) +
            QStringLiteral(" AND (:TUMU = 1 OR t.SUBE_KODU = :SUBE) "
                           "ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT, t.INCKEYNO"),
        {{str("STOK"), params.text(str("STOKKODU"))},
         {str("TUMU"), byBranch ? 0 : 1},
         {str("SUBE"), byBranch ? branch.toInt() : 0}});
    db::RecordSet out({str("TARIH"), str("FISNO"), str("STOK_KODU"), str("CARI_KOD"),
                       str("CARI_ISIM"), str("miktar"), str("TESLIMMIK"), str("KALANMIK")});
    for (const db::Row row : rows) {
        const double ordered = row.toDouble(str("STHAR_GCMIK"));
        const double delivered = row.toDouble(str("FIRMA_DOVTUT"));
        out.appendRow({row.date(str("STHAR_TARIH")), row.text(str("FISNO")),
                       row.text(str("STOK_KODU")), row.text(str("CARI_KOD")),
                       row.text(str("CARI_ISIM")), ordered, delivered, ordered - delivered});
    }
    return result(std::move(out));
}

} // namespace

// Binds each procedure to its ap_ name. The functions have internal linkage, so this registration
// is the only way other code can reach them.
void addWaybillProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_SiparisBakiyeIslemleri"), siparisBakiyeIslemleri);
    registry.add(str("ap_PlsSiparisBakiye"), plsSiparisBakiye);
    registry.add(str("ap_StokMusteriSiparis"), stokMusteriSiparis);
}

} // namespace trelvanto::site
