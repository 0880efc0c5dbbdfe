// The statement a lookup builds: its lines in order, the bound filter patterns, restriction
// lines and ordering; and what confirming returns.
#include "lookup/LookupSearch.h"

#include <gtest/gtest.h>

using namespace trelvanto;
using namespace trelvanto::lookup;

namespace {

// The exact select line the rbCari kind builds; the "where 1=1" lets every filter and restriction
// line be appended as it stands, each beginning with "and".
const QString kCariSelect =
    QStringLiteral("select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from "
                   "VW_CARIBAKIYE where 1=1");

// Builds the expected condition for a filled box: column and bound value both go through
// af_EngChange with the same second argument, and the parameter is named after the 1-based box, so
// filterLine("cari_isim", 2) compares with :F2. In C++ the '\\' is a single backslash, so the
// server treats a backslash in the pattern as the escape character.
QString filterLine(const char* column, int box) {
    return QStringLiteral(" and af_EngChange(%1,'') LIKE af_EngChange(:F%2,'') ESCAPE '\\'")
        .arg(QLatin1String(column))
        .arg(box);
}

TEST(LookupSql, NoFilledBoxListsTheWholeViewInOrder) {
    const RehberSearch search(lookupKind(rbCari));
    EXPECT_EQ(search.BuildSelect(), kCariSelect);
    // No boxes at all gives two lines, the select and the ordering, with nothing bound.
    const LookupStatement statement = search.buildSearch({});
    EXPECT_EQ(statement.lines(), QStringList({kCariSelect, " ORDER BY cari_kod NULLS FIRST"}));
    EXPECT_TRUE(statement.params.isEmpty());
    // Boxes holding nothing add nothing.
    EXPECT_EQ(search.buildSearch({"", "", ""}).sql, statement.sql);
}

TEST(LookupSql, FilledBoxesAddOneConditionEachInTheBoxesOrder) {
    const RehberSearch search(lookupKind(rbCari));
    // One box: the second.
    LookupStatement one = search.buildSearch({"", "ab"});
    EXPECT_EQ(one.lines(), QStringList({kCariSelect, filterLine("cari_isim", 2),
                                        " ORDER BY cari_kod NULLS FIRST"}));
    EXPECT_EQ(one.params.size(), 1);
    // The typed text is wrapped in % on both sides so it matches anywhere in the column: "ab" is
    // bound as "%ab%".
    EXPECT_EQ(one.params.text("F2"), QStringLiteral("%ab%"));

    // Two boxes: the lines follow the boxes (İl before Koşul Kodu), whatever was typed first.
    LookupStatement two = search.buildSearch({"", "", "", "İst", "", "", "", "K1"});
    EXPECT_EQ(two.lines(),
              QStringList({kCariSelect, filterLine("il", 4), filterLine("Kosul_Kodu", 8),
                           " ORDER BY cari_kod NULLS FIRST"}));
    EXPECT_EQ(two.params.text("F4"), QStringLiteral("%Ýst%"));
    EXPECT_EQ(two.params.text("F8"), QStringLiteral("%K1%"));
}

TEST(LookupSql, TheTypedTextIsBoundNeverSpliced) {
    const RehberSearch search(lookupKind(rbStok));
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"şaft", "%þaft%"}, // Ş ş İ ı Ğ ğ go to their legacy stand-ins
        {"İĞNE ığ", "%ÝÐNE ýð%"}, {"çöü ÇÖÜ", "%çöü ÇÖÜ%"}, // other Turkish letters stay
        {"o'neil", "%o'neil%"},                         // a quote needs nothing: the value is bound
        {"%50", "%%50%"},                               // % and _ stay wildcards
        {"a_b", "%a_b%"},         {"a\\b", "%a\\\\b%"}, // a backslash matches itself
        {" ab ", "% ab %"},                             // not trimmed
    };
    for (const auto& c : cases) {
        const LookupStatement statement = search.buildSearch({QString::fromUtf8(c.typed)});
        EXPECT_EQ(statement.params.text("F1"), QString::fromUtf8(c.pattern)) << c.typed;
        // The typed text must not appear anywhere in the SQL text, only in the bound value; it is
        // trimmed so the check looks for the typed characters themselves.
        EXPECT_FALSE(statement.sql.contains(QString::fromUtf8(c.typed).trimmed())) << c.typed;
        // The free function filterPattern gives the same pattern that buildSearch binds.
        EXPECT_EQ(filterPattern(QString::fromUtf8(c.typed)), QString::fromUtf8(c.pattern));
    }
}

TEST(LookupSql, RestrictionLinesAreJoinedIntoOneLineBeforeTheOrdering) {
    RehberSearch search(lookupKind(rbCari));
    search.addRestrictions({"and PLASIYER_KODU='P1'", " AND BOLGE_KODU='B2'"});
    const LookupStatement statement = search.buildSearch({"C1"});
    // The restriction lines are concatenated as given, with no separator added; the second line's
    // own leading space keeps the two conditions apart.
    EXPECT_EQ(statement.lines(), QStringList({kCariSelect, filterLine("cari_kod", 1),
                                              "and PLASIYER_KODU='P1' AND BOLGE_KODU='B2'",
                                              " ORDER BY cari_kod NULLS FIRST"}));
    RehberSearch none(lookupKind(rbCari));
    none.addRestrictions({});
    EXPECT_TRUE(none.fKisit.isEmpty());
    // An empty restriction list adds no line, leaving only the select and the ordering.
    EXPECT_EQ(none.buildSearch({}).lines().size(), 2);
}

TEST(LookupSql, EachSortRule) {
    const struct {
        TRehberListType kind;
        const char* lastLine;
    } cases[] = {
        {rbCari, " ORDER BY cari_kod NULLS FIRST"},
        {rbBekleyenSip, " ORDER BY TARIH DESC NULLS LAST"}, // newest orders first
        {rbMusteriSiparis, " ORDER BY TARIH DESC NULLS LAST"},
        {rbMuadil, " ORDER BY MUADIL_GRUP NULLS FIRST"},
        {rbMarka, "select MARKA from VW_MARKA where 1=1"}, // no ordering clause
    };
    // orderTerms adds NULLS FIRST to ascending terms and NULLS LAST to descending ones, and leaves
    // a term that already names its nulls untouched. Empty values therefore come first in
    // ascending order and last in descending order, on either server.
    EXPECT_EQ(orderTerms(QStringLiteral("a, b desc")),
              QStringLiteral("a NULLS FIRST, b desc NULLS LAST"));
    EXPECT_EQ(orderTerms(QStringLiteral("a NULLS LAST")), QStringLiteral("a NULLS LAST"));
    for (const auto& c : cases) {
        const QStringList lines = RehberSearch(lookupKind(c.kind)).buildSearch({}).lines();
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.lastLine)) << c.kind;
        // rbMarka has no ordering, so its last line is the select itself.
        EXPECT_EQ(lines.filter(QStringLiteral("ORDER BY")).size(), c.kind == rbMarka ? 0 : 1);
    }
}

TEST(LookupSql, ConfirmingNeedsAnOpenListAndACurrentRow) {
    db::RecordSet rows({"TAMAMLAYICI_ID", "ACIKLAMA", "TUTAR"});
    rows.appendRow({qlonglong(12), "Fren seti", 12.5});
    // No record set, an empty one, or row -1 all give no value. The field name is matched
    // regardless of case, and the number 12.5 comes back as "12,5".
    EXPECT_FALSE(confirmedValue(std::nullopt, 0, QStringLiteral("TAMAMLAYICI_ID")));
    EXPECT_FALSE(confirmedValue(db::RecordSet(rows.columns()), 0, QStringLiteral("ACIKLAMA")));
    EXPECT_FALSE(confirmedValue(rows, -1, QStringLiteral("ACIKLAMA")));
    EXPECT_EQ(confirmedValue(rows, 0, QStringLiteral("tamamlayici_id")), QStringLiteral("12"));
    EXPECT_EQ(confirmedValue(rows, 0, QStringLiteral("ACIKLAMA")), QStringLiteral("Fren seti"));
    EXPECT_EQ(confirmedValue(rows, 0, QStringLiteral("TUTAR")), QStringLiteral("12,5"));
}

} // namespace
