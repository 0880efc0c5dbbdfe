// The account statement, aging and collections on a small site: the balance box, empty
// statements, the aging report's messages and condition code, the password gate by terminal,
// the collection summary and the visit record on closing the form.
#include "accounts/AccountStatement.h"
#include "accounts/AccountReports.h"
#include "accounts/Collections.h"
#include "accounts/StatementGate.h"
#include "common/PasswordDigest.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <QTemporaryDir>

namespace trelvanto::accounts {
namespace {

// Each test runs once for every backend in testBackends(). Before each test the site schema is
// migrated and the site functions are registered on the fixture's db.
class AccountStatementTest : public BackendTest {
protected:
    // Gives the backend the site's stored procedures, which the statement and report calls rely
    // on.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        // An assertion failure here stops SetUp, so no test runs without its temporary settings
        // folder.
        ASSERT_TRUE(folder.isValid());
        local =
            std::make_unique<shell::LocalSettings>(folder.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*local);
        // C1 has condition code K12 and the digest of "gizli" in sifre3. C2 has K7 and no
        // password. Representative P01 is seeded with user type 1.
        db->exec(QStringLiteral(
                     "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, sifre3) VALUES "
                     "('C1', 'Yıldız Oto', 'K12', :S3), ('C2', 'Kuzey Motor', 'K7', NULL)"),
                 {{QStringLiteral("S3"), passwordDigest(QStringLiteral("gizli"))}});
        db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
                                "KULLANICITIPI) VALUES ('P01', 'P01', 1)"));
    }

    // The workstation of a signed-in customer.
    db::Database& customerSite(const QString& cari) {
        return clientAs({ClientIdentity::Customer, cari});
    }
    // The workstation of representative P01, who has every customer.
    db::Database& representativeSite() {
        return clientAs({ClientIdentity::Representative, QStringLiteral("P01")});
    }

    // Dates are relative to the real current date, not to a FixedClock. Every row uses document F1
    // and movement type B, and a negative dueInDays puts the due date in the past.
    void movement(const QString& customer, int daysAgo, int dueInDays, double debit,
                  double credit) {
        const QDate today = QDate::currentDate();
        db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, "
                                "HAREKET_TURU, BORC, ALACAK) VALUES (:CARI, :TARIH, :VADE, "
                                "'F1', 'B', :BORC, :ALACAK)"),
                 {{QStringLiteral("CARI"), customer},
                  {QStringLiteral("TARIH"), today.addDays(-daysAgo)},
                  {QStringLiteral("VADE"), today.addDays(dueInDays)},
                  {QStringLiteral("BORC"), debit},
                  {QStringLiteral("ALACAK"), credit}});
    }

    QTemporaryDir folder;
    std::unique_ptr<shell::LocalSettings> local;
    std::unique_ptr<shell::TProperties> properties;
    ScriptedInteraction ui;
};

TEST(BalanceBoxTest, ShowsTheDifferenceUnderItsSide) {
    struct Case {
        double debit, credit, amount;
        QString caption;
    };
    for (const Case& c :
         {Case{100, 250, 150, creditBalanceCaption()}, Case{250, 250, 0, creditBalanceCaption()},
          Case{0.1 + 0.2, 0.3, 0, creditBalanceCaption()},
          Case{300, 120.5, 179.5, debitBalanceCaption()}}) {
        const BalanceBox box = balanceBox(c.debit, c.credit);
        EXPECT_DOUBLE_EQ(box.amount, c.amount) << c.debit << " " << c.credit;
        EXPECT_EQ(box.caption, c.caption) << c.debit << " " << c.credit;
    }
}

// Debit 100, then credit 250 a day later: the second row's running BAKIYE is 100 - 250 = -150. The
// box shows 150 under the credit caption.
TEST_P(AccountStatementTest, LoadsTheMovementsWithTheirTotals) {
    movement(QStringLiteral("C1"), 2, 28, 100, 0);
    movement(QStringLiteral("C1"), 1, 0, 0, 250);
    const StatementView view =
        CariHesapGetir(customerSite(QStringLiteral("C1")), *properties, QStringLiteral("C1"), ui);
    ASSERT_EQ(view.rows.size(), 2);
    EXPECT_DOUBLE_EQ(view.debit, 100);
    EXPECT_DOUBLE_EQ(view.credit, 250);
    EXPECT_DOUBLE_EQ(view.rows.row(1).toDouble(QStringLiteral("BAKIYE")), -150);
    EXPECT_DOUBLE_EQ(view.balance.amount, 150);
    EXPECT_EQ(view.balance.caption, QStringLiteral("Alacak Bakiye"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// monthlyShown follows AylikBorcGoster even when the monthly table has no rows.
TEST_P(AccountStatementTest, ACustomerWithoutMovementsGetsAnEmptyGridAndZeroTotals) {
    properties->AylikBorcGoster = true;
    const StatementView view =
        CariHesapGetir(customerSite(QStringLiteral("C2")), *properties, QStringLiteral("C2"), ui);
    EXPECT_TRUE(view.rows.isEmpty());
    EXPECT_EQ(view.debit, 0);
    EXPECT_EQ(view.credit, 0);
    EXPECT_EQ(view.balance.amount, 0);
    EXPECT_TRUE(view.monthlyShown);
    EXPECT_TRUE(view.monthly.isEmpty());
}

// A debit of 100 paid off by a credit of 100 leaves no open debt. The report call returns false
// and shows exactly one positive message.
TEST_P(AccountStatementTest, NoOpenDebtGivesTheMessageInsteadOfTheAgingReport) {
    movement(QStringLiteral("C1"), 5, 0, 100, 0);
    movement(QStringLiteral("C1"), 1, 0, 0, 100);
    shell::TProgramUser user;
    EXPECT_FALSE(YaslandirmaRaporu(customerSite(QStringLiteral("C1")), *properties, user,
                                   QStringLiteral("C1"), ui));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Positive);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Müşterinin borcu bulunmamaktadır."));
}

// Both reports cover C1 with the same two movements. Only the representative's report fills KOSUL
// with K12. The customer's header still has the "Koşul : " line, left empty.
TEST_P(AccountStatementTest, TheConditionCodeIsOnTheAgingReportForARepresentativeOnly) {
    movement(QStringLiteral("C1"), 40, -10, 1000, 0);
    movement(QStringLiteral("C1"), 5, 25, 500, 0);
    shell::TProgramUser customer;
    customer.Plasiyermi = QStringLiteral("H");
    shell::TProgramUser representative;
    representative.Plasiyermi = QStringLiteral("E");
    representative.PlasiyerKodu = QStringLiteral("P01");
    const auto forCustomer = YaslandirmaRaporu(customerSite(QStringLiteral("C1")), *properties,
                                               customer, QStringLiteral("C1"), ui);
    const auto forRep = YaslandirmaRaporu(representativeSite(), *properties, representative,
                                          QStringLiteral("C1"), ui);
    ASSERT_TRUE(forCustomer && forRep);
    EXPECT_EQ(forCustomer->variables.value(QStringLiteral("KOSUL")), QString());
    EXPECT_TRUE(forCustomer->headerLines.contains(QStringLiteral("Koşul : ")));
    EXPECT_EQ(forRep->variables.value(QStringLiteral("KOSUL")), QStringLiteral("K12"));
    EXPECT_TRUE(forRep->headerLines.contains(QStringLiteral("Koşul : K12")));
    // 1000 ten days overdue and 500 due in 25 days: (10000 - 12500) / 1500 = -1.67 -> -2.
    EXPECT_EQ(forRep->variables.value(QStringLiteral("CariGun")), QStringLiteral("-2"));
    EXPECT_EQ(forRep->variables.value(QStringLiteral("BorcToplami")), reportAmount(1500));
    EXPECT_EQ(forRep->rows.size(), 2u);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_P(AccountStatementTest, ThePreviousYearCarriesTheBalanceOfTheYearsBefore) {
    shell::TProgramUser user;
    user.CariKodu = QStringLiteral("C1");
    user.Cariisim = QStringLiteral("Yıldız Oto");
    // With no movements yet, the report is refused with a single message.
    EXPECT_FALSE(previousYearReport(customerSite(user.CariKodu), *properties, user, ui));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."));

    // Using 1 June of last year keeps ten days later within last year and 400 days earlier in the
    // year before, whatever today's date is.
    const QDate lastYear(QDate::currentDate().year() - 1, 6, 1);
    const int daysAgo = static_cast<int>(lastYear.daysTo(QDate::currentDate()));
    movement(QStringLiteral("C1"), daysAgo + 400, 0, 700, 0); // two years back: carried in
    movement(QStringLiteral("C1"), daysAgo, 0, 300, 0);
    movement(QStringLiteral("C1"), daysAgo - 10, 0, 0, 200);
    movement(QStringLiteral("C1"), 0, 0, 999, 0); // this year: not on it
    const auto report = previousYearReport(customerSite(user.CariKodu), *properties, user, ui);
    ASSERT_TRUE(report);
    // The rows are the DEVIR line carrying 700 plus last year's two movements. Debit is 700 + 300
    // = 1000, credit is 200, and the balance is 800. Today's 999 does not appear.
    ASSERT_EQ(report->rows.size(), 3u);
    EXPECT_EQ(report->rows.front().at(1), QStringLiteral("DEVIR"));
    EXPECT_EQ(report->variables.value(QStringLiteral("ToplamBorc")), reportAmount(1000));
    EXPECT_EQ(report->variables.value(QStringLiteral("ToplamAlacak")), reportAmount(200));
    EXPECT_EQ(report->variables.value(QStringLiteral("Bakiye")), reportAmount(800));
    EXPECT_EQ(report->variables.value(QStringLiteral("CariIsim")), QStringLiteral("Yıldız Oto"));
}

TEST_P(AccountStatementTest, TheGateComparesThePasswordOfTheUsersTerminal) {
    struct Case {
        QString code;
        int terminal;
        QString password;
        GateCheck expected;
    };
    // C1's password is accepted only on terminal 3; terminals 2 and 13 give Wrong even with the
    // right password. For C2, which has no stored password, an empty one is Wrong, and an unknown
    // code gives NoAccount.
    for (const Case& c :
         {Case{QStringLiteral("C1"), 3, QStringLiteral("gizli"), GateCheck::Passed},
          Case{QStringLiteral("C1"), 3, QStringLiteral("yanlis"), GateCheck::Wrong},
          Case{QStringLiteral("C1"), 2, QStringLiteral("gizli"), GateCheck::Wrong},
          Case{QStringLiteral("C1"), 13, QStringLiteral("gizli"), GateCheck::Wrong},
          Case{QStringLiteral("C2"), 3, QString(), GateCheck::Wrong},
          Case{QStringLiteral("YOK"), 3, QStringLiteral("gizli"), GateCheck::NoAccount}})
        EXPECT_EQ(checkStatementPassword(customerSite(c.code), c.code, c.terminal, c.password),
                  c.expected)
            << c.code.toStdString() << " " << c.terminal;
}

TEST_P(AccountStatementTest, TheChequeWarningNamesTheDocumentDueToday) {
    properties->CekSenetBugunUyari = true;
    // Only C1's SENET is due today; C2's cheque is due tomorrow. Across the two calls exactly one
    // warning appears, and it names SENET.
    db->exec(QStringLiteral("INSERT INTO TBLCEKSENET (EVRAK_TIPI, CARI_KOD, VADE_TARIHI, TUTAR, "
                            "DURUM) VALUES ('SENET', 'C1', :BUGUN, 10, 'B'), "
                            "('ÇEK', 'C2', :YARIN, 10, 'B')"),
             {{QStringLiteral("BUGUN"), QDate::currentDate()},
              {QStringLiteral("YARIN"), QDate::currentDate().addDays(1)}});
    EXPECT_TRUE(
        CekSenetUyari(customerSite(QStringLiteral("C1")), *properties, QStringLiteral("C1"), ui));
    EXPECT_FALSE(
        CekSenetUyari(customerSite(QStringLiteral("C2")), *properties, QStringLiteral("C2"), ui));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, chequeWarningText(QStringLiteral("SENET")));
}

// Builds an in-memory record set with only the TL_MIKTAR and TL_VADE columns. Each due date is its
// day offset added to `today`.
db::RecordSet collections(const std::vector<std::pair<double, int>>& amountAndDays,
                          const QDate& today) {
    db::RecordSet rows({QStringLiteral("TL_MIKTAR"), QStringLiteral("TL_VADE")});
    for (const auto& [amount, days] : amountAndDays)
        rows.appendRow({amount, today.addDays(days)});
    return rows;
}

TEST(CollectionSummaryTest, AveragesTheDueDatesByAmount) {
    const QDate today(2026, 3, 1);
    // 1000 at 10 days and 3000 at 30 days: (10000 + 90000) / 4000 = 25 days. A single amount gives
    // its own date, whether that date is in the past or today.
    const CollectionSummary two =
        summariseCollections(collections({{1000, 10}, {3000, 30}}, today), today);
    EXPECT_EQ(two.count, 2);
    EXPECT_DOUBLE_EQ(two.total, 4000);
    EXPECT_EQ(two.averageDue, today.addDays(25));
    EXPECT_EQ(summariseCollections(collections({{500, -1}}, today), today).averageDue,
              today.addDays(-1));
    EXPECT_EQ(summariseCollections(collections({{500, 0}}, today), today).averageDue, today);
    // Amounts that cancel out leave the average undefined: a dash, never a wrong date.
    const CollectionSummary cancelled =
        summariseCollections(collections({{500, 10}, {-500, 40}}, today), today);
    EXPECT_FALSE(cancelled.averageDue);
    EXPECT_EQ(averageDueText(cancelled), QStringLiteral("-"));
}

TEST_P(AccountStatementTest, ClosingAFormWithoutCollectionsAsksBeforeRecordingTheVisit) {
    FixedClock clock(QDateTime::currentDateTime());
    shell::TProgramUser user;
    user.PlasiyerKodu = QStringLiteral("P01");
    const auto visits = [&] {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = 'C1'"))
            .toInt();
    };
    {
        TahsilatForm form(representativeSite(), clock, user, ui, QStringLiteral("C1"), {},
                          clock.today());
        form.open();
        ui.answers.enqueue(false);
        EXPECT_FALSE(form.close());
        EXPECT_EQ(ui.questions, QStringList{createVisitQuestion()});
        EXPECT_EQ(visits(), 0);
    }
    ui.questions.clear();
    TahsilatForm form(representativeSite(), clock, user, ui, QStringLiteral("C1"), {},
                      clock.today());
    form.open();
    // A fresh entry left unchanged is refused by save().
    CollectionEntry zero = form.freshEntry();
    EXPECT_FALSE(form.save(zero));
    CollectionEntry cheque = form.freshEntry();
    cheque.type = QStringLiteral("Çek");
    cheque.due = clock.today().addDays(30);
    cheque.amount = 3000;
    ASSERT_TRUE(form.save(cheque));
    CollectionEntry cash = form.freshEntry();
    cash.amount = 1000;
    cash.due = clock.today().addDays(90); // cash is due today whatever was chosen
    ASSERT_TRUE(form.save(cash));
    // (3000 x 30 + 1000 x 0) / 4000 = 22.5, to the even day.
    EXPECT_EQ(form.summary().averageDue, clock.today().addDays(22));
    // With collections saved, close() asks nothing and records one visit. Both saved collections
    // carry P01 as TL_KAYDEDEN.
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE "
                                        "TL_KAYDEDEN = 'P01'"))
                  .toInt(),
              2);
}

// Instantiates the fixture once per backend, with the test names given by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, AccountStatementTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::accounts
