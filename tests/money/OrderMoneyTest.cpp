// What the customer ordered is what the ERP document charges: basket total (ticked lines) =
// order total = ERP document total (gross, discount, VAT, grand total) to the kuruş, and every
// order line's gross price and rates cascade to its net price, after a single transfer and after
// a list transfer, over a worked example and over generated baskets.
#include "erp/ErpArithmetic.h"
#include "money/OrderMoneyFixture.h"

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
// flag; placed and transferred, alternately one by one and from the list.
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
        ASSERT_TRUE(transfer(no, n % 2 == 1)) << ui.lastMessage().toStdString();
        EXPECT_EQ(documentTotals(no), basketSide);
        expectLinesLandOnTheirNetPrices(*db, no, nets);
        withForm += db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE "
                                              "siparis_no = :N AND brutfiyat = liste_fiat"),
                               {{QStringLiteral("N"), no}})
                        .toInt();
    }
    // Both forms occur: list price with rates, and the net price as the gross price.
    EXPECT_GT(withForm, 0);
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE brutfiyat <> "
                                        "liste_fiat"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Backends, OrderMoneyTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::money_test
