#pragma once
// The search log page "Arama Sorgulama" (tabAramaSorgulama) as a declared page: "Başlangıç"
// (dtSorguBas) and "Bitiş" (dtSorguBit), both today at first, and "Getir", which runs
// "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH" with PLAKODU = the user's own representative
// code (CariPlasiyerKodu) when set, else null. The grid grdAramaSorgulama shows KULLID "Cari
// Kodu" (with the row count in the footer), cari_isim "Cari İsim", ZAMANI "Arama Zamanı",
// KISIT1 "Arama Kısıtı" and SONUC "Sonuç"; its menu's "Excel'e Aktar" exports it.
#include "pages/PageSpec.h"

namespace trelvanto::catalogue {

pages::PageSpec searchLogPage();

} // namespace trelvanto::catalogue
