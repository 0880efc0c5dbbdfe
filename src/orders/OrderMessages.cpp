/*
 * Builds each user-facing text as a fresh QString from a UTF-8 literal on every call. Most
 * functions return a fixed text; two choose their text from an order's state code, and one fills
 * an error text into its message.
 */
#include "orders/OrderMessages.h"

namespace trelvanto::orders::text {

namespace {
QString u8(const char* text) {
    // The literals carry Turkish letters, so they are decoded as UTF-8; a Latin-1 decode would
    // turn their multi-byte sequences into wrong characters.
    return QString::fromUtf8(text);
}
} // namespace

QString orderLocked() {
    return u8("Sipariş Kilitlenmiş işlem yapamazsınız...");
}
QString openFailed() {
    return u8("Sipariş Açılamadı : ");
}
QString confirmLineDelete() {
    return u8("Satır silinecek eminmisiniz...");
}
QString confirmApproval() {
    return u8("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...");
}
QString confirmOrderDelete() {
    return u8("Sipariş Silinecek Eminmisiniz");
}
QString transferredNotDeleted() {
    return u8("Sipariş Netsis'e aktarılmış, silinemez.");
}
QString notWaitingNoChange() {
    return u8("Sipariş aktarılmış veya silinmiş, değiştirilemez.");
}
// Maps only the codes H, E and X; any other code, the deleted state 'S' included, gives an empty
// text.
QString stateText(const QString& onaylanmis) {
    if (onaylanmis == QLatin1String("H"))
        return u8("Beklemede");
    if (onaylanmis == QLatin1String("E"))
        return u8("Aktarildi");
    if (onaylanmis == QLatin1String("X"))
        return u8("Hata Aktarılamadı");
    return {};
}

QString lockCaption(const QString& kilitli) {
    // Only "H" gives the lock caption; every other value, empty included, gives the unlock
    // caption.
    return kilitli == QLatin1String("H") ? u8("Sipariş Kilitle") : u8("Sipariş Kilit Aç");
}
QString locked() {
    return u8("Sipariş İşleme Kilitlenmiştir..");
}
QString wrongPassword() {
    return u8("Girdiğiniz şifre hatalı");
}
QString unlocked() {
    return u8("Sipariş Kilidi Açılmıştır..");
}
QString notWaitingNoLock() {
    return u8("Sipariş aktarılmış veya silinmiş, kilitlenemez.");
}

QString approvalFirst() {
    return u8("Muhasebe Onayından sonra netsise çevirebilirsiniz....");
}
QString noLines() {
    return u8("Siparişte Kalem Bilgileri Bulunamadı");
}
QString noHeader() {
    return u8("Sipariş Üst Bilgileri Bulunamadı");
}
QString confirmTransfer() {
    return u8("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
}
QString alreadyTransferred() {
    return u8("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
}
QString transferred() {
    return u8("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
}
QString printFailed(const QString& error) {
    // The error text replaces %1 as given.
    return u8("Sipariş Basılamadı. Hata mesaji: %1").arg(error);
}
QString confirmWaybill() {
    return u8("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");
}
QString selectRows() {
    return u8("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
}
QString freightNote() {
    return u8("NAKLİYE YAZILACAK");
}

} // namespace trelvanto::orders::text
