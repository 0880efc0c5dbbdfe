// The shipping dialog's choices and the return request.
#include "PlacementFixture.h"
#include "orders/OrderMessages.h"
#include "placement/OrderLineCorrection.h"
#include "placement/PlacementMessages.h"
#include "placement/ReturnRequest.h"
#include "placement/ShippingDialogModel.h"

namespace trelvanto::placement_test {
namespace {

// Builds a method list with the three columns the dialog model reads; each description is "<code>
// açıklama" and each detail "<code> son", so the tests can tell the columns apart.
db::RecordSet methods(const QStringList& codes) {
    db::RecordSet rows({QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"),
                        QStringLiteral("SEVK_DETAY")});
    for (const QString& code : codes)
        rows.appendRow(QVariantList{code, QString(code + QStringLiteral(" açıklama")),
                                    QString(code + QStringLiteral(" son"))});
    return rows;
}

TEST(ShippingDialogModelTest, PreselectionFollowsTheBrand) {
    // In these cases Kolvex preselects row 0, while tivson takes row 1 of three rows, row 0 when
    // KARGO is alone and −1 with no rows, the one case where freeText() is true.
    struct Case {
        const char* brand;
        QStringList rows;
        int preselected;
    } cases[] = {{"Kolvex", {"SEÇİNİZ", "KARGO", "SERVİS"}, 0},
                 {"tivson", {"SEÇİNİZ", "KARGO", "SERVİS"}, 1},
                 {"tivson", {"KARGO"}, 0},
                 {"tivson", {}, -1}};
    for (const Case& c : cases) {
        // freeText() follows the row count here, since the second constructor argument is false in
        // every case.
        ShippingDialogModel model(QString::fromLatin1(c.brand), false);
        model.setMethods(methods(c.rows));
        EXPECT_EQ(model.preselected(), c.preselected) << c.brand << " " << c.rows.size();
        EXPECT_EQ(model.freeText(), c.rows.isEmpty());
    }
}

TEST(ShippingDialogModelTest, TamamRefusesThePromptRowAndEmptyText) {
    ShippingDialogModel listed(QStringLiteral("Kolvex"), false);
    listed.setMethods(methods({"SEÇİNİZ", "KARGO", "SERVİS"}));
    // Row 0, the prompt row, and index −1 both give no choice even when the text matches a method.
    EXPECT_FALSE(listed.accept(0, QStringLiteral("SEÇİNİZ"), {}));
    EXPECT_FALSE(listed.accept(-1, QStringLiteral("KARGO"), {}));
    // A listed choice puts the row text into sevkFirma.
    const std::optional<ShippingChoice> chosen = listed.accept(2, QStringLiteral("SERVİS"), {});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->sevkFirma, QStringLiteral("SERVİS"));
    EXPECT_EQ(chosen->sevkTipi, QString()); // the group is hidden
    EXPECT_EQ(listed.detail(1), QStringLiteral("KARGO son"));
    EXPECT_EQ(listed.description(1), QStringLiteral("KARGO açıklama"));

    ShippingDialogModel typed(QStringLiteral("Kolvex"), true);
    typed.setMethods(methods({}));
    // Whitespace-only text is refused whatever the third argument holds.
    EXPECT_FALSE(typed.accept(-1, QStringLiteral("  "), QString::fromLatin1(kBakiyeVar)));
    const std::optional<ShippingChoice> free =
        typed.accept(-1, QStringLiteral("Müşteri alacak"), QString::fromLatin1(kBakiyeYok));
    ASSERT_TRUE(free);
    EXPECT_EQ(free->sevkFirma, QStringLiteral("Müşteri alacak"));
    // kBakiyeYok yields BYOK while an empty third argument yields BVAR, so a free-text choice
    // takes its sevkTipi from that argument.
    EXPECT_EQ(free->sevkTipi, QStringLiteral("BYOK"));
    EXPECT_EQ(typed.accept(-1, QStringLiteral("X"), QString())->sevkTipi, QStringLiteral("BVAR"));
}

// Placement site tests for the dialog loading its methods from the database, for return requests
// and for correcting placed order lines.
class ReturnAndMethodsTest : public PlacementSiteTest {
protected:
    // ap_SiparisKaydetDepo over the customer's whole basket on terminal 3, nothing else given.
    void placeWholeBasket() {
        db::Params params{{QStringLiteral("CARIKOD"), kCustomer},
                          {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                          {QStringLiteral("PLASIYERKODU"), QString()},
                          {QStringLiteral("TERMINALNO"), 3},
                          {QStringLiteral("TUMU"), true}};
        // Every optional text input is an empty string and NAKLIYE is false, so the save needs no
        // shipping or note data; its result is not checked, and the tests read tb_siparisdetay
        // instead.
        for (const char* name :
             {"SIPARISNOT", "SEVKTIPI", "SEVKFIRMA", "GONDERENID", "SUBEKODU", "DEPOKODU"})
            params.set(QString::fromLatin1(name), QString());
        params.set(QStringLiteral("NAKLIYE"), false);
        asCustomer().call(QStringLiteral("ap_SiparisKaydetDepo"), params);
    }
    // The office corrects the lines of the orders in its queue.
    db::Database& office() { return clientAs(); }
};

TEST_P(ReturnAndMethodsTest, DialogLoadsTheMethodsOfTheUserKind) {
    ShippingDialogModel model(QStringLiteral("tivson"), true);
    // A customer load returns SEÇİNİZ and KARGO from the fixture rows; tivson preselects row 1,
    // and detail(1) is KARGO's SEVK_DETAY.
    model.load(asCustomer(), kCustomer, false);
    ASSERT_EQ(model.methods().size(), 2);
    EXPECT_EQ(model.methodText(model.preselected()), QStringLiteral("KARGO"));
    EXPECT_EQ(model.detail(1), QStringLiteral("Son sipariş 16:00"));
}

TEST_P(ReturnAndMethodsTest, ReturnRequestIsRecordedPerUserKindAndGivesTheAddress) {
    // Each call records one request and returns IadeUrl with iadegirisid set to that row's
    // IADE_NO; ordering by IADE_NO pairs the rows with the calls.
    props.IadeUrl = QStringLiteral("https://iade.example/giris");
    shell::TProgramUser customer = basket_test::customerUser();
    customer.IadeYetki = QStringLiteral("MUSTERI");
    shell::TProgramUser rep = basket_test::representative();
    const QUrl first = iadeIstekKaydet(as(customer), props, customer);
    const QUrl second = iadeIstekKaydet(as(rep), props, rep);
    const db::RecordSet rows = db->query(
        QStringLiteral("SELECT IADE_NO, CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI FROM "
                       "TB_IADEISTEK ORDER BY IADE_NO"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(first.toString(), QStringLiteral("https://iade.example/giris?iadegirisid=") +
                                    rows.row(0).text(QStringLiteral("IADE_NO")));
    EXPECT_EQ(second.toString(), QStringLiteral("https://iade.example/giris?iadegirisid=") +
                                     rows.row(1).text(QStringLiteral("IADE_NO")));
    // The customer row takes ROLE from IadeYetki and PLASIYERMI 0, while the representative row
    // has KULLID P01, an empty KULLISIM and PLASIYERMI 1.
    EXPECT_EQ(rows.row(0).text(QStringLiteral("ROLE")), QStringLiteral("MUSTERI"));
    EXPECT_EQ(rows.row(0).text(QStringLiteral("KULLID")), QStringLiteral("3"));
    EXPECT_EQ(rows.row(0).text(QStringLiteral("KULLISIM")), QStringLiteral("Ünlü Oto"));
    EXPECT_EQ(rows.row(0).toInt(QStringLiteral("PLASIYERMI")), 0);
    EXPECT_EQ(rows.row(1).text(QStringLiteral("KULLID")), QStringLiteral("P01"));
    EXPECT_EQ(rows.row(1).text(QStringLiteral("KULLISIM")), QString());
    EXPECT_EQ(rows.row(1).toInt(QStringLiteral("PLASIYERMI")), 1);
}

TEST_P(ReturnAndMethodsTest, LineCorrectionUpdatesOneLineOrRollsBackWithACaution) {
    // Both lines are written as the customer on terminal 3, the writer placeWholeBasket saves as.
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("H"), QString(), 3});
    addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("H"), QString(), 3});
    placeWholeBasket();
    const int key =
        db->scalar(QStringLiteral("SELECT inckeyno FROM tb_siparisdetay WHERE stok_kodu = 'P-100'"))
            .toInt();
    // Renders one line as miktar/isk1/isk6 so a correction can be compared as one string.
    auto line = [&](const char* stok) {
        const db::Row row = db->query(QStringLiteral("SELECT miktar, isk1, isk6 FROM "
                                                     "tb_siparisdetay WHERE stok_kodu = :S"),
                                      {{QStringLiteral("S"), QString::fromLatin1(stok)}})
                                .row(0);
        return QStringLiteral("%1/%2/%3")
            .arg(row.toDouble(QStringLiteral("miktar")))
            .arg(row.toDouble(QStringLiteral("isk1")))
            .arg(row.toDouble(QStringLiteral("isk6")));
    };
    // The six numbers are the discounts in order, so 15 lands in isk1 and 3 in isk6, while P-200
    // must stay 3/0/0.
    EXPECT_TRUE(guncelle(office(), {key, 5, {15, 0, 0, 0, 0, 3}}, interaction));
    EXPECT_EQ(line("P-100"), QStringLiteral("5/15/3"));
    EXPECT_EQ(line("P-200"), QStringLiteral("3/0/0"));
    EXPECT_TRUE(interaction.messages.isEmpty());

    // From here every UPDATE of tb_siparisdetay aborts, so the change to 9 must fail, leave
    // 5/15/3, show one Caution with correctionFailed() and leave no transaction open on the office
    // connection.
    refuse(QStringLiteral("UPDATE"), QStringLiteral("tb_siparisdetay"));
    EXPECT_FALSE(guncelle(office(), {key, 9, {}}, interaction));
    EXPECT_EQ(line("P-100"), QStringLiteral("5/15/3"));
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, placement::text::correctionFailed()}}));
    EXPECT_FALSE(office().inTransaction());
}

TEST_P(ReturnAndMethodsTest, LineCorrectionRefusesAnOrderThatLeftTheQueue) {
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("H"), QString(), 3});
    placeWholeBasket();
    const db::Row placed = db->query(QStringLiteral("SELECT inckeyno, siparis_no, netfiyat FROM "
                                                    "tb_siparisdetay"))
                               .row(0);
    const int key = placed.toInt(QStringLiteral("inckeyno"));
    const int siparisNo = placed.toInt(QStringLiteral("siparis_no"));
    auto line = [&] {
        const db::Row row =
            db->query(QStringLiteral("SELECT miktar, isk1, netfiyat FROM tb_siparisdetay WHERE "
                                     "inckeyno = :K"),
                      {{QStringLiteral("K"), key}})
                .row(0);
        return QStringLiteral("%1/%2/%3")
            .arg(row.toDouble(QStringLiteral("miktar")))
            .arg(row.toDouble(QStringLiteral("isk1")))
            .arg(row.toDouble(QStringLiteral("netfiyat")));
    };

    struct Case {
        const char* onaylanmis;
        bool corrects;
    } cases[] = {{"E", false}, {"S", false}, {"X", true}, {"H", true}};
    // miktar rises before each call, from 11 to 14, so every accepted correction writes a quantity
    // the line did not have and EXPECT_NE can hold.
    int miktar = 10;
    for (const Case& c : cases) {
        db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = :O WHERE siparis_no = :N"),
                 {{QStringLiteral("O"), QString::fromLatin1(c.onaylanmis)},
                  {QStringLiteral("N"), siparisNo}});
        interaction.messages.clear();
        const QString before = line();
        ++miktar;
        EXPECT_EQ(guncelle(office(), {key, miktar, {20, 0, 0, 0, 0, 0}}, interaction), c.corrects)
            << c.onaylanmis;
        // Whether the correction is accepted or refused, no transaction stays open.
        EXPECT_FALSE(office().inTransaction());
        if (c.corrects) {
            EXPECT_TRUE(interaction.messages.isEmpty()) << c.onaylanmis;
            EXPECT_TRUE(line().startsWith(QStringLiteral("%1/20/").arg(miktar)))
                << line().toStdString();
            EXPECT_NE(line(), before);
        } else {
            // A refusal changes neither the line nor the header flag and shows
            // notWaitingNoChange() as a Caution.
            EXPECT_EQ(line(), before) << c.onaylanmis << ": nothing changes";
            EXPECT_EQ(interaction.messages,
                      (QList<ScriptedInteraction::Message>{
                          {MessageKind::Caution, orders::text::notWaitingNoChange()}}))
                << c.onaylanmis;
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE "
                                                "siparis_no = :N"),
                                 {{QStringLiteral("N"), siparisNo}})
                          .toString(),
                      QString::fromLatin1(c.onaylanmis));
        }
    }

    // A line that is gone is no success either.
    interaction.messages.clear();
    // key + 1000 names no line, so guncelle returns false and shows exactly one message.
    EXPECT_FALSE(guncelle(office(), {key + 1000, 1, {}}, interaction));
    EXPECT_EQ(interaction.messages.size(), 1);
}

// Runs each test once for every backend testBackends() lists.
INSTANTIATE_TEST_SUITE_P(Backends, ReturnAndMethodsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::placement_test
