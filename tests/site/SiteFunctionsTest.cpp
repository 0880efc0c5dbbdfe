// The af_ functions give the same results on SQLite (C++ functions) and PostgreSQL (SQL
// functions), called on the office's workstation as the client's statements call them: the
// search folding, the overdue part of a balance and the e-document flag.
#include "SiteFixture.h"

#include "common/TurkishText.h"

using namespace trelvanto;

namespace {

// No members of its own: each test gets a freshly migrated database with the af_ functions
// registered, and runs once per backend that testBackends() lists.
class SiteFunctionsTest : public MigratedSiteTest {};

TEST_P(SiteFunctionsTest, EngChangeFoldsLikeSearchFold) {
    // The expected value is text::searchFold of the same string, so each backend's af_EngChange
    // must agree with it letter by letter. The samples cover both cases of every Turkish letter,
    // LIKE wildcards and punctuation that must pass through unchanged, plain ASCII, letters
    // outside Turkish, and the empty string.
    const QString samples[] = {
        QStringLiteral("ÇçĞğIıİiÖöŞşÜü"),
        QStringLiteral("ÐðÝýÞþ"), // the legacy stand-ins the lookups send
        QStringLiteral("şanzıman dişlisi"),
        QStringLiteral("AĞIR VASITA-4x4/İç 'ön' %_"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("Ä ß ñ ÿ é"), // other letters stay
        QString(""),
    };
    for (const QString& s : samples) {
        const QVariant folded =
            clientAs().scalar(QStringLiteral("SELECT af_EngChange(:S, '')"), {{"S", s}});
        EXPECT_EQ(folded.toString(), text::searchFold(s)) << s.toStdString();
    }
    // A NULL argument must come back as NULL, not as an empty string, so a NULL column matches no
    // LIKE pattern.
    EXPECT_TRUE(clientAs().scalar(QStringLiteral("SELECT af_EngChange(NULL, '')")).isNull());
}

TEST_P(SiteFunctionsTest, EngChangeMatchesWhateverTheUserTypes) {
    // S1 and S2 differ only in letter case and in Ş/S and İ/I, so they must fold to the same text.
    // S3 also starts with Ş but contains no "saft" after folding, so it must stay out.
    db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MUADILID) VALUES ('S1', 'ŞAFT MİLİ', 7);
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MUADILID) VALUES ('S2', 'Saft mili', 0);
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MUADILID) VALUES ('S3', 'Şaşmaz', 0);
)sql"));
    // Folding both the stored name and the typed pattern makes the match independent of case and
    // of Turkish or ASCII spelling on either side. ORDER BY fixes the row order the comparison
    // below expects.
    const QString sql = QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE "
                                       "af_EngChange(STOK_ADI, '') LIKE af_EngChange(:Q, '') "
                                       "ORDER BY STOK_KODU");
    // The three inputs are a lower-case Turkish pattern, an upper-case ASCII one, and a
    // legacy-encoded one with a capital İ. Each must find exactly S1 and S2.
    for (const QString& typed : {QStringLiteral("%şaft%"), QStringLiteral("%SAFT MILI%"),
                                 text::ToLegacyTurkish(QStringLiteral("%şaft mİ%"))}) {
        QStringList found;
        for (const db::Row& row : clientAs().query(sql, {{"Q", typed}})) {
            found << row.text("STOK_KODU");
        }
        EXPECT_EQ(found, QStringList({"S1", "S2"})) << typed.toStdString();
    }
    // A number column folds as its text.
    EXPECT_EQ(clientAs()
                  .scalar(QStringLiteral("SELECT af_EngChange(MUADILID, '') FROM TB_STOKSABIT "
                                         "WHERE STOK_KODU = 'S1'"))
                  .toString(),
              QStringLiteral("7"));
}

// Movements of customer X relative to today (T): debits A T-800 50; B T-200 100 due T-170;
// C T-100 200 due T-70; D T-40 300 due T-10; E T-5 400 due T+25; a credit of 250 at T-30.
// Customer Y: one debit of 100 at T-60 without a due date.
class OverdueTest : public MigratedSiteTest {
protected:
    // Dates are taken relative to today, so each movement's age and due distance are the same on
    // whatever day the test runs.
    void SetUp() override {
        MigratedSiteTest::SetUp();
        const QDate t = QDate::currentDate();
        const struct {
            const char* customer;
            int daysAgo;
            int dueIn; // relative to today; 1000 = no due date
            double debit, credit;
        } movements[] = {
            {"X", 800, 1000, 50, 0}, {"X", 200, -170, 100, 0}, {"X", 100, -70, 200, 0},
            {"X", 40, -10, 300, 0},  {"X", 5, 25, 400, 0},     {"X", 30, 1000, 0, 250},
            {"Y", 60, 1000, 100, 0},
        };
        for (const auto& m : movements) {
            db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, "
                                    "ALACAK) VALUES (:C, :T, :V, :B, :A)"),
                     {{"C", m.customer},
                      {"T", t.addDays(-m.daysAgo)},
                      {"V", m.dueIn == 1000 ? QVariant(QMetaType(QMetaType::QDate))
                                            : QVariant(t.addDays(m.dueIn))},
                      {"B", m.debit},
                      {"A", m.credit}});
        }
    }

    // Returns the function's result as a double. A NULL result would also read as 0 here.
    double overdue(const QString& customer, const QVariant& balance, int dueDays, int window) {
        return clientAs()
            .scalar(QStringLiteral("SELECT af_YaslandirmaToplami(:C, :B, :V, :U)"),
                    {{"C", customer}, {"B", balance}, {"V", dueDays}, {"U", window}})
            .toDouble();
    }
};

// The balance is laid over debits from the newest back: 800 covers E 400, D 300 and 100 of C. An
// open part is overdue when its due date, or its movement date if it has none, lies more than
// dueDays back. C was due 70 days ago, so 100 is overdue; D, due 10 days ago, passes only the
// 5-day limit, which gives 400. Balance left after the debits inside the window also counts as
// overdue: with window 150, B (200 days old) drops out, so 1000 leaves 100 beyond C's 200, giving
// 300.
TEST_P(OverdueTest, OverdueIsTheOpenPartOfDebitsPastTheirDueDate) {
    const struct {
        const char* why;
        const char* customer;
        double balance;
        int dueDays, window;
        double expected;
    } cases[] = {
        {"balance 800 leaves E, D and half of C open; only C is overdue", "X", 800, 30, 720, 100},
        {"a larger balance opens B too, and 100 older than the window", "X", 1100, 30, 720, 400},
        {"a shorter limit makes D overdue as well", "X", 800, 5, 720, 400},
        {"a narrower window puts what B would cover into the old remainder", "X", 1000, 30, 150,
         300},
        {"only the newest debit is open, and it is not due yet", "X", 350, 30, 720, 0},
        {"no balance", "X", 0, 30, 720, 0},
        {"a credit balance", "X", -50, 30, 720, 0},
        {"no movements: the whole balance is older than the window", "NONE", 70, 30, 720, 70},
        {"without a due date the movement date counts", "Y", 100, 30, 720, 100},
        {"...and it is not yet older than 90 days", "Y", 100, 90, 720, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(overdue(QLatin1String(c.customer), c.balance, c.dueDays, c.window), c.expected,
                    1e-6)
            << c.why;
    }
    // A NULL balance gives 0, like a zero balance.
    EXPECT_DOUBLE_EQ(overdue(QStringLiteral("X"), QVariant(QMetaType(QMetaType::Double)), 30, 720),
                     0);
}

// X's view balance is its debits of 1050 minus the 250 credit, which is 800. The function turns
// that into 100, as in the first case above. Z has a card but no movements and shows 0 overdue. Y
// has movements but no card, so it is not a row of the view at all.
TEST_P(OverdueTest, QuickCustomerPanelShowsTheOverdueAmountOfTheViewBalance) {
    db->execScript(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES "
                                  "('X', 'Gecikmeli'); INSERT INTO TB_CARISABIT (CARI_KOD, "
                                  "CARI_ISIM) VALUES ('Z', 'Borçsuz')"));
    const db::RecordSet rows = clientAs().query(
        QStringLiteral("SELECT CARI_KOD, BAKIYE, af_YaslandirmaToplami(CARI_KOD, BAKIYE, :VADE, "
                       "720) AS GECIKME FROM VW_CARIBAKIYE ORDER BY CARI_KOD"),
        {{"VADE", 30}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows.row(0).toDouble("BAKIYE"), 800);
    EXPECT_NEAR(rows.row(0).toDouble("GECIKME"), 100, 1e-6);
    EXPECT_DOUBLE_EQ(rows.row(1).toDouble("GECIKME"), 0);
}

// The flag is 1 only when a TB_EBELGE row matches both the invoice number and the customer. The
// same number under another customer, or another number, gives 0.
TEST_P(SiteFunctionsTest, EBelgeTellsWhetherAnInvoiceHasAnEDocument) {
    db->exec(QStringLiteral("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES "
                            "('F00000000000001', 'C1', 'b6f5a2c4-0000-4000-8000-000000000001', "
                            "'EFATURA')"));
    const struct {
        const char* invoice;
        const char* customer;
        int expected;
    } cases[] = {
        {"F00000000000001", "C1", 1}, {"F00000000000001", "C2", 0}, {"F00000000000002", "C1", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(clientAs()
                      .scalar(QStringLiteral("SELECT af_EBelge(:N, :C)"),
                              {{"N", c.invoice}, {"C", c.customer}})
                      .toInt(),
                  c.expected)
            << c.invoice << " " << c.customer;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SiteFunctionsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());
INSTANTIATE_TEST_SUITE_P(Backends, OverdueTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
