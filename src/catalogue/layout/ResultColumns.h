#pragma once
// The result grid of the catalogue search (grdAramaView): its 48 columns in their standard
// order, the shared money format of the four money columns, the picture column of the two
// views, and the icon names behind status, equivalent, campaign and purchase markers.
//
// Icons are named here, not drawn: a name such as "status/1VAR" is turned into a picture by the
// widgets (catalogue/ui/CatalogueIcons.h).
#include "catalogue/SearchParameters.h"
#include "catalogue/layout/ColumnLayout.h"

namespace trelvanto::catalogue::layout {

// Column keys. Where a column has a result field, the key is that field as the search
// procedure writes it.
namespace key {
inline constexpr auto Picture = "RESIM"; // bound to IMG (list view) or STOK_IMG (catalogue view)
inline constexpr auto StokKodu = "stok_kodu";
inline constexpr auto StokAdi = "stok_adi";
inline constexpr auto StokNot = "STOKNOT";
inline constexpr auto UreticiKodu = "uretici_kodu";
inline constexpr auto Marka = "Marka";
inline constexpr auto Aciklama = "ACIKLAMA";
inline constexpr auto Aciklama1 = "ACIKLAMA1";
inline constexpr auto Aciklama2 = "ACIKLAMA2";
inline constexpr auto StokIcon = "STOKICON";
inline constexpr auto AracMarka = "arac_marka";
inline constexpr auto Muadil = "muadil";
inline constexpr auto Tamamlayici = "tamamlayici";
inline constexpr auto KmpAciklama = "KMP_ACIKLAMA";
inline constexpr auto OlcuBr1 = "olcu_br1";
inline constexpr auto Br1Payda = "br1_payda";
inline constexpr auto Br2Payda = "br2_payda";
inline constexpr auto StokDurum = "stok_durum";
inline constexpr auto StokDurum1 = "stok_durum1";
inline constexpr auto StokDurum2 = "stok_durum2";
inline constexpr auto StokDurum3 = "stok_durum3"; // the fourth status column: bound to nothing
inline constexpr auto TStokDurum = "TSTOKDURUM";
inline constexpr auto GirisMik = "GIRISMIK";
inline constexpr auto CikisMik = "CIKISMIK";
inline constexpr auto StokBakiye = "stok_bakiye";
inline constexpr auto StokBakiye1 = "stok_bakiye1";
inline constexpr auto StokBakiye2 = "stok_bakiye2";
inline constexpr auto StokBakiye3 = "stok_bakiye3";
inline constexpr auto Kampanya = "KAMPANYA";
inline constexpr auto DovFiat = "DOV_FIAT";
inline constexpr auto DovizAciklama = "DOVIZ_ACIKLAMA";
inline constexpr auto ListeFiat = "LISTE_FIAT";
inline constexpr auto KampanyaFiyati = "KAMPANYA_FIYATI"; // see kCampaignPriceField
inline constexpr auto StokPuan = "STOKPUAN";
inline constexpr auto StokPuanDeger = "STOKPUANDEGER";
inline constexpr auto Oran1 = "oran1";
inline constexpr auto Oran2 = "oran2";
inline constexpr auto Oran3 = "oran3";
inline constexpr auto Oran4 = "oran4";
inline constexpr auto Oran5 = "ORAN5";
inline constexpr auto Oran6 = "ORAN6";
inline constexpr auto Oran7 = "ORAN7";
inline constexpr auto NetMaliyet = "netmaliyet";
inline constexpr auto KdvNetMaliyet = "KDVNETMALIYET";
inline constexpr auto SizinFiat = "sizin_fiat";
inline constexpr auto IskFiat = "ISKFIAT";
inline constexpr auto RafKodu = "raf_kodu";
inline constexpr auto Renk1 = "RENK1";
} // namespace key

// The seven discount-rate columns in order (rates 1 to 7).
QStringList discountRateKeys();
// The status and balance columns of warehouses 1 to 4.
QStringList statusKeys();
QStringList balanceKeys();
// The four columns that share the money format.
QStringList moneyKeys();

// The result field of the campaign-price column.
inline constexpr auto kCampaignPriceField = "KAMPANYA_FIYATI";

// The shared money format until a profile changes it.
inline constexpr auto kDefaultMoneyFormat = ",0.00 TL;-,0.00 TL";
// Whole numbers of quantities and rates.
inline constexpr auto kQuantityFormat = ",0.;-,0.";
inline constexpr auto kAmountFormat = ",0.00;-,0.00";

// The status legend label's design text (the "3ARA" hint repeats it).
inline constexpr auto kStatusLegendText = "Arayınız..";

class ResultGridLayout {
public:
    // The standard columns, all hidden but "Alım / Sepet", in the list view.
    ResultGridLayout();

    ColumnLayout& columns() { return columns_; }
    const ColumnLayout& columns() const { return columns_; }
    std::vector<grid::ColumnSpec> specs() const { return columns_.specs(); }

    // Binds the picture column to the view's field: IMG in the list view (an icon when 1, width
    // 42), STOK_IMG in the catalogue view (the picture itself, width 200); its visibility stays.
    void setView(SearchView view);
    SearchView view() const { return view_; }
    // The field the picture column is bound to in the current view.
    QString pictureField() const;

    // Changes the format of the four money columns at once.
    void setMoneyFormat(const QString& format);
    const QString& moneyFormat() const { return moneyFormat_; }

    // The status legend label's text; also the hint of the "3ARA" status.
    void setStatusLegendText(const QString& text);
    const QString& statusLegendText() const { return statusLegendText_; }

    // The equivalent column by the site setting MuadilVarYok: on, "1" (equivalent in stock) and
    // "2" (equivalent out of stock) have icons and hints of their own; off, one common icon and
    // the hint "Muadili var" for both.
    void setEquivalentStockShown(bool shown);

private:
    ColumnLayout columns_;
    SearchView view_ = SearchView::List;
    QString moneyFormat_ = QString::fromLatin1(kDefaultMoneyFormat);
    QString statusLegendText_ = QString::fromUtf8(kStatusLegendText);
};

} // namespace trelvanto::catalogue::layout
