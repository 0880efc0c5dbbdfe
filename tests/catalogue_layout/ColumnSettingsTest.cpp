// The per-user column settings on every backend: the three states as the grid and the settings
// dialog read them, what "Kaydet" writes back, and whose row is read.
#include "catalogue/layout/ColumnSettings.h"
#include "LayoutFixture.h"
#include "catalogue/layout/GridValues.h"
#include "shell/ProgramUser.h"

using namespace trelvanto;
using namespace trelvanto::catalogue::layout;
using trelvanto::layout_test::LayoutSiteTest;

namespace {

class ColumnSettingsTest : public LayoutSiteTest {
protected:
    int stored(const SettingsOwner& owner, const QString& field) {
        const QString table = owner.representative ? "tb_plasiyer" : "TB_CARISABIT";
        const QString keyColumn = owner.representative ? "plasiyer_giris_kodu" : "CARI_KOD";
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(field, table, keyColumn),
                     {{QStringLiteral("K"), owner.code}})
            .toInt();
    }
};

const QString kSettings =
    QStringLiteral("kl_marka = 2, kl_arac = 0, kl_birim = NULL, kl_TedarikciDurum = 1, "
                   "kl_rafkodu = 7, kl_baslik = 'BAYİ FİYATI', kl_carpan = 1.25");

TEST_P(ColumnSettingsTest, ALockedSettingHidesColumnAndDialogRowAndStaysLockedOnSave) {
    // The customer's row holds a customer's settings; a representative's row is found by its
    // sign-in code, not by its representative code.
    addCustomer(QStringLiteral("120.01.001"), kSettings);
    addRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), kSettings);
    const SettingsOwner owners[] = {{false, QStringLiteral("120.01.001")},
                                    {true, QStringLiteral("ayse")}};
    for (const SettingsOwner& owner : owners) {
        SCOPED_TRACE(owner.code.toStdString());
        ResultGridLayout grid;
        db::Database& site = siteOf(owner.representative, owner.code);
        GetGridValues(site, owner, grid, props);
        const ColumnLayout& columns = grid.columns();
        EXPECT_FALSE(columns.isVisible(key::Marka)) << "2 hides";
        EXPECT_FALSE(columns.isVisible(key::AracMarka)) << "0 hides";
        EXPECT_FALSE(columns.isVisible(key::OlcuBr1)) << "NULL reads as 0";
        EXPECT_TRUE(columns.isVisible(key::RafKodu)) << "any other value shows";
        EXPECT_TRUE(columns.isVisible(key::TStokDurum)) << "set in the database only";
        EXPECT_TRUE(columns.isVisible(key::StokKodu));
        EXPECT_EQ(columns.find(key::SizinFiat)->caption, "BAYİ FİYATI");

        ColumnSettingsForm form(props);
        form.load(loadDialogSettings(site, owner));
        EXPECT_FALSE(form.row("kl_marka")->visible);
        EXPECT_TRUE(form.row("kl_arac")->visible);
        EXPECT_FALSE(form.row("kl_arac")->checked);
        EXPECT_FALSE(form.row("kl_birim")->checked);
        EXPECT_TRUE(form.row("kl_rafkodu")->checked);
        EXPECT_EQ(form.baslik, "BAYİ FİYATI");
        EXPECT_DOUBLE_EQ(form.carpan, 1.25);

        form.row("kl_arac")->checked = true;
        form.row("kl_stok_kodu")->checked = false;
        form.carpan = 2;
        EXPECT_EQ(saveColumnSettings(site, owner, form.result()), 1);

        EXPECT_EQ(stored(owner, "kl_marka"), 2) << "a locked setting stays locked";
        EXPECT_EQ(stored(owner, "kl_arac"), 1);
        EXPECT_EQ(stored(owner, "kl_stok_kodu"), 0);
        EXPECT_EQ(stored(owner, "kl_birim"), 0);
        EXPECT_EQ(stored(owner, "kl_rafkodu"), 1);
        EXPECT_EQ(stored(owner, "kl_TedarikciDurum"), 1) << "not written by the dialog";
        EXPECT_EQ(stored(owner, "kl_carpan"), 2);

        GetGridValues(site, owner, grid, props);
        EXPECT_FALSE(grid.columns().isVisible(key::Marka));
        EXPECT_TRUE(grid.columns().isVisible(key::AracMarka));
        EXPECT_FALSE(grid.columns().isVisible(key::StokKodu));
    }
    // The other table's row of the same code is never touched.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_KOD = "
                                        "'ayse'"))
                  .toInt(),
              0);
}

TEST_P(ColumnSettingsTest, WithoutARowEveryControlledColumnIsHiddenAndTheCaptionEmpty) {
    const SettingsOwner nobody{false, QStringLiteral("YOK")};
    db::Database& site = siteOf(false, nobody.code);
    ResultGridLayout grid;
    grid.columns().setVisible(key::StokKodu, true);
    const SettingsEffects effects = GetGridValues(site, nobody, grid, props);
    EXPECT_EQ(grid.columns().visibleKeys(), QStringList{QStringLiteral("STOKICON")});
    EXPECT_EQ(grid.columns().find(key::SizinFiat)->caption, "");
    EXPECT_EQ(effects, SettingsEffects{});

    ColumnSettingsForm form(props);
    form.load(loadDialogSettings(site, nobody));
    for (const ColumnSettingsForm::Row& row : form.rows)
        EXPECT_FALSE(row.visible) << row.field.toStdString() << ": every row starts at 2";
    EXPECT_EQ(saveColumnSettings(site, nobody, form.result()), 0);
}

TEST_P(ColumnSettingsTest, TheCodeIsBoundSoAQuoteInItFindsItsRow) {
    addCustomer(QStringLiteral("120'01"), QStringLiteral("kl_baslik = 'TIRNAKLI'"));
    ResultGridLayout grid;
    GetGridValues(siteOf(false, QStringLiteral("120'01")), {false, QStringLiteral("120'01")}, grid,
                  props);
    EXPECT_EQ(grid.columns().find(key::SizinFiat)->caption, "TIRNAKLI");
    EXPECT_TRUE(grid.columns().isVisible(key::StokKodu));
}

TEST(SettingsOwnerTest, ACustomerIsKeyedByTheCustomerActedForARepresentativeByItsSignInCode) {
    shell::TProgramUser customer;
    customer.Plasiyermi = QStringLiteral("H");
    customer.KullaniciKodu = QStringLiteral("120.01.001");
    customer.CariKodu = QStringLiteral("120.01.001");
    EXPECT_FALSE(SettingsOwner::of(customer).representative);
    EXPECT_EQ(SettingsOwner::of(customer).code, "120.01.001");

    shell::TProgramUser rep;
    rep.Plasiyermi = QStringLiteral("E");
    rep.KullaniciKodu = QStringLiteral("ayse");
    rep.PlasiyerKodu = QStringLiteral("P01");
    rep.CariKodu = QStringLiteral("120.01.009");
    EXPECT_TRUE(SettingsOwner::of(rep).representative);
    EXPECT_EQ(SettingsOwner::of(rep).code, "ayse");
}

TEST(ColumnSettingsFormTest, RowsFollowTheDialogOrderWithDiscountCaptionsFromTheSite) {
    layout_test::TestProperties settings;
    settings.props.IskKolon1 = QStringLiteral("İSK 1");
    settings.props.IskKolon7 = QStringLiteral("EK İSK");
    ColumnSettingsForm form(settings.props);
    ASSERT_EQ(form.rows.size(), 31u);
    EXPECT_EQ(form.rows.front().caption, "Resim");
    EXPECT_EQ(form.row("kl_tamamlayici")->caption, "Tamamlayıcı ");
    EXPECT_EQ(form.row("kl_isk1")->caption, "İSK 1");
    EXPECT_EQ(form.row("kl_isk7")->caption, "EK İSK");
    EXPECT_EQ(form.rows.back().field, "kl_rafkodu");
    EXPECT_EQ(form.row("kl_TedarikciDurum"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, ColumnSettingsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
