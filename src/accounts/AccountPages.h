#pragma once
// The finance and representative list pages of the accounts, declared (pages/PageSpec.h):
//  * "Bölge Yaşlandırma Listesi" (tabBolgeYaslandirma): "Yenile" runs
//    ap_BolgeYaslandirmaListesi :PLASIYERKODU (the user's CariPlasiyerKodu, NULL when empty);
//    row actions "Cari Hareket Göster" and "Yaşlandırma Göster", "Excel'e Aktar".
//  * "Tahsilat Listesi" (tabTahsilatListesi): start and end date (today), ap_ZiyaretListesi
//    :PLSKODU,:BAS,:BIT; a double-click opens the visit form of the row; "Excel'e Aktar".
//  * "Tahsilat ve İade Analizi" (tabTahsilatIadeAnaliz): start and end month ("Ocak" ..
//    "Aralık" = 1 .. 12), ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT.
#include "pages/PageSpec.h"

namespace trelvanto::accounts {

// Row actions of the regional aging list.
inline constexpr auto kShowStatementAction = "mmCariHareketGoster";
inline constexpr auto kShowAgingAction = "mmYaslandirmaGoster";
// The row action of a double-click on the collection list.
inline constexpr auto kOpenVisitAction = "mmZiyaretAc";

pages::PageSpec regionalAgingPage();
pages::PageSpec collectionListPage();
pages::PageSpec collectionAnalysisPage();

} // namespace trelvanto::accounts
