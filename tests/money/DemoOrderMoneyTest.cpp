// The demo site's order placed again: customer 120.01.001 adds eight products through the
// add-to-basket entry, one of them a net-price campaign product under a condition with rates; the
// order is placed through ap_SiparisKaydetDepo and the office transfers it into the table-backed
// ERP, once from the detail window and once from the list. Basket, order and ERP document total
// the same to the kuruş, and the campaign line reaches the ERP at the price the customer saw.
#include "basket/SiparisEkle.h"
#include "erp/ErpArithmetic.h"
#include "money/OrderMoneyFixture.h"
#include "site/demo/DemoSeeder.h"

#include <optional>

namespace trelvanto::money_test {
namespace {

const QString kDemoCustomer = QStringLiteral("120.01.001");

class DemoOrderMoneyTest : public OrderMoneyTest {
protected:
    void seedSite() override {
        site::demo::DemoOptions options;
        options.products = 400;
        options.customers = 20;
        options.baseDate = QDate::currentDate();
        site::demo::seedDemoSite(*db, options);
    }

    // The demo customer as signed in on its terminal.
    static shell::TProgramUser customer() {
        shell::TProgramUser user;
        user.KullaniciTipi = shell::kCustomerUser;
        user.KullaniciKodu = kDemoCustomer;
        user.CariKodu = kDemoCustomer;
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 1;
        return user;
    }

    // The add-to-basket entry with the dialog confirming `quantity`; the box question answered
    // "Hayır".
    void addToBasket(const QString& stok, double quantity) {
        SCOPED_TRACE(stok.toStdString());
        const shell::TProgramUser signedIn = customer();
        ScriptedInteraction asked;
        basket::TStokBilgi info;
        basket::SiparisEkleSeams seams;
        seams.showDialog = [quantity](basket::AddToBasketForm& form) {
            form.values.miktar = quantity;
            form.confirm();
        };
        EXPECT_EQ(basket::SiparisEkle(info, stok, QString::fromLatin1(basket::kFromList),
                                      {product(), signedIn, props, asked}, seams),
                  basket::SiparisEkleEnd::Written)
            << asked.lastMessage().toStdString();
    }

    // A product of the demo's own whose net-price campaign, running today, undercuts the
    // customer's condition (a brake drum when there is one), with its campaign price; the
    // condition's price of its list price is above it.
    struct Campaign {
        QString stok;
        double price = 0;
        double conditionPrice = 0;
    };
    std::optional<Campaign> campaignProduct() {
        const db::RecordSet rows = db->query(
            QStringLiteral(
                "SELECT s.STOK_KODU, s.SATIS_FIAT1, k.KAMPANYA_FIAT, i.ORAN1, i.ORAN2, i.ORAN3, "
                "i.ORAN4, i.ORAN5, i.ORAN6, i.ORAN7, i.MARKA FROM TB_STOKSABIT s JOIN TB_KAMPANYA "
                "k ON k.STOK_KODU = s.STOK_KODU AND k.KAMPANYA_TIPI = 1 AND k.BASLAMA_TARIHI <= "
                ":D AND k.BITIS_TARIHI >= :D JOIN TB_CARISABIT c ON c.CARI_KOD = :C JOIN "
                "TB_KOSULISKONTO i ON i.KOSUL_KODU = c.KOSUL_KODU AND (i.MARKA = s.MARKA OR "
                "COALESCE(i.MARKA, '') = '') WHERE COALESCE(s.DOVIZ_TIPI, 0) = 0 AND "
                "COALESCE(s.UYARI, '') = '' ORDER BY CASE WHEN s.STOK_ADI LIKE 'FREN "
                "KAMPANASI%' THEN 0 ELSE 1 END, s.STOK_KODU, i.MARKA DESC"),
            {{QStringLiteral("C"), kDemoCustomer}, {QStringLiteral("D"), QDate::currentDate()}});
        QSet<QString> seen;
        for (const db::Row row : rows) {
            const QString stok = row.text(QStringLiteral("STOK_KODU"));
            if (seen.contains(stok))
                continue; // the brand's own row came first
            seen.insert(stok);
            double conditionPrice = row.toDouble(QStringLiteral("SATIS_FIAT1"));
            for (int k = 1; k <= 7; ++k)
                conditionPrice *= 1 - row.toDouble(QStringLiteral("ORAN%1").arg(k)) / 100;
            const double price = row.toDouble(QStringLiteral("KAMPANYA_FIAT"));
            if (price < conditionPrice - 0.01)
                return Campaign{stok, price, conditionPrice};
        }
        return std::nullopt;
    }

    // Seven more products in lira without a warning, with their minimums.
    QList<std::pair<QString, int>> otherProducts(const QString& besides) {
        QList<std::pair<QString, int>> out;
        for (const db::Row row : db->query(
                 QStringLiteral("SELECT STOK_KODU, BR1_PAYDA FROM TB_STOKSABIT WHERE SATIS_FIAT1 "
                                "> 0 AND COALESCE(DOVIZ_TIPI, 0) = 0 AND COALESCE(UYARI, '') = "
                                "'' AND STOK_KODU <> :S ORDER BY STOK_KODU"),
                 {{QStringLiteral("S"), besides}})) {
            if (out.size() == 7)
                break;
            out.append({row.text(QStringLiteral("STOK_KODU")),
                        std::max(1, row.toInt(QStringLiteral("BR1_PAYDA")))});
        }
        return out;
    }

    // Puts the eight lines into a fresh basket and places it; the basket's totals, its net prices
    // and the order number.
    struct Placed {
        Totals basketSide;
        QHash<QString, double> nets;
        qint64 vatInclusiveColumn = 0; // the grid's "KDV'li Net Toplam" added up
        int no = 0;
    };
    Placed placeDemoOrder(const QString& campaign) {
        db->exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"),
                 {{QStringLiteral("C"), kDemoCustomer}});
        addToBasket(campaign, 4);
        int n = 0;
        for (const auto& [stok, minimum] : otherProducts(campaign))
            addToBasket(stok, minimum * (1 + (n++ % 3)));
        Placed placed;
        const db::RecordSet rows = basket(kDemoCustomer).rows;
        placed.nets = tickedNetPrices(rows);
        for (const db::Row row : rows)
            placed.vatInclusiveColumn += kurus(row.toDouble(QStringLiteral("KDVLINETTOPLAM")));
        placed.basketSide = basketTotals(kDemoCustomer);
        placed.no = place(kDemoCustomer);
        return placed;
    }
};

TEST_P(DemoOrderMoneyTest, TheDemoOrderPlacedAgainTransfersAtTheBasketTotal) {
    // The demo's own campaign, as seeded: nothing is set up for this test.
    const std::optional<Campaign> found = campaignProduct();
    ASSERT_TRUE(found) << "the demo has no net-price campaign below the customer's condition";
    const QString campaign = found->stok;
    const double campaignPrice = found->price;

    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "list transfer" : "single transfer");
        // The list transfer runs with the site's "prices include VAT" on.
        props.KdvDahil = fromList;
        const Placed placed = placeDemoOrder(campaign);
        ASSERT_EQ(placed.nets.size(), 8);
        EXPECT_EQ(placed.vatInclusiveColumn, placed.basketSide.total);
        // The customer saw the campaign price, not the condition's price of the list price.
        EXPECT_EQ(kurus(placed.nets.value(campaign)), kurus(campaignPrice));
        ASSERT_GT(placed.no, 0);
        EXPECT_EQ(orderTotals(placed.no), placed.basketSide);
        ASSERT_TRUE(transfer(placed.no, fromList)) << ui.lastMessage().toStdString();
        EXPECT_EQ(documentTotals(placed.no), placed.basketSide);
        expectLinesLandOnTheirNetPrices(*db, placed.no, placed.nets);
        const double erpNet =
            db->scalar(QStringLiteral("SELECT t.STHAR_NF FROM TBLSIPATRA t JOIN tb_siparis o ON "
                                      "t.FISNO = o.entegre_no AND t.STHAR_FTIRSIP = '6' WHERE "
                                      "o.siparis_no = :N AND t.STOK_KODU = :S"),
                       {{QStringLiteral("N"), placed.no}, {QStringLiteral("S"), campaign}})
                .toDouble();
        EXPECT_EQ(kurus(erpNet), kurus(campaignPrice));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoOrderMoneyTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::money_test
