// The quick order from a file and the quantity rules on basket lines: reading CSV text and XLSX
// workbooks, matching codes as the catalogue compares them and pricing them in bulk, the problems
// of a line, the write into the basket in one step (a real XLSX and a CSV file end to end), the
// marker of the basket lines that break the rules whatever way they came in, the refusal to
// place them and the site switch that keeps the old behaviour; the in-stock equivalents the
// add-to-basket dialog offers for a product out of stock.
#include "basket/QuickOrder.h"
#include "BasketFixture.h"
#include "basket/AddToBasketForm.h"
#include "basket/Basket.h"
#include "basket/FollowList.h"
#include "basket/QuantityRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// "code=quantity" of every line read, "?" for an unreadable quantity.
QStringList readBack(const FileContents& contents) {
    QStringList out;
    for (const FileLine& line : contents.lines)
        out.append(line.code + u'=' +
                   (line.quantity ? QString::number(*line.quantity) : QStringLiteral("?")));
    return out;
}

TEST(QuickOrderFileTest, QuantitiesAsWrittenInFiles) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12", 12},
                 {" 12 ", 12},
                 {"12,5", 12.5},
                 {"12.5", 12.5},
                 {"1.250", 1250},
                 {"1.250,5", 1250.5},
                 {"1 250", 1250},
                 {"-3", -3},
                 {"", std::nullopt},
                 {"Miktar", std::nullopt},
                 {"1,2.3", std::nullopt},
                 {"12a", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseQuantity(s(c.text)), c.value) << c.text;
}

TEST(QuickOrderFileTest, CsvSeparatorsHeadersQuotesAndEncodings) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"Kod;Miktar\r\nP-100;12\r\n\r\nP-200;6\r\n", {"P-100=12", "P-200=6"}},
        {"P-100\t12,5\nOE 100\t3\n", {"P-100=12.5", "OE 100=3"}},
        {"P-100,4\n\"P,200\",\"1,5\"\n", {"P-100=4", "P,200=1.5"}},
        {"\xEF\xBB\xBFP-100;2\n", {"P-100=2"}}, // UTF-8 with a byte-order mark
        {"\xDE"
         "AFT-1;2\n",
         {s("ŞAFT-1=2")}},                             // Windows-1254
        {"P-100;\nP-200;x\n", {"P-100=?", "P-200=?"}}, // kept: the preview shows them
    };
    for (const auto& c : cases) {
        const FileContents read = readCsvText(c.bytes);
        EXPECT_TRUE(read.ok()) << c.bytes.constData();
        EXPECT_EQ(readBack(read), c.lines) << c.bytes.constData();
    }
    const FileContents empty = readCsvText("Kod;Miktar\n\n");
    EXPECT_FALSE(empty.ok());
    EXPECT_TRUE(empty.lines.empty());
}

// A workbook written by libxlsxwriter: a header, text and numeric codes, a numeric quantity and
// one written as text.
QString writeWorkbook(const QString& path) {
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sipariş");
    worksheet_write_string(sheet, 0, 0, "Stok Kodu", nullptr);
    worksheet_write_string(sheet, 0, 1, "Miktar", nullptr);
    worksheet_write_string(sheet, 1, 0, "P-100", nullptr);
    worksheet_write_number(sheet, 1, 1, 5, nullptr);
    worksheet_write_string(sheet, 2, 0, "p 200", nullptr);
    worksheet_write_string(sheet, 2, 1, "6", nullptr);
    worksheet_write_number(sheet, 4, 0, 4711, nullptr);
    worksheet_write_number(sheet, 4, 1, 2, nullptr);
    worksheet_write_string(sheet, 5, 0, "OE-100", nullptr);
    worksheet_write_number(sheet, 5, 1, 12, nullptr);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}

TEST(QuickOrderFileTest, XlsxFirstSheetAndBrokenFiles) {
    QTemporaryDir dir;
    const FileContents read = readQuickOrderFile(writeWorkbook(dir.filePath("siparis.xlsx")));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(readBack(read), (QStringList{"P-100=5", "p 200=6", "4711=2", "OE-100=12"}));
    EXPECT_EQ(read.lines.at(2).row, 5);

    QFile broken(dir.filePath("bozuk.xlsx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not a workbook");
    broken.close();
    for (const QString& path : {broken.fileName(), dir.filePath("yok.csv")}) {
        const FileContents bad = readQuickOrderFile(path);
        EXPECT_FALSE(bad.ok()) << path.toStdString();
        EXPECT_TRUE(bad.lines.empty());
    }
}

class QuickOrderTest : public BasketSiteTest {
protected:
    void SetUp() override {
        BasketSiteTest::SetUp();
        // P-100's maker code is OE-100; the OEM number XY-1 belongs to P-300 and P-200
        // (ambiguous), ZZ-9 to P-300 alone; 4711 is a numeric stock code.
        db->execScript(s("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('P-300', 'XY-1');"
                         "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('P-200', 'XY-1');"
                         "INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES ('P-300', 'ZZ-9');"
                         "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, "
                         "KDV_ORANI, BR1_PAYDA) VALUES ('4711', 'PUL', 'ELRING', 3, 20, 1);"));
    }

    FileContents lines(std::initializer_list<std::pair<const char*, double>> rows) {
        FileContents out;
        int row = 0;
        for (const auto& [code, quantity] : rows)
            out.lines.push_back({++row, s(code), QString::number(quantity), quantity});
        return out;
    }

    // "code:stock:problem" of every preview line.
    static QStringList previewOf(const QuickOrder& order) {
        QStringList out;
        for (const QuickOrderLine& line : order.lines()) {
            QStringList stocks;
            for (const QuickOrderProduct& p : line.matches)
                stocks.append(p.stokKodu);
            out.append(line.code + u':' + stocks.join(u'+') + u':' +
                       QString::number(static_cast<int>(line.problem())));
        }
        return out;
    }

    shell::TProgramUser user = customerUser();
};

TEST_P(QuickOrderTest, CodesMatchAsTheCatalogueComparesThemAndArePricedForTheCustomer) {
    QuickOrder order(as(user), user, interaction);
    order.preview(lines({{"P-100", 12},
                         {"p100", 1},
                         {"P.200", 6},
                         {"oe 100", 2},
                         {"ZZ9", 1},
                         {"XY-1", 3},
                         {"NOPE-1", 1},
                         {"P-000", 1},
                         {"P-200", 4},
                         {"P-100", 0.5}}));
    using P = LineProblem;
    const auto at = [](P p) { return QString::number(static_cast<int>(p)); };
    EXPECT_EQ(
        previewOf(order),
        (QStringList{"P-100:P-100:" + at(P::None), "p100:P-100:" + at(P::None),
                     "P.200:P-200:" + at(P::None), "oe 100:P-100:" + at(P::None),
                     "ZZ9:P-300:" + at(P::None), "XY-1:P-200+P-300:" + at(P::Several),
                     "NOPE-1::" + at(P::Unknown), "P-000:P-000:" + at(P::ZeroPrice),
                     "P-200:P-200:" + at(P::NotMultiple), "P-100:P-100:" + at(P::BadQuantity)}));
    const QuickOrderLine& first = order.lines().front();
    EXPECT_EQ(first.matches.front().eslesme, s("STOK"));
    EXPECT_EQ(order.lines().at(3).matches.front().eslesme, s("URETICI"));
    EXPECT_EQ(order.lines().at(4).matches.front().eslesme, s("OEM"));
    // The customer's condition: BOSCH 10 % off the list price of 100.
    EXPECT_DOUBLE_EQ(first.matches.front().netFiat, 90);
    EXPECT_DOUBLE_EQ(first.matches.front().koliAdedi, 12);
    EXPECT_EQ(order.lines().at(5).problemText(), s("Birden fazla ürün: P-200, P-300"));
    EXPECT_EQ(order.lines().at(8).problemText(), s("Minimum 3 adedin katı değil"));
}

TEST_P(QuickOrderTest, AProblemLineRefusesEverythingUntilFixedOrDropped) {
    QuickOrder order(as(user), user, interaction);
    order.preview(lines({{"P-100", 2}, {"NOPE", 1}, {"P-200", 4}}));
    EXPECT_FALSE(order.addToBasket());
    EXPECT_EQ(interaction.lastMessage(), s("2 satırda sorun var. Sorunlu satırları düzeltiniz ya "
                                           "da \"Al\" işaretini kaldırarak çıkarınız."));
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());

    order.setQuantity(2, s("6"));
    order.setCode(1, s("p-300"));
    EXPECT_EQ(order.problemCount(), 0);
    order.setIncluded(1, false);
    ASSERT_TRUE(order.addToBasket());
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-100:2", "P-200:6"}));
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Positive, s("2 ürün sepete eklendi.")}));

    order.dropProblemLines();
    for (int i = 0; i < 3; ++i)
        order.setIncluded(i, false);
    EXPECT_FALSE(order.addToBasket());
    EXPECT_EQ(interaction.lastMessage(), s("Sepete eklenecek satır seçilmedi."));

    // A representative who has chosen no customer adds nothing.
    shell::TProgramUser nobody = representative();
    nobody.CariKodu.clear();
    QuickOrder unowned(as(nobody), nobody, interaction);
    unowned.preview(lines({{"P-100", 2}}));
    EXPECT_FALSE(unowned.addToBasket());
    EXPECT_EQ(interaction.lastMessage(), s("Sepete eklemek için önce müşteri seçmelisiniz."));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = ''")).toInt(), 0);
}

TEST_P(QuickOrderTest, BoxCompletionPerLineSumsAndBasketLinesKeepTheirTerms) {
    // P-300 is in the basket with a pocket discount, a note and a special price.
    addLine({kCustomer, s("P-300"), 9, s("H"), QString(), 3, 0, 5, 44});
    db->exec(s("UPDATE tb_sepet SET sp_not = 'acil' WHERE stok_kodu = 'P-300'"));
    QuickOrder order(as(user), user, interaction);
    order.preview(lines({{"P-100", 7}, {"P-300", 2}, {"p 100", 5}, {"P-300", 1}}));
    EXPECT_TRUE(order.lines().at(0).boxOffered());  // 7 of a box of 12
    EXPECT_FALSE(order.lines().at(2).boxOffered()); // 5 is below half a box
    EXPECT_DOUBLE_EQ(order.lines().at(1).inBasket, 9);
    order.setCompleteBox(0, true);
    order.setCompleteBox(2, true); // not offered: stays off
    ASSERT_TRUE(order.addToBasket());
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-100:17", "P-300:3"}));
    const db::Row kept =
        db->query(s("SELECT cep_isk, sp_not, OZELFIYAT, kayit_id FROM tb_sepet WHERE "
                    "stok_kodu = 'P-300'"))
            .row(0);
    EXPECT_DOUBLE_EQ(kept.toDouble(s("cep_isk")), 5);
    EXPECT_EQ(kept.text(s("sp_not")), s("acil"));
    EXPECT_DOUBLE_EQ(kept.toDouble(s("OZELFIYAT")), 44);
    EXPECT_EQ(kept.text(s("kayit_id")), kCustomer);
}

// End to end: files written to disk, read through the quick order, lines in the basket.
TEST_P(QuickOrderTest, RealXlsxAndCsvFilesEndInTheBasket) {
    QTemporaryDir dir;
    QuickOrder order(as(user), user, interaction);
    ASSERT_TRUE(order.load(writeWorkbook(dir.filePath("siparis.xlsx"))));
    // 4711 as a number cell; "p 200" 6 (minimum 3); OE-100 is P-100's maker code: one P-100 line
    // of 5 and one of 12.
    EXPECT_EQ(order.problemCount(), 0);
    ASSERT_TRUE(order.addToBasket());
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"4711:2", "P-100:17", "P-200:6"}));

    QFile csv(dir.filePath("siparis.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Kod;Miktar\r\nZZ-9;3\r\nP-000;1\r\n");
    csv.close();
    QuickOrder second(as(user), user, interaction);
    ASSERT_TRUE(second.load(csv.fileName()));
    EXPECT_FALSE(second.addToBasket()); // P-000 has a list price of 0
    EXPECT_EQ(second.lines().at(1).problemText(), s("Fiyatı sıfır olan ürün sipariş geçilemez"));
    EXPECT_EQ(second.dropProblemLines(), 1);
    ASSERT_TRUE(second.addToBasket());
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"4711:2", "P-100:17", "P-200:6", "P-300:3"}));

    // A broken file: its message, the preview and the basket as they were.
    QFile bad(dir.filePath("bozuk.xlsx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a zip");
    bad.close();
    EXPECT_FALSE(second.load(bad.fileName()));
    EXPECT_EQ(interaction.messages.last().kind, MessageKind::Caution);
    EXPECT_TRUE(interaction.lastMessage().startsWith(s("Dosya okunamadı.")));
    EXPECT_EQ(second.lines().size(), 2u);
}

// --- the quantity rules on basket lines ---

QString markerOf(const BasketContents& contents, const char* stok) {
    for (const db::Row row : contents.rows)
        if (row.text(s("stok_kodu")) == s(stok))
            return row.text(s(kRuleField));
    return s("(yok)");
}

TEST_P(QuickOrderTest, LinesFromAnyPathAreMarkedAndKeepTheOrderBack) {
    // The follow list brings P-200 (minimum 3) with 4; a re-order brought P-000 (list price 0);
    // P-100 came with a sound quantity.
    db->execScript(s("UPDATE TB_STOKSABIT SET DURUM_KODU = '1VAR' WHERE STOK_KODU = 'P-200';"
                     "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR, onay) "
                     "VALUES ('120.01.001', 'P-200', 4, 1);"));
    ASSERT_EQ(
        moveArrivalsToBasket(as(user), user, interaction, followArrivals(as(user), kCustomer)),
        FollowMoveEnd::Moved);
    addLine({kCustomer, s("P-000"), 1, s("H"), QString(), 3});
    addLine({kCustomer, s("P-100"), 2, s("H"), QString(), 3});

    Basket basket(as(user), user, interaction);
    const BasketContents contents = basket.open(BasketScope::All);
    EXPECT_EQ(markerOf(contents, "P-200"), s("Minimum 3 adedin katı değil"));
    EXPECT_EQ(markerOf(contents, "P-000"), s("Fiyatı sıfır"));
    EXPECT_EQ(markerOf(contents, "P-100"), QString());
    EXPECT_EQ(placementRefusal(contents.rows),
              s("Sipariş kurallarına uymayan satırlar düzeltilmeden sipariş gönderilemez: "
                "P-200 (Minimum 3 adedin katı değil), P-000 (Fiyatı sıfır). Miktarı minimum "
                "adedin katı yapınız ya da satırı siliniz."));

    // Unticked lines do not keep the order back; a fixed quantity clears the marker.
    db->exec(s("UPDATE tb_sepet SET sp_onay = 0 WHERE stok_kodu = 'P-000'"));
    db->exec(s("UPDATE tb_sepet SET miktar = 6 WHERE stok_kodu = 'P-200'"));
    const BasketContents fixed = basket.open(BasketScope::All);
    EXPECT_EQ(markerOf(fixed, "P-200"), QString());
    EXPECT_EQ(placementRefusal(fixed.rows), std::nullopt);
}

TEST_P(QuickOrderTest, TheSiteSwitchKeepsTheOldBehaviour) {
    addLine({kCustomer, s("P-200"), 4, s("H"), QString(), 3});
    EXPECT_TRUE(quantityRulesEnforced(as(user))); // the default of the migration
    db->exec(s("UPDATE TB_AYARLAR SET SEPET_KURAL_DENETIM = 'H'"));
    if (db->query(s("SELECT AYAR_ID FROM TB_AYARLAR")).isEmpty())
        db->exec(s("INSERT INTO TB_AYARLAR (AYAR_ID, SEPET_KURAL_DENETIM) VALUES (1, 'H')"));
    EXPECT_FALSE(quantityRulesEnforced(as(user)));
    const BasketContents contents = Basket(as(user), user, interaction).open(BasketScope::All);
    EXPECT_EQ(markerOf(contents, "P-200"), QString());
    EXPECT_EQ(placementRefusal(contents.rows), std::nullopt);
}

TEST_P(QuickOrderTest, AProductOutOfStockOffersItsEquivalentsInStock) {
    // P-100 (balance 8), P-200 and P-300 (nothing in stock) form one group.
    db->exec(s("UPDATE TB_STOKSABIT SET MUADILID = 7 WHERE STOK_KODU IN ('P-100', 'P-200', "
               "'P-300')"));
    const auto offered = [&](const char* code) {
        TStokBilgi info;
        info.StokKodu = s(code);
        info.BilgiGetir(as(user), kCustomer);
        AddToBasketForm form(info, as(user), user, props, interaction);
        QStringList codes;
        for (const db::Row row : form.setUp({}).inStockEquivalents)
            codes.append(row.text(s("STOK_KODU")));
        return codes;
    };
    EXPECT_EQ(offered("P-200"), QStringList{s("P-100")}); // "5YOK": its equivalent in stock
    EXPECT_EQ(offered("P-100"), QStringList());           // in stock itself: nothing offered
    EXPECT_EQ(offered("P-NEG"), QStringList());           // out of stock, but in no group
}

INSTANTIATE_TEST_SUITE_P(Backends, QuickOrderTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
