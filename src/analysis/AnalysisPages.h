#pragma once
// The analysis pages as declared pages (pages/PageSpec.h): what each page asks, which site
// procedure it runs with which bound parameters, and the columns it shows. The product pages
// share one column set (picture, code, name, maker's code, stock state, brand, vehicle make, list
// price); their row actions (picture, add to basket, equivalents) are the window's.
//
// Representative scope: a page that passes PLASIYERKODU from the signed-in user passes his
// CariPlasiyerKodu when it is not empty, else NULL (every representative); "Plasiyer Prim
// Hesabı" then passes no value at all.
#include "pages/PageSpec.h"

namespace trelvanto::analysis {

// Object names of the analysis pages' fields and grids that the window's code reads.
namespace field {
inline constexpr auto Picture = "IMG";
inline constexpr auto StokKodu = "stok_kodu";
inline constexpr auto StokAdi = "stok_adi";
inline constexpr auto Muadil = "muadil";
inline constexpr auto MuadilKod = "muadil_kod";
inline constexpr auto AracMarka = "arac_marka";
} // namespace field

// The most days "Bugün Giren Ürünler" may span.
inline constexpr int kMaxIncomingDays = 10;
// "En Fazla 10 Gün aralık sorgulayabilirsiniz..." when the range from ILK to SON is longer than
// ten days, else empty.
QString checkIncomingRange(const pages::InputValues& values);

// The user's representative code, or NULL for every representative.
QVariant representativeScope(const shell::TProgramUser& user);

// Stock tab.
pages::PageSpec alinanUrunlerPage();
pages::PageSpec enCokSatanPage();
pages::PageSpec bugunGirenPage();
pages::PageSpec markaSatisPage();
// Finance tab.
pages::PageSpec evrakListesiPage();
pages::PageSpec kazanilanPuanlarPage();
// Representatives' tab.
pages::PageSpec siparisAnalizPage();
pages::PageSpec hareketsizStokPage();
pages::PageSpec fiyatDegisenPage();
pages::PageSpec plasiyerPrimPage();
pages::PageSpec plsMarkaSatisPage();
// Sales-support tab.
pages::PageSpec sevkeHazirPage();
pages::PageSpec sevkEdilemeyenPage();
pages::PageSpec tumPlasiyerPrimPage();
pages::PageSpec sdMarkaSatisPage();

// Whether a double-click on a premium row opens the invoice detail: "Plasiyer Prim Hesabı" on
// TIPI "Satis Prim", "Tüm Plasiyer Prim Hesabı" on HAREKET_TURU "B" or "C".
bool opensInvoice(const pages::PageSpec& spec, const db::Row& row);

// What a double-click (or Enter, on the stock code) on a product page's cell does: the picture
// column opens the picture viewer only for a product with a picture (IMG "1"), the "Muadil" cell
// of "Bugün Giren Ürünler" the equivalents only above 0; every other cell adds to the basket.
enum class ProductAction { None, Pictures, Equivalents, AddToBasket };
ProductAction productAction(const pages::PageSpec& spec, const db::Row& row, const QString& field);

// The product pages (the product actions apply).
bool isProductPage(const pages::PageSpec& spec);
// Whether Enter on the grid adds the focused product to the basket.
bool enterAddsToBasket(const pages::PageSpec& spec);

} // namespace trelvanto::analysis
