#pragma once
// The basket grid as data: its columns in the order of ap_Sepet, their captions, formats and
// visibility (from the start-up captions, the user's column settings, the customer's rights, the
// role and the brand's profile), the footers, the cell hints and the colours.
#include "catalogue/layout/ColumnLayout.h"
#include "catalogue/layout/GridStyles.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/layout/InstallationProfiles.h"
#include "shell/SignIn.h"

#include <optional>

namespace trelvanto::basket {

// Fields of ap_Sepet the page refers to.
namespace field {
inline constexpr auto Onay = "sp_onay";
inline constexpr auto StokKodu = "stok_kodu";
inline constexpr auto Img = "IMG";
inline constexpr auto Muadil = "muadil";
inline constexpr auto MuadilKod = "muadil_kod";
inline constexpr auto Miktar = "miktar";
inline constexpr auto StokDurum = "stok_durum";
inline constexpr auto TStokDurum = "TSTOKDURUM";
inline constexpr auto IncKeyNo = "INCKEYNO";
inline constexpr auto StokAdi = "STOK_ADI";
inline constexpr auto Kural = "KURAL"; // the quantity rules' marker (QuantityRules.h)
} // namespace field

// Everything that decides what the grid shows. Empty optionals leave the design as it is.
struct BasketGridInputs {
    std::optional<catalogue::layout::BasketCaptions> captions;
    std::optional<catalogue::layout::SettingsEffects> settings;
    std::optional<shell::CustomerRights> rights;
    bool representative = false;     // "CEP %" is shown to representatives only
    bool specialPriceColumn = false; // "Özel Fiyat" (RoleParts::basketSpecialPriceColumnVisible)
    bool ruleColumn = false;         // "Kural": shown while a line breaks the quantity rules
    catalogue::layout::BrandProfile profile;
};

// The columns. Keys are the fields, except KDVNETMALIYET and KDVLINETTOPLAM, whose keys are the
// profile's names for them (KDVLI_NET_FIYAT, KDVLI_NET_TOPLAM).
catalogue::layout::ColumnLayout basketColumns(const BasketGridInputs& inputs);

// Footers: the count of rows under "Stok Kodu"; the quantity's sum "#,##0." with "T.Miktar".
std::vector<grid::FooterSummary> basketFooters();

// The four balance columns.
QStringList basketBalanceFields();

// The colours of a cell: a line that breaks the quantity rules has its "Miktar" and "Kural"
// cells in orange with bold white text; otherwise the row style (campaign lines in the campaign
// colour and bold; RENK1 1, 2 or 3 the three highlight styles, which win over the campaign) and, on
// the balance columns, light green with black text above 0, else light red with white text.
grid::CellStyle basketCellStyle(const db::Row& row, const QString& field,
                                const catalogue::layout::ResultStyles& styles);

// A customer's hint on "Stok Durumu" for a state code: "Stok Var", "Stok Yok", ... ; "3ARA" takes
// the stock legend's text.
QString customerStateHint(const QString& code, const QString& legendText);

// The hints of the basket grid. `site` may be null (hints that need the site are then empty); a
// failing look-up gives an empty hint.
class BasketHints {
public:
    BasketHints(db::Database* site, bool representative, QString legendText)
        : site_(site), representative_(representative), legendText_(std::move(legendText)) {}

    // "Miktar": the quantity rules' marker text of the line.
    // "Stok Durumu": customers the state's text, others the incoming-order and customer-order
    // lines of the product. "Fabrika Stok": ap_TedarikciStokAciklama's text whatever the value.
    QString hint(const db::Row& row, const QString& field) const;

private:
    db::Database* site_;
    bool representative_;
    QString legendText_;
};

} // namespace trelvanto::basket
