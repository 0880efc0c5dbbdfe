#pragma once
// The installation profiles: after GetGridValues, the start-up applies the profile whose key
// equals the company brand (CompanyBr) exactly; other brands get none. A profile is a fixed list
// of adjustments to the search panel, the result and basket grids, the legends and the main
// window's menu entries and buttons; an adjustment may be limited to representatives,
// customers, office users or users with the spare flag bYedek. The profile is built for one
// user, so what it holds applies to that user.
#include "catalogue/layout/ResultColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::catalogue::layout {

// Object names of the search panel's labels (the controls carry their own names).
namespace label {
inline constexpr auto HizliArama = "lblHizliArama";
inline constexpr auto Marka = "lblMarka";
inline constexpr auto AracMarka = "lblAracMarka";
inline constexpr auto Model = "lblModel";
inline constexpr auto Durum = "lblDurum";
inline constexpr auto Ana = "lblAna";
inline constexpr auto Alt1 = "lblAlt1";
inline constexpr auto Alt2 = "lblAlt2";
inline constexpr auto LDYedek = "lblLDYedek";
} // namespace label

// Basket-grid columns a profile reaches (the basket page maps them to its columns).
namespace basket {
inline constexpr auto ProductName = "stok_adi";
inline constexpr auto VatNetPrice = "KDVLI_NET_FIYAT";
inline constexpr auto VatNetTotal = "KDVLI_NET_TOPLAM";
} // namespace basket

// Menu items and tool buttons a profile shows or hides.
namespace item {
inline constexpr auto StokHareket = "mmStokHareket";
inline constexpr auto AramaExcel = "mmAramaExcel";
inline constexpr auto SepetExcel = "mmSepetExcel";
inline constexpr auto Kataloglar = "btnKatalog";
inline constexpr auto SepetSil = "btnSepetSil";
inline constexpr auto YaslandirmaHesapla = "btnYaslandirmaHesapla";
inline constexpr auto SiparisIslemleri = "btnSiparisIslemleri";
} // namespace item

// What the profile needs to know of the signed-in user.
struct ProfileUser {
    bool representative = false; // Plasiyermi = "E"
    int userType = 0;            // KullaniciTipi
    bool bYedek = false;         // the spare flag
    static ProfileUser of(const shell::TProgramUser& user);
};

// A control of the search panel or its label, by object name.
struct ControlChange {
    QString name;
    std::optional<bool> visible;
    std::optional<QString> caption;
    std::optional<int> width;
};

// A grid column by key. Applied in this order: field, caption, visibility, alignment, place.
struct ColumnChange {
    QString key;
    std::optional<QString> field; // bind to another result field
    std::optional<QString> caption;
    std::optional<bool> visible;
    std::optional<Qt::Alignment> alignment;
    std::optional<int> moveTo; // grid column index
    QString after;             // place right after this column
};

struct BrandProfile {
    QString name; // the brand; empty when the installation has no profile

    // search panel
    std::vector<ControlChange> searchPanel;
    bool loadSecondSubCategory = false; // fill cmbAlt2 (ap_AltKategori2)
    bool compactSearchPanel = false;    // the rows left after hiding move up

    // grids
    std::vector<ColumnChange> resultColumns;
    std::vector<ColumnChange> basketColumns;
    std::optional<QString> moneyFormat; // the shared money format of both grids

    // texts, legends and the rest of the main window
    std::optional<QString> statusLegendText;
    QStringList agingBucketCaptions;  // the six bucket columns of the regional aging list
    QHash<QString, bool> menuItems;   // item:: names -> shown
    QHash<QString, bool> toolButtons; // item:: names -> shown
    bool infoPanelShortcut = true;    // F12 toggles the information panel

    bool isEmpty() const { return name.isEmpty(); }
    // The panel change for a control, nullptr when the profile leaves it alone.
    const ControlChange* panelChange(const QString& control) const;
};

// The profile of `companyBr` (compared exactly, letter case included) for this user.
BrandProfile brandProfile(const QString& companyBr, const ProfileUser& user);

// The profile's result-grid adjustments: column changes in order, the money format and the
// status legend text.
void applyToResultGrid(const BrandProfile& profile, ResultGridLayout& grid);

// The same column changes on any layout (the basket's).
void applyColumnChanges(const std::vector<ColumnChange>& changes, ColumnLayout& columns);

} // namespace trelvanto::catalogue::layout
