/*
 * Builds the SQL text of the waybill and closing listings from shared fragments, binds each
 * listing's parameters and runs the text on the connection that listing needs. The small look-ups
 * beside them each run one bound query and turn an empty result into nullopt, an empty string,
 * false or a fallback item. waybillText and closingText differ in their first columns, the
 * stock-name view, the branch test, the last filter and the sort. Whatever listingParams binds
 * must match the placeholders the chosen text names.
 */
#include "waybills/OpenOrderLines.h"

#include "common/TurkishText.h"
#include "db/Database.h"

namespace trelvanto::waybills {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

// The select list both windows share after their first columns. The first discount rate is
// kept by the ERP divided by 100000; as a percentage it has the ERP's four decimals. The order's
// general discount rates go with its lines, so that a waybill charges what the order charged.
const char* const kComputed =
    "(ROUND(STHAR_SATISK*100000, 4)) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
    "TBLSIPAMAS.ACIKLAMA,TBLSIPAMAS.GEN_ISK1O,TBLSIPAMAS.GEN_ISK2O,TBLSIPAMAS.GEN_ISK3O,";

// KESILECEKMIK is the quantity still open (ordered minus delivered) capped at the stock balance:
// ordered 10, delivered 4, balance 5 gives 6 capped to 5; with balance 8 it stays 6; with balance
// -2 it is -2.
const char* const kRemaining =
    "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN "
    "STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,";

// The open outgoing lines of open customer orders (the conditions after the branch).
const char* const kOpen =
    " AND (STHAR_HTUR = 'H') AND (COALESCE(TBLSIPAMAS.UPDATE_KODU, '') <> 'Y')";
// Appended after the optional customer test, so this is always the third condition group; it drops
// orders whose TIPI is 1 or 3.
const char* const kOpenTail = " AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3))";
// Keeps outgoing ('C') lines with something left to deliver, in quantity or in free goods:
// ordinary lines compare STHAR_GCMIK and STHAR_MALFISK, lines with L_YEDEK9 = -1 compare
// STHAR_GCMIK2 and KKMALF instead. It also ties each line to its header by number, type and
// customer, and drops lines whose C_YEDEK6 is 'P'.
const char* const kLineConditions =
    " AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
    "FIRMA_DOVMAL)) AND (TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
    "(KKMALF <> FIRMA_DOVMAL)) AND (TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = "
    "TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND (COALESCE(TBLSIPATRA.C_YEDEK6, '') "
    "<> 'P')";
// Ties each line to a balance-request row for the same customer, stock and order, in state 'A', of
// the kind bound to :ISLEM (SEVK or IPTAL, set by listingParams).
const char* const kRequestJoin =
    " AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU = "
    "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) "
    "AND (DURUM = 'A') AND (ISLEM = :ISLEM)";

// Each appended fragment starts with its own " AND", so only the WHERE clause may come first.
// ShipRequests puts INC_KEY_NO first and takes stock names from VW_LISTE; the other listings use
// B2B_VW_STOKSABIT.
QString waybillText(Listing listing) {
    const bool requests = listing == Listing::ShipRequests;
    QString sql = str("SELECT ");
    if (requests)
        sql += str("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,");
    sql += str("TBLSIPATRA.*,") + str(kComputed) +
           (requests ? str("VW_LISTE.STOK_ADI,") : str("B2B_VW_STOKSABIT.STOK_ADI,")) +
           str(kRemaining) +
           str("TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,"
               "((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE ");
    sql += requests ? str("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM ")
                    : str("FROM TBLSIPAMAS,B2B_VW_STOKSABIT,TBLSIPATRA ");
    sql += str("WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU)") + str(kOpen);
    // ByOrder leaves out both customer tests and filters by FISNO instead, so whatever is in the
    // customer box has no effect on the result.
    if (listing != Listing::ByOrder)
        sql += str(" AND (TBLSIPAMAS.CARI_KODU = :CKOD1)");
    sql += str(kOpenTail);
    if (requests)
        sql += str(" AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU)") + str(kRequestJoin);
    else
        sql += str(" AND (TBLSIPATRA.STOK_KODU = B2B_VW_STOKSABIT.STOK_KODU)");
    sql += str(kLineConditions);
    sql += listing == Listing::ByOrder ? str(" AND (TBLSIPATRA.FISNO=:FISNO)")
                                       : str(" AND (STHAR_CARIKOD= :CKOD2)");
    // Newest line first; INCKEYNO orders lines that share a date.
    sql += str(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");
    return sql;
}

// The closing windows' text; `brand` lists by brand instead of customer or order.
QString closingText(Listing listing, bool brand) {
    // Here only CancelRequests joins the request table; any other listing takes the plain path.
    const bool requests = listing == Listing::CancelRequests;
    QString sql = QStringLiteral("SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN "
                                 "TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,");
    if (requests)
        sql += str("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,");
    sql += str("TBLSIPATRA.*,") + str(kComputed) +
           (brand ? str("STOK_ADI,") : str("VW_LISTE.STOK_ADI,")) + str(kRemaining) +
           str("(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE ");
    sql += requests ? str("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM ")
                    : str("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA ");
    // The brand listing writes branch 0 literally, so it binds no SUBE_KODU, and it adds no
    // customer test.
    sql += brand ? str("WHERE (TBLSIPATRA.SUBE_KODU = 0)")
                 : str("WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU)");
    sql += str(kOpen);
    if (listing != Listing::ByOrder && !brand)
        sql += str(" AND (TBLSIPAMAS.CARI_KODU = :CKOD1)");
    sql += str(kOpenTail) + str(" AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU)");
    if (requests)
        sql += str(kRequestJoin);
    sql += str(kLineConditions);
    // The brand placeholders MKOD and SUBEKODU are bound by brandClosingLines itself, not by
    // listingParams.
    if (brand)
        sql += str(" AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU)");
    else if (listing == Listing::ByOrder)
        sql += str(" AND (TBLSIPATRA.FISNO=:FISNO)");
    else
        sql += str(" AND (STHAR_CARIKOD= :CKOD2)");
    // Grouped by order number, then by line sequence, so the lines of one order stay together.
    sql += str(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");
    return sql;
}

// SUBE_KODU is always bound. The request listings bind ISLEM and fall through so that the customer
// is bound twice: CKOD1 for the header's customer and CKOD2 for the line's.
db::Params listingParams(const ListingKey& key) {
    db::Params params{{str("SUBE_KODU"), key.branch}};
    switch (key.listing) {
    case Listing::ByOrder:
        params.set(str("FISNO"), key.order);
        break;
    case Listing::ShipRequests:
    case Listing::CancelRequests:
        params.set(str("ISLEM"), key.listing == Listing::ShipRequests ? str("SEVK") : str("IPTAL"));
        [[fallthrough]];
    case Listing::ByCustomer:
        params.set(str("CKOD1"), key.customer);
        params.set(str("CKOD2"), key.customer);
        break;
    }
    return params;
}

} // namespace

// Worked cases: order "123" with any customer gives ByOrder; no order and customer "C1" with the
// box set gives ShipRequests when shipping, else CancelRequests; "C1" without the box gives
// ByCustomer.
std::optional<Listing> chooseListing(const QString& orderBox, const QString& customerBox,
                                     bool requestsBox, bool shipping) {
    if (!orderBox.isEmpty())
        return Listing::ByOrder;
    if (customerBox.isEmpty())
        return std::nullopt;
    if (requestsBox)
        return shipping ? Listing::ShipRequests : Listing::CancelRequests;
    return Listing::ByCustomer;
}

db::RecordSet waybillLines(db::Database& site, db::Database& erp, const ListingKey& key) {
    // The ShipRequests text joins TB_SIPARISBAKIYEISLEM, so it runs on the site connection;
    // ByCustomer and ByOrder run on the ERP connection.
    db::Database& db = key.listing == Listing::ShipRequests ? site : erp;
    return db.query(waybillText(key.listing), listingParams(key));
}

db::RecordSet closingLines(db::Database& site, const ListingKey& key) {
    return site.query(closingText(key.listing, false), listingParams(key));
}

// ByCustomer with brand set takes the non-request path without any customer test, so only the
// brand and branch filters apply.
db::RecordSet brandClosingLines(db::Database& site, const QString& brand, int branch) {
    return site.query(closingText(Listing::ByCustomer, true),
                      {{str("MKOD"), brand}, {str("SUBEKODU"), branch}});
}

std::optional<db::Row> headerExplanations(db::Database& db, const QString& orderNumber,
                                          const QString& customer) {
    // FKOD '6' limits the look-up to the explanation rows of customer orders; only the first
    // matching row is used.
    const db::RecordSet rows = db.query(
        str("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,"
            "ACIK13,ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"),
        {{str("FATIRSNO"), orderNumber}, {str("CKOD"), customer}});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.row(0);
}

std::optional<db::Row> customerCard(db::Database& site, const QString& customer) {
    // ISKOSUL is 0 when KOSUL_KODU is null or empty and 1 otherwise, so callers can test it as a
    // bool.
    const db::RecordSet rows = site.query(
        str("SELECT CASE WHEN COALESCE(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END AS "
            "ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"),
        {{str("CARI_KOD"), customer}});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.row(0);
}

QString orderCustomer(db::Database& db, const QString& orderNumber) {
    // The number is bound as a LIKE pattern as typed; when several customer orders (FTIRSIP '6')
    // match, the lowest FATIRS_NO decides the customer.
    const db::RecordSet rows =
        db.query(str("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND "
                     "FTIRSIP='6' ORDER BY FATIRS_NO"),
                 {{str("BELGENO"), orderNumber}});
    return rows.isEmpty() ? QString() : rows.row(0).text(str("CARI_KODU"));
}

bool customerExists(db::Database& site, const QString& customer) {
    return !site.query(str("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD "
                           "=:CARI_KOD"),
                       {{str("CARI_KOD"), customer}})
                .isEmpty();
}

bool brandExists(db::Database& site, const QString& brand) {
    // The site keeps brands in Unicode, the ERP in its legacy letters: either spelling counts.
    return !site.query(str("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA OR MARKA =:LEGACY"),
                       {{str("MARKA"), brand}, {str("LEGACY"), text::ToLegacyTurkish(brand)}})
                .isEmpty();
}

QStringList branchChoices(db::Database& site, bool multiBranch) {
    const db::RecordSet rows =
        site.query(multiBranch ? str("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU "
                                     "ORDER BY SUBE_KODU")
                               : str("SELECT SUBE_KODU FROM TB_AYARLAR"));
    QStringList out;
    for (const db::Row row : rows)
        out.append(row.text(str("SUBE_KODU")));
    // The fallback "0" means the combo always has at least one item, even when the table holds no
    // rows.
    if (out.isEmpty())
        out.append(str("0"));
    return out;
}

} // namespace trelvanto::waybills
