// Params, flag reading, date parsing and connection keywords, without a database.
#include "db/ConnectionSettings.h"
#include "db/Params.h"
#include "db/RecordSet.h"

#include <gtest/gtest.h>

namespace trelvanto {
namespace {

using db::Params;

// Params looks names up without regard to letter case. set() on a name that already exists
// replaces its value in place instead of adding an entry, and set() returns the Params so calls
// can be chained.
TEST(ParamsTest, NamesIgnoreLetterCaseAndSetReplaces) {
    Params p{{"METIN", "vida"}, {"Adet", 3}};
    p.set(QStringLiteral("metin"), QStringLiteral("somun")).set(QStringLiteral("YENI"), 1.5);
    // The count is three, not four: setting "metin" replaced the value under "METIN", and only
    // "YENI" was new.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p.text(QStringLiteral("Metin")), QStringLiteral("somun"));
    EXPECT_EQ(p.toInt(QStringLiteral("ADET")), 3);
    EXPECT_DOUBLE_EQ(p.toDouble(QStringLiteral("yeni")), 1.5);
    EXPECT_FALSE(p.contains(QStringLiteral("YOK")));
    // A name that is absent reads as an invalid QVariant, and text() gives an empty string for it,
    // not a null one.
    EXPECT_FALSE(p.value(QStringLiteral("YOK")).isValid());
    EXPECT_EQ(p.text(QStringLiteral("YOK")), QString(""));
    QStringList order;
    for (const db::Param& e : p) {
        order << e.name;
    }
    // The replaced entry keeps the spelling it was first given ("METIN") and its place in the
    // order.
    EXPECT_EQ(order, QStringList({"METIN", "Adet", "YENI"}));
}

// Each value is read as a flag two ways, through Params::toBool and through a RecordSet row, so
// the two readers must agree. The texts "E", "e", "True" and "1" count as true. "H", "False",
// empty text and a null variant count as false. Numbers count as true when they are nonzero.
TEST(ParamsTest, FlagsReadTheSiteWay) {
    const std::pair<QVariant, bool> cases[] = {
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {2.0, true},
        {QStringLiteral("E"), true},
        {QStringLiteral("e"), true},
        {QStringLiteral("True"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("H"), false},
        {QStringLiteral("False"), false},
        {QStringLiteral(""), false},
        {QVariant(), false},
    };
    for (const auto& [value, expected] : cases) {
        // Failures are labelled with the value's text, so the failing case can be told apart in
        // the loop.
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(Params({{"F", value}}).toBool(QStringLiteral("F")), expected);
        // The row is looked up as "f" against column "F", so reading a row also ignores letter
        // case.
        db::RecordSet rows({QStringLiteral("F")});
        rows.appendRow({value});
        EXPECT_EQ(rows.row(0).toBool(QStringLiteral("f")), expected);
    }
}

// All cases go into one column "T" in the same order, so row i is checked against cases[i].second.
TEST(RowTest, DatesAreReadFromIsoTextAndNativeValues) {
    const QDateTime at(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // ISO text may use a space or a "T" separator, with minutes, seconds and a fraction all
    // optional. A fraction of ".25" reads as 250 ms, matching `at`. A QDate becomes the start of
    // its day. Day-first dotted text, a day past the month's end and null all give an invalid
    // QDateTime.
    const std::pair<QVariant, QDateTime> cases[] = {
        {QStringLiteral("2024-02-29"), QDate(2024, 2, 29).startOfDay()},
        {QStringLiteral("2024-02-29 13:45"), QDateTime(QDate(2024, 2, 29), QTime(13, 45))},
        {QStringLiteral("2024-02-29 13:45:07"), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7))},
        {QStringLiteral("2024-02-29T13:45:07.25"), at},
        {QStringLiteral("2024-02-29 13:45:07.250"), at},
        {at, at},
        {QDate(2024, 2, 29), QDate(2024, 2, 29).startOfDay()},
        {QStringLiteral("29.02.2024"), QDateTime()},
        {QStringLiteral("2024-02-30"), QDateTime()},
        {QVariant(), QDateTime()},
    };
    db::RecordSet rows({QStringLiteral("T")});
    for (const auto& [value, expected] : cases) {
        rows.appendRow({value});
    }
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows.at(i, 0).toString().toStdString());
        const db::Row row = rows.row(i);
        EXPECT_EQ(row.dateTime(QStringLiteral("t")), cases[i].second);
        // date() must equal the date part of the same expectation, so every invalid case also
        // gives a null QDate.
        EXPECT_EQ(row.date(QStringLiteral("t")), cases[i].second.date());
    }
}

// The keyword string tests several parsing rules. Spaces may stand around "=" ("port = 5433").
// Single quotes keep a value with spaces together. A backslash-escaped quote stays in the value as
// a plain quote. A quoted value may itself contain "=".
TEST(ConnectionSettingsTest, ReadsLibpqKeywords) {
    const auto s = db::ConnectionSettings::fromPostgresKeywords(
        QStringLiteral("host=127.0.0.1 port = 5433 user=trelvanto dbname='site db' password=secret "
                       "application_name='O\\'Neil' options='-c search_path=x' connect_timeout=9 "
                       "sslmode=require"));
    // Building settings from these keywords always selects the PostgreSQL backend.
    EXPECT_EQ(s.backend, db::Backend::PostgreSQL);
    EXPECT_EQ(s.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.port, 5433);
    EXPECT_EQ(s.user, QStringLiteral("trelvanto"));
    EXPECT_EQ(s.database, QStringLiteral("site db"));
    EXPECT_EQ(s.applicationName, QStringLiteral("O'Neil"));
    // The options value is kept whole, including its inner "=", with the surrounding quotes
    // removed.
    EXPECT_EQ(s.extraOptions, QStringLiteral("-c search_path=x"));
    EXPECT_EQ(s.connectTimeoutSeconds, 9);
}

} // namespace
} // namespace trelvanto
