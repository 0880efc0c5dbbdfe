// Document numbers: one counter per kind and series, 15 characters, never the same number twice,
// also when two connections draw at the same time.
#include "erp/DocumentNumbers.h"
#include "db/Transaction.h"
#include "erp/ErpFixture.h"

#include <QSet>
#include <atomic>
#include <thread>

namespace trelvanto::erp_test {
namespace {

// Shares the fixture's site connection; draw() draws a number on that connection, inside whatever
// transaction is open there.
class DocumentNumbersTest : public ErpSiteTest {
protected:
    QString draw(DocumentKind kind, const QString& series) {
        return drawDocumentNumber(*db, kind, series);
    }
};

TEST_P(DocumentNumbersTest, EachKindAndSeriesCountsOnItsOwn) {
    // Seeds series B of kind '6' at 41, so its next number is 42. Series A has no counter row yet
    // and starts at 1.
    db->exec(
        QStringLiteral("INSERT INTO TBLSERINO (FTIRSIP, SERI, SON_NUMARA) VALUES ('6', 'B', 41)"));

    // A number is the one-character series followed by the counter, zero-padded to 14 digits, for
    // 15 characters in all.
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("A")), "A00000000000001");
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("A")), "A00000000000002");
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("B")), "B00000000000042");
    // Waybills count under kind '3' and orders under kind '6', so waybill series A starts at 1 on
    // its own.
    EXPECT_EQ(draw(DocumentKind::Waybill, QStringLiteral("A")), "A00000000000001");
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("A")), "A00000000000003");

    // The counter row stores the last number drawn: after three orders in A it holds 3.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT SON_NUMARA FROM TBLSERINO WHERE FTIRSIP = '6' AND SERI = 'A'")),
              3);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT SON_NUMARA FROM TBLSERINO WHERE FTIRSIP = '3' AND SERI = 'A'")),
              1);
    // The largest 14-digit counter still formats to 15 characters.
    EXPECT_EQ(formatDocumentNumber(QStringLiteral("Z"), 99999999999999LL).size(), 15);
}

TEST_P(DocumentNumbersTest, ANumberADocumentAlreadyCarriesIsSkipped) {
    // Typed in by hand on an order of kind '6'; the waybill series of the same letter is free.
    db->exec(QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES "
                            "('6', 'C00000000000001', '120.01.001'), "
                            "('6', 'C00000000000002', '120.01.001')"));
    // Numbers 1 and 2 of series C are already on kind '6' orders, so the counter passes over them
    // and gives 3.
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("C")), "C00000000000003");
    EXPECT_EQ(draw(DocumentKind::Waybill, QStringLiteral("C")), "C00000000000001");
}

TEST_P(DocumentNumbersTest, ASeriesIsOneCharacter) {
    // An empty series, a two-character series and a blank space are each refused with the same
    // message, and no counter row is created.
    for (const QString& series : {QString(), QStringLiteral("AB"), QStringLiteral(" ")}) {
        try {
            draw(DocumentKind::CustomerOrder, series);
            ADD_FAILURE() << "series '" << series.toStdString() << "' was accepted";
        } catch (const ErpError& error) {
            EXPECT_EQ(error.text(),
                      QStringLiteral("Seri tek karakter olmalıdır: '%1'").arg(series));
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSERINO")), 0);
}

TEST_P(DocumentNumbersTest, AUsedUpSeriesIsAnError) {
    // The counter is already at the largest 14-digit value, so the next number would need 15
    // digits and is refused.
    db->exec(QStringLiteral("INSERT INTO TBLSERINO (FTIRSIP, SERI, SON_NUMARA) "
                            "VALUES ('6', 'D', 99999999999999)"));
    try {
        draw(DocumentKind::CustomerOrder, QStringLiteral("D"));
        ADD_FAILURE() << "a 16-character number was drawn";
    } catch (const ErpError& error) {
        EXPECT_EQ(error.text(), "'D' serisinin numaraları tükendi.");
    }
}

TEST_P(DocumentNumbersTest, ARolledBackTransactionGivesTheNumberBack) {
    {
        // The counter is updated inside the caller's transaction. Leaving the block without a
        // commit rolls it back, so the same number is drawn again.
        db::Transaction transaction(*db);
        EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("E")), "E00000000000001");
    } // no commit
    EXPECT_EQ(draw(DocumentKind::CustomerOrder, QStringLiteral("E")), "E00000000000001");
}

TEST_P(DocumentNumbersTest, TwoConnectionsDrawingAtOnceNeverGetTheSameNumber) {
    constexpr int kPerConnection = 25;
    const db::ConnectionSettings settings = db->settings();
    std::vector<QString> drawn[2];
    std::string failures[2];
    std::atomic<int> ready{0};
    // Each thread opens its own connection and then waits until both are open, so that their draws
    // overlap. A thread that fails still raises the ready count, so the other one does not wait
    // forever.
    auto worker = [&](int index) {
        try {
            auto own = db::Database::open(settings);
            ++ready;
            while (ready.load() < 2) {
                std::this_thread::yield();
            }
            for (int k = 0; k < kPerConnection; ++k) {
                drawn[index].push_back(
                    drawDocumentNumber(*own, DocumentKind::CustomerOrder, QStringLiteral("K")));
            }
        } catch (const std::exception& error) {
            ++ready;
            failures[index] = error.what();
        }
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);
    first.join();
    second.join();
    ASSERT_EQ(failures[0], "");
    ASSERT_EQ(failures[1], "");

    QSet<QString> all;
    for (const auto& numbers : drawn) {
        for (const QString& number : numbers) {
            all.insert(number);
        }
    }
    // 50 distinct numbers, exactly 1 to 50: neither thread got a duplicate and no number was lost.
    ASSERT_EQ(all.size(), 2 * kPerConnection);
    for (int n = 1; n <= 2 * kPerConnection; ++n) {
        EXPECT_TRUE(all.contains(formatDocumentNumber(QStringLiteral("K"), n))) << n;
    }
}

// Runs on every backend that testBackends() offers.
INSTANTIATE_TEST_SUITE_P(Backends, DocumentNumbersTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::erp_test
