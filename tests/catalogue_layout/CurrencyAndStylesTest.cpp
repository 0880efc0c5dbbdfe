// The currency panel's rates and the result grid's colours: row styles, the cost column and the
// balance colours.
#include "LayoutFixture.h"
#include "catalogue/layout/CurrencyPanel.h"
#include "catalogue/layout/GridStyles.h"

using namespace trelvanto;
using namespace trelvanto::catalogue::layout;
using trelvanto::layout_test::LayoutSiteTest;
using trelvanto::layout_test::TestProperties;

namespace {

TEST(CurrencyPanelTest, RatesShowFourDecimalsAndNoDigitBeforeTheCommaBelowOne) {
    const std::pair<double, const char*> cases[] = {
        {0, ",0000"},          {0.5, ",5000"},    {0.98765, ",9877"},    {1, "1,0000"},
        {35.12345, "35,1235"}, {38.5, "38,5000"}, {1234.5, "1234,5000"}, {-0.25, "-,2500"},
    };
    // The rate is streamed into the failure message so that a failing row of the table can be
    // identified.
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(rateText(rate), QString::fromUtf8(text)) << rate;
}

// Deriving from LayoutSiteTest gives each backend parameter a migrated site with its functions
// registered, plus addCustomer, siteOf and a fresh props object.
class CurrencySiteTest : public LayoutSiteTest {};

TEST_P(CurrencySiteTest, PanelsShowTheEuroAndDollarRatesOnlyWhenTheSiteAsks) {
    // Only the row with id 3 exists, so any lookup of id 4 must hit the missing-row case.
    db->exec(QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ACIKLAMA, DOVIZ_DEGER) "
                            "VALUES (3, 'EURO', 35.12345)"));
    addCustomer(QStringLiteral("120.01.001"));
    // siteOf(false, ...) opens the connection as the customer 120.01.001 and not as a
    // representative.
    db::Database& site = siteOf(false, QStringLiteral("120.01.001"));
    EXPECT_DOUBLE_EQ(currencyRate(site, 3), 35.12345);
    EXPECT_DOUBLE_EQ(currencyRate(site, 4), 0) << "a missing row gives 0";

    // With the build defaults DovizVisible is off, and the panel comes back hidden with its euro
    // text left empty.
    CurrencyPanel panel = currencyPanel(site, props);
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(panel.euro, "");

    // The expectations after this line rely on the build default EuroID pointing at row 3 and
    // DolarID pointing at an id with no row, which is formatted from a rate of 0.
    props.DovizVisible = true;
    panel = currencyPanel(site, props);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.euro, "35,1235");
    EXPECT_EQ(panel.dollar, ",0000");

    // Swapping the ids moves the rate between the labels, so the panel looks rates up by the ids
    // in props and not by the row's 'EURO' description.
    props.EuroID = 4;
    props.DolarID = 3;
    panel = currencyPanel(site, props);
    EXPECT_EQ(panel.euro, ",0000");
    EXPECT_EQ(panel.dollar, "35,1235");
}

// The suite runs once for each backend that testBackends returns, and BackendParamName names each
// instance.
INSTANTIATE_TEST_SUITE_P(Backends, CurrencySiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// Colours are given as red, green, blue. The campaign green is the build's own value, which the
// first assertion of the next test checks.
const grid::Colour kCampaign{198, 255, 198};
const grid::Colour kRenk1{255, 0, 0};
const grid::Colour kRenk3{0, 0, 255};

// 0x0000FF comes out as renk[0] = (255, 0, 0) and 0xFF0000 as renk[2] = (0, 0, 255). The nullopt
// in between leaves the second RENK1 style without a background.
ResultStyles testStyles() {
    TestProperties settings;
    // Windows colours keep blue in the high byte.
    return ResultStyles::from(settings.props, 0x0000FF, std::nullopt, 0xFF0000);
}

TEST(GridStylesTest, RowStyleRenkWinsOverTheCampaign) {
    const ResultStyles styles = testStyles();
    // ASSERT rather than EXPECT: if the palette differs, every case below would fail for the wrong
    // reason.
    ASSERT_EQ(styles.campaign.background, kCampaign) << "P_GridKmpColor of the build";
    ASSERT_EQ(styles.renk[0].background, kRenk1);
    ASSERT_EQ(styles.renk[2].background, kRenk3);

    struct Case {
        QVariant kampanya;
        QVariant renk;
        std::optional<grid::Colour> background;
    };
    // KAMPANYA nonzero gives the campaign colour, and a readable RENK1 of 1 to 3 overrides it with
    // renk[RENK1-1]. RENK1 2 has no colour, so even a campaign row falls back to the default.
    // RENK1 4 is out of range and leaves the campaign colour, and numeric strings such as "1"
    // count as numbers.
    const Case cases[] = {
        {0, 0, std::nullopt},
        {1, 0, kCampaign},
        {2, QVariant(), kCampaign},
        {1, 3, kRenk3},
        {0, 1, kRenk1},
        {1, 2, std::nullopt}, // StyleRenk2 without a colour: the default
                              // style
        {1, 4, kCampaign},
        {"x", "y", std::nullopt}, // unreadable values leave the default
        {"1", "1", kRenk1},
    };
    for (const Case& c : cases) {
        // Each case gets its own one-row RecordSet. The KDVNETMALIYET value is present only so the
        // row has the same shape as a result row.
        db::RecordSet rows({"KAMPANYA", "RENK1", "KDVNETMALIYET"});
        rows.appendRow({c.kampanya, c.renk, 10.0});
        EXPECT_EQ(rowStyle(rows.row(0), styles).background, c.background)
            << c.kampanya.toString().toStdString() << "/" << c.renk.toString().toStdString();
    }
}

TEST(GridStylesTest, CostColumnUnderTheRowStyleAndBalanceColoursOverEverything) {
    const ResultStyles styles = testStyles();
    db::RecordSet rows(
        {"KAMPANYA", "RENK1", "KDVNETMALIYET", "stok_bakiye", "stok_bakiye1", "stok_bakiye2"});
    // The plain row has balances 5, 0 and null. The campaign row has -3, a non-number and 0.5,
    // which covers every branch of the balance colouring.
    rows.appendRow({0, 0, 10.0, 5.0, 0.0, QVariant()});
    rows.appendRow({1, 0, 10.0, -3.0, "abc", 0.5});
    const db::Row plain = rows.row(0);
    const db::Row campaign = rows.row(1);

    // Without a row style the cost column shows its own background, but on a campaign row the
    // campaign colour covers it. A plain row in any other column has no background at all.
    EXPECT_EQ(resultCellStyle(plain, key::KdvNetMaliyet, styles).background,
              styles.costColumn.background);
    EXPECT_EQ(resultCellStyle(campaign, key::KdvNetMaliyet, styles).background, kCampaign);
    EXPECT_EQ(resultCellStyle(campaign, key::StokKodu, styles).background, kCampaign);
    EXPECT_FALSE(resultCellStyle(plain, key::StokKodu, styles).background);

    // A positive balance gives green with black text. Zero, negative and empty give red with white
    // text. A value that is not a number keeps the row's style, with no foreground.
    const grid::Colour green{121, 255, 121};
    const grid::Colour red{255, 91, 91};
    const grid::Colour black{0, 0, 0};
    const grid::Colour white{255, 255, 255};
    struct Case {
        const db::Row& row;
        const char* column;
        std::optional<grid::Colour> background;
        std::optional<grid::Colour> foreground;
    };
    const Case cases[] = {
        {plain, key::StokBakiye, green, black},
        {plain, key::StokBakiye1, red, white},
        {plain, key::StokBakiye2, red, white},                 // empty
        {campaign, key::StokBakiye, red, white},               // over the campaign style
        {campaign, key::StokBakiye1, kCampaign, std::nullopt}, // not a number: as it was
        {campaign, key::StokBakiye2, green, black},
    };
    // The key constants are const char*, so they are converted because resultCellStyle takes a
    // QString column name.
    for (const Case& c : cases) {
        const grid::CellStyle style = resultCellStyle(c.row, QString::fromLatin1(c.column), styles);
        EXPECT_EQ(style.background, c.background) << c.column;
        EXPECT_EQ(style.foreground, c.foreground) << c.column;
    }
}

} // namespace
