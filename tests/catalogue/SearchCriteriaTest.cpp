// The search panel's logic without a database: the criterion check, the parameters sent, the
// not-found message, the log description and the history.
#include "catalogue/SearchHistory.h"
#include "catalogue/SearchLog.h"
#include "catalogue/SearchMessages.h"
#include "catalogue/SearchParameters.h"
#include "shell/ProgramUser.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trelvanto;
using namespace trelvanto::catalogue;

namespace {

ComboSelection item(int index, const char* value, const char* text) {
    return {index, QString::fromUtf8(value), QString::fromUtf8(text)};
}

struct CheckCase {
    const char* name;
    std::function<void(SearchCriteria&)> set;
};

TEST(Vrtkontrol, EachCriterionAloneIsEnoughAndNothingIsNot) {
    EXPECT_FALSE(vrtkontrol(SearchCriteria{}));
    const CheckCase cases[] = {
        {"quick text", [](SearchCriteria& c) { c.hizliArama = QStringLiteral("x"); }},
        {"main category text", [](SearchCriteria& c) { c.ana = item(1, "10", "FİLTRE"); }},
        {"sub-category", [](SearchCriteria& c) { c.alt1 = item(0, "1010", "YAĞ"); }},
        {"second sub-category", [](SearchCriteria& c) { c.alt2 = item(0, "AG1", "G"); }},
        {"supplier", [](SearchCriteria& c) { c.marka = QStringLiteral("BOSCH"); }},
        {"model", [](SearchCriteria& c) { c.aracModel = QStringLiteral("FOCUS"); }},
        {"group code", [](SearchCriteria& c) { c.grupKodu = QStringLiteral("E"); }},
        {"part number", [](SearchCriteria& c) { c.orjinalKodu = QStringLiteral("0 986"); }},
        {"make", [](SearchCriteria& c) { c.aracMarka = QStringLiteral("FORD"); }},
        {"equivalence key", [](SearchCriteria& c) { c.muadil = QStringLiteral("7"); }},
        {"complementary list", [](SearchCriteria& c) { c.tamamlayici = QStringLiteral(" ('A')"); }},
        {"blank stock status", [](SearchCriteria& c) { c.durumIndex = 0; }},
        {"stock status", [](SearchCriteria& c) { c.durumIndex = 5; }},
        {"campaign", [](SearchCriteria& c) { c.kampanya = true; }},
        {"new", [](SearchCriteria& c) { c.yeni = true; }},
        {"spare", [](SearchCriteria& c) { c.ldYedek = true; }},
    };
    for (const CheckCase& test : cases) {
        SearchCriteria c;
        test.set(c);
        EXPECT_TRUE(vrtkontrol(c)) << test.name;
    }
    // The empty first item of the main category shows no text: no criterion.
    SearchCriteria emptyItem;
    emptyItem.ana = item(0, "", "");
    EXPECT_FALSE(vrtkontrol(emptyItem));
}

QString param(const db::Params& p, const char* name) {
    return p.value(QString::fromLatin1(name)).toString();
}

TEST(SearchParams, SendsTheFourteenParametersAsCollected) {
    SearchCriteria c;
    c.hizliArama = QStringLiteral(" yağ filtre ");
    c.marka = QStringLiteral("BOSCH");
    c.ana = item(2, "10", "FİLTRELER");
    c.alt1 = item(0, "1010", "YAĞ FİLTRELERİ");
    c.aracMarka = QStringLiteral("FORD");
    c.aracModel = QStringLiteral("FOCUS");
    c.muadil = QStringLiteral("7");
    c.durumIndex = 1;
    c.kampanya = true;
    const db::Params p =
        searchParams(c, QStringLiteral("120.01.001"), true, QStringLiteral("Kolvex"));

    QStringList names;
    for (const db::Param& entry : p) {
        names.append(entry.name);
    }
    EXPECT_EQ(names, searchParameterNames());
    EXPECT_EQ(param(p, "METIN"), QStringLiteral(" yağ filtre ")); // not trimmed
    EXPECT_EQ(param(p, "MARKA"), QStringLiteral("BOSCH"));
    EXPECT_EQ(param(p, "CARIKOD"), QStringLiteral("120.01.001"));
    EXPECT_EQ(param(p, "ANAGRUP"), QStringLiteral("10%"));
    EXPECT_EQ(param(p, "ALTGRUP1"), QStringLiteral("1010"));
    EXPECT_EQ(param(p, "ALTGRUP2"), QString());
    EXPECT_EQ(param(p, "ARACMARKA"), QStringLiteral("FORD"));
    EXPECT_EQ(param(p, "ARACMODEL"), QStringLiteral("FOCUS"));
    EXPECT_EQ(param(p, "MUADIL"), QStringLiteral("7"));
    EXPECT_EQ(param(p, "STOKDURUM"), QStringLiteral("S1"));
    EXPECT_EQ(p.value(QStringLiteral("KMP")), QVariant(true));
    EXPECT_EQ(p.value(QStringLiteral("YENI")), QVariant(false));
    EXPECT_EQ(p.value(QStringLiteral("ISPLASIYER")), QVariant(true));
    // Empty texts go as '' so that the server never sees NULL.
    EXPECT_FALSE(p.value(QStringLiteral("TAMAMLAYICI")).toString().isNull());
    EXPECT_EQ(searchStatement(QStringLiteral("ap_Liste")),
              QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                             ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                             ":ISPLASIYER"));
}

TEST(SearchParams, EmptyFirstItemBlankStatusAndNoSelection) {
    SearchCriteria c;
    c.ana = item(0, "", "");
    c.durumIndex = 0;
    db::Params p = searchParams(c, QString(), false, QStringLiteral("Kolvex"));
    EXPECT_EQ(param(p, "ANAGRUP"), QString()); // not "%"
    EXPECT_EQ(param(p, "STOKDURUM"), QStringLiteral(" "));
    c.durumIndex = -1;
    p = searchParams(c, QString(), false, QStringLiteral("Kolvex"));
    EXPECT_EQ(param(p, "STOKDURUM"), QString());
}

TEST(SearchParams, CompanyBrandOverrides) {
    SearchCriteria c;
    c.ana = item(1, "10", "FİLTRELER");
    c.alt1 = item(0, "1010", "YAĞ");
    c.alt2 = item(3, "AG1", "G1");
    c.orjinalKodu = QStringLiteral("0 986 452");
    c.grupKodu = QStringLiteral("GK");
    c.ldYedek = true;
    struct Case {
        const char* brand;
        const char* ana;
        const char* alt1;
        const char* alt2;
    };
    const Case cases[] = {
        {"Kolvex", "10%", "1010", "AG1"},    {"dravin", "10%", "E", "E"},
        {"Yepso", "0 986 452", "GK", "AG1"}, {"melduz", "0 986 452", "GK", "AG1"},
        {"DRAVIN", "10%", "1010", "AG1"}, // the comparison is exact
    };
    for (const Case& k : cases) {
        const db::Params p = searchParams(c, QString(), false, QString::fromLatin1(k.brand));
        EXPECT_EQ(param(p, "ANAGRUP"), QString::fromUtf8(k.ana)) << k.brand;
        EXPECT_EQ(param(p, "ALTGRUP1"), QString::fromUtf8(k.alt1)) << k.brand;
        EXPECT_EQ(param(p, "ALTGRUP2"), QString::fromUtf8(k.alt2)) << k.brand;
    }
    // dravin changes nothing while the spare flag is clear and the group code empty.
    c.ldYedek = false;
    c.grupKodu.clear();
    const db::Params p = searchParams(c, QString(), false, QStringLiteral("dravin"));
    EXPECT_EQ(param(p, "ALTGRUP1"), QStringLiteral("1010"));
    EXPECT_EQ(param(p, "ALTGRUP2"), QStringLiteral("AG1"));
}

TEST(SearchView, ProcedureAndPictureColumnPerView) {
    EXPECT_EQ(searchProcedure(SearchView::List), QStringLiteral("ap_Liste"));
    EXPECT_EQ(searchProcedure(SearchView::Catalogue), QStringLiteral("ap_ListeNew"));
    const ViewSettings catalogue = viewSettings(SearchView::Catalogue);
    EXPECT_EQ(catalogue.pictureField, QStringLiteral("STOK_IMG"));
    EXPECT_EQ(catalogue.pictureWidth, 200);
    EXPECT_EQ(catalogue.buttonCaption, QStringLiteral("Liste Görünüm"));
    const ViewSettings list = viewSettings(SearchView::List);
    EXPECT_EQ(list.pictureField, QStringLiteral("IMG"));
    EXPECT_EQ(list.pictureWidth, 42);
    EXPECT_EQ(list.buttonCaption, QStringLiteral("Katalog Görünüm"));
    EXPECT_EQ(otherView(SearchView::List), SearchView::Catalogue);
}

TEST(NotFoundMessage, BuiltFromSupplierCampaignNewAndText) {
    struct Case {
        std::function<void(SearchCriteria&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {[](SearchCriteria& c) { c.kampanya = true; }, " Kampanyalı  ürün bulunamadı.. "},
        {[](SearchCriteria& c) {
             c.marka = QStringLiteral("BOSCH");
             c.hizliArama = QStringLiteral("BUJİ");
         },
         "BOSCH Markalı  BUJİ aramalı  ürün bulunamadı.. "},
        {[](SearchCriteria& c) {
             c.marka = QStringLiteral("MANN");
             c.kampanya = true;
             c.yeni = true;
         },
         "MANN Markalı  Kampanyalı  Yeni  ürün bulunamadı.. "},
        // Categories, vehicle, stock status and keys build nothing: no message at all.
        {[](SearchCriteria& c) {
             c.ana = item(1, "10", "FİLTRELER");
             c.aracMarka = QStringLiteral("FORD");
             c.durumIndex = 2;
             c.muadil = QStringLiteral("7");
         },
         ""},
    };
    for (const Case& k : cases) {
        SearchCriteria c;
        k.set(c);
        EXPECT_EQ(messages::notFoundMessage(c), QString::fromUtf8(k.expected));
    }
}

TEST(SearchLogDescription, EveryCriterionInOrder) {
    SearchCriteria c;
    c.hizliArama = QStringLiteral("FİLTRE");
    c.aracMarka = QStringLiteral("FORD");
    c.aracModel = QStringLiteral("FOCUS");
    c.durumIndex = 3;
    c.marka = QStringLiteral("BOSCH");
    c.ana = item(1, "10", "FİLTRELER");
    c.alt1 = item(0, "1010", "YAĞ");
    c.alt2 = item(0, "AG1", "G1");
    c.kampanya = true;
    c.yeni = true;
    c.muadil = QStringLiteral("7");
    c.orjinalKodu = QStringLiteral("0 986");
    c.grupKodu = QStringLiteral("E");
    c.tamamlayici = QStringLiteral(" ('A')"); // never described
    EXPECT_EQ(logDescription(c),
              QStringLiteral("[Hızlı Arama]->{FİLTRE} [Araç Marka]->{FORD} [Araç Model]->{FOCUS} "
                             "[Stok Durumu]->{Tedarik Sürecinde} [Tedarikçi]->{BOSCH} "
                             "[Ana Ürün Grubu]->{FİLTRELER} [Alt Ürün Grubu 1]->{YAĞ} "
                             "[Alt Ürün Grubu 2]->{G1} [Kampanya]->{x} [Yeni]->{x} "
                             "[Muadil]->{7} [Orjinal Kodu]->{0 986} [Grup Kodu]->{E} "));
    SearchCriteria blankStatus;
    blankStatus.durumIndex = 0;
    EXPECT_EQ(logDescription(blankStatus), QString());
}

TEST(SearchLogRow, RepresentativeLogsItsOwnCodeCustomerTheCustomer) {
    shell::TProgramUser user;
    user.CariKodu = QStringLiteral("120.01.001");
    user.PlasiyerKodu = QStringLiteral("P01");
    user.TerninalNo = 4;
    user.Plasiyermi = QStringLiteral("H");
    SearchCriteria c;
    c.kampanya = true;
    EXPECT_EQ(searchLogRow(c, user, 0, 12),
              (SearchLogRow{QStringLiteral("120.01.001"), 4, QStringLiteral("[Kampanya]->{x} "), 0,
                            12.0}));
    user.Plasiyermi = QStringLiteral("E");
    EXPECT_EQ(searchLogRow(c, user, 3, 0).kullId, QStringLiteral("P01"));
}

TEST(ActiveTime, CountsForegroundSpellsInWholeMinutes) {
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    ActiveTime active(clock);
    clock.advanceSeconds(600); // paused at start
    EXPECT_EQ(active.seconds(), 0);
    active.resume();
    clock.advanceSeconds(3600 + 5 * 60 + 59);
    EXPECT_EQ(active.wholeMinutes(), 65); // 1 h 5 min, seconds dropped
    active.pause();
    clock.advanceSeconds(3600);
    active.resume();
    clock.advanceSeconds(1);
    EXPECT_EQ(active.wholeMinutes(), 66);
}

SearchCriteria numbered(int n) {
    SearchCriteria c;
    c.hizliArama = QStringLiteral("ARAMA %1").arg(n);
    c.durumIndex = n % 8;
    c.kampanya = n % 2 == 0;
    c.marka = QStringLiteral("M%1").arg(n);
    c.grupKodu = QStringLiteral("G%1").arg(n);
    return c;
}

TEST(SearchHistoryTest, KeepsTwentyOneSearchesAndDropsTheOldest) {
    SearchHistory history;
    for (int n = 1; n <= 21; ++n) {
        history.push(numbered(n));
    }
    EXPECT_EQ(history.slot(0).hizliArama, QStringLiteral("ARAMA 1")); // the first reached slot 0
    EXPECT_EQ(history.slot(20).hizliArama, QStringLiteral("ARAMA 21"));
    history.push(numbered(22));
    EXPECT_EQ(history.slot(0).hizliArama, QStringLiteral("ARAMA 2")); // the first is dropped
    EXPECT_EQ(history.slot(20).marka, QStringLiteral("M22"));
    EXPECT_EQ(history.slot(20).durumIndex, 22 % 8);
    EXPECT_TRUE(history.slot(20).kampanya);
}

TEST(SearchHistoryTest, SteppingBackWrapsFromSlotZeroToTwenty) {
    SearchHistory history;
    history.push(numbered(1));
    history.push(numbered(2));
    EXPECT_EQ(history.stepBack().hizliArama, QStringLiteral("ARAMA 2")); // its own criteria
    EXPECT_EQ(history.stepBack().hizliArama, QStringLiteral("ARAMA 1")); // the one before
    history.resetCursor();
    for (int press = 1; press <= 20; ++press) {
        history.stepBack();
    }
    EXPECT_EQ(history.cursor(), 1);
    history.stepBack(); // 21st press
    EXPECT_EQ(history.cursor(), 0);
    history.stepBack(); // 22nd press wraps
    EXPECT_EQ(history.cursor(), 20);
}

TEST(SearchHistoryTest, RestoringAnEmptySlotClearsTheTextsAndSelectsTheBlankStatus) {
    SearchHistory history;
    history.push(numbered(1));
    SearchCriteria c = numbered(5);
    c.ana = item(1, "10", "FİLTRELER");
    c.ldYedek = true;
    c.aracMarka = QStringLiteral("FORD");
    c.orjinalKodu = QStringLiteral("X");
    history.resetCursor();
    history.stepBack();                            // slot 20: ARAMA 1
    SearchHistory::restore(history.stepBack(), c); // slot 19: never filled
    EXPECT_EQ(c.hizliArama, QString());
    EXPECT_EQ(c.marka, QString());
    EXPECT_EQ(c.aracMarka, QString());
    EXPECT_EQ(c.orjinalKodu, QString());
    EXPECT_EQ(c.grupKodu, QString());
    EXPECT_FALSE(c.kampanya);
    EXPECT_EQ(c.durumIndex, 0);
    SearchCriteria fresh;
    SearchHistory::restore(history.slot(19), fresh);
    EXPECT_TRUE(vrtkontrol(fresh)); // only the blank item is set, and it passes the check
    // Categories and the spare flag are not kept in the history and stay as they were.
    EXPECT_EQ(c.ana.value, QStringLiteral("10"));
    EXPECT_TRUE(c.ldYedek);
}

} // namespace
