// The site's catalogue procedures on a small catalogue: prices, markers, matching rules, lists,
// the search log query and the product texts; and the same answers on both servers.
#include "CatalogueTestSite.h"

#include "catalogue/CatalogueLists.h"
#include "catalogue/ProductInfo.h"
#include "catalogue/SearchLogPage.h"
#include "shell/ProgramUser.h"
#include "site/procedures/CatalogueMatcher.h"
#include "site/procedures/CatalogueProceduresPricing.h"

#include <functional>
#include <map>

using namespace trelvanto;
using namespace trelvanto::catalogue_test;

namespace {

// liste runs a catalogue procedure on the connection searchSite picks for the given parameters.
// rowOf finds a product's row by code and throws when it is absent, so the test fails with the
// code named instead of reading index -1.
class CatalogueProceduresTest : public CatalogueSiteTest {
protected:
    db::RecordSet liste(const db::Params& params,
                        const QString& procedure = QStringLiteral("ap_Liste")) {
        return searchSite(params).call(procedure, params).rows;
    }
    db::Row rowOf(const db::RecordSet& rows, const QString& code) {
        const int index = static_cast<int>(codesOf(rows).indexOf(code));
        if (index < 0) {
            throw std::runtime_error("no row for " + code.toStdString());
        }
        return rows.row(index);
    }
};

// Hand-computed for customer 120.01.001 (condition K1, kl_carpan 1.5, kl_iskcarpan 0.9):
//  ABC-123.45, BOSCH row 10+5+3 (rates 1, 2, 5), no running campaign:
//    100 × 0.90 × 0.95 × 0.97 = 82.935 -> 82.94; × 1.20 = 99.528 -> 99.53;
//    × 1.5 = 149.295 -> 149.30; × 0.9 = 134.37
//  FLT-900, general row 20, percent campaign 10: 200 × 0.80 = 160; campaign 160 × 0.90 = 144;
//    × 1.20 = 172.80; × 1.5 = 259.20; × 0.9 = 233.28
//  BLT-77, BOSCH row, net-price campaign 60: cascaded 66.348, the campaign's 60 is lower;
//    × 1.20 = 72; × 1.5 = 108; × 0.9 = 97.20
//  ŞFT-01, general row 20, VAT 10: 40; 44; 66; 59.40
TEST_P(CatalogueProceduresTest, PricesForACustomerWithAPriceCondition) {
    const db::RecordSet rows = liste(emptySearch());
    // One product's expected pricing. `rates` are oran1 to ORAN7 in order. A null campaignPrice
    // means KAMPANYA_FIYATI must come back null, not zero.
    struct Expected {
        QString code;
        std::array<double, 7> rates;
        double net, vatNet, yours, discounted;
        QVariant campaignPrice;
        int campaign;
    };
    // The BOSCH row's 10+5+3 lands in oran1, oran2 and ORAN5, leaving the other rates 0. The other
    // numbers are the ones traced in the comment above the test.
    const Expected expected[] = {
        {kAbc, {10, 5, 0, 0, 3, 0, 0}, 82.94, 99.53, 149.30, 134.37, QVariant(), 0},
        {kFlt, {20, 0, 0, 0, 0, 0, 0}, 144, 172.80, 259.20, 233.28, 144.0, 2},
        {kBlt, {10, 5, 0, 0, 3, 0, 0}, 60, 72, 108, 97.20, 60.0, 1},
        {kSft, {20, 0, 0, 0, 0, 0, 0}, 40, 44, 66, 59.40, QVariant(), 0},
    };
    // Spelled as the procedure returns them, upper and lower case mixed. The rows are read by
    // these names.
    const QStringList rateColumns{QStringLiteral("oran1"), QStringLiteral("oran2"),
                                  QStringLiteral("oran3"), QStringLiteral("oran4"),
                                  QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                                  QStringLiteral("ORAN7")};
    for (const Expected& e : expected) {
        const db::Row row = rowOf(rows, e.code);
        for (int i = 0; i < 7; ++i) {
            EXPECT_DOUBLE_EQ(row.toDouble(rateColumns.at(i)), e.rates[static_cast<size_t>(i)])
                << e.code.toStdString() << " rate " << i + 1;
        }
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("netmaliyet")), e.net) << e.code.toStdString();
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KDVNETMALIYET")), e.vatNet)
            << e.code.toStdString();
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("sizin_fiat")), e.yours)
            << e.code.toStdString();
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("ISKFIAT")), e.discounted)
            << e.code.toStdString();
        EXPECT_EQ(row.value(QStringLiteral("KAMPANYA_FIYATI")), e.campaignPrice)
            << e.code.toStdString();
        EXPECT_EQ(row.toInt(QStringLiteral("KAMPANYA")), e.campaign) << e.code.toStdString();
        // KMP_ACIKLAMA must be 1 exactly when KAMPANYA is positive, 0 otherwise.
        EXPECT_EQ(row.toInt(QStringLiteral("KMP_ACIKLAMA")), e.campaign > 0 ? 1 : 0);
    }
    EXPECT_DOUBLE_EQ(rowOf(rows, kAbc).toDouble(QStringLiteral("LISTE_FIAT")), 100);
    // ŞFT-01 carries a currency price and description. ABC-123.45 carries no currency, so its
    // description is empty.
    EXPECT_DOUBLE_EQ(rowOf(rows, kSft).toDouble(QStringLiteral("DOV_FIAT")), 2.5);
    EXPECT_EQ(rowOf(rows, kSft).text(QStringLiteral("DOVIZ_ACIKLAMA")), QStringLiteral("EURO"));
    EXPECT_EQ(rowOf(rows, kAbc).text(QStringLiteral("DOVIZ_ACIKLAMA")), QString());
}

// 120.01.002 has no condition and no multipliers: list prices, VAT only. A representative
// searching for 120.01.001 gets the condition but multipliers of 1.
TEST_P(CatalogueProceduresTest, PricesWithoutConditionAndForARepresentative) {
    // Without a condition all rates are 0, so netmaliyet is the list price 100 and VAT makes it
    // 120. With no multipliers, sizin_fiat and ISKFIAT stay at 120.
    const db::Row plain = rowOf(liste(with({{"CARIKOD", kPlainCustomer}})), kAbc);
    for (const char* rate : {"oran1", "oran2", "ORAN5"}) {
        EXPECT_EQ(plain.toDouble(QString::fromLatin1(rate)), 0.0);
    }
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("netmaliyet")), 100);
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("KDVNETMALIYET")), 120);
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("sizin_fiat")), 120);
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("ISKFIAT")), 120);

    // The representative gets the condition's 82.94 and 99.53. With multipliers of 1, sizin_fiat
    // and ISKFIAT stay 99.53 instead of 149.30 and 134.37.
    const db::Row rep = rowOf(liste(with({{"ISPLASIYER", true}})), kAbc);
    EXPECT_DOUBLE_EQ(rep.toDouble(QStringLiteral("netmaliyet")), 82.94);
    EXPECT_DOUBLE_EQ(rep.toDouble(QStringLiteral("sizin_fiat")), 99.53);
    EXPECT_DOUBLE_EQ(rep.toDouble(QStringLiteral("ISKFIAT")), 99.53);
}

TEST_P(CatalogueProceduresTest, MarkersStocksAndColumns) {
    const db::RecordSet rows = liste(emptySearch());
    const db::Row abc = rowOf(rows, kAbc);
    EXPECT_EQ(abc.text(QStringLiteral("STOKICON")), QStringLiteral("13")); // this year + basket
    EXPECT_EQ(abc.toInt(QStringLiteral("muadil")), 2); // FLT-900 is its equivalent, no stock
    EXPECT_EQ(abc.text(QStringLiteral("muadil_kod")), QStringLiteral("7"));
    EXPECT_EQ(abc.toInt(QStringLiteral("tamamlayici")), 1);
    EXPECT_EQ(abc.toInt(QStringLiteral("IMG")), 1);
    EXPECT_EQ(abc.toInt(QStringLiteral("STOKNOT")), 1);
    EXPECT_EQ(abc.toInt(QStringLiteral("RENK1")), 2);
    EXPECT_EQ(abc.toInt(QStringLiteral("TSTOKDURUM")), 1);
    // The first stock field is 8 in state 1VAR, and the second is 0 in state 5YOK.
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("stok_bakiye")), 8);
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("stok_bakiye1")), 0);
    EXPECT_EQ(abc.text(QStringLiteral("stok_durum")), QStringLiteral("1VAR"));
    EXPECT_EQ(abc.text(QStringLiteral("stok_durum1")), QStringLiteral("5YOK"));
    // The seeded ins and outs of 15 and 7 are consistent with the stock balance of 8 above.
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("GIRISMIK")), 15);
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("CIKISMIK")), 7);
    EXPECT_EQ(abc.text(QStringLiteral("arac_marka")), QStringLiteral("FORD"));
    EXPECT_EQ(abc.text(QStringLiteral("raf_kodu")), QStringLiteral("R-ABC-123.45"));
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("br2_payda")), 10);
    EXPECT_DOUBLE_EQ(abc.toDouble(QStringLiteral("STOKPUAN")), 5);

    const db::Row flt = rowOf(rows, kFlt);
    EXPECT_EQ(flt.text(QStringLiteral("STOKICON")), QStringLiteral("2")); // last year only
    EXPECT_EQ(flt.toInt(QStringLiteral("muadil")), 1);                    // ABC-123.45 is in stock
    EXPECT_EQ(flt.toInt(QStringLiteral("tamamlayici")), 0);
    EXPECT_EQ(flt.text(QStringLiteral("stok_durum")), QStringLiteral("5YOK"));
    const db::Row blt = rowOf(rows, kBlt);
    EXPECT_EQ(blt.toInt(QStringLiteral("muadil")), 0); // alone in its group
    EXPECT_EQ(blt.text(QStringLiteral("muadil_kod")), QString());
    EXPECT_EQ(blt.text(QStringLiteral("STOKICON")), QString());

    // The same product searched for the other customer carries no purchase or basket marker.
    EXPECT_EQ(
        rowOf(liste(with({{"CARIKOD", kPlainCustomer}})), kAbc).text(QStringLiteral("STOKICON")),
        QString()); // the purchases and the basket are the other customer's

    // The catalogue view adds the first picture's bytes right after IMG.
    const db::RecordSet pictures = liste(emptySearch(), QStringLiteral("ap_ListeNew"));
    // ap_ListeNew must return ap_Liste's columns with STOK_IMG inserted at index 1, right after
    // IMG, which is checked below to come first.
    QStringList expectedColumns = rows.columns();
    expectedColumns.insert(1, QStringLiteral("STOK_IMG"));
    EXPECT_EQ(pictures.columns(), expectedColumns);
    EXPECT_EQ(rowOf(pictures, kAbc).value(QStringLiteral("STOK_IMG")).toByteArray(),
              QByteArray("\x89PNG-bytes", 10));
    // A product without a picture gets a null STOK_IMG, not empty bytes.
    EXPECT_TRUE(rowOf(pictures, kFlt).isNull(QStringLiteral("STOK_IMG")));
    EXPECT_EQ(rows.columns().first(), QStringLiteral("IMG"));
    for (const char* column : {"LISTE_FIAT", "oran1", "ORAN7", "netmaliyet", "KDVNETMALIYET",
                               "sizin_fiat", "ISKFIAT", "KAMPANYA_FIYATI", "RENK1", "STOKICON"}) {
        EXPECT_TRUE(rows.columns().contains(QString::fromLatin1(column))) << column;
    }
}

// The basket marker is the searcher's own: a customer's connection that names another account
// gets none of that account's basket, the server keeps its rows out of the search. (The purchase
// markers come from the stock movements, which every workstation reads: the site-wide pages
// count every account's movements.)
TEST_P(CatalogueProceduresTest, ACustomerSeesNoOtherAccountsBasketMarker) {
    // Only PostgreSQL ties rows to the connection that wrote them. On SQLite the test is skipped.
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite keeps no rows from a connection";
    const db::RecordSet rows =
        customerSite(kPlainCustomer).call(QStringLiteral("ap_Liste"), emptySearch()).rows;
    // The other customer's connection sees no '3' in ABC's marker. The account's own search, just
    // below, still gets "13".
    EXPECT_FALSE(rowOf(rows, kAbc).text(QStringLiteral("STOKICON")).contains(u'3'));
    EXPECT_EQ(rowOf(liste(emptySearch()), kAbc).text(QStringLiteral("STOKICON")),
              QStringLiteral("13"))
        << "the account's own connection";
}

struct MatchCase {
    const char* metin;
    QStringList expected;
};

TEST_P(CatalogueProceduresTest, QuickTextMatching) {
    // Expected codes are compared as ordered lists, so the procedure's row order is part of each
    // case. For example, a blank text returns all five active products in this order.
    const MatchCase cases[] = {
        {"filtre", {kAbc, kFlt}},
        {"yağ filtresi", {kAbc}}, // every word must be found
        {"YAG FILTRESI", {kAbc}}, // plain letters find Turkish ones
        {"filtre bosch", {kAbc}}, // the brand counts as text
        {"ABC-123.45", {kAbc}},   // code-like words ignore punctuation...
        {"ABC 12345", {kAbc}},    // ...and blanks between parts of the code
        {"abc12345", {kAbc}},
        {"0451103316", {kAbc}}, // the manufacturer code without its blanks
        {"1444tk", {kFlt}},     // an OEM number
        {"1444.TK", {kFlt}},
        {"mann", {kFlt}},
        {"şaft", {kSft}},
        {"SAFT", {kSft}},
        {"şft01", {kSft}},
        {"filitre", {kAbc, kFlt}}, // tb_robot reads FILITRE as FILTRE
        {"fltre hava", {kFlt}},
        {"AB_C", {}}, // '_' is no wildcard
        {"ESKİ", {}}, // the inactive card is never found
        {"   ", {kQuote, kAbc, kBlt, kFlt, kSft}},
    };
    // Each case sends only METIN, with every other criterion left as emptySearch gives it.
    for (const MatchCase& k : cases) {
        EXPECT_EQ(codesOf(liste(with({{"METIN", QString::fromUtf8(k.metin)}}))), k.expected)
            << k.metin;
    }
}

struct CriteriaCase {
    const char* name;
    db::Params params;
    QStringList expected;
};

TEST_P(CatalogueProceduresTest, OtherCriteriaCombine) {
    // ANAGRUP takes a pattern, so "10%" finds both main-group 10 products. Criteria combine with
    // AND, e.g. the campaign products narrowed to BOSCH leave only BLT-77. "7 OR 1=1" is matched
    // as one group value, and no group has it, so nothing comes back.
    const CriteriaCase cases[] = {
        {"brand", with({{"MARKA", QStringLiteral("BOSCH")}}), {kAbc, kBlt}},
        {"main category", with({{"ANAGRUP", QStringLiteral("10%")}}), {kAbc, kFlt}},
        {"sub-category", with({{"ALTGRUP1", QStringLiteral("1010")}}), {kAbc, kFlt}},
        {"second sub-group", with({{"ALTGRUP2", QStringLiteral("AG1")}}), {kAbc}},
        {"make", with({{"ARACMARKA", QStringLiteral("FORD")}}), {kAbc, kFlt}},
        {"make and model",
         with({{"ARACMARKA", QStringLiteral("FORD")}, {"ARACMODEL", QStringLiteral("FIESTA")}}),
         {kFlt}},
        {"stock state S1", with({{"STOKDURUM", QStringLiteral("S1")}}), {kAbc}},
        {"stock state S5", with({{"STOKDURUM", QStringLiteral("S5")}}), {kQuote, kBlt, kFlt, kSft}},
        {"blank stock state",
         with({{"STOKDURUM", QStringLiteral(" ")}}),
         {kQuote, kAbc, kBlt, kFlt, kSft}},
        {"campaign", with({{"KMP", true}}), {kBlt, kFlt}},
        {"new", with({{"YENI", true}}), {kAbc}},
        {"equivalence group", with({{"MUADIL", QStringLiteral("7")}}), {kAbc, kFlt}},
        {"not a group", with({{"MUADIL", QStringLiteral("7 OR 1=1")}}), {}},
        {"text and brand",
         with({{"METIN", QStringLiteral("filtre")}, {"MARKA", QStringLiteral("MANN")}}),
         {kFlt}},
        {"campaign and brand", with({{"KMP", true}, {"MARKA", QStringLiteral("BOSCH")}}), {kBlt}},
    };
    for (const CriteriaCase& k : cases) {
        EXPECT_EQ(codesOf(liste(k.params)), k.expected) << k.name;
    }
}

TEST_P(CatalogueProceduresTest, ComplementaryListIsReadAsData) {
    // Each TAMAMLAYICI text is read as a parenthesised list of quoted codes with quotes doubled. A
    // doubled quote inside a code is part of the code, 'AB''C' being one code. Text that is not
    // such a list yields no rows.
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {" ('ABC-123.45','AB''C')", {kQuote, kAbc}},
        {" ('X'') OR 1=1 --')", {}}, // one odd code, not a condition
        {" ('AB''C','X'') OR STOK_KODU LIKE ''%')", {kQuote}},
        {" ('ZZZ') OR 1=1 --", {}}, // not a list: nothing
        {" (ABC-123.45)", {}},
        {" ('ÞFT-01')", {kSft}}, // the ERP's legacy letters
        {" ()", {}},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(codesOf(liste(with({{"TAMAMLAYICI", QString::fromUtf8(k.list)}}))), k.expected)
            << k.list;
    }
    // Blanks around the comma are allowed, and each doubled quote becomes one quote: "A''B" gives
    // "A'B".
    EXPECT_EQ(site::CatalogueMatcher::parseCodeList(QStringLiteral(" ('A''B' , 'C')")),
              (QStringList{QStringLiteral("A'B"), QStringLiteral("C")}));
}

TEST_P(CatalogueProceduresTest, PanelListsComeSorted) {
    db::Database& site = customerSite();
    // Panel lists come back sorted. Brands and vehicle makes start with an empty entry for "any".
    // Models for an empty make are empty.
    const std::vector<catalogue::ComboItem> main = catalogue::loadMainCategories(site);
    EXPECT_EQ(main, (std::vector<catalogue::ComboItem>{
                        {QStringLiteral("10"), QStringLiteral("FİLTRELER")},
                        {QStringLiteral("20"), QStringLiteral("AKTARMA")}}));
    EXPECT_EQ(catalogue::loadSubCategories(site, QStringLiteral("10")),
              (std::vector<catalogue::ComboItem>{
                  {QStringLiteral("1010"), QStringLiteral("YAĞ VE HAVA FİLTRELERİ")}}));
    EXPECT_EQ(
        catalogue::loadSecondSubCategories(site),
        (std::vector<catalogue::ComboItem>{{QStringLiteral("AG1"), QStringLiteral("GRUP 1")}}));
    EXPECT_EQ(catalogue::loadBrands(site),
              (QStringList{QString(), QStringLiteral("BOSCH"), QStringLiteral("ELRING"),
                           QStringLiteral("MANN"), QStringLiteral("SKF")}));
    EXPECT_EQ(catalogue::loadVehicleMakes(site),
              (QStringList{QString(), QStringLiteral("FORD"), QStringLiteral("RENAULT")}));
    EXPECT_EQ(catalogue::loadVehicleModels(site, QStringLiteral("FORD")),
              (QStringList{QStringLiteral("FIESTA"), QStringLiteral("FOCUS")}));
    EXPECT_TRUE(catalogue::loadVehicleModels(site, QString()).isEmpty());
}

TEST_P(CatalogueProceduresTest, SearchLogQueryByDaysAndRepresentative) {
    // Representative P01 signs in as "ali", which is what the representative connection below
    // uses.
    db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
                            "PLASIYER_ACIKLAMA) VALUES ('ali', 'P01', 'Ali Veli')"));
    const QDate day(2024, 5, 10);
    // Writes one search log row. SONUC is used here only to tell the rows apart.
    const auto log = [this](const char* who, const QDateTime& at, int found) {
        db->exec(QStringLiteral("INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, "
                                "AKTIFSURE) VALUES (:Z, :K, 2, 'x', :S, 3)"),
                 {{QStringLiteral("Z"), at},
                  {QStringLiteral("K"), QString::fromUtf8(who)},
                  {QStringLiteral("S"), found}});
    };
    log("120.01.001", QDateTime(day, QTime(9, 0)), 1);
    log("P01", QDateTime(day.addDays(1), QTime(23, 59, 30)), 2);
    log("120.01.002", QDateTime(day, QTime(10, 0)), 3);
    // At midnight two days on, this row falls outside a range ending on day+1 but inside one
    // ending on day+2.
    log("120.01.001", QDateTime(day.addDays(2), QTime(0, 0)), 4); // the day after the range

    // The page "Arama Sorgulama" with its two dates; a user without a representative code (the
    // office) sees every search, representative P01 signs in as "ali".
    const pages::PageSpec page = catalogue::searchLogPage();
    const auto search = [&](const QString& plasiyer, const QDate& from, const QDate& to) {
        shell::TProgramUser user;
        user.CariPlasiyerKodu = plasiyer;
        db::Database& site =
            plasiyer.isEmpty() ? officeSite()
                               : clientAs({ClientIdentity::Representative, QStringLiteral("ali")});
        return pages::runPage(
            site, page, {{QStringLiteral("BASTARIH"), from}, {QStringLiteral("BITTARIH"), to}},
            user);
    };
    // The office sees all three rows in range, newest first. The 23:59:30 row of the end day is
    // included, so the end date covers its whole day.
    const db::RecordSet all = search(QString(), day, day.addDays(1));
    QList<int> found;
    for (int r = 0; r < all.size(); ++r) {
        found.append(all.value(r, QStringLiteral("SONUC")).toInt());
    }
    EXPECT_EQ(found, (QList<int>{2, 3, 1})); // newest first, both days whole
    EXPECT_EQ(
        all.columns().mid(0, 5),
        (QStringList{QStringLiteral("KULLID"), QStringLiteral("cari_isim"),
                     QStringLiteral("ZAMANI"), QStringLiteral("KISIT1"), QStringLiteral("SONUC")}));
    // cari_isim names whoever searched: the representative's name for P01's row, the customer's
    // name for a customer's row.
    EXPECT_EQ(all.value(0, QStringLiteral("cari_isim")).toString(), QStringLiteral("Ali Veli"));
    EXPECT_EQ(all.value(2, QStringLiteral("cari_isim")).toString(), QStringLiteral("Ünlü Oto"));
    EXPECT_EQ(all.row(0).dateTime(QStringLiteral("ZAMANI")),
              QDateTime(day.addDays(1), QTime(23, 59, 30)));

    // With the range stretched to day+2, P01 sees the midnight row too. Newest first this gives
    // 120.01.001, P01, 120.01.001; 120.01.002's search is left out.
    const db::RecordSet own = search(QStringLiteral("P01"), day, day.addDays(2));
    QStringList who;
    for (int r = 0; r < own.size(); ++r) {
        who.append(own.value(r, QStringLiteral("KULLID")).toString());
    }
    EXPECT_EQ(who, (QStringList{QStringLiteral("120.01.001"), QStringLiteral("P01"),
                                QStringLiteral("120.01.001")}));
}

TEST_P(CatalogueProceduresTest, ProductTexts) {
    db::Database& site = customerSite();
    EXPECT_EQ(catalogue::supplierStockText(site, kAbc, false), QStringLiteral("Fabrikada 40 adet"));
    // With the second argument true, an update line is appended after the stock text.
    EXPECT_TRUE(catalogue::supplierStockText(site, kAbc, true)
                    .startsWith(QStringLiteral("Fabrikada 40 adet\nGüncelleme: ")));
    EXPECT_EQ(catalogue::supplierStockText(site, kFlt, false), QString());
    EXPECT_EQ(catalogue::stockNoteText(site, kAbc), QStringLiteral("Montajda dikkat"));
    EXPECT_EQ(catalogue::stockNoteText(site, kFlt), QString());
    // TBLSTOKBIL keeps the code in the ERP's legacy letters.
    EXPECT_EQ(catalogue::productInfoText(site, kSft), QStringLiteral("Şaft bilgisi"));
    EXPECT_EQ(catalogue::productInfoText(site, kAbc), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, CatalogueProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

TEST(CataloguePricing, RoundsToTheKurusHalfAwayFromZero) {
    using site::pricing::roundMoney;
    // Half a kuruş rounds away from zero: 82.935 goes to 82.94, -2.675 to -2.68. This also holds
    // for 1.005, even though its double lies just below 1.005.
    EXPECT_DOUBLE_EQ(roundMoney(82.935), 82.94);
    EXPECT_DOUBLE_EQ(roundMoney(1.005), 1.01);
    EXPECT_DOUBLE_EQ(roundMoney(149.295), 149.30);
    EXPECT_DOUBLE_EQ(roundMoney(-2.675), -2.68);
    EXPECT_DOUBLE_EQ(roundMoney(0.004), 0.0);
    // -0.004 rounds to a plain 0, without a negative sign.
    EXPECT_FALSE(std::signbit(roundMoney(-0.004)));
    // A missing or zero multiplier counts as 1, so it leaves the price unchanged. Any other value
    // is used as given.
    EXPECT_DOUBLE_EQ(site::pricing::effectiveMultiplier(std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(site::pricing::effectiveMultiplier(0.0), 1.0);
    EXPECT_DOUBLE_EQ(site::pricing::effectiveMultiplier(1.25), 1.25);
}

// Every search of a set gives the same columns, rows, values and value types on each server.
TEST(CatalogueProceduresBackends, IdenticalResultsOnBothServers) {
    // The comparison needs two servers. It compares the first two backends testBackends returns.
    const std::vector<db::Backend> backends = testBackends();
    if (backends.size() < 2) {
        GTEST_SKIP() << "TRELVANTO_PG is not set: only one server to compare";
    }
    const std::vector<db::Params> searches = {
        emptySearch(),
        with({{"METIN", QStringLiteral("filtre")}}),
        with({{"METIN", QStringLiteral("abc 12345")}, {"CARIKOD", kPlainCustomer}}),
        with({{"KMP", true}, {"ISPLASIYER", true}}),
        with({{"TAMAMLAYICI", QStringLiteral(" ('ABC-123.45','AB''C')")}}),
        with({{"STOKDURUM", QStringLiteral("S5")}, {"ANAGRUP", QStringLiteral("20%")}}),
    };
    std::vector<std::vector<db::RecordSet>> answers;
    for (db::Backend backend : backends) {
        // Each backend gets its own fresh database with the same migrations, functions, catalogue
        // seed and representative, so differences come from the server alone.
        auto site = openFreshDatabase(backend, site::siteProcedures());
        site::migrate(*site);
        site::registerSiteFunctions(*site);
        seedSmallCatalogue(*site);
        addRepresentative(*site);
        // The searchers' own connections, by code.
        std::map<QString, std::unique_ptr<db::Database>> clients;
        const auto searcher = [&](const db::Params& search) -> db::Database& {
            const ClientIdentity who = searcherOf(search);
            std::unique_ptr<db::Database>& client = clients[who.code];
            if (!client) {
                client = openClientConnection(*site);
                site::registerSiteFunctions(*client);
                attachClientAs(*site, *client, who);
            }
            return *client;
        };
        std::vector<db::RecordSet> results;
        for (const db::Params& search : searches) {
            results.push_back(searcher(search).call(QStringLiteral("ap_ListeNew"), search).rows);
        }
        // The brand and main-category lists are compared as well, appended after the searches.
        results.push_back(searcher(emptySearch()).call(QStringLiteral("ap_Marka")).rows);
        results.push_back(searcher(emptySearch()).call(QStringLiteral("ap_AnaKategori")).rows);
        answers.push_back(std::move(results));
    }
    // Columns and row counts are asserted first, because indexing cells of record sets shaped
    // differently would run past one of them.
    for (std::size_t s = 0; s < answers[0].size(); ++s) {
        const db::RecordSet& a = answers[0][s];
        const db::RecordSet& b = answers[1][s];
        ASSERT_EQ(a.columns(), b.columns()) << "search " << s;
        ASSERT_EQ(a.size(), b.size()) << "search " << s;
        for (int r = 0; r < a.size(); ++r) {
            for (int c = 0; c < a.columnCount(); ++c) {
                EXPECT_EQ(a.at(r, c), b.at(r, c)) << "search " << s << " row " << r << " column "
                                                  << a.columns().at(c).toStdString();
                // Types are compared separately, so a value that compares equal but comes back as
                // a different type on the two servers still fails.
                EXPECT_EQ(a.at(r, c).typeId(), b.at(r, c).typeId())
                    << "search " << s << " column " << a.columns().at(c).toStdString();
            }
        }
    }
}

} // namespace
