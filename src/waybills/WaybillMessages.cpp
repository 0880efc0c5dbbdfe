/*
 * Returns each text of the waybill, closing and balance-request windows as a new QString. Most are
 * fixed literals; the failure texts and the server text add the caller's text, and selectionTotal
 * formats an amount through format::formatFloat. operationCaption turns the stored operation codes
 * kShip and kCancel into the captions the combo boxes show and returns any other value unchanged.
 */
#include "waybills/WaybillMessages.h"

#include "common/NumberFormat.h"

namespace trelvanto::waybills::text {

QString selectLines() {
    return QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
}
QString selectLinesToClose() {
    return QStringLiteral("Kapatılacak satırları seçmelisiniz...");
}
QString nothingToDeliver() {
    return QStringLiteral("Teslim edilecek stok bulunamadı......");
}
QString confirmWaybill() {
    return QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");
}
QString waybillDone() {
    return QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...");
}
// QString::arg puts erpText in place of %1 and does not scan the inserted text again, so a %
// inside an ERP message is shown as it is.
QString numberFailed(const QString& erpText) {
    return QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(erpText);
}
// Same pattern as numberFailed: the ERP text replaces %1 after "Hata mesaji: ".
QString printFailed(const QString& erpText) {
    return QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(erpText);
}
QString confirmClosing() {
    return QStringLiteral("Siparişler Kapatılacak. Eminmisiniz");
}
QString closingDone() {
    return QStringLiteral("Siparişler Kapatıldı");
}
QString explanationMissing() {
    return QStringLiteral("Açıklama kısmını doldurmalısınız...");
}
QString operationMissing() {
    return QStringLiteral("En az bir sipariş için işlem seçmelisiniz...");
}
QString confirmSaveRequests() {
    return QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.");
}
QString confirmCloseRequests() {
    return QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..");
}
QString requestsClosed() {
    return QStringLiteral("İşlemler tamamlandı..");
}
QString sheetNotFound() {
    return QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz...");
}
// The error is joined straight after "!..." with no separator. The caller supplies any spacing it
// wants.
QString erpServerUnreachable(const QString& error) {
    return QStringLiteral("Netsis Server'e bağlanamadı !...") + error;
}
// Builds the balance dialog's footer from an amount formatted with the "0.00" pattern.
QString selectionTotal(double amount) {
    return QStringLiteral("Seçilenlerin Tutarı : ") +
           format::formatFloat(QStringLiteral("0.00"), amount);
}
// Compares against the Latin-1 constants. The blank choice of a combo (an empty string) matches
// neither code and comes back empty, so an unmarked row shows no caption.
QString operationCaption(const QString& islem) {
    if (islem == QLatin1String(kShip))
        return QStringLiteral("Sevk Et");
    if (islem == QLatin1String(kCancel))
        return QStringLiteral("İptal Et");
    return islem;
}

} // namespace trelvanto::waybills::text
