/*
 * Builds the fixed Turkish message texts shown during order placement, the order-line correction
 * and the shipping dialog; only branchQuestion takes a value.
 */
#include "placement/PlacementMessages.h"

namespace trelvanto::placement::text {

QString noOrderRight() {
    return QStringLiteral(
        "Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
}

QString branchQuestion(const QString& placeCaption) {
    // The caption is inserted between fixed words without trimming, so an empty caption leaves two
    // spaces.
    return QStringLiteral("Sipariş ") + placeCaption + QStringLiteral(" geçilecek eminmisiniz?");
}

QString nothingTicked() {
    return QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
}

QString paymentRedirect() {
    return QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
}

QString orderSaved() {
    return QStringLiteral("Sipariş Başarıyla Kaydedildi");
}

QString orderNotSaved() {
    return QStringLiteral("Sipariş Kaydedilemedi");
}

QString chooseShippingMethod() {
    return QStringLiteral("Lüften Sevk Şeklini seçiniz...");
}

QString correctionFailed() {
    return QStringLiteral("İşlem Tamamlanamadı..");
}

} // namespace trelvanto::placement::text
