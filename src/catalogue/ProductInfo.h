#pragma once
// Texts about one product that the search page and the result grid's hints read from the site.
// Each call runs on the given connection and throws db::DbError.
#include <QString>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::catalogue {

// The information panel pnlIskonto ("Ürün Bilgileri (F12)"): "select BILGI from TBLSTOKBIL WHERE
// STOK_KODU=:STOKKODU" with the code passed through ToLegacyTurkish (the ERP's non-Unicode
// column). Empty when there is no row.
QString productInfoText(db::Database& db, const QString& stokKodu);

// The hint of the factory-stock column (TSTOKDURUM = 1): the first column of the first row of
// "ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"; empty when there is no row.
QString supplierStockText(db::Database& db, const QString& stokKodu, bool isPlasiyer);

// The hint of the stock-note column (STOKNOT = 1): the first column of the first row of
// "ap_GetStokBilgi :STOKKODU"; empty when there is no row.
QString stockNoteText(db::Database& db, const QString& stokKodu);

} // namespace trelvanto::catalogue
