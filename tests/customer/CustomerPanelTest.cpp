// The quick-customer panel's statement on a real site: the representative's restriction under
// every filter, the "Ara" match, the overdue amount, and when nothing is loaded at all.
#include "CustomerFixture.h"

#include "customer/CustomerPanel.h"

#include <array>

using namespace trelvanto;
using namespace trelvanto::customer;
using namespace trelvanto::customer_test;

namespace {

class CustomerPanelTest : public CustomerSiteTest {
protected:
    void SetUp() override {
        CustomerSiteTest::SetUp();
        properties->SepetRehber_HizliCari = true;
        signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    }

    QStringList codes(PanelFilter filter, const QString& text = {}) {
        const std::optional<db::RecordSet> rows =
            loadCustomerPanel(userSite(), user, *properties, filter, text);
        EXPECT_TRUE(rows.has_value());
        return rows ? column(*rows, QStringLiteral("CARI_KOD")) : QStringList();
    }
};

// The representative restricted to P01 sees only P01's customers, whichever filter is in force;
// without the restriction the other representative's customers come back under each filter.
TEST_P(CustomerPanelTest, RestrictionHoldsUnderEveryFilter) {
    const QString a1 = token(QStringLiteral("A1")), a2 = token(QStringLiteral("A2")),
                  b1 = token(QStringLiteral("B1"));
    addCustomer({a1, QStringLiteral("AKIN OTO"), QStringLiteral("P01")});
    addCustomer({a2, QStringLiteral("ARAS OTO"), QStringLiteral("P01")});
    addCustomer({b1, QStringLiteral("BORA OTO"), QStringLiteral("P02")});
    addBasketLine(a1, QStringLiteral("STK1"));
    addBasketLine(b1, QStringLiteral("STK1"));
    OnlineSession a2Online(*db, a2, 2);
    OnlineSession b1Online(*db, b1, 5);

    struct Case {
        PanelFilter filter;
        QString text;
        QStringList restricted;
        QStringList all;
    };
    const std::vector<Case> cases{
        {PanelFilter::Tumu, {}, {a1, a2}, {a1, a2, b1}},
        {PanelFilter::Sepet, {}, {a1}, {a1, b1}},
        {PanelFilter::Online, {}, {a2}, {a2, b1}},
        {PanelFilter::Ara, QStringLiteral("oto"), {a1, a2}, {a1, a2, b1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        user.PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU = 'P01'")};
        EXPECT_EQ(codes(c.filter, c.text), c.restricted);
        // A wrong password before the right one leaves the same line twice: the same restriction.
        user.PlasiyerCariKisit.append(user.PlasiyerCariKisit.first());
        EXPECT_EQ(codes(c.filter, c.text), c.restricted);
        user.PlasiyerCariKisit.clear();
        EXPECT_EQ(codes(c.filter, c.text), c.all);
    }
}

// A representative whose stored restriction gives him P01's customers finds no other customer's
// card, basket or balance in the panel, also when the program appends no restriction line: the
// server holds it.
TEST_P(CustomerPanelTest, TheServerHoldsTheStoredRestriction) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite keeps no rows from a connection";
    db->exec(QStringLiteral("UPDATE tb_plasiyer SET PLSKISIT = 'AND PLASIYER_KODU = ''P01''' "
                            "WHERE plasiyer_giris_kodu = 'ayse'"));
    const QString a1 = QStringLiteral("120.01"), b1 = QStringLiteral("130.01");
    addCustomer({a1, QStringLiteral("AKIN OTO"), QStringLiteral("P01")});
    addCustomer({b1, QStringLiteral("BORA OTO"), QStringLiteral("P02")});
    for (const QString& code : {a1, b1}) {
        addBasketLine(code, QStringLiteral("STK1"));
        db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC) VALUES "
                                "(:K, CURRENT_DATE, CURRENT_DATE, 1000)"),
                 {{QStringLiteral("K"), code}});
    }
    EXPECT_EQ(codes(PanelFilter::Sepet), QStringList{a1});
    const std::optional<db::RecordSet> all =
        loadCustomerPanel(userSite(), user, *properties, PanelFilter::Tumu, {});
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(column(*all, QStringLiteral("CARI_KOD")), QStringList{a1});
    EXPECT_DOUBLE_EQ(all->row(0).toDouble(QStringLiteral("BAKIYE")), 1000.0);
    EXPECT_EQ(codes(PanelFilter::Ara, QStringLiteral("oto")), QStringList{a1});
}

// "Ara" matches code followed by title; ş finds the legacy þ of the ERP's columns; a quote or a
// backslash is searched for as itself; letter case does not matter on any server.
TEST_P(CustomerPanelTest, AraMatchesCodeAndTitleText) {
    addCustomer({QStringLiteral("120.01"), QStringLiteral("ÞAHÝN OTO")});
    addCustomer({QStringLiteral("120.02"), QStringLiteral("AHMET'IN YERÝ")});
    addCustomer({QStringLiteral("130.05"), QStringLiteral("KAYA C\\D MOTOR")});
    addCustomer({QStringLiteral("140.07"), QStringLiteral("AHMETIN YERI")});

    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("şahin"), {QStringLiteral("120.01")}},
        {QStringLiteral("ŞAHİN OTO"), {QStringLiteral("120.01")}},
        {QStringLiteral("01ŞAH"), {QStringLiteral("120.01")}}, // the code runs into the title
        {QStringLiteral("T'I"), {QStringLiteral("120.02")}},
        {QStringLiteral("'"), {QStringLiteral("120.02")}},
        {QStringLiteral("C\\D"), {QStringLiteral("130.05")}},
        {QStringLiteral("yeri"), {QStringLiteral("120.02"), QStringLiteral("140.07")}},
        {QStringLiteral("120.0"), {QStringLiteral("120.01"), QStringLiteral("120.02")}},
        {QStringLiteral("YOK"), {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(codes(PanelFilter::Ara, text), expected);
    }
}

// GECIKME is the overdue part of the balance under the settings' Vade_GecmisGun.
TEST_P(CustomerPanelTest, OverdueAmountFollowsTheSettingsThreshold) {
    addCustomer({QStringLiteral("120.01")});
    const QDate booked = QDate::currentDate().addDays(-100);
    db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC) VALUES "
                            "('120.01', :T, :T, 1000)"),
             {{QStringLiteral("T"), booked}});

    for (const auto& [days, overdue] : {std::pair{30, 1000.0}, std::pair{200, 0.0}}) {
        properties->Vade_GecmisGun = days;
        const std::optional<db::RecordSet> rows =
            loadCustomerPanel(userSite(), user, *properties, PanelFilter::Tumu, {});
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_DOUBLE_EQ(rows->row(0).toDouble(QStringLiteral("BAKIYE")), 1000.0);
        EXPECT_DOUBLE_EQ(rows->row(0).toDouble(QStringLiteral("GECIKME")), overdue) << days;
    }
}

// Without the site's switch, and for a customer, the panel loads nothing.
TEST_P(CustomerPanelTest, LoadsOnlyForRepresentativesOfSitesThatUseIt) {
    addCustomer({QStringLiteral("120.01")});
    EXPECT_TRUE(loadCustomerPanel(userSite(), user, *properties, PanelFilter::Tumu, {}));
    properties->SepetRehber_HizliCari = false;
    EXPECT_FALSE(loadCustomerPanel(userSite(), user, *properties, PanelFilter::Tumu, {}));
    properties->SepetRehber_HizliCari = true;
    user.KullaniciTipi = shell::kCustomerUser; // a customer signs in
    user.KullaniciKodu = QStringLiteral("120.01");
    user.Plasiyermi = QStringLiteral("H");
    EXPECT_FALSE(loadCustomerPanel(userSite(), user, *properties, PanelFilter::Tumu, {}));
}

INSTANTIATE_TEST_SUITE_P(Backends, CustomerPanelTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// The statement's lines: the select, the filter's line, each restriction line in order, the
// ordering; the search text is bound, never part of the SQL.
TEST(CustomerPanelStatement, LinesInOrderAndTextBound) {
    const QStringList restrictions{QStringLiteral("AND PLASIYER_KODU = 'P01'"),
                                   QStringLiteral("AND BOLGE_KODU = 'B1'")};
    const QString text = QStringLiteral("x' OR 1=1 --");
    struct Case {
        PanelFilter filter;
        QString filterLineStart; // empty: no filter line
    };
    for (const Case& c :
         {Case{PanelFilter::Tumu, {}},
          Case{PanelFilter::Sepet,
               QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)")},
          Case{PanelFilter::Online, QStringLiteral("AND CARI_KOD IN (SELECT s.KOD FROM")},
          Case{PanelFilter::Ara, QStringLiteral("AND af_EngChange(CARI_KOD || CARI_ISIM,'')")}}) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        const PanelStatement s =
            buildPanelStatement(db::Backend::SQLite, c.filter, text, restrictions, 45);
        QStringList lines = s.lines();
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,"
                                                            "BAKIYE,af_YaslandirmaToplami(")));
        EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY CARI_KOD"));
        EXPECT_EQ(lines.mid(lines.size() - 3, 2), restrictions);
        const QStringList filterLines = lines.mid(1, lines.size() - 4);
        if (c.filterLineStart.isEmpty()) {
            EXPECT_TRUE(filterLines.isEmpty());
        } else {
            ASSERT_EQ(filterLines.size(), 1);
            EXPECT_TRUE(filterLines.first().startsWith(c.filterLineStart));
        }
        EXPECT_FALSE(s.sql.contains(QStringLiteral("OR 1=1")));
        EXPECT_EQ(s.params.value(QStringLiteral("VADE")).toInt(), 45);
    }
    EXPECT_EQ(
        buildPanelStatement(db::Backend::SQLite, PanelFilter::Ara, QStringLiteral("şu%"), {}, 0)
            .params.text(QStringLiteral("ARA")),
        QStringLiteral("%þu%%"));
}

// The tags of the filter buttons: at most one is 1; "Ara" with an empty edit changes nothing.
TEST(CustomerPanelTags, OneTagAtATimeAndEmptyAraDoesNothing) {
    PanelFilterTags tags;
    const auto tagsNow = [&tags] {
        return std::array{tags.tag(PanelFilter::Sepet), tags.tag(PanelFilter::Online),
                          tags.tag(PanelFilter::Ara)};
    };
    EXPECT_EQ(tagsNow(), (std::array{0, 0, 0}));
    EXPECT_TRUE(tags.press(PanelFilter::Online, {}));
    EXPECT_EQ(tagsNow(), (std::array{0, 1, 0}));
    EXPECT_FALSE(tags.press(PanelFilter::Ara, {}));
    EXPECT_EQ(tagsNow(), (std::array{0, 1, 0}));
    EXPECT_EQ(tags.current(), PanelFilter::Online);
    EXPECT_TRUE(tags.press(PanelFilter::Ara, QStringLiteral("oto")));
    EXPECT_EQ(tagsNow(), (std::array{0, 0, 1}));
    EXPECT_TRUE(tags.press(PanelFilter::Sepet, {}));
    EXPECT_EQ(tagsNow(), (std::array{1, 0, 0}));
    EXPECT_TRUE(tags.press(PanelFilter::Tumu, {}));
    EXPECT_EQ(tagsNow(), (std::array{0, 0, 0}));
    EXPECT_EQ(tags.current(), PanelFilter::Tumu);
}

} // namespace
