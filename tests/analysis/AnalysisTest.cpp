// The analysis pages and the stock movement views on a real site: every page shows rows on a demo
// site dated today, the representative scope reaches the procedures as NULL or as the code and
// narrows the rows, the premium follows its rule to the kuruş, the ten-day limit of "Bugün Giren
// Ürünler", and the stock movement windows' code toggle, accounts and colours.
#include "analysis/AnalysisPages.h"
#include "analysis/StockMovements.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/demo/DemoSeeder.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QDate>

namespace trelvanto::analysis_test {
namespace {

using namespace trelvanto::analysis;

QString u(const char* text) {
    return QString::fromUtf8(text);
}

shell::TProgramUser customerUser(const QString& code) {
    shell::TProgramUser user;
    user.KullaniciTipi = 0;
    user.Plasiyermi = QStringLiteral("H");
    user.CariKodu = code;
    return user;
}

shell::TProgramUser representativeUser(const QString& code, const QString& customer) {
    shell::TProgramUser user;
    user.KullaniciTipi = 1;
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciKodu = code;
    user.CariPlasiyerKodu = code;
    user.CariKodu = customer;
    return user;
}

class AnalysisSiteTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    void SetUp() override {
        BackendTest::SetUp();
        site::registerSiteFunctions(*db);
        site::migrate(*db);
    }

    void customer(const char* code, const char* representative, const char* ayniCari = "") {
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, "
                                "AYNICARI) VALUES (:K, :I, :P, :A)"),
                 {{u("K"), u(code)},
                  {u("I"), u(code) + u(" Ltd.")},
                  {u("P"), u(representative)},
                  {u("A"), u(ayniCari)}});
    }
    void product(const char* code, const char* brand, const char* previous = nullptr) {
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, ONCEKI_KOD) VALUES (:K, :A, :M, 100, :O)"),
                 {{u("K"), u(code)},
                  {u("A"), u(code) + u(" adı")},
                  {u("M"), u(brand)},
                  {u("O"), previous ? QVariant(u(previous)) : QVariant()}});
    }
    // A stock movement: kind '1' sales invoice ('C'), '2' purchase ('G').
    void movement(const char* stock, const char* fisno, const char* kind, const char* inOut,
                  const QDate& date, double quantity, double net, const char* account,
                  const char* representative) {
        db->exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, "
                                "STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, "
                                "STHAR_KDV, STHAR_CARIKOD, PLASIYER_KODU, SUBE_KODU) VALUES "
                                "(:S, :F, :K, :G, :T, :M, :B, :N, 20, :C, :P, 0)"),
                 {{u("S"), u(stock)},
                  {u("F"), u(fisno)},
                  {u("K"), u(kind)},
                  {u("G"), u(inOut)},
                  {u("T"), date},
                  {u("M"), quantity},
                  {u("B"), net},
                  {u("N"), net},
                  {u("C"), u(account)},
                  {u("P"), representative ? QVariant(u(representative)) : QVariant()}});
    }
    void invoice(const char* number, const char* account, const char* representative,
                 const QDate& date) {
        db->exec(QStringLiteral("INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, "
                                "PLA_KODU, ACIKLAMA) VALUES ('1', :F, :C, :T, :P, 'Satış')"),
                 {{u("F"), u(number)},
                  {u("C"), u(account)},
                  {u("T"), date},
                  {u("P"), u(representative)}});
    }
    void rate(const char* type, const char* representative, const char* brand, double rate) {
        db->exec(
            QStringLiteral("INSERT INTO TB_PRIMORAN (TIPI, PLASIYER_KODU, MARKA, ORAN) "
                           "VALUES (:T, :P, :M, :O)"),
            {{u("T"), u(type)}, {u("P"), u(representative)}, {u("M"), u(brand)}, {u("O"), rate}});
    }
    // A representative's sign-in whose restriction gives him the customers of his own code.
    void representative(const char* code) {
        db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
                                "KULLANICITIPI, PLSKISIT) VALUES (:K, :K, 1, :R)"),
                 {{u("K"), u(code)}, {u("R"), u("AND PLASIYER_KODU = '%1'").arg(u(code))}});
    }
    // The connection of the user's workstation: a customer's own account, a representative's
    // sign-in, or the office for a user without a representative code.
    db::Database& as(const shell::TProgramUser& user) {
        if (user.Plasiyermi != QLatin1String("E"))
            return clientAs({ClientIdentity::Customer, user.CariKodu});
        if (user.KullaniciKodu.isEmpty())
            return clientAs();
        return clientAs({ClientIdentity::Representative, user.KullaniciKodu});
    }
    db::RecordSet run(const pages::PageSpec& spec, const shell::TProgramUser& user,
                      const QDate& today = QDate::currentDate()) {
        return pages::runPage(as(user), spec, pages::initialValues(spec, today), user);
    }
};

// Every analysis page shows real rows on a demo site dated today, for the user who reaches it.
TEST_P(AnalysisSiteTest, EveryPageShowsRowsOnTheDemoSite) {
    site::demo::DemoOptions options;
    options.products = 300;
    options.customers = 12;
    options.baseDate = QDate::currentDate();
    site::demo::seedDemoSite(*db, options);
    const shell::TProgramUser bayi = customerUser(u("120.01.001"));
    const shell::TProgramUser rep = representativeUser(u("P01"), u("120.01.001"));
    const shell::TProgramUser office = representativeUser(QString(), u("120.01.001"));

    struct Case {
        pages::PageSpec spec;
        const shell::TProgramUser* user;
    };
    const Case cases[] = {
        {alinanUrunlerPage(), &bayi},  {enCokSatanPage(), &bayi},   {bugunGirenPage(), &bayi},
        {markaSatisPage(), &bayi},     {evrakListesiPage(), &bayi}, {kazanilanPuanlarPage(), &bayi},
        {hareketsizStokPage(), &rep},  {fiyatDegisenPage(), &rep},  {plasiyerPrimPage(), &rep},
        {plsMarkaSatisPage(), &rep},   {sevkeHazirPage(), &office}, {sevkEdilemeyenPage(), &office},
        {plasiyerPrimPage(), &office},
    };
    for (const Case& c : cases) {
        const db::RecordSet rows = run(c.spec, *c.user);
        EXPECT_FALSE(rows.isEmpty()) << c.spec.caption.toStdString();
        for (const grid::ColumnSpec& column : c.spec.columns)
            EXPECT_GE(rows.columnIndex(column.field), 0)
                << c.spec.caption.toStdString() << " " << column.field.toStdString();
    }
    // The order analysis of the last month (the small demo may have no order today).
    const pages::PageSpec orders = siparisAnalizPage();
    pages::InputValues month = pages::initialValues(orders, QDate::currentDate());
    month.insert(u("BASLANGIC"), QDate::currentDate().addDays(-30));
    const db::RecordSet orderRows = pages::runPage(as(office), orders, month, office);
    ASSERT_FALSE(orderRows.isEmpty());
    const db::RecordSet orderLines = pages::runLinkedDetail(as(office), orders, month, office);
    EXPECT_FALSE(
        pages::rowsWhere(orderLines, u("siparis_no"), orderRows.row(0).value(u("siparis_no")))
            .isEmpty());
    // The office's pages with a chosen representative.
    pages::PageSpec all = tumPlasiyerPrimPage();
    pages::InputValues values = pages::initialValues(all, QDate::currentDate());
    values.insert(u("PLASIYERKODU"), u("P01"));
    EXPECT_FALSE(pages::runPage(as(office), all, values, office).isEmpty());
    // The brand analysis has its detail rows for the brands of the master.
    const pages::PageSpec brands = markaSatisPage();
    const pages::InputValues months = pages::initialValues(brands, QDate::currentDate());
    const db::RecordSet detail = pages::runLinkedDetail(as(bayi), brands, months, bayi);
    const db::RecordSet master = pages::runPage(as(bayi), brands, months, bayi);
    ASSERT_FALSE(master.isEmpty());
    EXPECT_FALSE(pages::rowsWhere(detail, u("MARKA"), master.row(0).value(u("MARKA"))).isEmpty());
    // The stock movement windows show a sold product's movements this year.
    const db::RecordSet sold = run(alinanUrunlerPage(), bayi);
    const QString code = sold.row(0).text(u("stok_kodu"));
    const std::vector<YearChoice> years = movementYears(as(bayi));
    ASSERT_EQ(years.size(), 2U);
    EXPECT_EQ(years.front().yil, QString::number(QDate::currentDate().year()));
    StockMovementQuery customerQuery(MovementScope::Customer, code, QString());
    StockMovementQuery allQuery(MovementScope::All, code, QString());
    EXPECT_FALSE(customerQuery.run(as(rep), years.front().sirket, bayi.CariKodu, rep).isEmpty());
    EXPECT_FALSE(allQuery.run(as(office), years.front().sirket, QString(), office).isEmpty());
}

// The representative scope: the code of the user, or NULL for every representative; the premium
// page leaves the parameter out instead.
TEST(AnalysisScope, RepresentativeCodeOrNull) {
    const shell::TProgramUser rep = representativeUser(u("P07"), u("120.01.005"));
    const shell::TProgramUser office = representativeUser(QString(), u("120.01.005"));
    for (const pages::PageSpec& spec : {siparisAnalizPage(), plsMarkaSatisPage()}) {
        const pages::InputValues values = pages::initialValues(spec, QDate(2026, 5, 4));
        EXPECT_EQ(pages::pageParameters(spec, values, rep).value(u("PLASIYERKODU")),
                  QVariant(u("P07")))
            << spec.caption.toStdString();
        const db::Params none = pages::pageParameters(spec, values, office);
        EXPECT_TRUE(none.contains(u("PLASIYERKODU")));
        EXPECT_TRUE(none.value(u("PLASIYERKODU")).isNull());
    }
    const pages::PageSpec premium = plasiyerPrimPage();
    const pages::InputValues values = pages::initialValues(premium, QDate(2026, 5, 4));
    EXPECT_EQ(pages::pageParameters(premium, values, rep).value(u("PLASIYERKODU")),
              QVariant(u("P07")));
    EXPECT_FALSE(pages::pageParameters(premium, values, office).contains(u("PLASIYERKODU")));
    // The premium pages cover this year.
    EXPECT_EQ(values.value(u("BASLAMA")).toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(values.value(u("BITIS")).toDate(), QDate(2026, 12, 31));
    // The stock movement windows pass the same scope.
    const StockMovementQuery query(MovementScope::All, u("A1"), QString());
    EXPECT_EQ(query.parameters(u("S"), {}, rep).value(u("PLASIYERKODU")), QVariant(u("P07")));
    EXPECT_TRUE(query.parameters(u("S"), {}, office).value(u("PLASIYERKODU")).isNull());
    EXPECT_EQ(query.parameters(u("S"), {}, office).value(u("SUBEKODU")), QVariant(0));
}

// NULL shows every representative's rows, a code only his customers'.
TEST_P(AnalysisSiteTest, RepresentativeScopeNarrowsTheRows) {
    const QDate today = QDate::currentDate();
    customer("C1", "P01");
    customer("C2", "P02");
    representative("P01");
    product("A1", "FRENCO");
    product("B1", "YAGSAN");
    movement("A1", "F1", "1", "C", today, 2, 10.0, "C1", "P01");
    movement("B1", "F2", "1", "C", today, 3, 20.0, "C2", "P02");
    for (const char* order : {"C1", "C2"})
        db->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, genel_toplam) VALUES (:C, 5)"),
                 {{u("C"), u(order)}});
    const shell::TProgramUser p1 = representativeUser(u("P01"), u("C1"));
    const shell::TProgramUser all = representativeUser(QString(), u("C1"));

    const auto brandsOf = [](const db::RecordSet& rows) {
        QStringList brands;
        for (const db::Row row : rows)
            brands << row.text(u("MARKA")) + u("=") +
                          QString::number(row.toDouble(u("SATIS_TUTARI")));
        return brands;
    };
    const pages::PageSpec brands = plsMarkaSatisPage();
    EXPECT_EQ(brandsOf(run(brands, p1)), QStringList{u("FRENCO=20")});
    EXPECT_EQ(brandsOf(run(brands, all)), (QStringList{u("YAGSAN=60"), u("FRENCO=20")}));

    const pages::PageSpec orders = siparisAnalizPage();
    EXPECT_EQ(run(orders, p1).size(), 1);
    EXPECT_EQ(run(orders, all).size(), 2);
    // The site holds the line as well: P01's workstation asking for every representative's
    // orders still gets his customers' only (SQLite has no row security).
    if (GetParam() == db::Backend::PostgreSQL)
        EXPECT_EQ(pages::runPage(as(p1), orders, pages::initialValues(orders, today), all).size(),
                  1);
}

// "En Çok Satan" and "Bugün Giren Ürünler" are the distributor's, not the customer's: a
// customer's workstation counts the sales to other customers and the goods bought from suppliers.
TEST_P(AnalysisSiteTest, SiteWidePagesCountEveryAccountsMovements) {
    const QDate today = QDate::currentDate();
    customer("C1", "P01");
    customer("C2", "P02");
    product("A1", "FRENCO");
    product("B1", "YAGSAN");
    movement("A1", "F1", "1", "C", today, 5, 10.0, "C2", "P02");
    movement("B1", "F2", "1", "C", today, 1, 10.0, "C1", "P01");
    movement("A1", "G1", "2", "G", today, 40, 6.0, "320.01.001", nullptr);
    const shell::TProgramUser c1 = customerUser(u("C1"));

    const db::RecordSet best = run(enCokSatanPage(), c1);
    ASSERT_EQ(best.size(), 2);
    EXPECT_EQ(best.row(0).text(u("stok_kodu")), u("A1"));
    EXPECT_DOUBLE_EQ(best.row(0).toDouble(u("TOPLAM_MIKTAR")), 5.0);

    const db::RecordSet incoming = run(bugunGirenPage(), c1);
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming.row(0).text(u("stok_kodu")), u("A1"));
    EXPECT_DOUBLE_EQ(incoming.row(0).toDouble(u("GIRIS_MIKTAR")), 40.0);
}

// The premium rule: the representative's own brand rate, his own rate, the brand's, the general
// one; collections at the collection rate; each to the kuruş.
TEST_P(AnalysisSiteTest, PremiumFollowsTheMostSpecificRate) {
    const QDate day(QDate::currentDate().year(), 1, 15);
    customer("C1", "P01");
    representative("P01");
    product("A1", "FRENCO");
    product("B1", "YAGSAN");
    product("D1", "DISKO");
    rate("Satis Prim", "", "", 2.0);
    rate("Satis Prim", "", "DISKO", 4.0);
    rate("Satis Prim", "P01", "", 2.5);
    rate("Satis Prim", "P01", "FRENCO", 3.0);
    rate("Tahsilat Prim", "", "", 1.0);
    invoice("F1", "C1", "P01", day);
    movement("A1", "F1", "1", "C", day, 3, 33.33, "C1", "P01"); // 99.99 at 3%
    movement("B1", "F1", "1", "C", day, 1, 10.00, "C1", "P01"); // 10.00 at 2.5%
    movement("D1", "F1", "1", "C", day, 1, 10.00, "C1", "P01"); // 10.00 at 2.5% (own wins)
    db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, "
                            "HAREKET_TURU, BORC, ALACAK, PLASIYER_KODU) VALUES ('C1', :T, 'T1', "
                            "'Nakit', 'D', 0, 250.55, 'P01')"),
             {{u("T"), day.addDays(1)}});

    const db::RecordSet rows = run(plasiyerPrimPage(), representativeUser(u("P01"), u("C1")));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(0).text(u("TIPI")), u("Satis Prim"));
    EXPECT_EQ(rows.row(0).text(u("HAREKET_TURU")), u("B"));
    EXPECT_DOUBLE_EQ(rows.row(0).toDouble(u("TUTAR")), 119.99);
    // 99.99 × 3% + 10 × 2.5% + 10 × 2.5% = 2.9997 + 0.25 + 0.25 = 3.4997 → 3.50
    EXPECT_DOUBLE_EQ(rows.row(0).toDouble(u("PRIM")), 3.50);
    EXPECT_EQ(rows.row(1).text(u("TIPI")), u("Tahsilat Prim"));
    EXPECT_DOUBLE_EQ(rows.row(1).toDouble(u("TUTAR")), 250.55);
    EXPECT_DOUBLE_EQ(rows.row(1).toDouble(u("PRIM")), 2.51); // 2.5055
    EXPECT_TRUE(opensInvoice(plasiyerPrimPage(), rows.row(0)));
    EXPECT_FALSE(opensInvoice(plasiyerPrimPage(), rows.row(1)));
    EXPECT_TRUE(opensInvoice(tumPlasiyerPrimPage(), rows.row(0)));
    EXPECT_FALSE(opensInvoice(tumPlasiyerPrimPage(), rows.row(1)));
}

// "Bugün Giren Ürünler" accepts ten days and refuses eleven.
TEST(AnalysisIncoming, TenDaysAtMost) {
    const QDate start(2026, 2, 20);
    const struct {
        int days;
        bool refused;
    } cases[] = {{0, false}, {10, false}, {11, true}, {40, true}};
    for (const auto& c : cases) {
        const pages::InputValues values{{u("ILK"), start}, {u("SON"), start.addDays(c.days)}};
        EXPECT_EQ(checkIncomingRange(values),
                  c.refused ? u("En Fazla 10 Gün aralık sorgulayabilirsiniz...") : QString())
            << c.days;
    }
}

// The stock movement windows: the previous code toggle, the customer's accounts, the colours.
TEST_P(AnalysisSiteTest, StockMovementsCodesAccountsAndColours) {
    const int year = QDate::currentDate().year();
    db->exec(QStringLiteral("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (:Y, 'S1'), "
                            "(:E, 'S0')"),
             {{u("Y"), year}, {u("E"), year - 1}});
    product("NEW1", "FRENCO", "OLD1");
    product("OLD1", "FRENCO");
    product("SOLO", "FRENCO");
    customer("C1", "P01", "GRP");
    customer("C2", "P01", "GRP");
    customer("C3", "P01");
    representative("P02");
    movement("NEW1", "F1", "1", "C", QDate(year, 3, 1), 2, 10, "C1", "P01");
    movement("NEW1", "G1", "2", "G", QDate(year, 2, 1), 50, 6, "320.01", nullptr);
    movement("OLD1", "F0", "1", "C", QDate(year, 1, 5), 1, 9, "C2", "P02");

    EXPECT_EQ(previousCode(clientAs(), u("NEW1")), u("OLD1"));
    EXPECT_EQ(previousCode(clientAs(), u("SOLO")), QString());
    const std::vector<YearChoice> years = movementYears(clientAs());
    ASSERT_EQ(years.size(), 2U);
    EXPECT_EQ(years[0].sirket, u("S1"));

    // Without a previous code the toggle does nothing; two presses return to the current code.
    StockMovementQuery solo(MovementScope::All, u("SOLO"), QString());
    EXPECT_FALSE(solo.togglePreviousCode());
    EXPECT_TRUE(solo.gercekKod());
    StockMovementQuery query(MovementScope::All, u("NEW1"), u("OLD1"));
    const shell::TProgramUser office = representativeUser(QString(), u("C1"));
    EXPECT_EQ(query.run(as(office), u("S1"), {}, office).size(), 2);
    ASSERT_TRUE(query.togglePreviousCode());
    EXPECT_EQ(query.queriedCode(), u("OLD1"));
    EXPECT_EQ(query.run(as(office), u("S1"), {}, office).size(), 1);
    ASSERT_TRUE(query.togglePreviousCode());
    EXPECT_EQ(query.queriedCode(), u("NEW1"));
    EXPECT_EQ(query.run(as(office), u("S0"), {}, office).size(), 0); // last year: nothing

    // The representative sees his movements and the goods received.
    const shell::TProgramUser p02 = representativeUser(u("P02"), u("C1"));
    EXPECT_EQ(query.run(as(p02), u("S1"), {}, p02).size(), 1);

    // One account: its movements only, the sums and the computed quantities.
    StockMovementQuery byCustomer(MovementScope::Customer, u("NEW1"), u("OLD1"));
    const db::RecordSet c1 = byCustomer.run(as(office), u("S1"), u("C1"), office);
    ASSERT_EQ(c1.size(), 1);
    EXPECT_DOUBLE_EQ(c1.row(0).toDouble(u("CLC_CIKIS_MIK")), 2.0);
    EXPECT_DOUBLE_EQ(c1.row(0).toDouble(u("CLC_GIRIS_MIK")), 0.0);
    EXPECT_DOUBLE_EQ(c1.row(0).toDouble(u("iskonto_yapilmis_tutar")), 20.0);
    EXPECT_DOUBLE_EQ(c1.row(0).toDouble(u("kdv_tutar")), 4.0);
    EXPECT_DOUBLE_EQ(c1.row(0).toDouble(u("KDVLI")), 12.0);

    // Accounts: the linked ones, or the customer alone.
    shell::TProgramUser linked = customerUser(u("C1"));
    linked.AyniCari = u("GRP");
    EXPECT_EQ(customerAccounts(as(linked), linked), (QStringList{u("C1"), u("C2")}));
    EXPECT_EQ(customerAccounts(as(customerUser(u("C3"))), customerUser(u("C3"))),
              QStringList{u("C3")});

    // Colours by the in/out code.
    const db::RecordSet all = query.run(as(office), u("S1"), {}, office);
    for (const db::Row row : all) {
        const grid::Colour expected = row.text(u("STHAR_GCKOD")) == u("G")
                                          ? grid::Colour{255, 191, 191}
                                          : grid::Colour{193, 255, 193};
        EXPECT_EQ(movementRowStyle(row).background, expected);
    }
    // Only representatives open a movement's detail, and only with rows.
    EXPECT_TRUE(opensMovementDetail(office, 1));
    EXPECT_FALSE(opensMovementDetail(office, 0));
    EXPECT_FALSE(opensMovementDetail(customerUser(u("C1")), 1));
}

INSTANTIATE_TEST_SUITE_P(Backends, AnalysisSiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::analysis_test

namespace trelvanto::analysis_test {
namespace {

// Product actions: the picture column without a picture does nothing; "Muadil" only above 0 and
// only on "Bugün Giren Ürünler"; any other cell adds to the basket.
TEST(AnalysisProductActions, ByColumnAndRow) {
    db::RecordSet rows({QStringLiteral("IMG"), QStringLiteral("stok_kodu"),
                        QStringLiteral("muadil"), QStringLiteral("muadil_kod")});
    rows.appendRow({QStringLiteral("1"), QStringLiteral("A1"), 2, QStringLiteral("7")});
    rows.appendRow({QStringLiteral("0"), QStringLiteral("B1"), 0, QString()});
    const db::Row withPicture = rows.row(0);
    const db::Row without = rows.row(1);
    const pages::PageSpec incoming = bugunGirenPage();
    const pages::PageSpec bought = alinanUrunlerPage();
    const QString img = QStringLiteral("IMG");
    const QString muadil = QStringLiteral("muadil");
    const QString code = QStringLiteral("stok_kodu");
    EXPECT_EQ(productAction(bought, withPicture, img), ProductAction::Pictures);
    EXPECT_EQ(productAction(bought, without, img), ProductAction::None);
    EXPECT_EQ(productAction(incoming, withPicture, muadil), ProductAction::Equivalents);
    EXPECT_EQ(productAction(incoming, without, muadil), ProductAction::None);
    EXPECT_EQ(productAction(bought, withPicture, muadil), ProductAction::AddToBasket);
    EXPECT_EQ(productAction(bought, without, code), ProductAction::AddToBasket);
    EXPECT_TRUE(enterAddsToBasket(incoming));
    EXPECT_FALSE(enterAddsToBasket(bought));
}

} // namespace
} // namespace trelvanto::analysis_test

namespace trelvanto::analysis_test {
namespace {

class DemoDatingTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
};

// The demo is dated to the day it is seeded for: goods came in that day, the movement years are
// that year and the one before, and the newest documents are not later than that day.
TEST_P(DemoDatingTest, DemoCountsFromItsBaseDay) {
    site::registerSiteFunctions(*db);
    site::migrate(*db);
    site::demo::DemoOptions options;
    options.products = 120;
    options.customers = 10;
    options.baseDate = QDate(2031, 7, 9);
    site::demo::seedDemoSite(*db, options);
    const auto newest = [this](const char* sql) {
        return db->query(QString::fromUtf8(sql)).row(0).date(QStringLiteral("D"));
    };
    EXPECT_EQ(newest("SELECT MAX(STHAR_TARIH) AS D FROM TBLSTHAR WHERE STHAR_GCKOD = 'G'"),
              options.baseDate);
    EXPECT_LE(newest("SELECT MAX(TARIH) AS D FROM TBLFATUIRS"), options.baseDate);
    EXPECT_GE(newest("SELECT MAX(TARIH) AS D FROM TBLFATUIRS"), options.baseDate.addDays(-30));
    const std::vector<YearChoice> years = movementYears(clientAs());
    ASSERT_EQ(years.size(), 2U);
    EXPECT_EQ(years[0].yil, QStringLiteral("2031"));
    EXPECT_EQ(years[1].yil, QStringLiteral("2030"));
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoDatingTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::analysis_test
