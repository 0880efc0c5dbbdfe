/*
 * Reads one text about a product from the site: each function runs a query or procedure keyed by
 * the stock code and returns the first column of the first row through firstValue.
 */
#include "catalogue/ProductInfo.h"

#include "common/TurkishText.h"
#include "db/Database.h"

namespace trelvanto::catalogue {

namespace {

QString firstValue(const db::RecordSet& rows) {
    // Empty text when there is no row or no column, so at(0, 0) is only read when it exists.
    return rows.isEmpty() || rows.columnCount() == 0 ? QString() : rows.at(0, 0).toString();
}

} // namespace

QString productInfoText(db::Database& db, const QString& stokKodu) {
    return firstValue(
        db.query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
                 {{QStringLiteral("STOKKODU"), text::ToLegacyTurkish(stokKodu)}}));
}

QString supplierStockText(db::Database& db, const QString& stokKodu, bool isPlasiyer) {
    return firstValue(db.call(QStringLiteral("ap_TedarikciStokAciklama"),
                              {{QStringLiteral("STOKKODU"), stokKodu},
                               {QStringLiteral("PLASIYERMI"), isPlasiyer}})
                          .rows);
}

QString stockNoteText(db::Database& db, const QString& stokKodu) {
    return firstValue(
        db.call(QStringLiteral("ap_GetStokBilgi"), {{QStringLiteral("STOKKODU"), stokKodu}}).rows);
}

} // namespace trelvanto::catalogue
