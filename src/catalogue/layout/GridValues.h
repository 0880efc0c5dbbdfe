#pragma once
// GetGridValues: the user's column settings applied to the result grid, and what they decide
// for the basket grid and the other places they reach; and the start-up captions of both grids.
#include "catalogue/layout/ColumnSettings.h"
#include "catalogue/layout/ResultColumns.h"

#include <QString>
#include <array>
#include <optional>

namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::catalogue::layout {

// What the column settings decide outside the result grid. The basket page and the
// order-balance view apply it; true shows.
struct SettingsEffects {
    // basket grid columns
    bool basketManufacturerCode = false;
    bool basketUnit = false;
    bool basketStockStatus = false;
    bool basketBalance = false;
    bool basketFactoryStock = false;
    bool basketListPrice = false;
    std::array<bool, 7> basketDiscount{}; // discounts 1 to 7
    bool basketNetPrice = false;
    bool basketVatNetPrice = false; // the VAT-inclusive net price and net total
    bool basketShelfCode = false;
    // the basket's discount boxes with their labels: general 1..3, line 1..4
    std::array<bool, 3> generalDiscountBoxes{};
    std::array<bool, 4> lineDiscountBoxes{};
    // both general-discount panels: hidden when none of the three general boxes shows
    bool generalDiscountPanels = false;
    // both line-discount panels: hidden when none of the first three line boxes shows
    bool lineDiscountPanels = false;
    // the stock-balance column of the order-balance view
    bool orderBalanceStockBalance = false;
    // the points tab (tabKazanilanPuanlar), by PuanUygulamasi
    bool pointsTab = false;
    bool operator==(const SettingsEffects&) const = default;
};

// Applies the settings to the result grid: the caption of sizin_fiat is kl_baslik; each
// display setting shows or hides its columns by the three-state rule; the stock status and
// balance settings show the second warehouse column when StokDurum is above 1 and the third
// when it is 3 (the fourth never); STOKPUAN by PuanUygulamasi, STOKPUANDEGER by PuanDeger.
// Without a row every setting reads as 0 and the caption becomes empty. Only visibility and that
// one caption change, so a brand profile's moves, captions and bindings stay.
SettingsEffects applyColumnSettings(ResultGridLayout& grid,
                                    const std::optional<ColumnSettings>& settings,
                                    const shell::TProperties& properties);

// GetGridValues: reads the user's settings (loadColumnSettings) and applies them. Throws
// db::DbError.
SettingsEffects GetGridValues(db::Database& site, const SettingsOwner& owner,
                              ResultGridLayout& grid, const shell::TProperties& properties);

// The captions the start-up gives the basket (its grid is built elsewhere).
struct BasketCaptions {
    std::array<QString, 4> statusAndBalance;      // StokDurumCaption .. StokDurumCaption3
    std::array<QString, 7> discounts;             // IskKolon1 .. IskKolon7
    std::array<QString, 3> generalDiscountLabels; // IskKolon1 .. IskKolon3
    std::array<QString, 4> lineDiscountLabels;    // IskKolon4 .. IskKolon7
    bool cepColumnVisible = false;                // "CEP %": representatives only
};

// The start-up captions of the result grid: status and balance columns take StokDurumCaption,
// StokDurumCaption1..3, the discount columns IskKolon1..7, and the equivalent column follows
// MuadilVarYok. Returns the basket's captions.
BasketCaptions applyStartupCaptions(ResultGridLayout& grid, const shell::TProperties& properties,
                                    bool representative);

// The legend above the result grid.
struct LegendPanels {
    // MuadilVarYok on: two panels, "Muadili var Stokta mevcut" and "Muadili var Stokta mevcut
    // değil"; off: one panel "Muadili var".
    QStringList equivalentHints;
    QString statusText; // the status legend label ("Arayınız.." unless a profile changes it)
};
LegendPanels legendPanels(const ResultGridLayout& grid, const shell::TProperties& properties);

} // namespace trelvanto::catalogue::layout
