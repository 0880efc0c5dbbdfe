/*
 * Works out the two figures shown beside an order by querying the site database: the booking
 * customer's balance from the ERP's movement table, and a margin grade from the order's lines
 * priced against the stock cards' purchase prices. Each reader runs one query, uses only its first
 * row, and treats an empty result as zeros.
 */
#include "orders/OrderFigures.h"

#include "db/Database.h"

#include <cmath>

namespace trelvanto::orders {

CustomerBalance readCustomerBalance(db::Database& db, const QString& kayitCariKodu) {
    // A negative sum fails the > 0 test and becomes 0; so does a NULL sum from an account with no
    // movements.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT CASE WHEN SUM(BORC) > 0 THEN SUM(BORC) ELSE 0 END AS TBORC, "
                       "CASE WHEN SUM(ALACAK) > 0 THEN SUM(ALACAK) ELSE 0 END AS TALACAK "
                       "FROM TBLCAHAR WHERE CARI_KOD = :cari_kod"),
        {{QStringLiteral("cari_kod"), kayitCariKodu}});
    CustomerBalance balance;
    if (rows.isEmpty())
        return balance;
    balance.borc = rows.row(0).toDouble(QStringLiteral("TBORC"));
    balance.alacak = rows.row(0).toDouble(QStringLiteral("TALACAK"));
    // The sign is dropped: borc 100 and alacak 250 give bakiye 150, as do borc 250 and alacak 100.
    balance.bakiye = std::fabs(balance.borc - balance.alacak);
    return balance;
}

QString gradeForMargin(double margin) {
    struct Band {
        double upTo;
        char grade;
    };
    static constexpr Band bands[] = {{0, 'H'},  {5, 'G'},  {10, 'F'}, {15, 'E'},
                                     {20, 'D'}, {25, 'C'}, {30, 'B'}};
    // Bands are tried in ascending order and the first bound not below the margin wins: 12.5
    // passes 0, 5 and 10 and stops at 15, giving "E"; exactly 30 gives "B", 30.01 falls through to
    // "A".
    for (const Band& band : bands) {
        if (margin <= band.upTo)
            return QString(QLatin1Char(band.grade));
    }
    return QStringLiteral("A");
}

QString readMarginGrade(db::Database& db, int siparisNo) {
    // The join on stock code leaves out any line whose stock card is missing, from both the net
    // and the cost sum.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT SUM(d.netfiyat * d.miktar) AS nettoplam, "
                       "SUM(s.ALIS_FIAT1 * d.miktar) AS alistoplam "
                       "FROM tb_siparisdetay d, TB_STOKSABIT s WHERE d.siparis_no = :siparis_no "
                       "AND d.stok_kodu = s.STOK_KODU"),
        {{QStringLiteral("siparis_no"), siparisNo}});
    const double net = rows.isEmpty() ? 0 : rows.row(0).toDouble(QStringLiteral("nettoplam"));
    const double cost = rows.isEmpty() ? 0 : rows.row(0).toDouble(QStringLiteral("alistoplam"));
    // Guards the division below; e.g. net 200 and cost 150 give (200 - 150) * 100 / 200 = 25,
    // graded "C".
    if (net == 0)
        return gradeForMargin(0);
    return gradeForMargin((net - cost) * 100.0 / net);
}

} // namespace trelvanto::orders
