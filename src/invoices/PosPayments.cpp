/*
 * Starts direct POS payments and reads what surrounds them. A payment request is recorded through
 * a stored procedure that returns a payment number. That number, or the user's codes, goes into
 * the address of a payment page. A notice is read from a result set, and a card receipt is built
 * from a POS receipt row.
 */
#include "invoices/PosPayments.h"

#include "common/NumberFormat.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::invoices {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A representative pays under the representative code, and any other user under the customer code.
QString payerId(const shell::TProgramUser& user) {
    return user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu;
}

} // namespace

// Records a request with fixed values: not all items, note "DIREK POS", amount and freight 0,
// empty shipping, branch and depot codes. The payment number comes back in the ODEMENO output
// value, and a value that does not convert to a number gives 0.
int requestPayment(db::Database& site, const shell::TProgramUser& user) {
    const db::ProcResult result =
        site.call(str("ap_OdemeIstekKaydet"), {{str("CARIKOD"), user.CariKodu},
                                               {str("PLASIYERMI"), user.Plasiyermi},
                                               {str("PLASIYERKODU"), str("")},
                                               {str("TERMINALNO"), user.TerninalNo},
                                               {str("TUMU"), false},
                                               {str("SIPARISNOT"), str("DIREK POS")},
                                               {str("SEVKTIPI"), str("")},
                                               {str("SEVKFIRMA"), str("")},
                                               {str("GONDERENID"), payerId(user)},
                                               {str("NAKLIYE"), 0},
                                               {str("SUBEKODU"), str("")},
                                               {str("DEPOKODU"), str("")},
                                               {str("TUTAR"), 0}});
    return result.outValue(str("ODEMENO")).toInt();
}

QUrl paymentPageAddress(const QString& sanalPosUrl, int odemeNo) {
    // Adds the path straight to the base, so the base must end with "/"; payment 42 gives base +
    // "Home/IndexNewLite?SiparisOnNo=42".
    return QUrl(sanalPosUrl + str("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo));
}

// Takes the URL of the first matching active row from an unparameterised query; nullopt when no
// row matches.
std::optional<QString> secondPaymentSystemUrl(db::Database& site) {
    const db::RecordSet rows = site.query(
        str("select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = "
            "'KREMSAVAN'"));
    if (rows.size() == 0)
        return std::nullopt;
    return rows.row(0).text(str("URL"));
}

QUrl secondPaymentPageAddress(const QString& url2, const shell::TProgramUser& user) {
    // Both user codes are percent-encoded before they are joined; the amount and order number are
    // fixed at 0.
    return QUrl(url2 + str("sanalpos3?Tutar=0&SabitTutar=false&KullId=") +
                QString::fromLatin1(QUrl::toPercentEncoding(payerId(user))) + str("&CariKod=") +
                QString::fromLatin1(QUrl::toPercentEncoding(user.CariKodu)) + str("&SiparisNo=0"));
}

std::optional<PaymentNotice> paymentNotice(const db::RecordSet& rows) {
    // Reads the columns by position: 0 and 1 joined with a blank make the message, and 2 is the
    // amount. No rows or fewer than three columns give nullopt.
    if (rows.size() == 0 || rows.columnCount() < 3)
        return std::nullopt;
    const db::Row row = rows.row(0);
    PaymentNotice notice;
    notice.message = row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
    // The field named count holds the amount as money text followed by "TL Ödeme".
    notice.count =
        format::formatFloat(str("###,##0.00"), row.value(2).toDouble()) + str(" TL Ödeme");
    return notice;
}

CardReceipt cardReceipt(const db::Row& row, const QString& firm, const QStringList& footer) {
    // The amount is formatted once, so the receipt line and the sentence show the same text.
    const QString tutar = format::formatString(str("%2.2n"), {row.toDouble(str("TUTAR"))});
    CardReceipt receipt;
    receipt.title = str("Kredi Kartı Makbuzu");
    receipt.firm = firm;
    receipt.tarih = row.dateTime(str("ISLEMTARIHI")).toString(str("dd.MM.yyyy hh:mm"));
    receipt.islemNo = row.text(str("ISLEMNO"));
    receipt.lines = {
        {str("CARİ KOD"), row.text(str("CARI_KOD"))},
        {str("CARİ ÜNVAN"), row.text(str("CARI_ISIM"))},
        {str("K.KART SAHİBİ"), row.text(str("KARTUZERINDEKIISIM"))},
        {str("K.KART NO"), row.text(str("KARTNO"))},
        {str("TUTAR "), tutar + str(" TL")},
        {str("PROVİZYON NO"), row.text(str("ONAYKODU"))},
    };
    // The sentence joins the amount, the instalment count, the payer's IP address and the firm
    // into one text.
    receipt.sentence = str("Bu işlem ile ") + tutar + str(" TL lik tutar ") +
                       QString::number(row.toInt(str("TAKSITSAYISI"))) +
                       str(" Taksit ile ilgili cari tarafından ") + row.text(str("IPADRES")) +
                       str(" Ip Adresinden Bağlanılarak ") + str("ödenmiş ve carinin ") + firm +
                       str(" nezdindeki hesabına alacak olarak kaydedilmiştir.");
    receipt.footer = footer;
    return receipt;
}

} // namespace trelvanto::invoices
