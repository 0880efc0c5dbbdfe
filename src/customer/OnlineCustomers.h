#pragma once
// The list of customers on line (page "Online Müşteri", grid grdOnlineView over qryOnline): the
// call of ap_OnlineMusteri and the grid's columns.
#include "db/Database.h"
#include "grid/ColumnSpec.h"

#include <vector>

namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::customer {

// PLASIYERKODU: the user's CariPlasiyerKodu, or NULL (never an empty text) when he has none;
// COMPANY: the company brand CompanyBr.
db::Params onlineMusteriParams(const shell::TProgramUser& user,
                               const shell::TProperties& properties);

// "Yenile": runs ap_OnlineMusteri with those parameters. Throws db::DbError.
db::RecordSet loadOnlineCustomers(db::Database& site, const shell::TProgramUser& user,
                                  const shell::TProperties& properties);

// "Cari Kodu", "Cari Adı", "İp Adresi", "Terminal", "Versiyon", "Sorgu Adedi",
// "Aktif Sure (dk)", "Bağlantı Başlangıcı", "Süre".
std::vector<grid::ColumnSpec> onlineColumns();
// The count "Adet" under "Cari Kodu".
std::vector<grid::FooterSummary> onlineFooters();

} // namespace trelvanto::customer
