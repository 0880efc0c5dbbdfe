/*
 * Returns the fixed user-facing texts for the follow list and the order-list menus and prompts.
 * Each function builds a new QString from a literal, so every caller that needs one of these
 * messages shows the same wording.
 */
#include "basket/TrackingMessages.h"

namespace trelvanto::basket::text {

QString followListTitle() {
    return QStringLiteral("Takip Listesine Ekle");
}
QString followAlreadyAdded() {
    return QStringLiteral("Daha önce Takip listesine eklemişsiniz.");
}
QString followArrivalsTitle() {
    return QStringLiteral("Takip Listesi Gelenler");
}
QString followNothingTicked() {
    return QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
}
QString followMovedToBasket() {
    return QStringLiteral("Takip listesindeki ürünler sepete eklendi...");
}
QString copyOrderQuestion() {
    return QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?");
}
QString copyOrderDone() {
    return QStringLiteral("Siparişin tüm kalemleri sepete eklendi");
}
QString copyOrderMenu() {
    return QStringLiteral("Sipariş içeriğini sepete ekle");
}
QString balanceToBasketMenu() {
    return QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)");
}

} // namespace trelvanto::basket::text
