// The result grid's cell hints: the list-price summary, the selling price's neighbour, the fixed
// hints by value, and a representative's open-order lines from the ERP order lines.
#include "catalogue/layout/CellHints.h"
#include "LayoutFixture.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/layout/InstallationProfiles.h"
#include "grid/CellFormat.h"

using namespace trelvanto;
using namespace trelvanto::catalogue::layout;
using trelvanto::layout_test::LayoutSiteTest;
using trelvanto::layout_test::TestProperties;

namespace {

db::Row priceRow(const std::array<QVariant, 7>& rates, double net, double vatNet) {
    db::RecordSet rows({"stok_kodu", "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7",
                        "netmaliyet", "KDVNETMALIYET", "sizin_fiat"});
    rows.appendRow({"S1", rates[0], rates[1], rates[2], rates[3], rates[4], rates[5], rates[6], net,
                    vatNet, 99.0});
    return rows.row(0);
}

TEST(CellHintsTest, ListPriceHintLeavesOutZeroRatesAndKeepsEachRatesSign) {
    struct Case {
        std::array<QVariant, 7> rates;
        QString firstLine;
    };
    const Case cases[] = {
        {{10, 5, 0, 0, 3, 0, 0}, "İskonto : %10+5++3"},
        {{10, 0, 0, 0, 0, 0, 0}, "İskonto : %10+"},
        {{0, 0, 0, 0, 0, 0, 0}, "İskonto : %"},
        {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
         "İskonto : %"},
        {{0, 0, 0, 2.5, 0, 1, 0}, "İskonto : %2,5+1"},
        {{1, 2, 3, 4, 5, 6, 7}, "İskonto : %1+2+3+4+5+6+7"},
        {{-5, 0, 12.25, 0, 0, 0, 0}, "İskonto : %12,25+"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listPriceHint(priceRow(c.rates, 1234.5, 1481.4)),
                  c.firstLine + "\n\nNet Fiyat : 1.234,50 TL\nKDV'li Net Fiyat : 1.481,40 TL");
    }
    EXPECT_EQ(listPriceHint(priceRow({}, 0, 0.456)),
              "İskonto : %\n\nNet Fiyat : 0,00 TL\nKDV'li Net Fiyat : 0,46 TL");
}

TEST(CellHintsTest, SellingPriceHintShowsTheColumnBeforeItWhateverItIsBoundTo) {
    const db::Row row = priceRow({}, 1234.5, 1481.4);
    const ResultHints hints(nullptr, false);
    ResultGridLayout grid;
    EXPECT_EQ(hints.hint(row, key::SizinFiat, grid.columns()), "1.481,40");
    // Users with the spare flag at TOLPA see net amounts in the cost column.
    applyToResultGrid(brandProfile(QStringLiteral("TOLPA"), {false, 0, true}), grid);
    EXPECT_EQ(hints.hint(row, key::SizinFiat, grid.columns()), "1.234,50");
}

TEST(CellHintsTest, FixedHintsByValue) {
    TestProperties settings;
    ResultGridLayout grid;
    applyStartupCaptions(grid, settings.props, false);
    const ColumnLayout& c = grid.columns();
    const auto hint = [&c](const char* column, const QVariant& value) {
        return grid::hintFor(*c.find(QString::fromLatin1(column)), value);
    };
    EXPECT_EQ(hint(key::StokIcon, "13"), "Bu Sene almış ve sepette var");
    EXPECT_EQ(hint(key::StokIcon, "123"), "Bu Sene, geçen sene almış ve sepette var");
    EXPECT_EQ(hint(key::StokIcon, "2"), "Geçen sene almış");
    EXPECT_EQ(hint(key::Kampanya, 1), "Net Fiyat Kampanyası");
    EXPECT_EQ(hint(key::Kampanya, 2.0), "Yüzde Kampanyası");
    EXPECT_EQ(hint(key::StokDurum, "1VAR"), "Stok Var");
    EXPECT_EQ(hint(key::StokDurum, "4SU"), "Sipariş Üzerine Getirtilir.");
    EXPECT_EQ(hint(key::StokDurum, "3ARA"), "Arayınız..");
    EXPECT_EQ(hint(key::StokDurum, "3MAL"), "Mal Kabul Aşamasında.");
    EXPECT_EQ(hint(key::Muadil, 1), "Muadili var");
    EXPECT_EQ(hint(key::Muadil, 2), "Muadili var");
    EXPECT_EQ(hint(key::Muadil, 0), "");
    EXPECT_EQ(grid::iconFor(*c.find(key::Muadil), 1), grid::iconFor(*c.find(key::Muadil), 2))
        << "one common icon";

    settings.props.MuadilVarYok = true;
    applyStartupCaptions(grid, settings.props, false);
    EXPECT_EQ(hint(key::Muadil, 1), "Muadili var, stokta mevcut");
    EXPECT_EQ(hint(key::Muadil, 2), "Muadili var, stokta mevcut değil");
    EXPECT_NE(grid::iconFor(*c.find(key::Muadil), 1), grid::iconFor(*c.find(key::Muadil), 2));
    EXPECT_EQ(legendPanels(grid, settings.props).equivalentHints,
              (QStringList{"Muadili var Stokta mevcut", "Muadili var Stokta mevcut değil"}));

    grid.setStatusLegendText(QStringLiteral("Bizi arayın"));
    EXPECT_EQ(hint(key::StokDurum, "3ARA"), "Bizi arayın");

    db::RecordSet rows({"stok_kodu", "tamamlayici", "stok_durum2"});
    rows.appendRow({"S1", 2, QVariant()});
    rows.appendRow({"S2", 0, "1VAR"});
    const ResultHints customer(nullptr, false);
    EXPECT_EQ(customer.hint(rows.row(0), key::Tamamlayici, c), "Tamamlayıcısı var");
    EXPECT_EQ(customer.hint(rows.row(1), key::Tamamlayici, c), "");
    EXPECT_EQ(customer.hint(rows.row(0), key::StokDurum2, c), "Temin süresi minumum 15 gündür");
    EXPECT_EQ(customer.hint(rows.row(1), key::StokDurum, c), "")
        << "a customer reads the column's own hint by value";
}

class RepresentativeHintTest : public LayoutSiteTest {
protected:
    void orderLine(const char* fisNo, int line, const char* direction, const QDate& date,
                   double quantity, double delivered, int branch = 0, const char* flag = "",
                   int special = 0, double quantity2 = 0) {
        db->exec(QStringLiteral(
                     "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, "
                     "STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, "
                     "FIRMA_DOVTUT, SUBE_KODU, C_YEDEK6, L_YEDEK9) VALUES ('ŞFT-01', :F, '6', :L, "
                     ":G, 'H', :D, :M, :M2, :T, :S, :Y, :Z)"),
                 {{QStringLiteral("F"), QString::fromLatin1(fisNo)},
                  {QStringLiteral("L"), line},
                  {QStringLiteral("G"), QString::fromLatin1(direction)},
                  {QStringLiteral("D"), date},
                  {QStringLiteral("M"), quantity},
                  {QStringLiteral("M2"), quantity2},
                  {QStringLiteral("T"), delivered},
                  {QStringLiteral("S"), branch},
                  {QStringLiteral("Y"), QString::fromLatin1(flag)},
                  {QStringLiteral("Z"), special}});
    }
};

TEST_P(RepresentativeHintTest, StatusHintShowsOpenSupplierAndCustomerOrdersOfBranchZero) {
    db::RecordSet rows({"stok_kodu", "stok_durum", "TSTOKDURUM", "STOKNOT"});
    rows.appendRow({QStringLiteral("ŞFT-01"), "5YOK", 1, 1});
    const db::Row row = rows.row(0);
    addRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"));
    db::Database& site = siteOf(true, QStringLiteral("ayse"));
    const ResultGridLayout grid;
    const ResultHints rep(&site, true);
    EXPECT_EQ(rep.hint(row, key::StokDurum, grid.columns()), "\n") << "no open lines";

    orderLine("S1", 1, "G", QDate(2024, 3, 1), 10, 4);
    orderLine("S2", 1, "G", QDate(2024, 3, 15), 1, 0);
    orderLine("S3", 1, "G", QDate(2024, 4, 1), 5, 5);                // delivered
    orderLine("S4", 1, "G", QDate(2024, 5, 1), 9, 0, 1);             // another branch
    orderLine("S5", 1, "G", QDate(2024, 6, 1), 9, 0, 0, "P");        // left out by the ERP flag
    orderLine("S6", 1, "G", QDate(2024, 6, 10), 6, 5, 0, "", -1, 5); // closed in the 2nd unit
    orderLine("S7", 1, "G", QDate(2024, 3, 20), 5, 5, 0, "", -1, 7); // open in the 2nd unit
    orderLine("M1", 1, "C", QDate(2024, 3, 2), 3, 0);
    orderLine("M2", 1, "C", QDate(2024, 3, 3), 2, 2);
    EXPECT_EQ(incomingOrderLine(site, QStringLiteral("ŞFT-01")),
              "Siparis Tarihi:20.03.2024 7 Adet");
    EXPECT_EQ(customerOrderLine(site, QStringLiteral("ŞFT-01")), "Müşteri Siparişi :3 Adet");
    EXPECT_EQ(rep.hint(row, key::StokDurum, grid.columns()),
              "Siparis Tarihi:20.03.2024 7 Adet\nMüşteri Siparişi :3 Adet");
    addCustomer(QStringLiteral("120.01.001"));
    EXPECT_EQ(ResultHints(&siteOf(false, QStringLiteral("120.01.001")), false)
                  .hint(row, key::StokDurum, grid.columns()),
              "");
    EXPECT_EQ(ResultHints(nullptr, true).hint(row, key::StokDurum, grid.columns()), "");
}

TEST_P(RepresentativeHintTest, FactoryStockAndStockNoteHintsComeFromTheSite) {
    db->execScript(QStringLiteral(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, STOK_NOT) VALUES ('N1', 'X', 'Dikkat');"
        "INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, DURUM, ACIKLAMA) VALUES ('N1', 1, "
        "'Fabrikada 40 adet');"));
    db::RecordSet rows({"stok_kodu", "TSTOKDURUM", "STOKNOT"});
    rows.appendRow({"N1", 1, 1});
    rows.appendRow({"N1", 0, 0});
    addCustomer(QStringLiteral("120.01.001"));
    const ResultGridLayout grid;
    const ResultHints customer(&siteOf(false, QStringLiteral("120.01.001")), false);
    EXPECT_EQ(customer.hint(rows.row(0), key::TStokDurum, grid.columns()), "Fabrikada 40 adet");
    EXPECT_EQ(customer.hint(rows.row(0), key::StokNot, grid.columns()), "Dikkat");
    EXPECT_EQ(customer.hint(rows.row(1), key::TStokDurum, grid.columns()), "");
    EXPECT_EQ(customer.hint(rows.row(1), key::StokNot, grid.columns()), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, RepresentativeHintTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
