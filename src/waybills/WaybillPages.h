#pragma once
// The lists of the office's order-balance work as declared pages and grid columns: the tab
// "Sipariş Bakiye İşlemleri" (open balance requests), the tab "Müşteri Sipariş Bakiyeleri"
// (the representative's customers' open order balances), the columns of the waybill and closing
// windows' grids and of the two order-balance dialogs. Plain data.
#include "pages/PageSpec.h"

namespace trelvanto::waybills {

// "Sipariş Bakiye İşlemleri" (tabSiparisBakiyeIslem): ap_SiparisBakiyeIslemleri on "Yenile";
// a double-click is the row action "mmBakiyeIslemAc".
pages::PageSpec balanceRequestsPage();
inline constexpr auto kOpenRequestAction = "mmBakiyeIslemAc";

// "Müşteri Sipariş Bakiyeleri" (tabMusteriSiparisBakiye): ap_PlsSiparisBakiye on "Yenile" with
// the user's CariPlasiyerKodu (unset when empty) and no branch.
pages::PageSpec customerOrderBalancesPage();

// The waybill window's grid: the open lines with what the waybill carries.
std::vector<grid::ColumnSpec> waybillColumns();
// Both closing windows' grid.
std::vector<grid::ColumnSpec> closingColumns();
// TfrmMusteriSiparis (ap_StokMusteriSiparis) and TfrmMusteriSiparisCari (ap_MSiparisBak).
std::vector<grid::ColumnSpec> stockOrderBalanceColumns();
std::vector<grid::ColumnSpec> customerOrderBalanceColumns();

} // namespace trelvanto::waybills
