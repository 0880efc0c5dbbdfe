/*
 * Holds the fixed configuration of every lookup kind and hands one out by its enum value.
 * buildKinds fills an array whose positions follow the enum's ordinals. lookupKind builds that
 * array once, on its first call, and then returns references into it. Each entry gives the kind's
 * caption, view, return column, filter fields, ordering, focused box and dialog width, in the
 * member order of LookupKind.
 */
#include "lookup/LookupKinds.h"

#include <array>
#include <stdexcept>

namespace trelvanto::lookup {

namespace {

QString t(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// An amount column: right-aligned, thousands grouped, two decimals ("143.838,39").
LookupField amount(const char* name, const char* caption, int width) {
    // Amount columns are forced to Number display with the money pattern, so the view's value is
    // shown as a grouped two-decimal amount.
    return {t(name), t(caption), width, grid::DisplayKind::Number, t(",0.00;-,0.00")};
}

// Entry k of the array must describe the enum value with ordinal k, because lookupKind indexes the
// array by that ordinal. The initializers are therefore listed in the enum's order.
std::array<LookupKind, kLookupKindCount> buildKinds() {
    const std::vector<LookupField> openBasketFields = {{t("cari_kodu"), t("Cari Kod"), 100},
                                                       {t("cari_isim"), t("Cari İsim"), 400},
                                                       {t("ilce"), t("ilçe"), 100},
                                                       {t("il"), t("İl"), 100},
                                                       {t("PLASIYER_KODU"), t("Pls Kodu"), 40},
                                                       {t("KALEMADET"), t("Adedi"), 40},
                                                       amount("TUTAR", "Tutarı", 60)};
    // The all-representatives basket copies the single-representative basket's columns and narrows
    // only the code and name columns, from 100 to 80 and from 400 to 300 pixels.
    std::vector<LookupField> allRepBasketFields = openBasketFields;
    allRepBasketFields[0].width = 80;
    allRepBasketFields[1].width = 300;

    // Each entry's members are: type, caption, the text after "from", the return column, the
    // fields, the ordering (empty means no ORDER BY), the focused filter box (empty means none),
    // and the dialog width.
    return {{
        {rbCari,
         t("Cari Rehber"),
         t("VW_CARIBAKIYE where 1=1"),
         t("cari_kod"),
         {{t("cari_kod"), t("Cari Kodu"), 100},
          {t("cari_isim"), t("Cari İsim"), 200},
          {t("tel1"), t("Telefon"), 80},
          {t("il"), t("İl"), 80},
          {t("ilce"), t("İlçe"), 80},
          amount("BAKIYE_R", "Bakiye", 100),
          {t("PLASIYER_KODU"), t("Pls Kodu"), 40},
          {t("Kosul_Kodu"), t("Koşul Kodu"), 80}},
         t("cari_kod"),
         t("cari_isim"),
         950},
        {rbStok,
         t("Stok Rehber"),
         t("vw_liste where 1=1"),
         t("stok_kodu"),
         {{t("stok_kodu"), t("Stok Kodu"), 80},
          {t("stok_adi"), t("Stok Adı"), 200},
          {t("grup_kodu"), t("Grup Kodu"), 80},
          {t("kod_1"), t("Kod 1"), 80},
          {t("kod_2"), t("Kod 2"), 80}},
         t("stok_kodu"),
         QString(),
         800},
        {rbPlsAcikSepet, t("Plasiyer Açık Sepet Rehberi"), t("vw_pls_aciksepet where 1=1"),
         t("cari_kodu"), openBasketFields, t("cari_kodu"), QString(), 1100},
        {rbTumAcikSepet, t("Tüm Plasiyer Açık Sepet Rehberi"), t("vw_pls_aciksepet where 1=1"),
         t("cari_kodu"), allRepBasketFields, t("cari_kodu"), QString(), 950},
        {rbMusteriAcikSepet,
         t("Tüm Açık Sepet Rehberi"),
         t("vw_musteri_aciksepet where 1=1"),
         t("cari_kodu"),
         {{t("cari_kodu"), t("Cari Kod"), 80},
          {t("cari_isim"), t("Cari İsim"), 300},
          {t("ilce"), t("ilçe"), 100},
          {t("il"), t("İl"), 100},
          {t("PLASIYER_KODU"), t("Pls Kodu"), 40},
          {t("KAYITTARIH"), t("Son Ekleme"), 80},
          {t("KALEMADET"), t("Adedi"), 40},
          amount("TUTAR", "Tutarı", 70)},
         t("cari_kodu"),
         QString(),
         1100},
        {rbBekleyenSip,
         t("Bekleyen Sipariş Rehberi"),
         t("VW_SIPARIS_TESLIM where 1=1"),
         t("sipno"),
         {{t("sipno"), t("Sipariş No"), 120},
          {t("cari_kod"), t("Cari Kodu"), 100},
          {t("cari_isim"), t("Cari İsim"), 220},
          {t("Tarih"), t("Tarih"), 100}},
         t("TARIH DESC"),
         t("Tarih"),
         700},
        {rbMusteriSiparis,
         t("Müşteri Sipariş Rehberi"),
         t("VW_MUSTERI_SIPARIS where 1=1"),
         t("FATIRS_NO"),
         {{t("FATIRS_NO"), t("Sipariş No"), 120},
          {t("CARI_KOD"), t("Cari Kodu"), 100},
          {t("CARI_ISIM"), t("Cari İsim"), 220},
          {t("TARIH"), t("Tarih"), 100}},
         t("TARIH DESC"),
         t("TARIH"),
         700},
        {rbMuadil,
         t("Muadil Rehberi"),
         t("vw_liste where 1=1"),
         t("MUADIL_GRUP"),
         {{t("stok_kodu"), t("Stok Kodu"), 80},
          {t("stok_adi"), t("Stok Adı"), 200},
          {t("grup_kodu"), t("Grup Kodu"), 80},
          {t("kod_1"), t("Kod 1"), 80},
          {t("kod_2"), t("Kod 2"), 80},
          {t("MUADIL_GRUP"), t("Muadil Grup"), 80}},
         t("MUADIL_GRUP"),
         t("stok_adi"),
         800},
        {rbTamamlayici,
         t("Tamamlayıcı Rehberi"),
         t("TB_TAMAMLAYICI_URUN WHERE 1=1"),
         t("TAMAMLAYICI_ID"),
         {{t("TAMAMLAYICI_ID"), t("Tamamlayıcı ID"), 100},
          {t("ACIKLAMA"), t("Tamamlayıcı Grubu"), 300}},
         t("TAMAMLAYICI_ID"),
         t("ACIKLAMA"),
         500},
        {rbMusteri,
         t("Cari Rehber"),
         t("VW_CARI where 1=1"),
         t("cari_kod"),
         {{t("cari_kod"), t("Cari Kodu"), 80},
          {t("cari_isim"), t("Cari İsim"), 200},
          {t("KOSUL_KODU"), t("Koşul Kodu"), 80}},
         t("cari_kod"),
         t("cari_isim"),
         580},
        {rbMarka,
         t("Marka Rehberi"),
         t("VW_MARKA where 1=1"),
         t("MARKA"),
         {{t("MARKA"), t("MARKA"), 300}},
         QString(),
         t("MARKA"),
         700},
    }};
}

} // namespace

const LookupKind& lookupKind(TRehberListType type) {
    // The function-local static is initialized once, on the first call, and the language makes
    // that initialization thread-safe. Later calls return references into the same array.
    static const std::array<LookupKind, kLookupKindCount> kinds = buildKinds();
    const int index = static_cast<int>(type);
    // A value outside 0 to 10, such as a cast integer, throws instead of indexing past the array.
    if (index < 0 || index >= kLookupKindCount)
        throw std::out_of_range("unknown lookup kind");
    return kinds[static_cast<std::size_t>(index)];
}

} // namespace trelvanto::lookup
