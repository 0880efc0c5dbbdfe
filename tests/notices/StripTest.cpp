// The banner and footer strips: which rows are live, how a fetch reads them page by page (also
// on a thread of its own), how a strip rotates and refetches, and what a double-click asks for.
#include "NoticeFixture.h"

#include "notices/StripClick.h"
#include "notices/StripContent.h"
#include "notices/StripFetcher.h"
#include "notices/StripRotation.h"

#include <QSignalSpy>
#include <QTest>

namespace trelvanto::notices_test {
namespace {

using namespace trelvanto::notices;

// A separate fixture name lets the strip tests get their own per-backend instantiation below.
class StripSiteTest : public NoticeSiteTest {};

TEST_P(StripSiteTest, LiveFooterRowsArriveInPagesOfTen) {
    const struct {
        int rows;
        std::vector<int> pageStarts;
    } cases[] = {
        {0, {}},
        {10, {0}},
        {20, {0, 10, 20}}, // the last page is read and comes back empty
        {25, {0, 10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        db->exec(QStringLiteral("DELETE FROM TB_FOOTER"));
        footers(c.rows);
        // All footers span today, so the live count equals the number inserted.
        EXPECT_EQ(liveStripCount(customerSite(), StripKind::Footer), c.rows);
        const StripFetchResult read = fetchStrip(customerSite(), StripKind::Footer);
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_EQ(read.pageStarts, c.pageStarts);
        ASSERT_EQ(static_cast<int>(read.rows.size()), c.rows);
        // Row i carries ARAMATEXT F(i+1) because footers numbers SIRA from 1.
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ(read.rows[static_cast<std::size_t>(i)].aramaText,
                      QStringLiteral("F%1").arg(i + 1))
                << "in the order of SIRA";
    }
}

TEST_P(StripSiteTest, ABannerIsLiveFromItsStartToTheEndOfItsEndDay) {
    // Only the banner ending at the start of today is live on the left: the others ended yesterday
    // or start tomorrow. The right side is counted on its own.
    banner("L", 1, dayStart(-5), dayEnd(-1), QStringLiteral("DÜN BİTTİ"));
    banner("L", 2, dayStart(-5), dayStart(0), QStringLiteral("BUGÜN BİTİYOR"));
    banner("L", 3, dayStart(1), dayEnd(5), QStringLiteral("YARIN BAŞLIYOR"));
    banner("R", 1, dayStart(-5), dayEnd(5), QStringLiteral("SAĞ"));

    EXPECT_EQ(liveStripCount(customerSite(), StripKind::BannerLeft), 1);
    EXPECT_EQ(liveStripCount(customerSite(), StripKind::BannerRight), 1);
    const StripFetchResult left = fetchStrip(customerSite(), StripKind::BannerLeft);
    ASSERT_EQ(left.rows.size(), 1u);
    EXPECT_EQ(left.rows[0].aramaText, QStringLiteral("BUGÜN BİTİYOR"));
    EXPECT_EQ(left.rows[0].resim, QByteArray("jpeg-2"));
    EXPECT_EQ(left.rows[0].isLink, QStringLiteral("A"));
}

TEST_P(StripSiteTest, AFetchThreadReadsOverItsOwnConnectionAndHandsTheRowsBack) {
    banner("R", 1, dayStart(-1), dayEnd(1), QStringLiteral("FİLTRE"));
    // The second banner has no search text and only a brand, which must arrive in marka.
    banner("R", 2, dayStart(-1), dayEnd(1), QVariant(), QStringLiteral("KOLVEX"));
    StripFetcher fetcher;
    QSignalSpy fetched(&fetcher, &StripFetcher::fetched);
    // The fetch runs over its own connection built from a copy of the customer settings, renamed
    // so it can be told apart from the test's connection.
    db::ConnectionSettings own = customerSite().settings();
    own.applicationName = QStringLiteral("banner");
    ASSERT_TRUE(fetcher.start(StripKind::BannerRight, own));
    EXPECT_FALSE(fetcher.start(StripKind::BannerRight, own)) << "one fetch per strip at a time";
    // The fetched signal carries the strip kind and the result. By the time it arrives, running()
    // is already false for that kind.
    ASSERT_TRUE(fetched.wait(20000));
    EXPECT_FALSE(fetcher.running(StripKind::BannerRight));
    EXPECT_EQ(fetched.at(0).at(0).value<StripKind>(), StripKind::BannerRight);
    const auto result = fetched.at(0).at(1).value<StripFetchResult>();
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[1].marka, QStringLiteral("KOLVEX"));

    // Gone before its fetch ends: nothing waits and nothing arrives.
    auto early = std::make_unique<StripFetcher>();
    ASSERT_TRUE(early->start(StripKind::BannerRight, own));
    early.reset();
    QTest::qWait(300);
}

INSTANTIATE_TEST_SUITE_P(Backends, StripSiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// Fields are in StripItem order: inckeyno i, resim holding the number as text, three empty values,
// and isLink "A".
std::vector<StripItem> items(int count) {
    std::vector<StripItem> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, QByteArray::number(i), {}, {}, {}, QStringLiteral("A")});
    return rows;
}

TEST(StripRotationTest, NoLiveRowKeepsTheStripBlankAndRefetchesOnlyAfterAThousandTicks) {
    // The limit of 1000 is what StripRotation derives from the 100 given here.
    StripRotation strip(100);
    EXPECT_EQ(strip.tick(), StripRotation::Tick::StartFetch) << "the first tick fetches";
    EXPECT_EQ(strip.repeatLimit(), 1000);
    // Until fetched() hands rows back, each tick reports Busy and nothing moves.
    EXPECT_EQ(strip.tick(), StripRotation::Tick::Busy) << "nothing while the fetch runs";
    strip.fetched({});
    int ticks = 0;
    while (strip.tick() == StripRotation::Tick::Moved) {
        EXPECT_EQ(strip.current(), nullptr);
        ++ticks;
    }
    // The counter restarts at 1 when a fetch starts: with the tick that started it, the next
    // fetch comes with the 1000th tick.
    EXPECT_EQ(ticks + 2, 1000);
}

// Before any rows are fetched next() returns false. After fetched() the first row is current, and
// each tick steps forward and wraps: 1 becomes 2, 3, 1, 2.
TEST(StripRotationTest, RowsRotateAndTheArrowsRestWhileAFetchRuns) {
    StripRotation strip(100);
    strip.tick();
    EXPECT_FALSE(strip.next()) << "no table yet";
    strip.fetched(items(3));
    ASSERT_NE(strip.current(), nullptr);
    EXPECT_EQ(strip.current()->inckeyno, 1);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strip.tick(), StripRotation::Tick::Moved);
        shown.push_back(strip.current()->inckeyno);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2}));
    // prior() steps from 2 back to 1. At the first row it still returns true but leaves row 1
    // current.
    EXPECT_TRUE(strip.prior());
    EXPECT_EQ(strip.current()->inckeyno, 1);
    EXPECT_TRUE(strip.prior()) << "the first row stays first";
    EXPECT_EQ(strip.current()->inckeyno, 1);

    // A strip that refetches shows nothing, and its arrows do nothing, until the rows are back.
    StripRotation refetching(100);
    refetching.tick();
    refetching.fetched(items(6));
    // Ticks until the first tick that is not Moved, which is the one that starts the refetch.
    while (refetching.tick() == StripRotation::Tick::Moved) {
    }
    EXPECT_TRUE(refetching.fetching());
    EXPECT_EQ(refetching.current(), nullptr);
    EXPECT_FALSE(refetching.next());
    EXPECT_FALSE(refetching.prior());
    // New rows after a refetch start again at the first row, whatever was shown before.
    refetching.fetched(items(2));
    EXPECT_EQ(refetching.current()->inckeyno, 1);
}

// From top to bottom: a banner with only a brand searches by brand; a footer with a search text
// searches by it; a banner with neither does nothing; "W" opens the link, a 320-character one cut
// to 299 characters; a footer's short link opens whole; and a footer with an empty isLink does
// nothing despite its text and link.
TEST(StripClickTest, ADoubleClickSearchesOpensALinkOrDoesNothing) {
    const QString longLink = QStringLiteral("https://example.com/") + QString(300, u'a');
    const struct {
        StripItem item;
        bool banner;
        StripClick::Action action;
        QString aramaText;
        QString marka;
        int linkLength;
        bool clear;
    } cases[] = {
        {{1, {}, {}, QStringLiteral("KOLVEX"), {}, QStringLiteral("A")},
         true,
         StripClick::Action::Search,
         {},
         QStringLiteral("KOLVEX"),
         0,
         true},
        {{1, {}, QStringLiteral("BALATA"), {}, {}, QStringLiteral("A")},
         false,
         StripClick::Action::Search,
         QStringLiteral("BALATA"),
         {},
         0,
         true},
        {{1, {}, {}, {}, {}, QStringLiteral("A")}, true, StripClick::Action::None, {}, {}, 0, true},
        {{1, {}, {}, {}, longLink, QStringLiteral("W")},
         true,
         StripClick::Action::OpenLink,
         {},
         {},
         299,
         true},
        {{1, {}, {}, {}, QStringLiteral("https://e.com"), QStringLiteral("W")},
         false,
         StripClick::Action::OpenLink,
         {},
         {},
         13,
         false},
        {{1, {}, QStringLiteral("X"), {}, QStringLiteral("https://e.com"), QStringLiteral("")},
         false,
         StripClick::Action::None,
         {},
         {},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.isLink.toStdString() + (c.banner ? " banner" : " footer"));
        const StripClick click = stripClick(c.item, c.banner);
        EXPECT_EQ(click.action, c.action);
        EXPECT_EQ(click.aramaText, c.aramaText);
        EXPECT_EQ(click.marka, c.marka);
        EXPECT_EQ(click.link.size(), c.linkLength);
        EXPECT_EQ(click.clearSearchBoxes, c.clear);
    }
}

} // namespace
} // namespace trelvanto::notices_test
