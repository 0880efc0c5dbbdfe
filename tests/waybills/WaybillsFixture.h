/*
 * Extends the orders site fixture with ERP customer orders, stock and balance requests written
 * straight into the ERP tables. SetUp first runs the orders setup, then adds warehouse 1 and stock
 * extras, makes the user a plasiyer and builds a FailingErp on the office connection that reports
 * into `output`. addErpOrder writes one header row, one row of fourteen explanations and one line
 * row per ErpLine. setStock replaces a stock's quantity, addRequest and requestState write and
 * read a request by its returned key, and rowOf finds a listing row. Every helper uses `db`, so
 * SetUp must have run first.
 */
#pragma once
// The office's site (orders/OrdersFixture.h) with ERP customer orders written straight into the
// ERP tables, as the ERP keeps them: warehouse 1 is the main store (FRN-100 has 90 in stock,
// YAG-200 50, AMR-300 none until a test gives it some).
#include "orders/OrdersFixture.h"
#include "support/FailingErp.h"

namespace trelvanto::waybills_test {

using namespace trelvanto::orders_test;

// Tests build lines by position, as ErpLine{stok, ordered, delivered, brut, satisk, isk2, net}, so
// the field order is part of how the struct is used; the defaults give a line of 10 ordered and
// none delivered, with equal brut and net.
struct ErpLine {
    QString stok = QStringLiteral("FRN-100");
    double ordered = 10;
    double delivered = 0;
    double brut = 100;
    double satisk = 0; // as the ERP keeps it (rate / 100000)
    double isk2 = 0;
    double net = 100;
    // A QVariant rather than a string, so a test can give EKALAN1 an invalid value; addErpOrder
    // passes a default QVariant in that case.
    QVariant ekalan1 = QStringLiteral("not");
    QString htur = QStringLiteral("H");
    QDate vade = QDate(2026, 4, 1);
    int odegun = 30;
    int sube = 0;
};

class WaybillsSiteTest : public OrdersSiteTest {
protected:
    void SetUp() override {
        OrdersSiteTest::SetUp();
        // Warehouse 1 named 'Merkez', and KULL1S values for two stock codes; the print test
        // expects YAG-200's 'R-01' on the control sheet.
        db->execScript(QStringLiteral(
            "INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (1, 'Merkez', 1);"
            "INSERT INTO TBLSTSABITEK (STOK_KODU, KULL1S) VALUES ('FRN-100', 'R-02'), "
            "('YAG-200', 'R-01');"));
        // The user becomes a plasiyer with code OFS before the ERP and the windows read it.
        user.PlasiyerKodu = QStringLiteral("OFS");
        user.Plasiyermi = QStringLiteral("E");
        // The ERP keeps its tables in the site database: it works on the office's connection,
        // and so do the ERP readings of the waybill windows (their ERP connection is the site's).
        erp = std::make_unique<erp::FailingErp>(office(), erp::CompanyConnector{}, &output);
    }

    // An ERP customer order with its header explanations; `number` is 15 characters or less.
    void addErpOrder(const QString& number, const QString& customer, const QDate& date,
                     const std::vector<ErpLine>& lines, const QString& ownOrder = {}) {
        // Header row with SUBE_KODU 0, FTIRSIP '6' and TIPI 2; ACIKLAMA takes ownOrder, which is
        // empty unless the test gives one.
        db->exec(QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, "
                                "TARIH, TIPI, ACIKLAMA) VALUES (0, '6', :NO, :C, :T, 2, :A)"),
                 {{QStringLiteral("NO"), number},
                  {QStringLiteral("C"), customer},
                  {QStringLiteral("T"), date},
                  {QStringLiteral("A"), ownOrder}});
        // The number and customer parameters are shared with the fourteen explanation parameters
        // added below.
        db::Params explanations{{QStringLiteral("NO"), number}, {QStringLiteral("C"), customer}};
        QStringList names, values;
        // Each ACIKk gets the last two characters of the number, " açıklama " and k; for number
        // A00000000000002 and k 4 that is "02 açıklama 4", which the print test looks for.
        for (int k = 1; k <= 14; ++k) {
            names << QStringLiteral("ACIK%1").arg(k);
            values << QStringLiteral(":A%1").arg(k);
            explanations.set(QStringLiteral("A%1").arg(k),
                             QStringLiteral("%1 açıklama %2").arg(number.right(2)).arg(k));
        }
        // The column list and the placeholder list are joined in the same loop order, so ACIKk
        // always meets :Ak.
        db->exec(QStringLiteral("INSERT INTO TBLFATUEK (FKOD, FATIRSNO, CKOD, SUBE_KODU, ") +
                     names.join(u',') + QStringLiteral(") VALUES ('6', :NO, :C, 0, ") +
                     values.join(u',') + u')',
                 explanations);
        // Line numbers go into STRA_SIPKONT starting at 1, because of the pre-increment below.
        int kn = 0;
        for (const ErpLine& l : lines) {
            // Each line gets FTIRSIP '6', GCKOD 'C', KDV 20 and DEPO_KODU 1; the customer fills
            // both STHAR_ACIKLAMA and STHAR_CARIKOD, and the delivered quantity goes into
            // FIRMA_DOVTUT.
            db->exec(
                QStringLiteral(
                    "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, "
                    "STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF, "
                    "STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STHAR_ODEGUN, STHAR_ACIKLAMA, "
                    "STHAR_CARIKOD, FIRMA_DOVTUT, SUBE_KODU, DEPO_KODU, EKALAN1, VADE_TARIHI) "
                    "VALUES (:S, :NO, '6', :KN, 'C', :H, :T, :M, :BF, :NF, 20, :I1, :I2, :OG, :C, "
                    ":C, :TES, :SUBE, 1, :EK, :VADE)"),
                {{QStringLiteral("S"), l.stok},
                 {QStringLiteral("NO"), number},
                 {QStringLiteral("KN"), ++kn},
                 {QStringLiteral("H"), l.htur},
                 {QStringLiteral("T"), date},
                 {QStringLiteral("M"), l.ordered},
                 {QStringLiteral("BF"), l.brut},
                 {QStringLiteral("NF"), l.net},
                 {QStringLiteral("I1"), l.satisk},
                 {QStringLiteral("I2"), l.isk2},
                 {QStringLiteral("OG"), l.odegun},
                 {QStringLiteral("C"), customer},
                 {QStringLiteral("TES"), l.delivered},
                 {QStringLiteral("SUBE"), l.sube},
                 {QStringLiteral("EK"), l.ekalan1.isValid() ? l.ekalan1 : QVariant()},
                 {QStringLiteral("VADE"), l.vade}});
        }
    }

    // Deleting first leaves exactly one warehouse-1 row per stock, however often this is called;
    // the stock is `quantity` in with nothing out.
    void setStock(const QString& stok, double quantity) {
        db->exec(QStringLiteral("DELETE FROM TBLSTOKPH WHERE STOK_KODU = :S"),
                 {{QStringLiteral("S"), stok}});
        db->exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, "
                                "TOP_CIKIS_MIK) VALUES (:S, 1, :M, 0)"),
                 {{QStringLiteral("S"), stok}, {QStringLiteral("M"), quantity}});
    }

    // Inserts a request with a remaining amount of 5, durum 'A' and a fixed date, then reads
    // inc_key_no from the RETURNING row, so the backend must support RETURNING.
    qlonglong addRequest(const QString& customer, const QString& order, const QString& stok,
                         const QString& islem) {
        return db
            ->query(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, "
                                   "stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA) "
                                   "VALUES (:C, :T, :S, :O, 5, :I, 'A', 'istek') "
                                   "RETURNING inc_key_no"),
                    {{QStringLiteral("C"), customer},
                     {QStringLiteral("T"), QDate(2026, 3, 1)},
                     {QStringLiteral("S"), stok},
                     {QStringLiteral("O"), order},
                     {QStringLiteral("I"), islem}})
            .row(0)
            .toLongLong(QStringLiteral("inc_key_no"));
    }

    QString requestState(qlonglong key) {
        return db
            ->scalar(QStringLiteral("SELECT durum FROM TB_SIPARISBAKIYEISLEM WHERE inc_key_no = "
                                    ":K"),
                     {{QStringLiteral("K"), key}})
            .toString();
    }

    // The row of a listing by stock code and order number; -1 when it is not listed.
    static int rowOf(const db::RecordSet& rows, const QString& stok, const QString& order = {}) {
        // The first match wins; an empty order matches any FISNO.
        for (int r = 0; r < rows.size(); ++r) {
            const db::Row row = rows.row(r);
            if (row.text(QStringLiteral("STOK_KODU")) == stok &&
                (order.isEmpty() || row.text(QStringLiteral("FISNO")) == order))
                return r;
        }
        return -1;
    }

    // Records what the ERP outputs; the ERP holds a pointer to it.
    erp_test::RecordingOutput output;
    // Declared after `output`, so it is destroyed first and never outlives the output it points
    // to.
    std::unique_ptr<erp::FailingErp> erp;
};

} // namespace trelvanto::waybills_test
