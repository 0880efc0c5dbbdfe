// Who is on line: the panel's "Online" filter and ap_OnlineMusteri read the same sessions, a
// real second connection under the customer's application name on PostgreSQL and the presence
// service's records on SQLite.
#include "CustomerFixture.h"

#include "customer/CustomerPanel.h"
#include "customer/OnlineCustomers.h"

using namespace trelvanto;
using namespace trelvanto::customer;
using namespace trelvanto::customer_test;

namespace {

class OnlineCustomersTest : public CustomerSiteTest {
protected:
    void SetUp() override {
        CustomerSiteTest::SetUp();
        properties->SepetRehber_HizliCari = true;
        properties->CompanyBr = QStringLiteral("Trelvanto");
        signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
        c1 = token(QStringLiteral("C1"));
        c2 = token(QStringLiteral("C2"));
        addCustomer({c1, QStringLiteral("ÇAĞLAR OTO"), QStringLiteral("P01")});
        addCustomer({c2, QStringLiteral("DURU MOTOR"), QStringLiteral("P02")});
    }

    QStringList onlineInPanel() {
        return column(*loadCustomerPanel(userSite(), user, *properties, PanelFilter::Online, {}),
                      QStringLiteral("CARI_KOD"));
    }

    QStringList onlineList() {
        return column(loadOnlineCustomers(userSite(), user, *properties),
                      QStringLiteral("cari_kod"));
    }

    QString c1;
    QString c2;
};

// A customer is on line exactly while one of his sessions is open, in the panel and in the list.
TEST_P(OnlineCustomersTest, OnLineOnlyWhileASessionIsOpen) {
    user.CariPlasiyerKodu.clear();
    EXPECT_EQ(onlineInPanel(), QStringList());
    EXPECT_EQ(onlineList(), QStringList());
    {
        OnlineSession first(*db, c1, 3);
        EXPECT_EQ(onlineInPanel(), QStringList{c1});
        EXPECT_EQ(onlineList(), QStringList{c1});
        OnlineSession second(*db, c1, 4);
        EXPECT_EQ(onlineInPanel(), QStringList{c1}) << "one card per customer";
        EXPECT_EQ(onlineList(), (QStringList{c1, c1})) << "one row per session";
        first.close();
        EXPECT_EQ(onlineInPanel(), QStringList{c1});
        second.close();
        EXPECT_EQ(onlineInPanel(), QStringList());
        EXPECT_EQ(onlineList(), QStringList());
    }
}

// A representative's own session names his code before ".t": it is no customer's, even when a
// customer account carries the same code.
TEST_P(OnlineCustomersTest, RepresentativeSessionNeverMatchesACustomer) {
    user.CariPlasiyerKodu.clear();
    const QString rep = token(QStringLiteral("P01"));
    addRepresentative(rep, QStringLiteral("P01"));
    addCustomer({rep, QStringLiteral("AYNI KODLU CARI"), QStringLiteral("P01")});
    OnlineSession representative(*db, rep, 1);
    EXPECT_EQ(onlineInPanel(), QStringList());
    EXPECT_EQ(onlineList(), QStringList());
    OnlineSession customer(*db, c1, 2);
    EXPECT_EQ(onlineInPanel(), QStringList{c1});
    EXPECT_EQ(onlineList(), QStringList{c1});
}

// The list's columns for one session: terminal and version from the application name, the
// searches logged on that terminal since the session began, the last activity time.
TEST_P(OnlineCustomersTest, ListRowDescribesTheSession) {
    user.CariPlasiyerKodu.clear();
    const QDateTime started = QDateTime::currentDateTime().addSecs(-3600);
    OnlineSession session(*db, c1, 3, QStringLiteral("3.4.0.17"), started);
    session.touch();
    const auto logSearch = [this](const QString& who, int terminal, const QVariant& at,
                                  double active) {
        db->exec(QStringLiteral("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, "
                                "AKTIFSURE, ZAMANI) VALUES (:K, :T, 'x', 1, :A, ") +
                     (at.isNull() ? db->dialect().now() : QStringLiteral(":Z")) + u')',
                 {{QStringLiteral("K"), who},
                  {QStringLiteral("T"), terminal},
                  {QStringLiteral("A"), active},
                  {QStringLiteral("Z"), at}});
    };
    logSearch(c1, 3, QDate::currentDate().addDays(-2), 99); // before the session
    logSearch(c1, 4, {}, 50);                               // another terminal
    logSearch(c2, 3, {}, 50);                               // another customer
    logSearch(c1, 3, {}, 12);
    logSearch(c1, 3, {}, 17);

    const db::RecordSet rows = loadOnlineCustomers(userSite(), user, *properties);
    ASSERT_EQ(rows.size(), 1);
    const db::Row row = rows.row(0);
    EXPECT_EQ(row.text(QStringLiteral("cari_kod")), c1);
    EXPECT_EQ(row.text(QStringLiteral("cari_isim")), QStringLiteral("ÇAĞLAR OTO"));
    EXPECT_EQ(row.toInt(QStringLiteral("UTERM")), 3);
    EXPECT_EQ(row.text(QStringLiteral("UVERSIYON")), QStringLiteral("3.4.0.17"));
    EXPECT_EQ(row.toInt(QStringLiteral("SORGU_SAYISI")), 2);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("AKTIF_SURE")), 17.0);
    const QString address = row.text(QStringLiteral("UIP"));
    if (GetParam() == db::Backend::SQLite) {
        EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
        EXPECT_EQ(row.dateTime(QStringLiteral("UTIME")).toSecsSinceEpoch(),
                  started.toSecsSinceEpoch());
        EXPECT_TRUE(row.text(QStringLiteral("PERIOD")).startsWith(QStringLiteral("01:00:")))
            << row.text(QStringLiteral("PERIOD")).toStdString();
    } else {
        EXPECT_EQ(address, testServerSettings()->host);
        EXPECT_TRUE(row.text(QStringLiteral("PERIOD")).startsWith(QStringLiteral("00:00:")))
            << row.text(QStringLiteral("PERIOD")).toStdString();
    }
}

// The representative code narrows the list to his customers; an empty one is sent as NULL and
// lists every customer (an empty text would list none).
TEST_P(OnlineCustomersTest, RepresentativeCodeNarrowsAndEmptyIsNull) {
    OnlineSession s1(*db, c1, 2);
    OnlineSession s2(*db, c2, 2);
    user.CariPlasiyerKodu = QStringLiteral("P01");
    EXPECT_EQ(onlineList(), QStringList{c1});
    user.CariPlasiyerKodu = QStringLiteral("P02");
    EXPECT_EQ(onlineList(), QStringList{c2});

    user.CariPlasiyerKodu.clear();
    const db::Params params = onlineMusteriParams(user, *properties);
    EXPECT_TRUE(params.value(QStringLiteral("PLASIYERKODU")).isNull());
    EXPECT_EQ(params.text(QStringLiteral("COMPANY")), QStringLiteral("Trelvanto"));
    EXPECT_EQ(onlineList(), (QStringList{c1, c2}));
    EXPECT_TRUE(userSite()
                    .call(QStringLiteral("ap_OnlineMusteri"),
                          {{QStringLiteral("PLASIYERKODU"), QString()},
                           {QStringLiteral("COMPANY"), QStringLiteral("Trelvanto")}})
                    .rows.isEmpty());
}

// A presence record whose keep-alives stopped long ago (a service that died without tidying up)
// is no session; its next keep-alive brings the customer back.
TEST_P(OnlineCustomersTest, StalePresenceRecordIsNotOnLine) {
    if (GetParam() != db::Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL reads its own session list";
    OnlineSession session(*db, c1, 2, QStringLiteral("3.4.0.17"),
                          QDateTime::currentDateTime().addSecs(-600));
    EXPECT_EQ(onlineInPanel(), QStringList());
    EXPECT_EQ(onlineList(), QStringList());
    session.touch();
    EXPECT_EQ(onlineInPanel(), QStringList{c1});
}

INSTANTIATE_TEST_SUITE_P(Backends, OnlineCustomersTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
