// GetGridValues without a database: the warehouse columns by StokDurum, what the settings decide
// for the basket, the points columns, and the start-up captions.
#include "catalogue/layout/GridValues.h"
#include "LayoutFixture.h"

using namespace trelvanto;
using namespace trelvanto::catalogue::layout;
using trelvanto::layout_test::keysIn;
using trelvanto::layout_test::TestProperties;

namespace {

// Sets every field that the settings dialog controls to 1, which is the state where all columns
// governed by settings are switched on.
ColumnSettings allShown() {
    ColumnSettings s;
    for (const DisplaySetting& setting : dialogSettings())
        s.values.insert(QString::fromLatin1(setting.field), 1);
    return s;
}

// StokDurum caps how many of the status and balance columns can show. The per-customer settings
// then switch each group on or off, and the fourth column of each group never appears.
TEST(GridValuesTest, WarehouseColumnsFollowStokDurumAndTheFourthNeverShows) {
    struct Case {
        int stokDurum;
        int statusSetting;
        int balanceSetting;
        QStringList status;
        QStringList balance;
    };
    // A status setting of 2 hides the status columns while a balance setting of 5 still shows the
    // balance columns. Only the exact value 1 is shown to enable status, whereas any nonzero
    // balance value enables balance.
    const Case cases[] = {
        {1, 1, 1, {"stok_durum"}, {"stok_bakiye"}},
        {2, 1, 1, {"stok_durum", "stok_durum1"}, {"stok_bakiye", "stok_bakiye1"}},
        {2, 1, 0, {"stok_durum", "stok_durum1"}, {}},
        {3,
         1,
         1,
         {"stok_durum", "stok_durum1", "stok_durum2"},
         {"stok_bakiye", "stok_bakiye1", "stok_bakiye2"}},
        {3, 2, 5, {}, {"stok_bakiye", "stok_bakiye1", "stok_bakiye2"}},
        {3, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "StokDurum " << c.stokDurum << ", settings "
                                        << c.statusSetting << "/" << c.balanceSetting);
        TestProperties settings;
        settings.props.StokDurum = c.stokDurum;
        // Every other column stays on, so only the two warehouse settings vary between cases.
        ColumnSettings stored = allShown();
        stored.values.insert(QStringLiteral("kl_stok_durumu"), c.statusSetting);
        stored.values.insert(QStringLiteral("kl_bakiye"), c.balanceSetting);
        ResultGridLayout grid;
        // A first application with everything on, so the second must also hide.
        applyColumnSettings(grid, allShown(), settings.props);
        // Only the effects of this second application are checked; the first exists so that hiding
        // is tested against columns that were already visible.
        const SettingsEffects effects = applyColumnSettings(grid, stored, settings.props);
        const QStringList visible = grid.columns().visibleKeys();
        // keysIn keeps the order of the visible list and matches the wanted keys without regard to
        // case, so "stok_durum1" is found regardless of the key list's spelling.
        EXPECT_EQ(keysIn(visible, statusKeys()), c.status);
        EXPECT_EQ(keysIn(visible, balanceKeys()), c.balance);
        // Each basket effect is true exactly when at least one column of its group remains
        // visible.
        EXPECT_EQ(effects.basketStockStatus, !c.status.isEmpty());
        EXPECT_EQ(effects.basketBalance, !c.balance.isEmpty());
        EXPECT_EQ(effects.orderBalanceStockBalance, !c.balance.isEmpty());
    }
}

// The six settings kl_isk1 to kl_isk6 are switched off and the seventh stays on from allShown.
// Setting 2 for kl_net_maliyet is expected to hide the net cost column.
TEST(GridValuesTest, DiscountBoxesAndPanelsForTheBasket) {
    TestProperties settings;
    ResultGridLayout grid;
    ColumnSettings stored = allShown();
    for (const char* off : {"kl_isk1", "kl_isk2", "kl_isk3", "kl_isk4", "kl_isk5", "kl_isk6"})
        stored.values.insert(QString::fromLatin1(off), 0);
    stored.values.insert(QStringLiteral("kl_net_maliyet"), 2);
    SettingsEffects effects = applyColumnSettings(grid, stored, settings.props);
    // ORAN7 is the only discount-rate column left visible, matching the single true entry at index
    // 6 of basketDiscount.
    EXPECT_EQ(keysIn(grid.columns().visibleKeys(), discountRateKeys()), QStringList{"ORAN7"});
    EXPECT_EQ(effects.basketDiscount,
              (std::array<bool, 7>{false, false, false, false, false, false, true}));
    EXPECT_FALSE(effects.generalDiscountPanels);
    // The line boxes hold discounts four to seven, so index 3 is the seventh discount. It is on,
    // yet it does not count towards the line panels.
    EXPECT_TRUE(effects.lineDiscountBoxes[3]);
    EXPECT_FALSE(effects.lineDiscountPanels) << "only the first three line boxes count";
    EXPECT_FALSE(effects.basketNetPrice);
    EXPECT_FALSE(grid.columns().isVisible(key::NetMaliyet));

    // kl_isk2 is one of the general discounts and kl_isk5 is the second line discount, so each
    // panel group now has a box that counts.
    stored.values.insert(QStringLiteral("kl_isk2"), 1);
    stored.values.insert(QStringLiteral("kl_isk5"), 1);
    effects = applyColumnSettings(grid, stored, settings.props);
    EXPECT_TRUE(effects.generalDiscountPanels);
    EXPECT_TRUE(effects.lineDiscountPanels);
    EXPECT_TRUE(effects.lineDiscountBoxes[1]);
}

// With PuanUygulamasi on, the points column and tab appear but the points-value column does not.
// Columns that no setting controls keep whatever visibility they had before.
TEST(GridValuesTest, PointsColumnsFollowTheSiteAndUncontrolledColumnsStayAsTheyAre) {
    TestProperties settings;
    settings.props.PuanUygulamasi = true;
    ResultGridLayout grid;
    // Set before the settings are applied, to show that applyColumnSettings leaves this column as
    // it finds it.
    grid.columns().setVisible(key::Aciklama, true); // a profile's doing
    SettingsEffects effects = applyColumnSettings(grid, allShown(), settings.props);
    EXPECT_TRUE(grid.columns().isVisible(key::StokPuan));
    EXPECT_FALSE(grid.columns().isVisible(key::StokPuanDeger));
    EXPECT_TRUE(effects.pointsTab);
    EXPECT_TRUE(grid.columns().isVisible(key::Aciklama));
    EXPECT_TRUE(grid.columns().isVisible(key::StokIcon));
    // These columns stay hidden even though every dialog setting is on.
    for (const char* never : {key::Renk1, key::GirisMik, key::CikisMik, key::StokDurum3,
                              key::StokBakiye3, key::Aciklama1})
        EXPECT_FALSE(grid.columns().isVisible(QString::fromLatin1(never))) << never;
}

// Captions 0 to 3 from the settings name both the status and balance column of their warehouse.
// IskKolon1 to 3 label the general discounts and IskKolon4 to 7 the line discounts. The third
// argument sets cepColumnVisible.
TEST(GridValuesTest, StartupCaptionsNameTheWarehouseAndDiscountColumnsOfBothGrids) {
    TestProperties settings;
    shell::TProperties& p = settings.props;
    p.StokDurumCaption = QStringLiteral("MERKEZ");
    p.StokDurumCaption1 = QStringLiteral("ANKARA");
    p.StokDurumCaption2 = QStringLiteral("İZMİR");
    p.StokDurumCaption3 = QStringLiteral("BURSA");
    p.IskKolon1 = QStringLiteral("İSK1");
    p.IskKolon4 = QStringLiteral("İSK4");
    p.IskKolon7 = QStringLiteral("İSK7");
    ResultGridLayout grid;
    // StartedGrid passes user.representative as this third argument. With false, at the last line
    // of this test, the cep column is reported hidden.
    const BasketCaptions basket = applyStartupCaptions(grid, p, true);
    const ColumnLayout& columns = grid.columns();
    EXPECT_EQ(columns.find(key::StokDurum)->caption, "MERKEZ");
    EXPECT_EQ(columns.find(key::StokBakiye)->caption, "MERKEZ");
    EXPECT_EQ(columns.find(key::StokDurum2)->caption, "İZMİR");
    EXPECT_EQ(columns.find(key::StokDurum3)->caption, "BURSA");
    EXPECT_EQ(columns.find(key::StokBakiye3)->caption, "BURSA");
    EXPECT_EQ(columns.find(key::Oran1)->caption, "İSK1");
    EXPECT_EQ(columns.find(key::Oran7)->caption, "İSK7");
    // The basket gets the same names: statusAndBalance[1] is the second warehouse caption, and
    // lineDiscountLabels[0] is IskKolon4.
    EXPECT_EQ(basket.statusAndBalance[1], "ANKARA");
    EXPECT_EQ(basket.generalDiscountLabels[0], "İSK1");
    EXPECT_EQ(basket.lineDiscountLabels[0], "İSK4");
    EXPECT_EQ(basket.lineDiscountLabels[3], "İSK7");
    EXPECT_TRUE(basket.cepColumnVisible);
    EXPECT_FALSE(applyStartupCaptions(grid, p, false).cepColumnVisible);
}

TEST(GridValuesTest, TheStandardColumnsInTheirOrder) {
    const ResultGridLayout grid;
    const std::vector<LayoutColumn>& columns = grid.columns().columns();
    // The indexes below depend on this exact count and order of the default layout.
    ASSERT_EQ(columns.size(), 48u);
    EXPECT_EQ(columns[0].spec.field, "IMG");
    EXPECT_EQ(columns[0].spec.width, 42);
    EXPECT_EQ(columns[9].spec.caption, "Alım / Sepet");
    EXPECT_EQ(columns[20].spec.field, "") << "the fourth status column is bound to nothing";
    EXPECT_EQ(columns[32].spec.field, "KAMPANYA_FIYATI");
    EXPECT_EQ(columns[32].spec.caption, "KAMPANYA FIYATI");
    EXPECT_EQ(columns[42].key, "netmaliyet");
    EXPECT_EQ(columns[44].key, "sizin_fiat");
    EXPECT_EQ(columns[47].key, "RENK1");
    // Money columns carry the TL format, Br1Payda has an integer format and ListeFiat has two
    // decimals without a currency sign.
    for (const QString& money : moneyKeys())
        EXPECT_EQ(grid.columns().find(money)->format, ",0.00 TL;-,0.00 TL");
    EXPECT_EQ(grid.columns().find(key::Br1Payda)->format, ",0.;-,0.");
    EXPECT_EQ(grid.columns().find(key::ListeFiat)->format, ",0.00;-,0.00");
}

TEST(GridValuesTest, TheCatalogueViewBindsThePictureColumnToThePicturesThemselves) {
    ResultGridLayout grid;
    grid.setView(catalogue::SearchView::Catalogue);
    // The same pointer is read after both switches. The test therefore expects setView to rewrite
    // the existing picture spec: field, width and display kind.
    const grid::ColumnSpec* picture = grid.columns().find(key::Picture);
    EXPECT_EQ(picture->field, "STOK_IMG");
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->display, grid::DisplayKind::Picture);
    grid.setView(catalogue::SearchView::List);
    EXPECT_EQ(picture->field, "IMG");
    EXPECT_EQ(picture->width, 42);
    EXPECT_EQ(picture->display, grid::DisplayKind::IconByValue);
}

} // namespace
