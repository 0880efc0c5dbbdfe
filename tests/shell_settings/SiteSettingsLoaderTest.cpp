// Loading TB_AYARLAR into the settings object and the main-window effects it and the user's role
// decide, on every backend.
#include "shell/SiteSettingsLoader.h"
#include "common/SiteTextEncoding.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

#include <QTemporaryDir>
#include <QUrlQuery>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

// The suite runs on every backend. Before each test, SetUp migrates the site schema, registers the
// site functions on db and creates a fresh Ayarlar.ini in the temporary folder.
class SiteSettingsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        settingsFile = std::make_unique<LocalSettings>(dir.filePath(QStringLiteral("Ayarlar.ini")));
        // props reads through *settingsFile on each use, so settingsFile must outlive it. It is
        // declared first, so it is destroyed after props.
        props = std::make_unique<TProperties>(*settingsFile);
    }

    // The row always gets AYAR_ID 1, so tests insert it once and change it later with UPDATE. The
    // columns and values are spliced in as text, and any named placeholders in values are bound
    // from params.
    void insertSettings(const QString& columns, const QString& values,
                        const db::Params& params = {}) {
        db->exec(QStringLiteral("INSERT INTO TB_AYARLAR (AYAR_ID, %1) VALUES (1, %2)")
                     .arg(columns, values),
                 params);
    }
    // The settings are read by the signed-in user's workstation: the office's, a
    // representative's by his code, or a customer's.
    db::Database& siteOf(const SettingsUser& user) {
        // Type 2 reads through an identity-less client; other users go through a representative
        // identity or a fixed customer code.
        if (user.userType == 2)
            return clientAs();
        if (user.isRepresentative)
            return clientAs({ClientIdentity::Representative, user.cariPlasiyerKodu});
        return clientAs({ClientIdentity::Customer, QStringLiteral("120.01.001")});
    }
    // Called without an argument, load reads as a default SettingsUser, which the tests treat as a
    // customer.
    MainWindowSettings load(const SettingsUser& user = {}) {
        return loadSiteSettings(siteOf(user), *props, user);
    }

    QTemporaryDir dir;
    std::unique_ptr<LocalSettings> settingsFile;
    std::unique_ptr<TProperties> props;
};

// Without a TB_AYARLAR row, columns stays empty and props keeps the build values listed below. The
// role parts and the representative card, taken from TB_PLSKAYIT, are still filled in.
TEST_P(SiteSettingsTest, AnEmptySettingsTableLeavesTheBuildDefaultsButStillAppliesTheRole) {
    db->exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
                            "('P01', 'Ayşe Temsilci', '0532 111 22 33', 'ayse@example.com')"));
    SettingsUser rep;
    rep.userType = 1;
    rep.isRepresentative = true;
    rep.cariPlasiyerKodu = QStringLiteral("P01");

    const MainWindowSettings m = load(rep);

    EXPECT_FALSE(m.columns.has_value()) << "every settings-driven control stays as designed";
    EXPECT_TRUE(m.roles.btnPlasiyerVisible);
    ASSERT_TRUE(m.representative.has_value());
    EXPECT_EQ(m.representative->name, "Ayşe Temsilci");
    // Nothing switches the program off, so even a customer, type 0, is active.
    EXPECT_TRUE(ProgramAktifMi(m, 0).aktif);

    const TProperties& p = *props;
    EXPECT_EQ(p.CompanyBr, "Kolvex");
    EXPECT_EQ(p.MesajBaslik, "KOLVEX");
    EXPECT_EQ(p.P_Skin, "Caramel");
    EXPECT_EQ(p.P_FormColor, 0xF1F5F7u);
    EXPECT_EQ(p.P_GridActiveColor, 0x416272u);
    EXPECT_EQ(p.StokDurum, 1);
    EXPECT_EQ(p.StokDurumCaption, "STOK DURUMU");
    EXPECT_EQ(p.MusteriID, "20");
    EXPECT_EQ(p.EuroID, 3);
    EXPECT_EQ(p.DolarID, 4);
    EXPECT_EQ(p.BannerHeight, 150);
    EXPECT_EQ(p.FooterWidth, 1280);
    EXPECT_TRUE(p.MakerHost);
    EXPECT_EQ(p.BannerLeftTekrar, 0) << "no row: the repeat limits are not touched";
    EXPECT_EQ(p.Company, "");
    EXPECT_FALSE(p.IsCokluSube);
}

// Flags come in two styles: numeric bits, where 1 is true, and letter columns, where only a
// capital E is true. 'H', lower-case 'e' and NULL all read as false. The password goes in through
// encodeSiteText, yet vtPassword stays empty.
TEST_P(SiteSettingsTest, FieldsReadFlagsAsBitsAndTheLetterColumnsAsE) {
    insertSettings(
        QStringLiteral("ISK1NAME, ISK7NAME, PRG_BASLIK, SANALPOS_ISACTIVE, ISPLSCHANGE, "
                       "MUADILGELSIN, YASLANDIRMACIKSIN, SERIOTOGELSIN, MUHASEBEONAY, "
                       "SIPARIS_UYARISI, SIPARIS_LIMITTUTAR, VADE_GECMISGUN, vtsunucu_dbase, "
                       "VTSUNUCU_PASSWORD, VERSIYON, YAZIHIZI, BANNER_SURE, YAZI_TEKRAR, "
                       "ISSEPETSORGU, KDVDAHIL, SEPET_HIZLICARI, teccat_adres"),
        QStringLiteral(":I1, :I7, :BASLIK, 1, 0, 'E', 'H', 'e', 'E', NULL, 1250.5, 45, :DB, "
                       ":SIFRE, '3.4.0.17', 80, 12, 3, 1, 1, 1, :KATALOG"),
        {{"I1", QStringLiteral("İsk 1")},
         {"I7", QStringLiteral("Ek")},
         {"BASLIK", QStringLiteral("Kolvex B2B")},
         {"DB", QStringLiteral("KOLVEX2024")},
         {"SIFRE", encodeSiteText(QStringLiteral("Gizli-şifre"))},
         {"KATALOG", QStringLiteral("https://katalog.example")}});

    const MainWindowSettings m = load();
    ASSERT_TRUE(m.columns.has_value());
    const TProperties& p = *props;
    EXPECT_EQ(p.IskKolon1, "İsk 1");
    EXPECT_EQ(p.IskKolon7, "Ek");
    EXPECT_EQ(p.Company, "Kolvex B2B");
    EXPECT_TRUE(p.SanalPos);
    EXPECT_FALSE(p.IsPlasiyerChange);
    EXPECT_TRUE(p.MuadilGelsin);
    EXPECT_FALSE(p.Yaslandirma) << "'H'";
    EXPECT_FALSE(p.SeriOtomatik) << "only a capital E counts";
    EXPECT_TRUE(p.MuhasebeOnay);
    EXPECT_FALSE(p.SiparisUyarisi) << "NULL";
    EXPECT_DOUBLE_EQ(p.SiparisLimitTutar, 1250.5);
    EXPECT_EQ(p.Vade_GecmisGun, 45);
    EXPECT_EQ(p.AktarimSirketi, "KOLVEX2024");
    EXPECT_EQ(p.vtPassword, "") << "the ERP database password is not read by the client";
    EXPECT_EQ(p.Versiyon, "3.4.0.17");
    EXPECT_EQ(p.YaziHizi, 80);
    EXPECT_EQ(p.BannerSure, 12);
    EXPECT_EQ(p.YYaziTekrar, 3);
    EXPECT_TRUE(p.IsSepetSorgu);
    EXPECT_TRUE(p.KdvDahil);
    EXPECT_TRUE(p.SepetRehber_HizliCari);
    EXPECT_EQ(p.katalogAdresi, "https://katalog.example");
    EXPECT_EQ(p.CompanyBr, "Kolvex") << "build values stay";
}

// BANNER_TEKRAR below 100 is raised to 100, and the result is copied to all three limits: 0 and 99
// give 100, 100 stays, 250 stays.
TEST_P(SiteSettingsTest, TheBannerRepeatIsAtLeastAHundredForAllThreeLimits) {
    insertSettings(QStringLiteral("BANNER_TEKRAR"), QStringLiteral(":N"), {{"N", 0}});
    for (const auto& [stored, expected] : {std::pair{0, 100}, {99, 100}, {100, 100}, {250, 250}}) {
        db->exec(QStringLiteral("UPDATE TB_AYARLAR SET BANNER_TEKRAR = :N"), {{"N", stored}});
        // load is called for its effect on props; the returned settings are not needed here.
        load();
        EXPECT_EQ(props->BannerLeftTekrar, expected) << stored;
        EXPECT_EQ(props->BannerRightTekrar, expected) << stored;
        EXPECT_EQ(props->FootherTekrar, expected) << stored;
    }
}

// With IS_COKLUSUBE 0, the only shipping place comes from the settings row. Its name is SUBE_ADI,
// its code is SUBE_KODU 1 followed by DEPO_KODU 12, giving 112, and its depot is 12.
TEST_P(SiteSettingsTest, ASiteWithoutBranchesShipsFromItsOneBranchAndHidesTheChoice) {
    insertSettings(QStringLiteral("IS_COKLUSUBE, SUBE_KODU, DEPO_KODU, SUBE_ADI"),
                   QStringLiteral("0, 1, 12, 'Merkez'"));
    db->exec(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES "
                            "(2, 20, 'İzmir')")); // not consulted without IS_COKLUSUBE

    const MainWindowSettings m = load();
    ASSERT_TRUE(m.columns.has_value());
    // ASSERT, so that shippingPlaces[0] is never read from an empty list.
    ASSERT_EQ(m.columns->shippingPlaces.size(), 1u);
    EXPECT_EQ(m.columns->shippingPlaces[0], (ShippingPlace{"Merkez", "112", 12}));
    EXPECT_EQ(m.columns->selectedShippingPlace, 0);
    EXPECT_FALSE(m.columns->shippingGroupVisible);
}

// With IS_COKLUSUBE 1, the row's own branch is ignored. The TB_SUBELER rows are listed by
// SUBE_KODU, then DEPO_KODU, whatever their insertion order. The pairs (0,1), (0,3) and (2,20)
// give the codes 01, 03 and 220, the first is selected and the choice is shown.
TEST_P(SiteSettingsTest, ASiteWithBranchesOffersEachBranchInKeyOrder) {
    insertSettings(QStringLiteral("IS_COKLUSUBE, SUBE_KODU, DEPO_KODU, SUBE_ADI"),
                   QStringLiteral("1, 0, 0, 'Ayar satırı'"));
    db->exec(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES "
                            "(2, 20, 'İzmir'), (0, 1, 'Merkez'), (0, 3, 'Merkez Depo 3')"));

    const MainWindowSettings m = load();
    ASSERT_TRUE(m.columns.has_value());
    const std::vector<ShippingPlace> expected = {
        {"Merkez", "01", 1}, {"Merkez Depo 3", "03", 3}, {"İzmir", "220", 20}};
    EXPECT_EQ(m.columns->shippingPlaces, expected);
    EXPECT_EQ(m.columns->selectedShippingPlace, 0);
    EXPECT_TRUE(m.columns->shippingGroupVisible);
}

TEST_P(SiteSettingsTest, ColumnsDriveTheMainWindowDirectly) {
    // Any bytes would do; the test only checks that POS_IMAGE comes back unchanged.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    insertSettings(QStringLiteral("ISKATALOG, KATALOG_NAME, PRG_BILGI, KATALOG_GORUNUM, RENK1, "
                                  "RENK2, IADE_AKTIF, SANALPOS_EXTERNAL, POS_IMAGE, MUSTERIISIM, "
                                  "YURUYENYAZI, ALTBANNER, FIYATSEKMESI, USTBANNER"),
                   QStringLiteral("1, 'Tecdoc', 'Destek: 0850 000 00 00', 1, 16777215, 0, 1, 1, "
                                  ":PNG, 'E', 'E', 'H', 'E', 'E'"),
                   {{"PNG", png}});
    // RENK values keep the number as stored, and NULL leaves the optional empty. 'E' and 'H'
    // columns switch their control on or off, and ALTBANNER also sets props->FooterIsActive.
    const MainWindowSettings m = load();
    ASSERT_TRUE(m.columns.has_value());
    const SiteColumnEffects& c = *m.columns;
    EXPECT_TRUE(c.btnTaccatVisible);
    EXPECT_EQ(c.btnTaccatCaption, "Tecdoc");
    EXPECT_EQ(c.statusInfoText, "Destek: 0850 000 00 00");
    EXPECT_TRUE(c.cataloguePictureMode);
    EXPECT_EQ(c.renk1, std::optional<std::uint32_t>(0xFFFFFFu));
    EXPECT_EQ(c.renk2, std::optional<std::uint32_t>(0u)) << "black is a colour, not a default";
    EXPECT_FALSE(c.renk3.has_value()) << "NULL gives the default colour";
    EXPECT_TRUE(c.btnIadeVisible);
    EXPECT_TRUE(c.posBrowserHidden);
    EXPECT_EQ(c.posImage, png);
    EXPECT_TRUE(c.pnlMusteriAdiVisible);
    EXPECT_TRUE(c.scrollingTextOn);
    EXPECT_FALSE(c.footerOn);
    EXPECT_FALSE(props->FooterIsActive);
    EXPECT_TRUE(c.pnlIskontoVisible);
    EXPECT_TRUE(c.topBannersOn);

    // Each load recomputes columns and rewrites props, so clearing a value turns its control off,
    // and ALTBANNER 'E' turns the footer back on in both places.
    db->exec(QStringLiteral("UPDATE TB_AYARLAR SET POS_IMAGE = NULL, ISKATALOG = 0, "
                            "MUSTERIISIM = NULL, ALTBANNER = 'E'"));
    const MainWindowSettings again = load();
    EXPECT_TRUE(again.columns->posImage.isEmpty());
    EXPECT_FALSE(again.columns->btnTaccatVisible);
    EXPECT_FALSE(again.columns->pnlMusteriAdiVisible);
    EXPECT_TRUE(again.columns->footerOn);
    EXPECT_TRUE(props->FooterIsActive);
}

// A default user gets RoleParts{} with every part off. Type 1 gets the representative parts but
// not the office ones. Type 2 gets the office parts as well, including the order-approval timer,
// while timerPosEnabled stays off.
TEST_P(SiteSettingsTest, TheRoleDecidesTheOfficeAndRepresentativeParts) {
    SettingsUser customer;
    SettingsUser representative{1, true, true, true, false, QStringLiteral("P01")};
    SettingsUser office{2, true, true, false, true, QStringLiteral("P02")};

    const RoleParts c = load(customer).roles;
    EXPECT_EQ(c, RoleParts{}) << "a customer gets none of them";

    const RoleParts r = load(representative).roles;
    EXPECT_TRUE(r.btnPlasiyerVisible);
    EXPECT_TRUE(r.btnSiparisIslemleriVisible);
    EXPECT_TRUE(r.orderBalanceMenuItemsVisible);
    EXPECT_TRUE(r.analysisMenuItemsVisible);
    EXPECT_TRUE(r.pendingDocsEndorsementDateColumnVisible);
    EXPECT_TRUE(r.todaysQuantityColumnVisible);
    EXPECT_TRUE(r.actMusteriBilgileriEnabled);
    EXPECT_FALSE(r.basketSpecialPriceColumnVisible);
    EXPECT_FALSE(r.btnSatisDestekVisible) << "office parts are for type 2";
    EXPECT_FALSE(r.tmrSiparisOnayEnabled) << "order messages matter to office users only";

    const RoleParts o = load(office).roles;
    EXPECT_TRUE(o.btnSatisDestekVisible);
    EXPECT_TRUE(o.excelMenuItemsVisible);
    EXPECT_TRUE(o.pendingDocsEndorseeColumnVisible);
    EXPECT_TRUE(o.tmrSiparisOnayEnabled);
    EXPECT_FALSE(o.timerPosEnabled);
    EXPECT_TRUE(o.btnPlasiyerVisible);
    EXPECT_TRUE(o.basketSpecialPriceColumnVisible);
}

// The card is looked up in TB_PLSKAYIT by cariPlasiyerKodu, even for a customer. As the expected
// value shows, the chat address's phone item is the mobile number with spaces removed and the
// leading 0 replaced by 90.
TEST_P(SiteSettingsTest, TheRepresentativeCardOffersAChatWithTheMobileNumber) {
    db->exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
                            "('P01', 'Ayşe Temsilci', '0532 111 22 33', 'ayse@example.com')"));
    SettingsUser customer;
    customer.cariPlasiyerKodu = QStringLiteral("P01");
    const MainWindowSettings m = load(customer);
    ASSERT_TRUE(m.representative.has_value());
    EXPECT_EQ(m.representative->mobile, "0532 111 22 33");
    EXPECT_EQ(m.representative->email, "ayse@example.com");
    EXPECT_EQ(QUrlQuery(m.representative->chatAddress).queryItemValue(QStringLiteral("phone")),
              "905321112233");

    // A code with no TB_PLSKAYIT row leaves representative empty.
    customer.cariPlasiyerKodu = QStringLiteral("P99");
    EXPECT_FALSE(load(customer).representative.has_value()) << "no card: the group stays hidden";
}

// PROGRAMMUSTERI_ISPASSIVE stops type 0 and PROGRAMPLASIYER_ISPASSIVE stops type 1, each with
// PROGRAMPASSIVE_MESSAGE as the text; the message is empty when the program is active. Type 2 is
// never stopped.
TEST_P(SiteSettingsTest, TheSiteCanSwitchTheProgramOffPerUserType) {
    insertSettings(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE, PROGRAMPLASIYER_ISPASSIVE, "
                                  "PROGRAMPASSIVE_MESSAGE"),
                   QStringLiteral("1, 0, 'Bakım çalışması var.'"));
    MainWindowSettings m = load();
    struct Case {
        int userType;
        bool aktif;
    } customersOff[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : customersOff) {
        const ProgramActivity a = ProgramAktifMi(m, c.userType);
        EXPECT_EQ(a.aktif, c.aktif) << c.userType;
        EXPECT_EQ(a.message, c.aktif ? QString() : QStringLiteral("Bakım çalışması var."));
    }
    db->exec(QStringLiteral("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE = 1, "
                            "PROGRAMPLASIYER_ISPASSIVE = 1"));
    // ProgramAktifMi judges the loaded MainWindowSettings, not the database, so m must be loaded
    // again after the UPDATE.
    m = load();
    EXPECT_FALSE(ProgramAktifMi(m, 0).aktif);
    EXPECT_FALSE(ProgramAktifMi(m, 1).aktif);
    EXPECT_TRUE(ProgramAktifMi(m, 2).aktif) << "office users are never stopped";
}

// Each test runs once for each backend testBackends returns, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, SiteSettingsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
