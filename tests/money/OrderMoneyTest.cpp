// What the customer ordered is what the ERP document charges: basket total (ticked lines) =
// order total = ERP document total (gross, discount, VAT, grand total) to the kuruş, and every
// order line's gross price and rates cascade to its net price, after a single transfer and after
// a list transfer, over a worked example and over generated baskets.
#include "erp/ErpArithmetic.h"
#include "money/OrderMoneyFixture.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/WaybillBuilder.h"

#include <random>

namespace trelvanto::money_test {
namespace {

TEST_P(OrderMoneyTest, ACampaignLineIsChargedTheCampaignPrice) {
    // Condition 25/10/5 and a net-price campaign of 1,131.72 on a product listed at 2,076.31:
    // the ERP used to get the list price with 25/10/5 and charge 1,331.43 a piece.
    addCustomer(QStringLiteral("120.09.001"), QStringLiteral("KX"));
    addCondition(QStringLiteral("KX"), QString(), {25, 10, 5, 0, 0, 0, 0});
    addProduct(QStringLiteral("GNC.001388"), QStringLiteral("GNC"), 2076.31, 20);
    addCampaign(QStringLiteral("GNC.001388"), 1, 1131.72);
    addProduct(QStringLiteral("FLT.000100"), QStringLiteral("FLT"), 100, 20);
    addProduct(QStringLiteral("BUJ.000200"), QStringLiteral("BUJ"), 48.6, 20);
    addCampaign(QStringLiteral("BUJ.000200"), 2, 12.5);
    const QString cari = QStringLiteral("120.09.001");
    addLine({cari, QStringLiteral("GNC.001388"), 4});
    addLine({cari, QStringLiteral("FLT.000100"), 10, true, 7.5});
    addLine({cari, QStringLiteral("BUJ.000200"), 24});

    const db::ProcResult shown = basket(cari);
    // 4 × 1,131.72 = 4,526.88; 10 × 64.125 → 64.13 less 7.5 % = 59.32 → 593.20;
    // 24 × (48.6 × 0.641 25 = 31.16 less 12.5 % = 27.27) → 654.48. Net 5,774.56, VAT 1,154.91.
    const Totals basketSide = basketTotals(cari);
    EXPECT_EQ(basketSide.total, kurus(6929.47));
    const QHash<QString, double> nets = tickedNetPrices(shown.rows);
    EXPECT_DOUBLE_EQ(nets.value(QStringLiteral("GNC.001388")), 1131.72);

    const int no = place(cari);
    ASSERT_GT(no, 0);
    EXPECT_EQ(orderTotals(no), basketSide);
    ASSERT_TRUE(transfer(no, false)) << ui.lastMessage().toStdString();
    EXPECT_EQ(documentTotals(no), basketSide);
    expectLinesLandOnTheirNetPrices(*db, no, nets);
}

// Generated baskets: conditions with up to seven rates (per brand and for every brand), both
// campaign kinds (above and below the condition's price), representatives' pocket discounts and
// special prices, foreign-currency products, minimum quantities, unticked lines and the freight
// flag; placed and transferred, alternately one by one and from the list, with the site's
// "prices include VAT" on or off. Some orders get general discounts from the office first: the
// order detail's recompute after an edit, then order = ERP document, and the line discount is
// still the basket's.
TEST_P(OrderMoneyTest, GeneratedBasketsTotalTheSameInBasketOrderAndErpDocument) {
    std::mt19937 random(1500 + static_cast<int>(GetParam()));
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    const QStringList brands{QStringLiteral("BOSCH"), QStringLiteral("MANN"),
                             QStringLiteral("SACHS"), QStringLiteral("VALEO")};
    const double rateChoices[] = {2.5, 3, 5, 7.25, 10, 12.5, 15, 20, 25, 33.33, 40};
    const double vats[] = {1, 10, 20};

    QStringList products;
    for (int p = 0; p < 40; ++p) {
        const QString stok = QStringLiteral("PRD-%1").arg(p, 3, 10, QLatin1Char('0'));
        const double list = pick(chance(30) ? 5000 : 50, chance(20) ? 900000 : 30000) / 100.0;
        addProduct(stok, brands[pick(0, 3)], list, vats[pick(0, 2)], chance(30) ? pick(2, 6) : 1,
                   chance(15) ? 3 : 0);
        if (chance(25)) {
            if (chance(50))
                addCampaign(stok, 1, std::round(pick(50, 120) * list) / 100.0);
            else
                addCampaign(stok, 2, rateChoices[pick(0, 10)]);
        }
        products << stok;
    }

    constexpr int kBaskets = 24;
    int withForm = 0;
    int vatIncluded = 0;
    int withGeneral = 0;
    for (int n = 0; n < kBaskets; ++n) {
        const QString cari = QStringLiteral("120.50.%1").arg(n, 3, 10, QLatin1Char('0'));
        const QString kosul = QStringLiteral("G%1").arg(n);
        SCOPED_TRACE(cari.toStdString());
        addCustomer(cari, kosul);
        for (const QString& marka : {QString(), brands[pick(0, 3)]}) {
            std::array<double, 7> rates{};
            const int used = pick(0, 7);
            for (int k = 0; k < used; ++k)
                rates[static_cast<std::size_t>(pick(0, 6))] = rateChoices[pick(0, 10)];
            addCondition(kosul, marka, rates);
        }
        QStringList chosen = products;
        std::shuffle(chosen.begin(), chosen.end(), random);
        const int lines = pick(1, 9);
        for (int l = 0; l < lines; ++l) {
            const QString stok = chosen[l];
            const int minimum =
                db->scalar(QStringLiteral("SELECT BR1_PAYDA FROM TB_STOKSABIT WHERE STOK_KODU = "
                                          ":S"),
                           {{QStringLiteral("S"), stok}})
                    .toInt();
            BasketLine line{cari, stok, static_cast<double>(minimum * pick(1, 25))};
            line.representative = chance(60);
            if (line.representative && chance(40))
                line.cep = pick(1, 2000) / 100.0;
            if (line.representative && chance(15))
                line.ozel = pick(100, 400000) / 100.0;
            line.onay = chance(85) ? 1 : 0;
            addLine(line);
        }
        const db::ProcResult shown = basket(cari);
        const QHash<QString, double> nets = tickedNetPrices(shown.rows);
        const Totals basketSide = basketTotals(cari);
        const int no = place(cari, chance(30));
        if (nets.isEmpty()) {
            EXPECT_EQ(no, 0);
            continue;
        }
        ASSERT_GT(no, 0);
        EXPECT_EQ(orderTotals(no), basketSide);
        const bool general = chance(35);
        if (general) {
            const double generalChoices[] = {0, 0, 1.5, 2, 3, 5, 7.5, 10, 12.25};
            giveGeneralDiscounts(no, {generalChoices[pick(0, 8)], generalChoices[pick(0, 8)],
                                      generalChoices[pick(2, 8)]});
            ++withGeneral;
        }
        props.KdvDahil = chance(50);
        vatIncluded += props.KdvDahil ? 1 : 0;
        SCOPED_TRACE(props.KdvDahil ? "KdvDahil" : "KDV hariç");
        ASSERT_TRUE(transfer(no, n % 2 == 1)) << ui.lastMessage().toStdString();
        if (general) {
            const Totals ordered = orderTotals(no);
            EXPECT_EQ(ordered.gross, basketSide.gross);
            EXPECT_EQ(lineDiscount(no), basketSide.discount);
            EXPECT_LT(ordered.total, basketSide.total);
            EXPECT_EQ(documentTotals(no), ordered);
            EXPECT_EQ(detailFooters(no), ordered);
            expectGeneralAmountsInTheDocument(no);
        } else {
            EXPECT_EQ(documentTotals(no), basketSide);
        }
        expectLinesLandOnTheirNetPrices(*db, no, nets);
        withForm += db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE "
                                              "siparis_no = :N AND brutfiyat = liste_fiat"),
                               {{QStringLiteral("N"), no}})
                        .toInt();
    }
    // Both forms occur: list price with rates, and the net price as the gross price; and both
    // VAT settings, with and without general discounts.
    EXPECT_GT(withForm, 0);
    EXPECT_GT(vatIncluded, 0);
    EXPECT_LT(vatIncluded, kBaskets);
    EXPECT_GT(withGeneral, 0);
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE brutfiyat <> "
                                        "liste_fiat"))
                  .toInt(),
              0);
}

class NoPrinting : public waybills::WaybillPrinting {
public:
    void controlSheet(const QString&, const QString&) override {}
};

// The office turns the customer's open order lines into one waybill, with the site's "prices
// include VAT" on or off and with the orders' general discounts: the waybill charges what the
// orders charged, to the kuruş. Orders with different general discounts in one waybill carry
// them in their lines' net unit prices, to the ERP's 4 decimals a unit: there the waybill may
// differ by less than a kuruş a line.
TEST_P(OrderMoneyTest, AWaybillOfTransferredOrdersChargesWhatTheOrdersCharged) {
    addCondition(QStringLiteral("KW"), QString(), {25, 10, 5, 0, 0, 0, 0});
    addProduct(QStringLiteral("GNC.001388"), QStringLiteral("GNC"), 2076.31, 20);
    addCampaign(QStringLiteral("GNC.001388"), 1, 1131.72);
    addProduct(QStringLiteral("FLT.000100"), QStringLiteral("FLT"), 100.07, 20);
    addProduct(QStringLiteral("BUJ.000200"), QStringLiteral("BUJ"), 48.61, 10);
    addCampaign(QStringLiteral("BUJ.000200"), 2, 12.5);
    for (const char* stok : {"GNC.001388", "FLT.000100", "BUJ.000200"})
        db->exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, "
                                "TOP_CIKIS_MIK) VALUES (:S, 1, 100000, 0)"),
                 {{QStringLiteral("S"), QString::fromLatin1(stok)}});

    struct Case {
        const char* name;
        bool kdvDahil;
        std::vector<std::array<double, 3>> orders; // the general discounts of each order
    };
    const Case cases[] = {
        {"one order", false, {{0, 0, 0}}},
        {"prices include VAT", true, {{0, 0, 0}}},
        {"general discounts", true, {{5, 2.5, 0}}},
        {"two orders with the same general discounts", false, {{3, 0, 1}, {3, 0, 1}}},
        {"two orders with different general discounts", false, {{10, 0, 0}, {0, 7.5, 0}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cari = QStringLiteral("120.70.%1").arg(++n, 3, 10, QLatin1Char('0'));
        addCustomer(cari, QStringLiteral("KW"));
        props.KdvDahil = c.kdvDahil;
        qint64 ordersTotal = 0;
        int lines = 0;
        int lastNo = 0;
        for (const auto& general : c.orders) {
            addLine({cari, QStringLiteral("GNC.001388"), 3});
            addLine({cari, QStringLiteral("FLT.000100"), 7, true, 7.5});
            addLine({cari, QStringLiteral("BUJ.000200"), 13});
            const int no = place(cari);
            ASSERT_GT(no, 0);
            if (general != std::array<double, 3>{})
                giveGeneralDiscounts(no, general);
            ASSERT_TRUE(transfer(no, false)) << ui.lastMessage().toStdString();
            EXPECT_EQ(documentTotals(no), orderTotals(no));
            // The documents' own 4-decimal totals: a sum of totals each taken to the kuruş
            // may be a kuruş off the total of all their lines.
            ordersTotal += std::llround(
                db->scalar(QStringLiteral("SELECT m.GENELTOPLAM FROM TBLSIPAMAS m JOIN tb_siparis "
                                          "o ON o.entegre_no = m.FATIRS_NO WHERE o.siparis_no = "
                                          ":N AND m.FTIRSIP = '6'"),
                           {{QStringLiteral("N"), no}})
                    .toDouble() *
                1e4);
            lines += 3;
            lastNo = no;
        }

        waybills::WaybillRequest request;
        request.listed = true;
        request.rows = waybills::waybillLines(product(), product(),
                                              {waybills::Listing::ByCustomer, cari, QString(), 0});
        ASSERT_EQ(request.rows.size(), lines);
        for (int row = 0; row < request.rows.size(); ++row)
            request.selected << row;
        request.customer = cari;
        request.series = QStringLiteral("I");
        request.date = clock.today();
        request.card = waybills::customerCard(product(), cari);
        erp::TableErpLibrary erp(product(), erp::CompanyConnector{}, &printed);
        NoPrinting printing;
        ui.answers.clear();
        ui.answers.enqueue(true);
        const waybills::WaybillResult made =
            waybills::WaybillMaker(product(), erp, props, user, ui, clock, printing).make(request);
        ASSERT_EQ(made.outcome, waybills::WaybillOutcome::Saved) << ui.lastMessage().toStdString();
        const qint64 waybillTotal = std::llround(
            db->scalar(QStringLiteral("SELECT GENELTOPLAM FROM TBLFATUIRS WHERE FTIRSIP = '3' AND "
                                      "FATIRS_NO = :F AND CARI_KODU = :C"),
                       {{QStringLiteral("F"), made.number}, {QStringLiteral("C"), cari}})
                .toDouble() *
            1e4);
        // In units of the 4th decimal: exact, or within a kuruş a line where the orders'
        // general discounts differ.
        if (c.orders.size() == 2 && c.orders[0] != c.orders[1])
            EXPECT_LE(std::abs(waybillTotal - ordersTotal), 100 * lines);
        else
            EXPECT_EQ(waybillTotal, ordersTotal);
        if (c.orders.size() == 1) {
            const db::Row w =
                db->query(QStringLiteral("SELECT BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM FROM "
                                         "TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = :F"),
                          {{QStringLiteral("F"), made.number}})
                    .row(0);
            const Totals waybill{kurus(w.toDouble(QStringLiteral("BRUTTUTAR"))),
                                 kurus(w.toDouble(QStringLiteral("SAT_ISKT"))),
                                 kurus(w.toDouble(QStringLiteral("KDV"))),
                                 kurus(w.toDouble(QStringLiteral("GENELTOPLAM")))};
            EXPECT_EQ(waybill, orderTotals(lastNo));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, OrderMoneyTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::money_test
