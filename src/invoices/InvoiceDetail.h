#pragma once
// The invoice and waybill detail (TFrmFaturaDetay) as logic: the header, lines and
// explanations of one ERP document, the document kinds, the figures the window shows, the
// printout's content, the e-document and carrier tracking addresses. No widgets here.
//
// Threads: the thread that owns the connection.
#include "accounts/AccountReports.h"
#include "db/RecordSet.h"

#include <QDate>
#include <QUrl>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::invoices {

// The movement filter of a document's lines by its kind FTIRSIP: "1" C/F sales invoice, "2" G/F
// purchase invoice, "3" C/I sales waybill, "4" G/I purchase waybill; any other kind gives empty
// codes.
struct DocumentKind {
    QString gckod;
    QString bgtip;
};
DocumentKind documentKind(const QString& ftirsip);

// TIPI as the window shows it: 1 "Kapalı", 2 "Açık", 3 "Muhtelif", 4 "İade", 5 "Zayi İade";
// other values "".
QString documentTypeText(int tipi);

// The first line discount as shown (ISK1): the ERP keeps it scaled down by 100000.
double firstDiscountShown(double sthar_satisk);

// Where the document came from: the opener's document number, customer and date.
struct DocumentKey {
    QString faturaNo;
    QString cariKodu;
    QDate tarih;
};

// One document as the window shows it. `header` is empty when no document matches the key;
// `lines` then have no rows. The lines carry the calculated ISK1 column.
struct InvoiceDocument {
    std::optional<db::Row> header;
    db::RecordSet lines;
    db::RecordSet explanations; // ACIK1..ACIK4; at most one row
    // EBELGEMI > 0: an e-document exists ("E-Belge Getir" shows).
    bool hasEDocument() const;
    QString ftirsip() const;
    double araToplam() const; // GENELTOPLAM - KDV
};

// Reads the header (qryFatura), then the lines (qryFaturaSatir) and the explanations
// (qryFaturaEk). Every value bound. Throws db::DbError.
InvoiceDocument readInvoiceDocument(db::Database& site, const DocumentKey& key);

// The installation's addresses of the document links in Ayarlar.ini: [EBelge] Adres (the
// e-document web service, shared with the account statement), [Kargo] Adres (the carrier's
// tracking service) and [Kargo] MusteriNo (the distributor's customer number at the carrier).
struct DocumentLinks {
    QString eBelgeBase;     // the e-document web service
    QString kargoBase;      // the carrier's tracking service
    QString kargoMusteriNo; // the distributor's customer number at the carrier
};
DocumentLinks readDocumentLinks(const QString& iniFilePath);

// The e-document viewer: base + "/home/index?MusteriId=" + musteriId + "&uuid=" + uuid +
// "&Tip=" + tip (each value encoded as a query value).
QUrl eDocumentAddress(const QString& base, const QString& musteriId, const QString& uuid,
                      const QString& tip);

// "E-Belge Getir": only for a sales invoice (FTIRSIP "1") runs "ap_eBelgeBilgi :BELGENO" and
// gives the viewer's address from its first row's TIP and UUID; nullopt for other kinds (no
// call) and when the procedure returns no row. Throws db::DbError.
std::optional<QUrl> eDocumentLink(db::Database& site, const InvoiceDocument& document,
                                  const DocumentLinks& links, const QString& musteriId);

// "Kargom Nerede": base + "/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=" + the last 6
// characters of the document number (all of a shorter one) + "&musterino=" + the number.
QUrl cargoTrackingAddress(const QString& base, const QString& faturaNo, const QString& musteriNo);

// The printout (A4): the customer block, one row per line (stock code, quantity "%g", name,
// ISK1, 2nd, 3rd, 4th discount, gross price, gross amount), the footer with the totals and
// `YaziIle` ("YALNIZ : " + GENELTOPLAM in words), "P09-FROI" as the form code. Variables
// YaziIle and FormKodu. Expects a document with a header.
accounts::ReportDocument invoicePrintout(const InvoiceDocument& document,
                                         const QString& customerName, const QString& firmTitle);

} // namespace trelvanto::invoices
