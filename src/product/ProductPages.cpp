/*
 * Builds the product pages' grid column declarations and the critical stock page description as
 * plain values, without touching the database or widgets.
 */
#include "product/ProductPages.h"

namespace trelvanto::product {

namespace {

// Quantity columns are 90 wide, numeric and share one format. Field names are ASCII, so fromLatin1
// is enough. Captions such as "Giriş Mik." hold Turkish letters and go through fromUtf8.
grid::ColumnSpec quantity(const char* field, const char* caption) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), 90, QStringLiteral(",0.;-,0."),
            grid::DisplayKind::Number};
}

// Price columns are 100 wide with the two-decimal format.
grid::ColumnSpec price(const char* field, const char* caption) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), 100,
            QStringLiteral(",0.00;-,0.00"), grid::DisplayKind::Number};
}

} // namespace

pages::PageSpec criticalStockPage() {
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabKritikStok");
    spec.caption = QStringLiteral("Kritik Stok Raporu");
    spec.runButton = QStringLiteral("btnKritikYenile");
    spec.runCaption = QStringLiteral("Yenile");
    spec.procedure = QStringLiteral("ap_KritikStok");
    spec.grid = QStringLiteral("grdKritikStok");
    // stok_kodu and URETICI_KODU are declared Text explicitly with an empty format. The
    // three-field entries leave format and kind to ColumnSpec's own values.
    spec.columns = {
        {QStringLiteral("stok_kodu"),
         QStringLiteral("Stok Kodu"),
         120,
         {},
         grid::DisplayKind::Text},
        {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 240},
        {QStringLiteral("URETICI_KODU"),
         QStringLiteral("Üretici Kodu"),
         110,
         {},
         grid::DisplayKind::Text},
        {QStringLiteral("marka"), QStringLiteral("Marka"), 90},
        {QStringLiteral("KOD_2"), QStringLiteral("Kod 2"), 80},
        {QStringLiteral("KOD_3"), QStringLiteral("Kod 3"), 80},
        quantity("GIRIS_MIK", "Giriş Mik."),
        quantity("CIKIS_MIK", "Çıkış Mik."),
        quantity("STOK_BAKIYE", "Stok Bakiye"),
        quantity("asgari_stok", "Asgari Miktar"),
        quantity("AZAMI_STOK", "Azami Miktar"),
        quantity("STOK_MUSSIPMIK", "Müşteri Sipariş"),
        quantity("stok_satsipmik", "Satıcı Sipariş"),
        price("SATIS_FIAT1", "Liste Fiyatı"),
        price("SATIS_FIAT2", "Kampanya Fiyat"),
        price("ALIS_FIAT1", "Alış Fiyatı 1"),
        price("ALIS_FIAT2", "Alış Fiyatı 2"),
    };
    return spec;
}

std::vector<grid::ColumnSpec> oemNumberColumns() {
    return {{QStringLiteral("BILGI"),
             QStringLiteral("Oem Numaraları"),
             400,
             {},
             grid::DisplayKind::Text}};
}

std::vector<grid::ColumnSpec> catalogueColumns() {
    // The address column is declared but hidden. It stays among the grid's columns after the
    // visible catalogue name.
    grid::ColumnSpec address(QStringLiteral("katalogadres"), QStringLiteral("katalogadres"));
    address.visible = false;
    return {{QStringLiteral("katalogisim"),
             QStringLiteral("Katalog Adresleri"),
             400,
             {},
             grid::DisplayKind::Text},
            address};
}

} // namespace trelvanto::product
