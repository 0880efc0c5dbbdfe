/*
 * Applies the loaded column settings to the result grid's visibility and derives the matching
 * basket and order-balance flags. It also applies the start-up captions and legend texts from the
 * site properties. Only visibility and the sizin_fiat caption change here, so the order and
 * bindings of ColumnLayout are left as they are. GetGridValues is loadColumnSettings followed by
 * applyColumnSettings.
 */
#include "catalogue/layout/GridValues.h"

#include "shell/Properties.h"

namespace trelvanto::catalogue::layout {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Display settings that control result columns one to one.
struct DirectSetting {
    const char* setting;
    const char* column;
};
// kl_stok_durumu and kl_bakiye are absent here because each controls a group of warehouse columns
// through showWarehouses.
constexpr DirectSetting kDirect[] = {
    {"kl_resim", key::Picture},
    {"kl_stok_kodu", key::StokKodu},
    {"kl_stok_adi", key::StokAdi},
    {"kl_marka", key::Marka},
    {"kl_arac", key::AracMarka},
    {"kl_ureticikodu", key::UreticiKodu},
    {"kl_muadil", key::Muadil},
    {"kl_stoknot", key::StokNot},
    {"kl_tamamlayici", key::Tamamlayici},
    {"kl_birim", key::OlcuBr1},
    {"kl_min_siparisadet", key::Br1Payda},
    {"KL_KOLIADEDI", key::Br2Payda},
    {"kl_TedarikciDurum", key::TStokDurum},
    {"kl_kampanya", key::Kampanya},
    {"kl_liste_fiyati", key::ListeFiat},
    {"kl_kampanya_fiyati", key::KampanyaFiyati},
    {"kl_dovizfiat", key::DovFiat},
    {"kl_doviztipi", key::DovizAciklama},
    {"kl_isk1", key::Oran1},
    {"kl_isk2", key::Oran2},
    {"kl_isk3", key::Oran3},
    {"kl_isk4", key::Oran4},
    {"kl_isk5", key::Oran5},
    {"kl_isk6", key::Oran6},
    {"kl_isk7", key::Oran7},
    {"kl_net_maliyet", key::NetMaliyet},
    {"kl_kdv_dahil_net_maliyet", key::KdvNetMaliyet},
    {"kl_sizin_fiyatiniz", key::SizinFiat},
    {"kl_isk_fiat", key::IskFiat},
    {"kl_rafkodu", key::RafKodu},
};

// The warehouse columns of a status or balance setting: the first always, the second when
// StokDurum is above 1, the third when it is 3; the fourth is left alone.
void showWarehouses(ColumnLayout& columns, const QStringList& keys, bool shows, int stokDurum) {
    // keys needs at least three entries. With StokDurum 2 and the setting shown, the first two
    // columns show and the third is hidden.
    columns.setVisible(keys[0], shows);
    columns.setVisible(keys[1], shows && stokDurum > 1);
    columns.setVisible(keys[2], shows && stokDurum == 3);
}

} // namespace

SettingsEffects applyColumnSettings(ResultGridLayout& grid,
                                    const std::optional<ColumnSettings>& stored,
                                    const shell::TProperties& properties) {
    // With no row, an empty ColumnSettings makes every setting read 0. All directly controlled
    // columns then hide, and the caption becomes empty.
    const ColumnSettings settings = stored.value_or(ColumnSettings{});
    ColumnLayout& columns = grid.columns();
    columns.setCaption(s(key::SizinFiat), settings.baslik);
    // setVisible ignores keys that are not in the layout, so a table entry for a column that a
    // profile lacks does nothing.
    for (const DirectSetting& direct : kDirect)
        columns.setVisible(s(direct.column), settings.shows(s(direct.setting)));

    const bool status = settings.shows(QStringLiteral("kl_stok_durumu"));
    const bool balance = settings.shows(QStringLiteral("kl_bakiye"));
    showWarehouses(columns, statusKeys(), status, properties.StokDurum);
    showWarehouses(columns, balanceKeys(), balance, properties.StokDurum);

    // Points columns follow the site properties only, not the user's settings.
    columns.setVisible(s(key::StokPuan), properties.PuanUygulamasi);
    columns.setVisible(s(key::StokPuanDeger), properties.PuanDeger);

    SettingsEffects effects;
    effects.basketManufacturerCode = settings.shows(QStringLiteral("kl_ureticikodu"));
    effects.basketUnit = settings.shows(QStringLiteral("kl_birim"));
    effects.basketStockStatus = status;
    effects.basketBalance = balance;
    effects.orderBalanceStockBalance = balance;
    effects.basketFactoryStock = settings.shows(s(kSupplierStockSetting));
    effects.basketListPrice = settings.shows(QStringLiteral("kl_liste_fiyati"));
    // Builds the names kl_isk1..kl_isk7 to match the dialog's fields.
    for (int i = 0; i < 7; ++i)
        effects.basketDiscount[std::size_t(i)] =
            settings.shows(QStringLiteral("kl_isk") + QString::number(i + 1));
    // The general boxes mirror discounts 1–3 and the line boxes mirror discounts 4–7. For example,
    // lineDiscountBoxes[0] is kl_isk4.
    for (std::size_t i = 0; i < 3; ++i)
        effects.generalDiscountBoxes[i] = effects.basketDiscount[i];
    for (std::size_t i = 0; i < 4; ++i)
        effects.lineDiscountBoxes[i] = effects.basketDiscount[i + 3];
    effects.generalDiscountPanels = effects.generalDiscountBoxes[0] ||
                                    effects.generalDiscountBoxes[1] ||
                                    effects.generalDiscountBoxes[2];
    effects.lineDiscountPanels = effects.lineDiscountBoxes[0] || effects.lineDiscountBoxes[1] ||
                                 effects.lineDiscountBoxes[2];
    effects.basketNetPrice = settings.shows(QStringLiteral("kl_net_maliyet"));
    effects.basketVatNetPrice = settings.shows(QStringLiteral("kl_kdv_dahil_net_maliyet"));
    effects.basketShelfCode = settings.shows(QStringLiteral("kl_rafkodu"));
    effects.pointsTab = properties.PuanUygulamasi;
    return effects;
}

SettingsEffects GetGridValues(db::Database& site, const SettingsOwner& owner,
                              ResultGridLayout& grid, const shell::TProperties& properties) {
    // Database errors from loading propagate. An owner with no row still applies, with every
    // setting at 0.
    return applyColumnSettings(grid, loadColumnSettings(site, owner), properties);
}

BasketCaptions applyStartupCaptions(ResultGridLayout& grid, const shell::TProperties& properties,
                                    bool representative) {
    const std::array<QString, 4> warehouse{
        properties.StokDurumCaption, properties.StokDurumCaption1, properties.StokDurumCaption2,
        properties.StokDurumCaption3};
    const std::array<QString, 7> discounts{
        properties.IskKolon1, properties.IskKolon2, properties.IskKolon3, properties.IskKolon4,
        properties.IskKolon5, properties.IskKolon6, properties.IskKolon7};
    ColumnLayout& columns = grid.columns();
    // Status column i and balance column i share the same warehouse caption. statusKeys() and
    // balanceKeys() need at least four entries, and discountRateKeys() at least seven.
    for (int i = 0; i < 4; ++i) {
        columns.setCaption(statusKeys()[i], warehouse[std::size_t(i)]);
        columns.setCaption(balanceKeys()[i], warehouse[std::size_t(i)]);
    }
    for (int i = 0; i < 7; ++i)
        columns.setCaption(discountRateKeys()[i], discounts[std::size_t(i)]);
    grid.setEquivalentStockShown(properties.MuadilVarYok);

    BasketCaptions basket;
    basket.statusAndBalance = warehouse;
    basket.discounts = discounts;
    for (std::size_t i = 0; i < 3; ++i)
        basket.generalDiscountLabels[i] = discounts[i];
    for (std::size_t i = 0; i < 4; ++i)
        basket.lineDiscountLabels[i] = discounts[i + 3];
    // The CEP % column is shown only when the caller passes representative; no property controls
    // it.
    basket.cepColumnVisible = representative;
    return basket;
}

LegendPanels legendPanels(const ResultGridLayout& grid, const shell::TProperties& properties) {
    LegendPanels legend;
    // With MuadilVarYok on, the legend has two hints; with it off, it has one. statusText comes
    // from the grid, so a profile's change to it carries through.
    legend.equivalentHints =
        properties.MuadilVarYok
            ? QStringList{s("Muadili var Stokta mevcut"), s("Muadili var Stokta mevcut değil")}
            : QStringList{s("Muadili var")};
    legend.statusText = grid.statusLegendText();
    return legend;
}

} // namespace trelvanto::catalogue::layout
