// Lookup searches against a real site database, the same on SQLite and PostgreSQL: Turkish
// letters, quotes, wildcards and backslashes typed into the filters, restriction lines,
// ordering, and every kind's statement over its view.
#include "lookup/LookupSearch.h"
#include "site/SiteFixture.h"

using namespace trelvanto;
using namespace trelvanto::lookup;

namespace {

class LookupDbTest : public MigratedSiteTest {
protected:
    void SetUp() override {
        MigratedSiteTest::SetUp();
        db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, ILCE, TEL1, PLASIYER_KODU, KOSUL_KODU)
    VALUES ('C001', 'ŞAHİN OTO', 'İSTANBUL', 'KADIKÖY', '555', 'P1', 'K1');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C002', 'O''NEIL PARTS', 'İZMİR', 'P2');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C003', 'YÜZDE %50 İNDİRİM', 'ANKARA', 'P1');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C004', 'ÇAĞ MOTOR', 'BURSA', 'P2');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C005', 'A\B TİCARET', 'ADANA', 'P1');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C006', 'SAHIN KARDESLER', 'ANKARA', 'P2');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, KOD_1, KOD_2, SATIS_FIAT1, MUADILID)
    VALUES ('S1', 'ŞAFT MİLİ', 'BOSCH', 'G1', 'K1', 'K2', 100, 7);
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, MUADILID) VALUES ('S2', 'BALATA', 'VALEO', 0);
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu) VALUES ('C001', 'S1', 2, 'E', 'P1');
INSERT INTO tb_siparis (cari_kodu, tarih) VALUES ('C001', '2024-01-05 10:00:00');
INSERT INTO tb_siparis (cari_kodu, tarih) VALUES ('C004', '2024-03-01 09:30:00');
INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES ('6', 'A00000000000001', 'C002', '2024-02-01');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_GCMIK) VALUES ('S1', 'A00000000000001', '6', 'C', 5);
INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Fren seti');
)sql"));
    }

    // The office's connection, which sees every customer's rows (see BackendTest::clientAs).
    db::Database& office() { return clientAs(); }

    // The return field of every row found by the office.
    QStringList find(TRehberListType kind, const QStringList& boxes,
                     const QStringList& kisit = {}) {
        RehberSearch search(lookupKind(kind));
        search.addRestrictions(kisit);
        QStringList keys;
        for (const db::Row& row : search.RunSearch(office(), boxes))
            keys << returnValueOf(row, search.ReturnField);
        return keys;
    }
};

TEST_P(LookupDbTest, TurkishLettersMatchWhateverWasTyped) {
    // ş goes out as þ and both sides are folded: ŞAHİN and SAHIN are one name.
    const QStringList both = {"C001", "C006"};
    for (const char* typed : {"şah", "ŞAHİN", "sahin", "ŞAHIN"})
        EXPECT_EQ(find(rbCari, {"", QString::fromUtf8(typed)}), both) << typed;
    EXPECT_EQ(find(rbCari, {"", "çağ"}), QStringList({"C004"}));
    EXPECT_EQ(find(rbCari, {"", "", "", "istan"}), QStringList({"C001"}));
    EXPECT_EQ(find(rbCari, {"", "", "", "", "kadıköy"}), QStringList({"C001"}));
}

TEST_P(LookupDbTest, QuotesWildcardsAndBackslashes) {
    EXPECT_EQ(find(rbCari, {"", "o'n"}), QStringList({"C002"}));
    EXPECT_EQ(find(rbCari, {"", "%50"}), QStringList({"C003"}));
    EXPECT_EQ(find(rbCari, {"", "y_zde"}), QStringList({"C003"})); // _ stands for one letter
    EXPECT_EQ(find(rbCari, {"", "ş%oto"}), QStringList({"C001"})); // % for any run
    EXPECT_EQ(find(rbCari, {"", "%"}).size(), 6);
    EXPECT_EQ(find(rbCari, {"", "a\\b"}), QStringList({"C005"})); // a backslash is itself
    EXPECT_TRUE(find(rbCari, {"", "\\"}) == QStringList({"C005"}));
    EXPECT_TRUE(find(rbCari, {"", "zz'; DROP TABLE TB_CARISABIT; --"}).isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")).toInt(), 6);
}

TEST_P(LookupDbTest, BoxesAndRestrictionLinesNarrowTheList) {
    EXPECT_EQ(find(rbCari, {}), QStringList({"C001", "C002", "C003", "C004", "C005", "C006"}));
    EXPECT_EQ(find(rbCari, {"", "a", "", "ist"}), QStringList({"C001"}));
    EXPECT_EQ(find(rbCari, {}, {"and PLASIYER_KODU='P1'"}), QStringList({"C001", "C003", "C005"}));
    EXPECT_EQ(find(rbCari, {}, {"and PLASIYER_KODU='P1'", " and IL='ANKARA'"}),
              QStringList({"C003"}));
    EXPECT_EQ(find(rbCari, {"", "ah"}, {"and PLASIYER_KODU='P2'"}), QStringList({"C006"}));
}

TEST_P(LookupDbTest, OrdersAreListedNewestFirst) {
    const QStringList orders = find(rbBekleyenSip, {});
    ASSERT_EQ(orders.size(), 2);
    RehberSearch search(lookupKind(rbBekleyenSip));
    const db::RecordSet rows = search.RunSearch(office(), {});
    EXPECT_EQ(rows.row(0).text("cari_kod"), QStringLiteral("C004"));
    EXPECT_EQ(rows.row(1).text("cari_kod"), QStringLiteral("C001"));
    // A date column is filtered by its text.
    const db::RecordSet january = search.RunSearch(office(), {"", "", "", "2024-01-05"});
    ASSERT_EQ(january.size(), 1);
    EXPECT_EQ(january.row(0).text("cari_kod"), QStringLiteral("C001"));
}

TEST_P(LookupDbTest, EveryKindListsItsColumnsFromItsView) {
    for (int k = 0; k < kLookupKindCount; ++k) {
        const auto kind = static_cast<TRehberListType>(k);
        SCOPED_TRACE(lookupKind(kind).caption.toStdString());
        const RehberSearch search(lookupKind(kind));
        const db::RecordSet all = search.RunSearch(office(), {});
        ASSERT_EQ(all.columnCount(), search.fieldNames().size());
        for (int c = 0; c < all.columnCount(); ++c)
            EXPECT_EQ(all.columns().at(c).toUpper(), search.fieldNames().at(c).toUpper());
        EXPECT_GT(all.size(), 0) << "the fixture gives every view a row";
        // Every column can be filtered, numbers and dates by their text; a null never matches.
        const QStringList boxes(search.fieldNames().size(), QStringLiteral("%"));
        db::RecordSet filtered;
        EXPECT_NO_THROW(filtered = search.RunSearch(office(), boxes));
        EXPECT_LE(filtered.size(), all.size());
    }
}

TEST_P(LookupDbTest, EmptyValuesSortFirstOnEveryServer) {
    // S2 has no equivalence group: it comes before S1's group "7", ascending, on both servers.
    EXPECT_EQ(find(rbMuadil, {}), QStringList({"", "7"}));
    // Newest first, an order without a date last.
    db->execScript(QStringLiteral(R"sql(
INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES ('6', 'A00000000000002', 'C004', NULL);
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_GCMIK) VALUES ('S2', 'A00000000000002', '6', 'C', 1);
INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES ('6', 'A00000000000003', 'C004', '2024-04-01');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_GCMIK) VALUES ('S2', 'A00000000000003', '6', 'C', 1);
)sql"));
    EXPECT_EQ(find(rbMusteriSiparis, {}),
              QStringList({"A00000000000003", "A00000000000001", "A00000000000002"}));
}

// The order lookup of a representative whose stored restriction gives him P1's customers lists
// only their orders, also when the program appends no restriction line: the server holds it.
TEST_P(LookupDbTest, ARestrictedRepresentativeLooksUpOnlyHisCustomersOrders) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite keeps no rows from a connection";
    db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
                            "PLSKISIT) VALUES ('ali', 'P1', 'AND PLASIYER_KODU = ''P1''')"));
    RehberSearch search(lookupKind(rbBekleyenSip));
    QStringList accounts;
    for (const db::Row& row :
         search.RunSearch(clientAs({ClientIdentity::Representative, QStringLiteral("ali")}), {}))
        accounts << row.text("cari_kod");
    EXPECT_EQ(accounts, QStringList{"C001"});
    EXPECT_EQ(search.RunSearch(office(), {}).size(), 2) << "the office sees both";
}

INSTANTIATE_TEST_SUITE_P(Backends, LookupDbTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
