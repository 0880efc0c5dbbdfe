// Values travel through bound parameters unchanged and can never change what a statement does;
// results read the same on both backends.
#include "db/Database.h"
#include "support/TestBackends.h"

#include <gtest/gtest.h>

namespace trelvanto {
namespace {

using db::Backend;
using db::DbError;
using db::Params;

class BindingTest : public BackendTest {
protected:
    // Each test starts with a fresh vals table holding one column per kind of value checked.
    void SetUp() override {
        BackendTest::SetUp();
        db->execScript(QStringLiteral(
            "CREATE TABLE vals (id INTEGER PRIMARY KEY, txt TEXT, num BIGINT, dbl DOUBLE PRECISION,"
            " amount NUMERIC(18,4), day DATE, stamp TIMESTAMP, flag SMALLINT, data {BLOB})"));
    }
    // Inserts one value into `column` and reads the column back by id.
    QVariant roundTrip(const QString& column, const QVariant& value) {
        // A fresh id for each call, so every round trip writes its own row and reads only that row
        // back.
        const int id = ++lastId;
        // Only the column name is spliced into the text; the value always travels as a bound
        // parameter.
        db->exec(QStringLiteral("INSERT INTO vals (id, %1) VALUES (:ID, :V)").arg(column),
                 {{"ID", id}, {"V", value}});
        // The lower-case :id is filled from "ID" because placeholder names are matched without
        // regard to case.
        return db->scalar(QStringLiteral("SELECT %1 FROM vals WHERE id = :id").arg(column),
                          {{"ID", id}});
    }
    int lastId = 0;
};

TEST_P(BindingTest, TextRoundTripsUnchangedAndMatchesItself) {
    // Quotes, LIKE wildcards, backslashes, Turkish letters, statement-breaking text,
    // placeholder-like text, control characters and a 10000-character string.
    const QString texts[] = {
        QStringLiteral("it's"),
        QStringLiteral("''"),
        QStringLiteral("100%"),
        QStringLiteral("a_b"),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("ğüşıöç ĞÜŞİÖÇ"),
        QStringLiteral("x'); DROP TABLE vals; --"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral(":V ? $1 $$ -- /*"),
        QStringLiteral("line\nbreak\ttab"),
        QString(10000, QChar(u'ş')),
    };
    for (const QString& text : texts) {
        // Labels a failure with the first 40 characters of the text.
        SCOPED_TRACE(text.left(40).toStdString());
        const QVariant back = roundTrip(QStringLiteral("txt"), QVariant(text));
        EXPECT_EQ(back.toString(), text);
        // The value compares equal to itself in a WHERE clause and matches nothing else.
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT COUNT(*) FROM vals WHERE txt = :T"), {{"T", text}})
                .toInt(),
            1);
    }
    // The row count equals the number of texts, so no text added, removed or altered any row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM vals")).toInt(),
              static_cast<int>(std::size(texts)));
}

TEST_P(BindingTest, EmptyTextStaysEmptyAndNullStaysNull) {
    // An empty string comes back as an empty, non-null value and is not turned into NULL.
    const QVariant empty = roundTrip(QStringLiteral("txt"), QVariant(QStringLiteral("")));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString(""));
    EXPECT_TRUE(roundTrip(QStringLiteral("txt"), QVariant()).isNull());
    EXPECT_TRUE(roundTrip(QStringLiteral("num"), QVariant()).isNull());
    EXPECT_TRUE(roundTrip(QStringLiteral("day"), QVariant()).isNull());
}

TEST_P(BindingTest, NumbersDatesFlagsAndBytesRoundTripWithTheSameTypes) {
    // 0, -1 and 2147483647 fit in int and come back as Int; -9007199254740993 does not fit, comes
    // back as LongLong, and lies beyond the integers a double holds exactly.
    for (const qlonglong n : {0LL, -1LL, 2147483647LL, -9007199254740993LL}) {
        const QVariant back = roundTrip(QStringLiteral("num"), n);
        EXPECT_EQ(back.toLongLong(), n);
        // The same type on both servers: int when it fits, else qlonglong.
        EXPECT_EQ(back.typeId(), n == static_cast<int>(n) ? QMetaType::Int : QMetaType::LongLong);
    }
    for (const double d : {0.1, -1234.5678, 1e-10, 12345678.25}) {
        EXPECT_DOUBLE_EQ(roundTrip(QStringLiteral("dbl"), d).toDouble(), d);
    }
    // A NUMERIC column reads back as Double even when the bound value is the integer 3.
    const QVariant amount = roundTrip(QStringLiteral("amount"), 12.5);
    EXPECT_EQ(amount.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(amount.toDouble(), 12.5);
    EXPECT_EQ(roundTrip(QStringLiteral("amount"), 3).typeId(), QMetaType::Double);

    // A leap day checks that the date is stored and read without shifting.
    const QVariant day = roundTrip(QStringLiteral("day"), QDate(2024, 2, 29));
    EXPECT_EQ(day.typeId(), QMetaType::QDate);
    EXPECT_EQ(day.toDate(), QDate(2024, 2, 29));
    // The second stamp carries 125 milliseconds, which must survive the round trip.
    for (const QDateTime& stamp : {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)),
                                   QDateTime(QDate(2024, 3, 31), QTime(2, 30, 0, 125))}) {
        const QVariant back = roundTrip(QStringLiteral("stamp"), stamp);
        EXPECT_EQ(back.typeId(), QMetaType::QDateTime);
        EXPECT_EQ(back.toDateTime(), stamp);
    }

    // Flags live in SMALLINT columns on both backends; a bool binds as 0/1.
    for (const bool flag : {true, false}) {
        const QVariant back = roundTrip(QStringLiteral("flag"), flag);
        EXPECT_EQ(back.typeId(), QMetaType::Int);
        EXPECT_EQ(back.toInt(), flag ? 1 : 0);
    }

    // The explicit length of 10 keeps the bytes after the embedded zero byte instead of stopping
    // at it.
    const QByteArray bytes("\x00\x01'\\\xff\x80 end", 10);
    EXPECT_EQ(roundTrip(QStringLiteral("data"), bytes).toByteArray(), bytes);
}

TEST_P(BindingTest, NamedPlaceholdersRepeatIgnoreCaseAndSkipLiterals) {
    // :n and :N are one parameter bound to 21, so twice is 42; the text in the string literal, the
    // quoted identifier and the comment is not taken as a placeholder, and the unused parameter
    // causes no error.
    const auto rows =
        db->query(QStringLiteral("SELECT CAST(:n AS INTEGER) + CAST(:N AS INTEGER) AS twice,"
                                 " 'at 10:30 :N' AS literal, \"v\".\"x:y\" AS quoted"
                                 " FROM (SELECT 1 AS \"x:y\") \"v\" -- :N in a comment"),
                  {{"N", 21}, {"UNUSED", "fine"}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.row(0).toInt("twice"), 42);
    EXPECT_EQ(rows.row(0).text("literal"), QStringLiteral("at 10:30 :N"));
    EXPECT_EQ(rows.row(0).toInt("quoted"), 1);
    // PostgreSQL only: the :: cast is not a placeholder, and dollar-quoted and E'' strings keep :N
    // and ? literally; with N = x the first gives " it's :N ? " + "?" + "x".
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT :V::integer + 1"), {{"V", "41"}}).toInt(), 42);
        // Constants the driver's own placeholder scan would misread.
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT $$ it's :N ? $$ || $t$?$t$ || :N"), {{"N", "x"}})
                .toString(),
            QStringLiteral(" it's :N ? ?x"));
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT E'it\\'s :N ?\\\\' || :N"), {{"N", "x"}}).toString(),
            QStringLiteral("it's :N ?\\x"));
    }
}

TEST_P(BindingTest, AMissingParameterIsNamedAndNothingRuns) {
    try {
        // The statement names METIN but only ID is supplied.
        db->exec(QStringLiteral("INSERT INTO vals (id, txt) VALUES (:ID, :METIN)"), {{"ID", 1}});
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        // The error names the missing parameter, is not a lost connection, and nothing is
        // inserted.
        EXPECT_TRUE(e.message().contains(QStringLiteral("METIN"))) << e.what();
        EXPECT_FALSE(e.connectionLost());
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM vals")).toInt(), 0);
}

TEST_P(BindingTest, ColumnsAreFoundWhateverTheLetterCase) {
    db->exec(QStringLiteral("CREATE TABLE cari (CariKod TEXT, CARI_ISIM TEXT)"));
    db->exec(QStringLiteral("INSERT INTO cari VALUES ('120.01', 'Yılmaz Oto')"));
    const auto rows = db->query(QStringLiteral("SELECT CariKod, cari_isim FROM cari"));
    ASSERT_EQ(rows.size(), 1);
    // Column lookup ignores letter case; columnIndex returns -1 for an unknown name, while value()
    // and Row::value() throw a DbError naming it.
    EXPECT_EQ(rows.columnIndex(QStringLiteral("CARIKOD")), 0);
    EXPECT_EQ(rows.columnIndex(QStringLiteral("Cari_Isim")), 1);
    EXPECT_EQ(rows.columnIndex(QStringLiteral("yok")), -1);
    EXPECT_EQ(rows.value(0, QStringLiteral("carikod")).toString(), QStringLiteral("120.01"));
    for (const db::Row& row : rows) {
        EXPECT_EQ(row.text(QStringLiteral("CARI_isim")), QStringLiteral("Yılmaz Oto"));
    }
    try {
        rows.value(0, QStringLiteral("CARI_ADI"));
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CARI_ADI"))) << e.what();
    }
    EXPECT_THROW(rows.row(0).value(QStringLiteral("CARI_ADI")), DbError);
}

// Every test here runs once for each backend testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, BindingTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto
