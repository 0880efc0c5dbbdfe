// The demo site's order placed again: customer 120.01.001 adds eight products through the
// add-to-basket entry, one of them a net-price campaign product under a condition with rates; the
// order is placed through ap_SiparisKaydetDepo and the office transfers it into the table-backed
// ERP, once from the detail window and once from the list. Basket, order and ERP document total
// the same to the kuruş, and the campaign line reaches the ERP at the price the customer saw.
#include "basket/SiparisEkle.h"
#include "erp/ErpArithmetic.h"
#include "money/OrderMoneyFixture.h"
#include "site/demo/DemoSeeder.h"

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
                                      {*db, signedIn, props, asked}, seams),
                  basket::SiparisEkleEnd::Written)
            << asked.lastMessage().toStdString();
    }

    // The demo's brake drum (or, without one, another lira product) under the customer's
    // condition with rates, given the figures of the order that went wrong: list 2,076.31 and a
    // net-price campaign of 1,131.72 running today. (The demo's own campaigns take 20 % off the
    // list price, which never undercuts this customer's 25/10/5.)
    QString campaignProduct() {
        const db::RecordSet rows = db->query(
            QStringLiteral(
                "SELECT s.STOK_KODU FROM TB_STOKSABIT s JOIN TB_CARISABIT c ON c.CARI_KOD = :C "
                "JOIN TB_KOSULISKONTO i ON i.KOSUL_KODU = c.KOSUL_KODU AND (i.MARKA = s.MARKA "
                "OR COALESCE(i.MARKA, '') = '') WHERE s.SATIS_FIAT1 > 0 AND "
                "COALESCE(s.DOVIZ_TIPI, 0) = 0 AND COALESCE(s.UYARI, '') = '' AND i.ORAN1 + "
                "i.ORAN2 + i.ORAN3 > 0 ORDER BY CASE WHEN s.STOK_ADI LIKE 'FREN KAMPANASI%' "
                "THEN 0 ELSE 1 END, s.STOK_KODU"),
            {{QStringLiteral("C"), kDemoCustomer}});
        if (rows.isEmpty())
            return {};
        const QString stok = rows.row(0).text(QStringLiteral("STOK_KODU"));
        const db::Params code{{QStringLiteral("S"), stok}};
        db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = 2076.31 WHERE STOK_KODU = "
                                ":S"),
                 code);
        db->exec(QStringLiteral("UPDATE TBLSTSABIT SET SATIS_FIAT1 = 2076.31 WHERE STOK_KODU = "
                                ":S"),
                 code);
        db->exec(QStringLiteral("DELETE FROM TB_KAMPANYA WHERE STOK_KODU = :S"), code);
        db->exec(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, "
                                "KAMPANYA_FIAT, KAMPANYA_ORAN, BASLAMA_TARIHI, BITIS_TARIHI) "
                                "VALUES (:S, 1, 1131.72, 0, :B, :E)"),
                 {{QStringLiteral("S"), stok},
                  {QStringLiteral("B"), QDate::currentDate().addDays(-30)},
                  {QStringLiteral("E"), QDate::currentDate().addDays(30)}});
        return stok;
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
    const QString campaign = campaignProduct();
    ASSERT_FALSE(campaign.isEmpty()) << "no lira product under a condition with rates";
    const double campaignPrice = 1131.72;

    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "list transfer" : "single transfer");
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
