// Writing documents into the ERP tables: a customer order with its lines and explanations, a
// waybill that moves stock and serves order lines, the ERP's own defaults and conditions, the
// refusals (which write nothing) and the print read back from the tables.
#include "db/Transaction.h"
#include "erp/ErpFixture.h"

#include <functional>

namespace trelvanto::erp_test {
namespace {

class DocumentWriteTest : public ErpSiteTest {
protected:
    // Builds the ERP library over the site connection, with print output sent to the recorder. The
    // session must open the kernel before it can open the company with office login 1.
    void SetUp() override {
        ErpSiteTest::SetUp();
        erp = std::make_unique<TableErpLibrary>(*db, CompanyConnector{}, &printed);
        session = std::make_unique<ErpSession>(*erp, ui);
        ASSERT_TRUE(session->openKernel());
        ASSERT_TRUE(session->openCompany(officeLogin(1)));
    }
    // The session was built from *erp, so it is released before the library.
    void TearDown() override {
        session.reset();
        erp.reset();
        ErpSiteTest::TearDown();
    }

    // Rows in every table a save writes, and the stock going out.
    QString footprint() {
        QStringList parts;
        for (const char* table :
             {"TBLSIPAMAS", "TBLSIPATRA", "TBLFATUEK", "TBLFATUIRS", "TBLSTHAR", "TBLSTOKPH"}) {
            parts.append(QString::number(
                count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))));
        }
        parts.append(
            db->scalar(QStringLiteral("SELECT SUM(TOP_CIKIS_MIK) FROM TBLSTOKPH")).toString());
        parts.append(
            db->scalar(QStringLiteral("SELECT SUM(FIRMA_DOVTUT) FROM TBLSIPATRA")).toString());
        return parts.join(u' ');
    }

    // Saves a two-line order: FRN-100 4 × 250 with 10 % then 5 % off and the note "acil", and
    // YAG-200 10 × 80 with no discount. Returns the document number read back after the save.
    QString saveOrder(const QString& number) {
        Document& order = session->newDocument(DocumentKind::CustomerOrder);
        fillOrder(order, number, QStringLiteral("120.01.001"),
                  {{QStringLiteral("FRN-100"), 4, 250, {10, 5, 0, 0, 0, 0}, QStringLiteral("acil")},
                   {QStringLiteral("YAG-200"), 10, 80, {}, QString()}});
        order.save();
        return order.header().text(HeaderField::BelgeNo);
    }

    RecordingOutput printed;
    ScriptedInteraction ui;
    std::unique_ptr<TableErpLibrary> erp;
    std::unique_ptr<ErpSession> session;
};

TEST_P(DocumentWriteTest, ACustomerOrderIsWrittenWithEveryHeaderAndLineValue) {
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    fillOrder(order, QStringLiteral("A00000000000007"), QStringLiteral("120.01.001"),
              {{QStringLiteral("FRN-100"), 4, 250, {10, 5, 0, 0, 0, 0}, QStringLiteral("acil")},
               {QStringLiteral("YAG-200"), 10, 80, {0, 0, 0, 0, 0, 2}, QString()}});
    Header& header = order.header();
    // A 250-character note split over three explanations: 100, 100 and the last 50.
    const QString note = QString(250, u'n');
    header.set(HeaderField::Acik8, note.left(100));
    header.set(HeaderField::Acik9, note.mid(100, 100));
    header.set(HeaderField::Acik10, note.mid(200, 100));
    header.set(HeaderField::Acik11, QStringLiteral("P01"));
    header.set(HeaderField::Acik14, QStringLiteral("NAKLİYE YAZILACAK"));
    // The freight amount is stored as FAT_ALTM1. As the totals below show, it is not added to
    // GENELTOPLAM (1639 net + 327.8 VAT = 1966.8).
    header.set(HeaderField::NakliyeTutari, 75.5);
    header.set(HeaderField::OzelKod, QStringLiteral("E"));
    header.set(HeaderField::ProjeKodu, QStringLiteral("PRJ-1"));
    order.line(1).set(LineField::ProjeKodu, QStringLiteral("PRJ-1"));
    order.save();
    EXPECT_EQ(header.text(HeaderField::BelgeNo), "A00000000000007");

    const db::RecordSet head = db->query(QStringLiteral("SELECT * FROM TBLSIPAMAS"));
    ASSERT_EQ(head.size(), 1);
    const db::Row h = head.row(0);
    EXPECT_EQ(h.text(QStringLiteral("FTIRSIP")), "6");
    EXPECT_EQ(h.text(QStringLiteral("FATIRS_NO")), "A00000000000007");
    EXPECT_EQ(h.text(QStringLiteral("CARI_KODU")), "120.01.001");
    EXPECT_EQ(h.toInt(QStringLiteral("SUBE_KODU")), 1);
    // This test sets no date, yet every header date is expected to be 2026-03-02. ACIKLAMA "4711"
    // is likewise not set here.
    EXPECT_EQ(h.date(QStringLiteral("TARIH")), QDate(2026, 3, 2));
    EXPECT_EQ(h.date(QStringLiteral("SIPARIS_TEST")), QDate(2026, 3, 2));
    EXPECT_EQ(h.date(QStringLiteral("FIYATTARIHI")), QDate(2026, 3, 2));
    EXPECT_EQ(h.dateTime(QStringLiteral("KAYITTARIHI")), QDate(2026, 3, 2).startOfDay());
    EXPECT_EQ(h.text(QStringLiteral("KDV_DAHILMI")), "H");
    EXPECT_EQ(h.text(QStringLiteral("PLA_KODU")), "P01");
    EXPECT_EQ(h.text(QStringLiteral("ACIKLAMA")), "4711");
    EXPECT_EQ(h.text(QStringLiteral("C_YEDEK6")), "E");
    EXPECT_EQ(h.text(QStringLiteral("PROJE_KODU")), "PRJ-1");
    // The recording user comes from the office login.
    EXPECT_EQ(h.text(QStringLiteral("KAYITYAPANKUL")), "OFIS");
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("FAT_ALTM1")), 75.5);
    EXPECT_EQ(h.toInt(QStringLiteral("FATKALEM_ADEDI")), 2);
    // 4 x 250 less 10% then 5% = 855; 10 x 80 less 2% = 784.
    EXPECT_NEAR(h.toDouble(QStringLiteral("BRUTTUTAR")), 1800, 1e-6);
    EXPECT_NEAR(h.toDouble(QStringLiteral("SAT_ISKT")), 161, 1e-6);
    EXPECT_NEAR(h.toDouble(QStringLiteral("KDV")), 327.8, 1e-6);
    EXPECT_NEAR(h.toDouble(QStringLiteral("GENELTOPLAM")), 1966.8, 1e-6);

    // STHAR_SATISK is read scaled by 100000 and expected as 10, so the first discount is stored at
    // 1/100000 of its percent.
    const db::RecordSet lines =
        db->query(QStringLiteral("SELECT l.*, (STHAR_SATISK*100000) AS STHAR_SATISK1 FROM "
                                 "TBLSIPATRA l ORDER BY STRA_SIPKONT"));
    ASSERT_EQ(lines.size(), 2);
    const db::Row first = lines.row(0);
    EXPECT_EQ(first.text(QStringLiteral("STOK_KODU")), "FRN-100");
    EXPECT_EQ(first.text(QStringLiteral("FISNO")), "A00000000000007");
    EXPECT_EQ(first.text(QStringLiteral("STHAR_FTIRSIP")), "6");
    EXPECT_EQ(first.toInt(QStringLiteral("STRA_SIPKONT")), 1);
    // An order line is an outgoing ("C") movement, and its STHAR_ACIKLAMA carries the customer
    // code.
    EXPECT_EQ(first.text(QStringLiteral("STHAR_GCKOD")), "C");
    EXPECT_EQ(first.text(QStringLiteral("STHAR_HTUR")), "H");
    EXPECT_EQ(first.text(QStringLiteral("STHAR_ACIKLAMA")), "120.01.001");
    EXPECT_EQ(first.text(QStringLiteral("STHAR_CARIKOD")), "120.01.001");
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_GCMIK")), 4);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_BF")), 250);
    // Unit net price 250 × 0.90 × 0.95 = 213.75.
    EXPECT_NEAR(first.toDouble(QStringLiteral("STHAR_NF")), 213.75, 1e-9);
    EXPECT_NEAR(first.toDouble(QStringLiteral("STHAR_SATISK1")), 10, 1e-9);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_SATISK2")), 5);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STHAR_KDV")), 20);
    EXPECT_EQ(first.toInt(QStringLiteral("DEPO_KODU")), 1);
    EXPECT_EQ(first.toInt(QStringLiteral("SUBE_KODU")), 1);
    EXPECT_EQ(first.text(QStringLiteral("EKALAN1")), "acil");
    EXPECT_EQ(first.text(QStringLiteral("PLASIYER_KODU")), "P01");
    // The served quantity starts at 0; a waybill that serves the line raises it.
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("FIRMA_DOVTUT")), 0);
    const db::Row second = lines.row(1);
    EXPECT_EQ(second.toInt(QStringLiteral("STRA_SIPKONT")), 2);
    EXPECT_DOUBLE_EQ(second.toDouble(QStringLiteral("STRA_SATISK6")), 2);
    // The sixth discount of 2 % gives 80 × 0.98 = 78.4.
    EXPECT_NEAR(second.toDouble(QStringLiteral("STHAR_NF")), 78.4, 1e-9);
    EXPECT_TRUE(second.isNull(QStringLiteral("EKALAN1")) ||
                second.text(QStringLiteral("EKALAN1")).isEmpty());
    // The project code set on line index 1 is stored on the second row.
    EXPECT_EQ(second.text(QStringLiteral("PROJE_KODU")), "PRJ-1");

    // The explanation row is keyed by document number, customer code and kind '6'.
    const db::RecordSet explanations = db->query(
        QStringLiteral(
            "SELECT "
            "ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,"
            "ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"),
        {{QStringLiteral("FATIRSNO"), QStringLiteral("A00000000000007")},
         {QStringLiteral("CKOD"), QStringLiteral("120.01.001")}});
    ASSERT_EQ(explanations.size(), 1);
    const db::Row e = explanations.row(0);
    // ACIK3 "BVAR" and ACIK4 "KARGO" are not set here, yet both are expected; the print later
    // lists the same two.
    EXPECT_EQ(e.text(QStringLiteral("ACIK3")), "BVAR");
    EXPECT_EQ(e.text(QStringLiteral("ACIK4")), "KARGO");
    EXPECT_EQ(e.text(QStringLiteral("ACIK8")) + e.text(QStringLiteral("ACIK9")) +
                  e.text(QStringLiteral("ACIK10")),
              note);
    EXPECT_EQ(e.text(QStringLiteral("ACIK10")).size(), 50);
    EXPECT_EQ(e.text(QStringLiteral("ACIK11")), "P01");
    EXPECT_EQ(e.text(QStringLiteral("ACIK14")), "NAKLİYE YAZILACAK");
    EXPECT_TRUE(e.text(QStringLiteral("ACIK1")).isEmpty());
}

TEST_P(DocumentWriteTest, AmountsAreTakenToFourDecimalsAfterEveryStep) {
    // 250.01 less 25 % = 187.5075, less 10 % = 168.75675 -> 168.7568, less 5 % = 160.31896 ->
    // 160.3190 (160.3189... without the steps' rounding). 7 of them: gross 1750.07, net
    // 1122.233, VAT 20 % 224.4466.
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    fillOrder(order, QStringLiteral("A00000000000008"), QStringLiteral("120.01.001"),
              {{QStringLiteral("FRN-100"), 7, 250.01, {25, 10, 5, 0, 0, 0}, QString()}});
    order.save();
    const db::Row line = db->query(QStringLiteral("SELECT STHAR_NF FROM TBLSIPATRA")).row(0);
    // 160.3190 stored as a double reads as 160.319.
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("STHAR_NF")), 160.319);
    const db::Row h = db->query(QStringLiteral("SELECT * FROM TBLSIPAMAS")).row(0);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("BRUTTUTAR")), 1750.07);
    // The line discount is gross less net: 1750.07 − 1122.233 = 627.837. The total is net plus
    // VAT: 1122.233 + 224.4466.
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("SAT_ISKT")), 627.837);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("KDV")), 224.4466);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("GENELTOPLAM")), 1346.6796);
}

TEST_P(DocumentWriteTest, PricesWithVatAreTakenOutOfItAndGeneralDiscountsOffTheLines) {
    // The line above sent with VAT: 250.01 × 1.20 = 300.012, which the ERP takes back to 250.01
    // and keeps so. Net amount 1122.233; general 10 % takes 112.2233 (1010.0097), 5 % 50.5005
    // (959.50922 -> 959.5092); VAT 20 % of that 191.90184 -> 191.9018.
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    fillOrder(order, QStringLiteral("A00000000000009"), QStringLiteral("120.01.001"),
              {{QStringLiteral("FRN-100"), 7, 300.012, {25, 10, 5, 0, 0, 0}, QString()}});
    // Marks the line prices as VAT-inclusive, which makes the header's KDV_DAHILMI "E". The two
    // general discounts are then taken off the net amount.
    order.header().set(HeaderField::KdvDahil, true);
    order.header().set(HeaderField::GenelIsk1, 10);
    order.header().set(HeaderField::GenelIsk2, 5);
    order.save();
    const db::Row line =
        db->query(QStringLiteral("SELECT STHAR_BF, STHAR_NF FROM TBLSIPATRA")).row(0);
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("STHAR_BF")), 250.01);
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("STHAR_NF")), 160.319);
    const db::Row h = db->query(QStringLiteral("SELECT * FROM TBLSIPAMAS")).row(0);
    EXPECT_EQ(h.text(QStringLiteral("KDV_DAHILMI")), QStringLiteral("E"));
    // SAT_ISKT adds both general discounts to the line discounts: 627.837 + 112.2233 + 50.5005 =
    // 790.5608. The total is 959.5092 + 191.9018 = 1151.411.
    const std::pair<const char*, double> expected[] = {
        {"BRUTTUTAR", 1750.07}, {"SAT_ISKT", 790.5608},   {"GEN_ISK1O", 10},      {"GEN_ISK2O", 5},
        {"GEN_ISK3O", 0},       {"GEN_ISK1T", 112.2233},  {"GEN_ISK2T", 50.5005}, {"GEN_ISK3T", 0},
        {"KDV", 191.9018},      {"GENELTOPLAM", 1151.411}};
    for (const auto& [column, value] : expected)
        EXPECT_DOUBLE_EQ(h.toDouble(QString::fromLatin1(column)), value) << column;
}

TEST_P(DocumentWriteTest, AWaybillMovesStockOutAndServesTheOrderLines) {
    // The outgoing stock before the waybill is read so that the +3 check does not depend on the
    // order's own effect.
    const QString order = saveOrder(QStringLiteral("A00000000000001"));
    const double outBefore = db->scalar(QStringLiteral("SELECT TOP_CIKIS_MIK FROM TBLSTOKPH WHERE "
                                                       "STOK_KODU = 'FRN-100' AND DEPO_KODU = 1"))
                                 .toDouble();

    Document& waybill = session->newDocument(DocumentKind::Waybill);
    // With stock-card prices off, the line keeps exactly the prices set below, though its VAT rate
    // still comes from the card.
    waybill.setPricesFromStockCard(false);
    Header& header = waybill.header();
    header.set(HeaderField::BelgeNo, QStringLiteral("I00000000000001"));
    header.set(HeaderField::CariKod, QStringLiteral("120.01.001"));
    header.set(HeaderField::Tarih, QDate(2026, 3, 5));
    header.set(HeaderField::KayitTarihi, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    header.set(HeaderField::SevkTarihi, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    header.set(HeaderField::Acik4, QStringLiteral("KARGO"));
    Line& delivered = waybill.addLine(QStringLiteral("FRN-100"));
    delivered.set(LineField::Miktar, 3);
    delivered.set(LineField::BrutFiyat, 250);
    delivered.set(LineField::SiparisNo, order);
    delivered.set(LineField::SiparisSira, 1);
    delivered.set(LineField::Isk1, 10);
    delivered.set(LineField::NetFiyat, 213.75);
    delivered.set(LineField::DepoKodu, 1);
    delivered.set(LineField::Aciklama, QStringLiteral("raf 4"));
    delivered.set(LineField::VadeTarihi, QDate(2026, 4, 19));
    delivered.set(LineField::OdemeGunu, 45);
    // AMR-300 has no balance row; the save must create one holding the 2 moved out.
    Line& extra = waybill.addLine(QStringLiteral("AMR-300")); // no balance row yet
    extra.set(LineField::Miktar, 2);
    extra.set(LineField::DepoKodu, 1);
    waybill.save();

    const db::RecordSet head =
        db->query(QStringLiteral("SELECT * FROM TBLFATUIRS WHERE FTIRSIP = '3'"));
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head.row(0).text(QStringLiteral("FATIRS_NO")), "I00000000000001");
    EXPECT_EQ(head.row(0).date(QStringLiteral("TARIH")), QDate(2026, 3, 5));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLFATUEK WHERE FKOD = '3' AND "
                                   "ACIK4 = 'KARGO' AND CKOD = '120.01.001'")),
              1);

    const db::RecordSet lines = db->query(
        QStringLiteral("SELECT * FROM TBLSTHAR WHERE FISNO = 'I00000000000001' ORDER BY SIRA"));
    ASSERT_EQ(lines.size(), 2);
    const db::Row l = lines.row(0);
    EXPECT_EQ(l.text(QStringLiteral("STHAR_FTIRSIP")), "3");
    EXPECT_EQ(l.text(QStringLiteral("STHAR_GCKOD")), "C");
    EXPECT_EQ(l.text(QStringLiteral("STHAR_SIPNUM")), order);
    EXPECT_EQ(l.toInt(QStringLiteral("STRA_SIPKONT")), 1);
    EXPECT_EQ(l.text(QStringLiteral("STHAR_CARIKOD")), "120.01.001");
    EXPECT_DOUBLE_EQ(l.toDouble(QStringLiteral("STHAR_NF")), 213.75);
    EXPECT_DOUBLE_EQ(l.toDouble(QStringLiteral("STHAR_KDV")), 20); // from the stock card
    EXPECT_EQ(l.text(QStringLiteral("EKALAN")), "raf 4");
    EXPECT_EQ(l.date(QStringLiteral("VADE_TARIHI")), QDate(2026, 4, 19));
    EXPECT_EQ(l.toInt(QStringLiteral("STHAR_ODEGUN")), 45);
    // Waybill lines are numbered from 1 in SIRA. The unlinked second line stores a null order
    // number.
    EXPECT_EQ(lines.row(1).toInt(QStringLiteral("SIRA")), 2);
    EXPECT_TRUE(lines.row(1).isNull(QStringLiteral("STHAR_SIPNUM")));

    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT TOP_CIKIS_MIK FROM TBLSTOKPH WHERE "
                                               "STOK_KODU = 'FRN-100' AND DEPO_KODU = 1"))
                         .toDouble(),
                     outBefore + 3);
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT TOP_CIKIS_MIK FROM TBLSTOKPH WHERE "
                                               "STOK_KODU = 'AMR-300' AND DEPO_KODU = 1"))
                         .toDouble(),
                     2);
    // Stock balances agree with the movements written.
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT SUM(STHAR_GCMIK) FROM TBLSTHAR WHERE "
                                               "STOK_KODU = 'FRN-100' AND STHAR_GCKOD = 'C'"))
                         .toDouble(),
                     3);
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE "
                                               "FISNO = :FISNO AND STRA_SIPKONT = 1"),
                                {{QStringLiteral("FISNO"), order}})
                         .toDouble(),
                     3);
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE "
                                               "FISNO = :FISNO AND STRA_SIPKONT = 2"),
                                {{QStringLiteral("FISNO"), order}})
                         .toDouble(),
                     0);
}

TEST_P(DocumentWriteTest, NewLinesTakeTheStockCardUnlessPricesAreSwitchedOff) {
    Document& withCard = session->newDocument(DocumentKind::CustomerOrder);
    // With stock-card prices on, a new line takes the card's price, VAT rate and currency: FRN-100
    // is 250 in lira (currency type 0) at 20 % VAT.
    Line& lira = withCard.addLine(QStringLiteral("FRN-100"));
    EXPECT_EQ(lira.value(LineField::BrutFiyat).toDouble(), 250);
    EXPECT_EQ(lira.value(LineField::KdvOrani).toDouble(), 20);
    EXPECT_EQ(lira.value(LineField::DovizTipi).toInt(), 0);
    Line& euro = withCard.addLine(QStringLiteral("AMR-300"));
    // position() is zero-based, so the second line is 1. AMR-300 is priced at 40 in currency type
    // 3.
    EXPECT_EQ(euro.position(), 1);
    EXPECT_EQ(euro.value(LineField::DovizTipi).toInt(), 3);
    EXPECT_EQ(euro.value(LineField::FiyatDovizTipi).toInt(), 3);
    EXPECT_EQ(euro.value(LineField::DovizFiyati).toDouble(), 40);

    Document& without = session->newDocument(DocumentKind::CustomerOrder);
    without.setPricesFromStockCard(false);
    Line& bare = without.addLine(QStringLiteral("AMR-300"));
    // With prices off, price and currency stay at zero, but the VAT rate (10) is still taken from
    // the card.
    EXPECT_EQ(bare.value(LineField::BrutFiyat).toDouble(), 0);
    EXPECT_EQ(bare.value(LineField::DovizTipi).toInt(), 0);
    EXPECT_EQ(bare.value(LineField::DovizFiyati).toDouble(), 0);
    EXPECT_EQ(bare.value(LineField::KdvOrani).toDouble(), 10);
}

TEST_P(DocumentWriteTest, ConditionsComeFromTheCustomerCard) {
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    order.header().set(HeaderField::BelgeNo, QStringLiteral("A00000000000002"));
    order.header().set(HeaderField::CariKod, QStringLiteral("120.01.001"));
    order.header().set(HeaderField::Tarih, QDate(2026, 3, 2));
    // loadCustomerConditions reads the card's conditions and applyConditions writes them into the
    // header. The card gives 45 payment days, so 2026-03-02 plus 45 days is 2026-04-16, with
    // salesperson P01.
    order.loadCustomerConditions();
    order.applyConditions();
    EXPECT_EQ(order.header().value(HeaderField::OdemeGunu).toInt(), 45);
    EXPECT_EQ(order.header().value(HeaderField::OdemeTarihi).toDate(), QDate(2026, 4, 16));
    EXPECT_EQ(order.header().text(HeaderField::PlasiyerKodu), "P01");

    order.addLine(QStringLiteral("FRN-100")).set(LineField::Miktar, 1);
    order.addLine(QStringLiteral("YAG-200")).set(LineField::Miktar, 1);
    // line() returns the line as it stands, without a due date. conditionLine() returns it with
    // the conditions applied.
    EXPECT_FALSE(order.line(0).value(LineField::VadeTarihi).isValid()) << "plain accessor";
    Line& conditioned = order.conditionLine(0);
    EXPECT_EQ(conditioned.value(LineField::OdemeGunu).toInt(), 45);
    EXPECT_EQ(conditioned.value(LineField::VadeTarihi).toDate(), QDate(2026, 4, 16));
    order.save();
    EXPECT_EQ(count(QStringLiteral("SELECT STHAR_ODEGUN FROM TBLSIPATRA WHERE STRA_SIPKONT = 1")),
              45);
    EXPECT_EQ(count(QStringLiteral("SELECT ODEMEGUNU FROM TBLSIPAMAS")), 45);

    Document& plain = session->newDocument(DocumentKind::CustomerOrder);
    plain.header().set(HeaderField::CariKod, QStringLiteral("120.01.001"));
    // With conditions switched off, conditionLine() gives no due date either.
    plain.setWithoutConditions(true);
    plain.addLine(QStringLiteral("FRN-100"));
    EXPECT_FALSE(plain.conditionLine(0).value(LineField::VadeTarihi).isValid());
}

TEST_P(DocumentWriteTest, ARefusedDocumentWritesNothing) {
    saveOrder(QStringLiteral("A00000000000009"));
    const QString before = footprint();

    struct Case {
        const char* name;
        DocumentKind kind;
        std::function<void(Document&)> fill;
        QString error;
    };
    // Builds a filler that sets the number and customer and adds one FRN-100 line of quantity 1.
    const auto order = [](const QString& number, const QString& customer) {
        return [number, customer](Document& d) {
            d.header().set(HeaderField::BelgeNo, number);
            d.header().set(HeaderField::CariKod, customer);
            d.addLine(QStringLiteral("FRN-100")).set(LineField::Miktar, 1);
        };
    };
    const std::vector<Case> cases{
        {"no number", DocumentKind::CustomerOrder, order(QString(), QStringLiteral("120.01.001")),
         QStringLiteral("Belge numarası verilmemiş.")},
        {"no customer", DocumentKind::CustomerOrder,
         order(QStringLiteral("A00000000000010"), QString()),
         QStringLiteral("Cari kodu verilmemiş.")},
        {"unknown customer", DocumentKind::CustomerOrder,
         order(QStringLiteral("A00000000000010"), QStringLiteral("999")),
         QStringLiteral("Cari kart bulunamadı: 999")},
        {"number in use", DocumentKind::CustomerOrder,
         order(QStringLiteral("A00000000000009"), QStringLiteral("120.01.002")),
         QStringLiteral("Bu numarayla kayıtlı bir belge var: A00000000000009")},
        {"no lines", DocumentKind::CustomerOrder,
         [](Document& d) {
             d.header().set(HeaderField::BelgeNo, QStringLiteral("A00000000000010"));
             d.header().set(HeaderField::CariKod, QStringLiteral("120.01.001"));
         },
         QStringLiteral("Belgede kalem yok.")},
        {"second line without quantity", DocumentKind::CustomerOrder,
         [&](Document& d) {
             order(QStringLiteral("A00000000000010"), QStringLiteral("120.01.001"))(d);
             d.addLine(QStringLiteral("YAG-200"));
         },
         QStringLiteral("2. kalem (YAG-200): miktar sıfırdan büyük olmalı.")},
        {"waybill line without warehouse", DocumentKind::Waybill,
         order(QStringLiteral("I00000000000010"), QStringLiteral("120.01.001")),
         QStringLiteral("1. kalem (FRN-100): depo kodu verilmemiş.")},
        {"waybill serving an unknown order line", DocumentKind::Waybill,
         [&](Document& d) {
             order(QStringLiteral("I00000000000010"), QStringLiteral("120.01.001"))(d);
             Line& l = d.line(0);
             l.set(LineField::DepoKodu, 1);
             l.set(LineField::SiparisNo, QStringLiteral("A00000000000009"));
             l.set(LineField::SiparisSira, 7);
         },
         QStringLiteral("1. kalem (FRN-100): sipariş kalemi bulunamadı (A00000000000009 / 7).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document. After each refusal the footprint must match the one
        // taken before, so nothing is left half-written.
        Document& document = session->newDocument(c.kind);
        c.fill(document);
        try {
            document.save();
            ADD_FAILURE() << "saved";
        } catch (const ErpError& error) {
            EXPECT_EQ(error.text(), c.error);
        }
        EXPECT_EQ(footprint(), before);
    }
}

TEST_P(DocumentWriteTest, ValuesThatDoNotFitAreRefusedWhenSet) {
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    const auto refused = [](const std::function<void()>& call) -> QString {
        try {
            call();
        } catch (const ErpError& error) {
            return error.text();
        }
        return QStringLiteral("(kabul edildi)");
    };
    // These values are refused by set() or addLine() themselves, before any save.
    EXPECT_EQ(refused([&] { order.header().set(HeaderField::BelgeNo, QString(16, u'A')); }),
              "BelgeNo en çok 15 karakter olabilir: AAAAAAAAAAAAAAAA");
    EXPECT_EQ(refused([&] { order.header().set(HeaderField::Tarih, QStringLiteral("dün")); }),
              "Tarih için geçersiz değer: dün");
    EXPECT_EQ(refused([&] { order.addLine(QStringLiteral("YOK-1")); }),
              "Stok kartı bulunamadı: YOK-1");
    Line& line = order.addLine(QStringLiteral("FRN-100"));
    EXPECT_EQ(refused([&] { line.set(LineField::Miktar, QStringLiteral("beş")); }),
              "Miktar için geçersiz değer: beş");
    EXPECT_EQ(refused([&] { line.set(LineField::DepoKodu, 1.5); }),
              "DepoKodu için geçersiz değer: 1.5");
    EXPECT_EQ(refused([&] { line.set(LineField::StokKodu, QStringLiteral("YAG-200")); }),
              "Kalemin stok kodu değiştirilemez.");
    // The failed addLine for YOK-1 added nothing, so only position 0 exists.
    EXPECT_EQ(refused([&] { order.line(1); }), "Belgede 1. sırada kalem yok.");
    // A text warehouse code that reads as a whole number is stored as the integer 2.
    line.set(LineField::DepoKodu, QStringLiteral("2"));
    EXPECT_EQ(line.value(LineField::DepoKodu), QVariant(2));
}

TEST_P(DocumentWriteTest, ADocumentIsSavedOnce) {
    Document& order = session->newDocument(DocumentKind::CustomerOrder);
    fillOrder(order, QStringLiteral("A00000000000003"), QStringLiteral("120.01.001"),
              {{QStringLiteral("FRN-100"), 1, 250, {}, QString()}});
    order.save();
    // A second save throws and leaves the single line row in place.
    EXPECT_THROW(order.save(), ErpError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")), 1);
}

TEST_P(DocumentWriteTest, OnTheSiteConnectionTheSaveJoinsTheCallersTransaction) {
    {
        // On the site connection the save joins the open transaction, so rolling it back removes
        // both the header and its lines.
        db::Transaction transaction(*db);
        saveOrder(QStringLiteral("A00000000000004"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")), 1);
    } // rolled back
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")), 0);
}

TEST_P(DocumentWriteTest, ThePrintReadsTheSavedDocumentBack) {
    const QString number = saveOrder(QStringLiteral("A00000000000005"));
    // The print reads the saved order back by kind, number and customer.
    session->newPrinter().print(DocumentKind::CustomerOrder, number, QStringLiteral("120.01.001"));
    ASSERT_EQ(printed.printed.size(), 1u);
    const PrintedDocument& p = printed.printed.front();
    EXPECT_EQ(p.title, "SİPARİŞ");
    EXPECT_EQ(p.number, number);
    EXPECT_EQ(p.date, QDate(2026, 3, 2));
    EXPECT_EQ(p.customerName, "Yıldız Oto Yedek Parça");
    EXPECT_EQ(p.customerAddress, "Sanayi Sitesi 4. Blok No 12, Yenimahalle / Ankara");
    EXPECT_EQ(p.explanations, QStringList({QStringLiteral("BVAR"), QStringLiteral("KARGO")}));
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].stockName, "Fren Balatası Ön");
    EXPECT_EQ(p.lines[0].note, "acil");
    EXPECT_NEAR(p.lines[0].amount, 855, 1e-9);
    EXPECT_NEAR(p.total, (855 + 800) * 1.2, 1e-6);

    // The same number under another customer finds no document, so printing it throws.
    EXPECT_THROW(session->newPrinter().print(DocumentKind::CustomerOrder, number,
                                             QStringLiteral("120.01.002")),
                 ErpError);
}

// Runs on every backend that testBackends() offers.
INSTANTIATE_TEST_SUITE_P(Backends, DocumentWriteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::erp_test
