/*
 * Writes invoice and virtual-POS test data through the fixture's own db connection rather than a
 * signed-in client, on top of the orders site's accounts. addHeader puts a header and its
 * explanation row under the same kind, number and customer, so code that pairs the two finds both.
 * addMovement adds one stock line per call from a MovementSpec, and calling it with different sira
 * values builds a document of several lines. addPayment adds one card payment with fixed card
 * details. Tests then read results back through customerSite or the office and representative
 * connections.
 */
#pragma once
// The office's site (orders/OrdersFixture.h) with ERP documents written straight into the ERP
// tables: headers (TBLFATUIRS), their lines (TBLSTHAR), explanations (TBLFATUEK), e-documents
// and card payments.
#include "orders/OrdersFixture.h"

namespace trelvanto::invoices_test {

using namespace trelvanto::orders_test;

// The values of one stock line; a test sets only the fields it checks and keeps the defaults for
// the rest, which describe two units at gross 100 and net 90 under kind 1.
struct MovementSpec {
    QString stok = QStringLiteral("FRN-100");
    QString ftirsip = QStringLiteral("1");
    QString gckod = QStringLiteral("C");
    QString bgtip = QStringLiteral("F");
    double miktar = 2;
    double brut = 100;
    double net = 90;
    double satisk = 0; // as the ERP keeps it: rate / 100000
    int sira = 1;
    // Left empty, the line names no waybill: addMovement then binds SQL NULL rather than an empty
    // text, so only a set number ties the line to a waybill header.
    QString irsaliyeNo{};
};

class InvoicesSiteTest : public OrdersSiteTest {
protected:
    // The workstation of a signed-in customer (the documents' own customer by default).
    db::Database& customerSite(const QString& cari = kCustomer) {
        // Passing kPlainCustomer gives the second customer's workstation over the same rows.
        return clientAs({ClientIdentity::Customer, cari});
    }

    // BRUTTUTAR is derived as genel minus kdv, so the defaults give 120 - 20 = 100. Each header
    // has branch 0, a line count of 1 and the fixed explanation SEVK-1.
    void addHeader(const QString& kind, const QString& number, const QString& customer,
                   const QDate& date, double genel = 120, double kdv = 20, int tipi = 2) {
        db->exec(QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, "
                                "TARIH, TIPI, BRUTTUTAR, KDV, GENELTOPLAM, FATKALEM_ADEDI, "
                                "ACIKLAMA) VALUES (0, :K, :NO, :C, :T, :TIPI, :B, :KDV, :G, 1, "
                                "'SEVK-1')"),
                 {{QStringLiteral("K"), kind},
                  {QStringLiteral("NO"), number},
                  {QStringLiteral("C"), customer},
                  {QStringLiteral("T"), date},
                  {QStringLiteral("TIPI"), tipi},
                  {QStringLiteral("B"), genel - kdv},
                  {QStringLiteral("KDV"), kdv},
                  {QStringLiteral("G"), genel}});
        // The explanation row repeats kind, number and customer as FKOD, FATIRSNO and CKOD with
        // four fixed texts; ACIK4 NORMAL is the value the detail window and the waybill list show
        // back.
        db->exec(QStringLiteral("INSERT INTO TBLFATUEK (FKOD, FATIRSNO, CKOD, SUBE_KODU, ACIK1, "
                                "ACIK2, ACIK3, ACIK4) VALUES (:K, :NO, :C, 0, '2 KOLİ', 'Kargo', "
                                "'BVAR', 'NORMAL')"),
                 {{QStringLiteral("K"), kind},
                  {QStringLiteral("NO"), number},
                  {QStringLiteral("C"), customer}});
    }

    void addMovement(const QString& number, const QString& customer, const QDate& date,
                     const MovementSpec& m) {
        // FISNO is the document number shared with the header's FATIRS_NO, the customer goes into
        // STHAR_ACIKLAMA, and the branch is always 0.
        db->exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, "
                                "STHAR_BGTIP, STHAR_GCKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_BF, "
                                "STHAR_NF, STHAR_SATISK, STHAR_ACIKLAMA, SUBE_KODU, SIRA, "
                                "IRSALIYE_NO) VALUES (:S, :NO, :K, :BG, :GC, :T, :M, :BF, :NF, "
                                ":I1, :C, 0, :SIRA, :IRS)"),
                 {{QStringLiteral("S"), m.stok},
                  {QStringLiteral("NO"), number},
                  {QStringLiteral("K"), m.ftirsip},
                  {QStringLiteral("BG"), m.bgtip},
                  {QStringLiteral("GC"), m.gckod},
                  {QStringLiteral("T"), date},
                  {QStringLiteral("M"), m.miktar},
                  {QStringLiteral("BF"), m.brut},
                  {QStringLiteral("NF"), m.net},
                  {QStringLiteral("I1"), m.satisk},
                  {QStringLiteral("C"), customer},
                  {QStringLiteral("SIRA"), m.sira},
                  {QStringLiteral("IRS"), m.irsaliyeNo.isEmpty() ? QVariant() : m.irsaliyeNo}});
    }

    void addPayment(const QString& customer, const QDateTime& when, double tutar,
                    bool told = false) {
        db->exec(QStringLiteral("INSERT INTO TB_SANALPOSODEME (CARI_KOD, PLASIYER_KODU, "
                                "ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, KARTNO, "
                                "ONAYKODU, ISLEMNO, TUTAR, KOMISYONLUTUTAR, IS3D, IPADRES, "
                                "BILDIRILDI) VALUES (:C, 'P01', :T, 'Banka', 3, 'ALİ VELİ', "
                                "'4543 31** **** 1234', '123456', 'POS1', :TUTAR, :TUTAR, 1, "
                                "'192.0.2.7', :B)"),
                 {{QStringLiteral("C"), customer},
                  {QStringLiteral("T"), when},
                  {QStringLiteral("TUTAR"), tutar},
                  {QStringLiteral("B"), told ? 1 : 0}});
    }
};

} // namespace trelvanto::invoices_test
