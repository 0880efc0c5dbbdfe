#pragma once
// The declared list pages of invoices, bank accounts and POS payments:
//  * "Bekleyen İrsaliyeler" (tabBekleyenIrsaliye): "Yenile" runs "ap_PlsIrsaliye :PLASIYERKODU"
//    with the user's CariPlasiyerKodu (null when empty); footers "Toplam" (GENELTOPLAM,
//    "#,###.##") and "Adet"; a double-click (or "Fatura Detay") opens the document.
//  * "Sanal POS Raporu" (tabSanalPosRaporu): two dates (30 days ago and today) and "Getir":
//    "ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"; footer sum of TUTAR.
//  * "BA / BS" (tabBaBs): "ap_BABS :CARIKOD"; the customer acted for when the page comes into
//    view, every customer (null) on "Yenile" (the `allCustomers` switch); "Excel'e Aktar".
//  * "Banka Hesapları" (tabBankaHesaplari): "ap_BankaBilgileri" when the page comes into view.
//  * "Pos Makbuzları" (tabPosMakbuz): "ap_BankaMakbuz :KOD" with the customer acted for; a
//    double-click or "Sanal Pos Makbuz" shows the card receipt.
#include "pages/PageSpec.h"

#include <memory>

namespace trelvanto::invoices {

// Row action names.
inline constexpr const char* kWaybillDetailAction = "mmIrsaliyeDetay";
inline constexpr const char* kReceiptAction = "mmSanalPosMakbuz";

pages::PageSpec pendingWaybillsPage();
pages::PageSpec virtualPosReportPage();
// `allCustomers` is read at each run: true binds CARIKOD null, false the customer acted for.
pages::PageSpec baBsPage(std::shared_ptr<const bool> allCustomers);
// The same list on "BA - BS" (tabSdBaBs) of the sales-support page, with its own controls.
pages::PageSpec salesSupportBaBsPage(std::shared_ptr<const bool> allCustomers);
pages::PageSpec bankAccountsPage();
pages::PageSpec posReceiptsPage();

} // namespace trelvanto::invoices
