// ap_SiparisKaydetDepo and the other placement procedures on both backends.
#include "PlacementFixture.h"

namespace trelvanto::placement_test {
namespace {

class PlacementProceduresTest : public PlacementSiteTest {
protected:
    // Builds the ap_SiparisKaydetDepo inputs for kCustomer; the defaults name representative P01
    // on terminal 1, the same writer as the lines the tests tick, and GONDERENID repeats the
    // writer code so detail rows can be checked against it.
    db::Params saveParams(bool tumu, const QString& plasiyermi = QStringLiteral("E"),
                          const QString& plasiyerKodu = QStringLiteral("P01"), int terminal = 1) {
        return {{QStringLiteral("CARIKOD"), kCustomer},
                {QStringLiteral("PLASIYERMI"), plasiyermi},
                {QStringLiteral("PLASIYERKODU"), plasiyerKodu},
                {QStringLiteral("TERMINALNO"), terminal},
                {QStringLiteral("TUMU"), tumu},
                {QStringLiteral("SIPARISNOT"), QStringLiteral("acil")},
                {QStringLiteral("SEVKTIPI"), QStringLiteral("BYOK")},
                {QStringLiteral("SEVKFIRMA"), QStringLiteral("KARGO")},
                {QStringLiteral("GONDERENID"), plasiyerKodu},
                {QStringLiteral("NAKLIYE"), true},
                {QStringLiteral("SUBEKODU"), QStringLiteral("2")},
                {QStringLiteral("DEPOKODU"), QStringLiteral("3")}};
    }
    // The connection of the writer `params` name: a representative's or the customer's.
    db::Database& writer(const db::Params& params) {
        // A PLASIYERMI of "E" selects the connection of the representative coded in PLASIYERKODU;
        // anything else uses the connection of the customer in CARIKOD, so each save runs with the
        // rights its params claim.
        const QString code = params.value(QStringLiteral("PLASIYERKODU")).toString();
        return params.value(QStringLiteral("PLASIYERMI")).toString() == QLatin1String("E")
                   ? asRepresentative(code)
                   : asCustomer(params.value(QStringLiteral("CARIKOD")).toString());
    }
    // Returns the SIPARISNO output as an int; the tests read 0 as no order placed.
    int save(const db::Params& params) {
        return writer(params)
            .call(QStringLiteral("ap_SiparisKaydetDepo"), params)
            .outValue(QStringLiteral("SIPARISNO"))
            .toInt();
    }
};

TEST_P(PlacementProceduresTest, TickedLinesOfTheUsersScopeBecomeOneOrder) {
    const QString E = QStringLiteral("E"), H = QStringLiteral("H");
    addLine({kCustomer, QStringLiteral("P-100"), 2, E, QStringLiteral("P01"), 1});
    addLine({kCustomer, QStringLiteral("P-200"), 3, E, QStringLiteral("P01"), 1});
    addLine({kCustomer, QStringLiteral("P-300"), 4, E, QStringLiteral("P01"), 1, 0}); // unticked
    addLine({kCustomer, QStringLiteral("P-MIN0"), 5, H, QString(), 3}); // the customer's own
    addLine({kOther, QStringLiteral("P-100"), 1, E, QStringLiteral("P01"), 1}); // another customer

    // With TUMU false only the ticked P01 lines on terminal 1 are taken: P-300 stays as unticked,
    // P-MIN0 has other writer fields (H, no code, 3) and kOther's line is in another basket, while
    // the taken lines leave tb_sepet.
    const int no = save(saveParams(false));
    ASSERT_GT(no, 0);
    EXPECT_EQ(linesOf(kCustomer), (QStringList{"P-300:4:0", "P-MIN0:5:1"}));
    EXPECT_EQ(linesOf(kOther), (QStringList{"P-100:1:1"}));

    const db::RecordSet header =
        db->query(QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no = :N"),
                  {{QStringLiteral("N"), no}});
    ASSERT_EQ(header.size(), 1);
    const db::Row h = header.row(0);
    // P-100: 2 × list 100, net 90 (condition K1); P-200: 3 × 200. VAT 20 on both.
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("brut_toplam")), 800);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("iskonto")), 20);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("kdv")), 156);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("genel_toplam")), 936);
    EXPECT_EQ(h.text(QStringLiteral("cari_kodu")), kCustomer);
    EXPECT_EQ(h.text(QStringLiteral("kayit_carikodu")), kCustomer);
    EXPECT_EQ(h.text(QStringLiteral("kosul_kodu")), QStringLiteral("K1"));
    EXPECT_EQ(h.text(QStringLiteral("plasiyermi")), E);
    EXPECT_EQ(h.text(QStringLiteral("plasiyer_kodu")), QStringLiteral("P01"));
    EXPECT_EQ(h.text(QStringLiteral("siparis_not")), QStringLiteral("acil"));
    EXPECT_EQ(h.text(QStringLiteral("SEVKTIPI")), QStringLiteral("BYOK"));
    EXPECT_EQ(h.text(QStringLiteral("SEVKFIRMA")), QStringLiteral("KARGO"));
    EXPECT_EQ(h.toInt(QStringLiteral("SUBE_KODU")), 2);
    EXPECT_EQ(h.toInt(QStringLiteral("DEPO_KODU")), 3);
    EXPECT_EQ(h.toInt(QStringLiteral("ISNAKLIYE")), 1);
    // A new order starts with all three flags at "H".
    for (const char* flag : {"onaylanmis", "muhasebe_onay", "kilitli"})
        EXPECT_EQ(h.text(QString::fromLatin1(flag)), H) << flag;

    const db::RecordSet lines = db->query(
        QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY sira"),
        {{QStringLiteral("N"), no}});
    ASSERT_EQ(lines.size(), 2);
    const db::Row first = lines.row(0);
    EXPECT_EQ(first.text(QStringLiteral("stok_kodu")), QStringLiteral("P-100"));
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("miktar")), 2);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("liste_fiat")), 100);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("brutfiyat")), 100);
    // An isk1 of 10 matches the step from brutfiyat 100 to netfiyat 90.
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("isk1")), 10);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("netfiyat")), 90);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("kdv_orani")), 20);
    EXPECT_EQ(first.text(QStringLiteral("kosul_kodu")), QStringLiteral("K1"));
    // kayit_id and gonderen_id both carry P01, as given in PLASIYERKODU and GONDERENID.
    EXPECT_EQ(first.text(QStringLiteral("kayit_id")), QStringLiteral("P01"));
    EXPECT_EQ(first.text(QStringLiteral("gonderen_id")), QStringLiteral("P01"));
    EXPECT_EQ(lines.row(1).text(QStringLiteral("stok_kodu")), QStringLiteral("P-200"));
    EXPECT_DOUBLE_EQ(lines.row(1).toDouble(QStringLiteral("netfiyat")), 200);
}

TEST_P(PlacementProceduresTest, WholeBasketTakesEveryTickedLineAndNumbersComeFromTheDatabase) {
    const QString E = QStringLiteral("E"), H = QStringLiteral("H");
    addLine({kCustomer, QStringLiteral("P-100"), 1, E, QStringLiteral("P01"), 1});
    addLine({kCustomer, QStringLiteral("P-200"), 1, H, QString(), 3});
    // TUMU true takes the customer-written P-200 as well, so both lines become order lines and the
    // basket empties.
    const int first = save(saveParams(true));
    EXPECT_TRUE(linesOf(kCustomer).isEmpty());
    EXPECT_EQ(orderLines(), 2);

    // Nothing ticked: no order, nothing written.
    addLine({kCustomer, QStringLiteral("P-300"), 1, E, QStringLiteral("P01"), 1, 0});
    // The only line left is unticked, so the call returns 0 and the order count stays at 1.
    EXPECT_EQ(save(saveParams(true)), 0);
    EXPECT_EQ(orders(), 1);

    // A deleted last order does not give its number again.
    db->exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1"));
    db->exec(QStringLiteral("DELETE FROM tb_siparisdetay"));
    db->exec(QStringLiteral("DELETE FROM tb_siparis"));
    EXPECT_GT(save(saveParams(true)), first);
}

// On the server a customer's workstation cannot place another customer's basket, whatever
// account its call names.
TEST_P(PlacementProceduresTest, ACustomerCannotPlaceAnotherCustomersBasket) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite has no roles: the file is the boundary";
    addLine({kOther, QStringLiteral("P-100"), 1, QStringLiteral("H"), QString(), 3});
    // The params name kOther as CARIKOD while the call goes through the asCustomer() connection;
    // the procedure must return 0, write no order and leave kOther's ticked line in place.
    db::Params params = saveParams(true, QStringLiteral("H"), QString(), 3);
    params.set(QStringLiteral("CARIKOD"), kOther);
    EXPECT_EQ(asCustomer()
                  .call(QStringLiteral("ap_SiparisKaydetDepo"), params)
                  .outValue(QStringLiteral("SIPARISNO"))
                  .toInt(),
              0);
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(orderLines(), 0);
    EXPECT_EQ(linesOf(kOther), QStringList{QStringLiteral("P-100:1:1")});
}

TEST_P(PlacementProceduresTest, PaymentRequestKeepsTheBasketAndCarriesTheTickedLines) {
    const QString E = QStringLiteral("E");
    // P-200 is unticked, so only P-100 should reach TB_ODEMEISTEKDETAY.
    addLine({kCustomer, QStringLiteral("P-100"), 2, E, QStringLiteral("P01"), 1});
    addLine({kCustomer, QStringLiteral("P-200"), 1, E, QStringLiteral("P01"), 1, 0});
    db::Params params = saveParams(true);
    // 216 is 2 × net 90 = 180 plus 20% VAT, the pricing of the first test; the test only checks
    // that it is stored as given.
    params.set(QStringLiteral("TUTAR"), 216.0);
    const int no = writer(params)
                       .call(QStringLiteral("ap_OdemeIstekKaydet"), params)
                       .outValue(QStringLiteral("ODEMENO"))
                       .toInt();
    ASSERT_GT(no, 0);
    // Unlike ap_SiparisKaydetDepo, the payment request leaves every basket line with its tick and
    // writes no order.
    EXPECT_EQ(linesOf(kCustomer), (QStringList{"P-100:2:1", "P-200:1:0"}));
    EXPECT_EQ(orders(), 0);
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT TUTAR FROM TB_ODEMEISTEK")).toDouble(), 216);
    // A new request is stored with DURUM "B".
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DURUM FROM TB_ODEMEISTEK")).toString(), "B");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT STOK_KODU FROM TB_ODEMEISTEKDETAY WHERE "
                                        "ODEME_NO = :N"),
                         {{QStringLiteral("N"), no}})
                  .toString(),
              QStringLiteral("P-100"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TB_ODEMEISTEKDETAY")), 1);
}

TEST_P(PlacementProceduresTest, RedirectionOnlyForCustomersPayingInAdvance) {
    // Only kCustomer pays in advance; each later case changes one input from the first: a
    // representative call, a zero amount, or the other customer.
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET PESIN_ODEME = 1 WHERE CARI_KOD = :C"),
             {{QStringLiteral("C"), kCustomer}});
    struct Case {
        QString cari;
        double tutar;
        bool representative;
        bool redirected;
    } cases[] = {{kCustomer, 100, false, true},
                 {kCustomer, 100, true, false},
                 {kCustomer, 0, false, false},
                 {kOther, 100, false, false}};
    for (const Case& c : cases) {
        // The call goes through the connection of the user kind the case names, so the connection
        // matches the PLASIYERMI it passes.
        db::Database& site = c.representative ? asRepresentative() : asCustomer(c.cari);
        const db::RecordSet rows = site.call(QStringLiteral("ap_OdemeyeYonlendir"),
                                             {{QStringLiteral("CARIKOD"), c.cari},
                                              {QStringLiteral("TUTAR"), c.tutar},
                                              {QStringLiteral("NAKLIYE"), false},
                                              {QStringLiteral("PLASIYERMI"), c.representative}})
                                       .rows;
        ASSERT_EQ(rows.size(), 1);
        // Column 0 is the redirect decision; column 1 is checked only when redirected and must
        // echo the amount, 100 here.
        EXPECT_EQ(rows.row(0).value(0).toBool(), c.redirected) << c.cari.toStdString();
        if (c.redirected) {
            EXPECT_DOUBLE_EQ(rows.row(0).value(1).toDouble(), c.tutar);
        }
    }
}

TEST_P(PlacementProceduresTest, ShippingMethodsFollowTheUserKindInOrder) {
    // Collects SEVK_TIPI in the order the procedure returns them; TIP carries the user kind and
    // the connection matches it.
    auto methods = [&](bool representative) {
        QStringList out;
        db::Database& site = representative ? asRepresentative() : asCustomer();
        for (const db::Row row : site.call(QStringLiteral("ap_CariSepetSevkTipiGetir"),
                                           {{QStringLiteral("CARIKOD"), kCustomer},
                                            {QStringLiteral("TIP"), representative}})
                                     .rows)
            out << row.text(QStringLiteral("SEVK_TIPI"));
        return out;
    };
    // The fixture's SIRA gives the order, and SERVİS drops out for customers because its
    // MUSTERI_ICIN is 0.
    EXPECT_EQ(methods(true), (QStringList{"SEÇİNİZ", "KARGO", "SERVİS"}));
    EXPECT_EQ(methods(false), (QStringList{"SEÇİNİZ", "KARGO"}));
}

// Runs each test once for every backend testBackends() lists.
INSTANTIATE_TEST_SUITE_P(Backends, PlacementProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::placement_test
