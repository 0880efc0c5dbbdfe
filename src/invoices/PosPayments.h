#pragma once
// The virtual-POS area as logic: the payment request of "Sanal Pos İşlem", the addresses of the
// payment pages, the second payment system's set-up and the office's payment notifications, and
// the content of the card receipt "Kredi Kartı Makbuzu". No widgets here.
//
// Threads: the thread that owns the connection.
#include "db/RecordSet.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::invoices {

// Records a payment request of the customer acted for: "ap_OdemeIstekKaydet" with CARIKOD, the
// user's PLASIYERMI and TERMINALNO, PLASIYERKODU "", TUMU false, SIPARISNOT "DIREK POS",
// SEVKTIPI/SEVKFIRMA "", GONDERENID (the customer for a customer, the representative's code for
// a representative), NAKLIYE 0, SUBEKODU/DEPOKODU "", TUTAR 0. Returns the out ODEMENO (0 as it
// comes). Throws db::DbError.
int requestPayment(db::Database& site, const shell::TProgramUser& user);

// The payment page of a request: SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + the number as
// a decimal integer (0 included).
QUrl paymentPageAddress(const QString& sanalPosUrl, int odemeNo);

// The second payment system: the URL of the active "KREMSAVAN" row of
// tb_snlps_DigerOdemeSistemleri; nullopt when there is none. Throws db::DbError.
std::optional<QString> secondPaymentSystemUrl(db::Database& site);

// The second payment page: url2 + "sanalpos3?Tutar=0&SabitTutar=false&KullId=" + (the customer
// for a customer, the representative's code for a representative) + "&CariKod=" + the customer
// + "&SiparisNo=0".
QUrl secondPaymentPageAddress(const QString& url2, const shell::TProgramUser& user);

// A payment notification: the text (the first row's first and second columns joined by a blank)
// and the count text (its third column as "###,##0.00" + " TL Ödeme"); nullopt without rows.
struct PaymentNotice {
    QString message;
    QString count;
};
std::optional<PaymentNotice> paymentNotice(const db::RecordSet& rows);

// The card receipt of one row of "Pos Makbuzları" (ap_BankaMakbuz): title, the firm, the framed
// date and transaction number, the labelled lines and the sentence, then the firm's address.
struct CardReceipt {
    QString title; // "Kredi Kartı Makbuzu"
    QString firm;  // the distributor's legal name
    QString tarih; // ISLEMTARIHI as dd.MM.yyyy hh:mm
    QString islemNo;
    // "CARİ KOD", "CARİ ÜNVAN", "K.KART SAHİBİ", "K.KART NO", "TUTAR ", "PROVİZYON NO" with
    // their values (the amount "%2.2n" followed by " TL").
    std::vector<std::pair<QString, QString>> lines;
    QString sentence;   // "Bu işlem ile ..." and the closing line
    QStringList footer; // the distributor's address, telephone and fax line
};
CardReceipt cardReceipt(const db::Row& row, const QString& firm, const QStringList& footer);

} // namespace trelvanto::invoices
