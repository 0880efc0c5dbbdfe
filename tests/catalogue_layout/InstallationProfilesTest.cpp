// The installation profiles by company brand and what a user of each installation sees: the
// result grid's columns, the money format, the menu entries, buttons and search-panel controls.
#include "catalogue/layout/InstallationProfiles.h"
#include "LayoutFixture.h"
#include "catalogue/layout/GridValues.h"

using namespace trelvanto;
using namespace trelvanto::catalogue::layout;
using trelvanto::layout_test::TestProperties;

namespace {

// Only the first field is known to be the representative flag, since StartedGrid passes it to
// applyStartupCaptions. kSpareFlag sets only the third field.
const ProfileUser kCustomer{false, 0, false};
const ProfileUser kRepresentative{true, 1, false};
const ProfileUser kSpareFlag{false, 0, true};

// The grid as the start-up leaves it: captions, every setting on, then the profile.
struct StartedGrid {
    TestProperties settings;
    ResultGridLayout grid;
    BrandProfile profile;

    // The same start-up order as the page: captions first, then every setting on, and the brand
    // profile last so that its moves and captions apply to the finished layout.
    StartedGrid(const QString& brand, const ProfileUser& user) {
        applyStartupCaptions(grid, settings.props, user.representative);
        applyColumnSettings(grid, allShown(), settings.props);
        profile = brandProfile(brand, user);
        applyToResultGrid(profile, grid);
    }
    // Every dialog setting set to 1, so the only hidden columns are those the settings never
    // govern or StokDurum caps.
    static ColumnSettings allShown() {
        ColumnSettings s;
        for (const DisplaySetting& setting : dialogSettings())
            s.values.insert(QString::fromLatin1(setting.field), 1);
        return s;
    }
    // mid returns fewer keys when fewer are visible, so a too-short layout shows up as a list
    // mismatch.
    QStringList firstVisible(int count) const { return grid.columns().visibleKeys().mid(0, count); }
    const grid::ColumnSpec& column(const char* name) const {
        return *grid.columns().find(QString::fromLatin1(name));
    }
    // Both helpers give nullopt when the profile has no change for the control, or when the change
    // leaves that property unset. Tests therefore compare against a value to show that the profile
    // set it.
    std::optional<int> width(const char* control) const {
        const ControlChange* change = profile.panelChange(QString::fromLatin1(control));
        return change ? change->width : std::nullopt;
    }
    std::optional<bool> shown(const char* control) const {
        const ControlChange* change = profile.panelChange(QString::fromLatin1(control));
        return change ? change->visible : std::nullopt;
    }
};

TEST(InstallationProfilesTest, KolvexShowsOemAndEngineColumnsBeforeThePicture) {
    const StartedGrid kolvex(QStringLiteral("Kolvex"), kCustomer);
    // Kolvex moves uretici_kodu to index 1 and the picture to index 8, so RESIM follows the
    // descriptive columns instead of leading.
    EXPECT_EQ(kolvex.firstVisible(9),
              (QStringList{"stok_kodu", "uretici_kodu", "stok_adi", "STOKNOT", "Marka", "ACIKLAMA",
                           "RESIM", "STOKICON", "arac_marka"}));
    EXPECT_EQ(kolvex.grid.columns().indexOf(key::UreticiKodu), 1)
        << "index 2 before the picture moved to index 8";
    EXPECT_EQ(kolvex.grid.columns().indexOf(key::Picture), 8);
    EXPECT_EQ(kolvex.column(key::UreticiKodu).caption, "OEM NO");
    EXPECT_EQ(kolvex.column(key::Aciklama).caption, "MOTOR HACMİ");
    EXPECT_EQ(kolvex.column(key::StokKodu).alignment, Qt::Alignment(Qt::AlignCenter));
    // QMap::value returns false for an absent key, so comparing with true requires an entry that
    // was explicitly set to true.
    EXPECT_EQ(kolvex.profile.menuItems.value(QStringLiteral("mmStokHareket")), true);
    EXPECT_EQ(kolvex.width("edtHizliArama"), 400);
    EXPECT_EQ(kolvex.shown("btnGorunum"), true);
    EXPECT_EQ(kolvex.grid.moneyFormat(), ",0.00 TL;-,0.00 TL");
}

// Re-applying settings after the profile must only change visibility. Hiding uretici_kodu shifts
// the visible list, but its OEM NO caption and the picture's later place remain.
TEST(InstallationProfilesTest, SettingsAppliedAgainKeepTheProfilesPlacesAndCaptions) {
    StartedGrid kolvex(QStringLiteral("Kolvex"), kCustomer);
    ColumnSettings stored = StartedGrid::allShown();
    stored.values.insert(QStringLiteral("kl_ureticikodu"), 0);
    applyColumnSettings(kolvex.grid, stored, kolvex.settings.props);
    EXPECT_FALSE(kolvex.grid.columns().isVisible(key::UreticiKodu));
    EXPECT_EQ(kolvex.column(key::UreticiKodu).caption, "OEM NO");
    EXPECT_EQ(kolvex.firstVisible(6),
              (QStringList{"stok_kodu", "stok_adi", "STOKNOT", "Marka", "ACIKLAMA", "RESIM"}));
}

TEST(InstallationProfilesTest, TolpaUsersWithTheSpareFlagSeeNetEuroAmounts) {
    // A TOLPA customer without the third flag gets no rebinding and no basket columns, only menu,
    // width and button changes.
    const StartedGrid plain(QStringLiteral("TOLPA"), kCustomer);
    EXPECT_EQ(plain.column(key::StokAdi).field, "stok_adi");
    EXPECT_EQ(plain.column(key::KdvNetMaliyet).field, "KDVNETMALIYET");
    EXPECT_EQ(plain.grid.moneyFormat(), ",0.00 TL;-,0.00 TL");
    EXPECT_TRUE(plain.profile.basketColumns.empty());
    EXPECT_FALSE(plain.profile.menuItems.contains(QStringLiteral("mmSepetExcel")));
    EXPECT_EQ(plain.profile.menuItems.value(QStringLiteral("mmStokHareket")), true);
    EXPECT_EQ(plain.width("edtHizliArama"), 400);
    EXPECT_EQ(plain.shown("btnGorunum"), true);
    EXPECT_EQ(plain.firstVisible(3), (QStringList{"RESIM", "stok_kodu", "stok_adi"}))
        << "no column moves";

    // With the flag, the name column is bound to ORJINAL_KOD, the cost column to the net amount
    // and the money columns to euro. The basket gets three extra columns.
    const StartedGrid spare(QStringLiteral("TOLPA"), kSpareFlag);
    EXPECT_EQ(spare.column(key::StokAdi).field, "ORJINAL_KOD");
    EXPECT_EQ(spare.column(key::StokAdi).caption, "ÜRÜN ADI");
    EXPECT_EQ(spare.column(key::KdvNetMaliyet).field, "netmaliyet");
    for (const QString& money : moneyKeys())
        EXPECT_EQ(spare.grid.columns().find(money)->format, ",0.00 €;-,0.00 €")
            << money.toStdString();
    EXPECT_EQ(spare.profile.moneyFormat, ",0.00 €;-,0.00 €");
    // The default of true makes this check pass only if the profile stores an explicit false for
    // mmSepetExcel.
    EXPECT_EQ(spare.profile.menuItems.value(QStringLiteral("mmSepetExcel"), true), false);
    ASSERT_EQ(spare.profile.basketColumns.size(), 3u);
    EXPECT_EQ(spare.profile.basketColumns[0].field, "ORJINAL_KOD");
    EXPECT_EQ(spare.profile.basketColumns[1].field, "NETMALIYET");
    EXPECT_EQ(spare.profile.basketColumns[2].field, "NETTOPLAM");
    // The cost column keeps its identity and style when it shows the net amount.
    EXPECT_EQ(spare.grid.columns().keyOf(spare.column(key::KdvNetMaliyet)), "KDVNETMALIYET");
    EXPECT_EQ(spare.grid.columns().keyOf(spare.column(key::NetMaliyet)), "netmaliyet");
}

TEST(InstallationProfilesTest, ZorviHidesTheListsAndPlacesTheDescriptionAfterTheShelfCode) {
    const StartedGrid customer(QStringLiteral("Zorvi"), kCustomer);
    const QStringList visible = customer.grid.columns().visibleKeys();
    // For Zorvi, ACIKLAMA comes last, directly after raf_kodu, and carries the price-change
    // caption.
    EXPECT_EQ(visible.mid(visible.size() - 3), (QStringList{"ISKFIAT", "raf_kodu", "ACIKLAMA"}));
    EXPECT_EQ(customer.column(key::Aciklama).caption, "fiyat değiştirme");
    for (const char* hidden :
         {"cmbAna", "lblAna", "cmbAlt1", "lblAlt1", "cmbAlt2", "lblAlt2", "cmbAracMarka",
          "lblAracMarka", "cmbModel", "lblModel", "cmbDurum", "lblDurum"})
        EXPECT_EQ(customer.shown(hidden), false) << hidden;
    EXPECT_EQ(customer.shown("btnGorunum"), true);
    EXPECT_EQ(customer.width("edtHizliArama"), 400);
    EXPECT_TRUE(customer.profile.compactSearchPanel);
    EXPECT_EQ(customer.profile.menuItems.value(QStringLiteral("mmSepetExcel")), true);
    EXPECT_FALSE(customer.profile.menuItems.contains(QStringLiteral("mmStokHareket")));
    EXPECT_EQ(customer.profile.toolButtons.value(QStringLiteral("btnSiparisIslemleri")), true);
    // The default of true again means only an explicit false entry satisfies this check.
    EXPECT_EQ(customer.profile.toolButtons.value(QStringLiteral("btnSepetSil"), true), false);
    EXPECT_EQ(customer.profile.agingBucketCaptions,
              (QStringList{"[1,15]", "[16,30]", "[31-45]", "[46-60]", "[61-90]", "[91-360]"}));

    // The representative gets mmStokHareket, which the Zorvi customer profile left out.
    const StartedGrid rep(QStringLiteral("Zorvi"), kRepresentative);
    EXPECT_EQ(rep.profile.menuItems.value(QStringLiteral("mmStokHareket")), true);
}

TEST(InstallationProfilesTest, TheBrandIsComparedExactly) {
    // Lowercase, uppercase, similar and empty brand names give an empty profile even with the
    // spare flag, and the grid keeps its default order and bindings.
    for (const char* brand : {"kolvex", "KOLVEX", "Tolpa", "Velsor", ""}) {
        const StartedGrid other(QString::fromLatin1(brand), kSpareFlag);
        EXPECT_TRUE(other.profile.isEmpty()) << brand;
        EXPECT_EQ(other.firstVisible(3), (QStringList{"RESIM", "stok_kodu", "stok_adi"}));
        EXPECT_EQ(other.column(key::StokAdi).field, "stok_adi");
    }
}

TEST(InstallationProfilesTest, SearchPanelProfilesOfTheBrandsWithSearchOverrides) {
    // These profiles are built directly with brandProfile, without a grid, to check only the
    // search-panel changes.
    const BrandProfile yepso = brandProfile(QStringLiteral("Yepso"), kCustomer);
    EXPECT_EQ(yepso.panelChange(QStringLiteral("lblAlt1"))->caption, "Orjinal Kodu");
    EXPECT_EQ(yepso.panelChange(QStringLiteral("lblAlt2"))->caption, "Grup Kodu");
    EXPECT_EQ(yepso.panelChange(QStringLiteral("edtOrjinalKodu"))->visible, true);
    EXPECT_EQ(yepso.panelChange(QStringLiteral("cmbAlt2"))->visible, false);

    const BrandProfile dravin = brandProfile(QStringLiteral("dravin"), kCustomer);
    EXPECT_EQ(dravin.panelChange(QStringLiteral("lblLDYedek"))->caption, "Dip");
    EXPECT_EQ(dravin.panelChange(QStringLiteral("chkLDYedek"))->visible, true);
    EXPECT_EQ(dravin.panelChange(QStringLiteral("chkYeni"))->caption, "Var");
    EXPECT_EQ(dravin.panelChange(QStringLiteral("btnFirsat"))->visible, true);
    // dravin does not touch cmbAna, so panelChange returns nullptr for it.
    EXPECT_EQ(dravin.panelChange(QStringLiteral("cmbAna")), nullptr);

    const BrandProfile melduz = brandProfile(QStringLiteral("melduz"), kCustomer);
    EXPECT_EQ(melduz.panelChange(QStringLiteral("edtGrupKodu"))->visible, false);
    EXPECT_EQ(melduz.panelChange(QStringLiteral("cmbDurum"))->visible, false);
}

} // namespace
