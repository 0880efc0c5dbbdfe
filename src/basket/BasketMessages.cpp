/*
 * Builds the basket's Turkish user texts by joining fixed literals with the numbers and codes
 * passed in. Every quantity goes through quantityText, so all messages format numbers the same
 * way. Each function only builds and returns a new QString; none reads or changes any state.
 */
#include "basket/BasketMessages.h"

#include "common/NumberFormat.h"

namespace trelvanto::basket::text {

namespace {
// The literals hold Turkish letters such as ü, ı and ş, so they are decoded as UTF-8; reading them
// as Latin-1 would garble those letters.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

QString quantityText(double value) {
    return format::formatFloat(QString(), value);
}

QString alreadyInBasketNotice(const QString& owner, double quantity) {
    // The owner text is inserted as given, untrimmed, between the fixed parts of the sentence.
    return s("Bu ürün ") + owner + s(" kullanıcı tarafından ") + quantityText(quantity) +
           s(" adet eklenmiş değiştirmek üzeresiniz..");
}

QString openOrderQuestion(double quantity) {
    return s("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + quantityText(quantity) +
           s(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
}

QString zeroPriceMessage() {
    return s("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
}

QString minimumMultipleMessage() {
    return s("Sipariş miktarı minimum adedin katları olmak zorunda");
}

QString discountLimitMessage(int limit) {
    // The limit is written as a plain integer, so 15 gives "En Fazla Yapabileceğiniz iskonto 15
    // dır.".
    return s("En Fazla Yapabileceğiniz iskonto ") + QString::number(limit) + s(" dır.");
}

QString boxQuestion(int boxQuantity, const QString& unit) {
    // The box quantity and the unit are joined by a single space, so 12 and "ADET" give "Ürünün
    // Kolisi 12 ADET Koliye tamamlamak istermisiniz..".
    return s("Ürünün Kolisi ") + QString::number(boxQuantity) + u' ' + unit +
           s(" Koliye tamamlamak istermisiniz..");
}

QString balanceAlreadyInBasket() {
    return s("Bu ürün daha önce sepete eklenmiş..");
}

QString balanceToBasketQuestion() {
    return s("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz");
}

QString balanceRequestNote() {
    return s("Sepete eklendi.");
}

QString balanceLineNote() {
    return s("Sipariş Bakiyeden");
}

QString balanceAdded(const QString& stokKodu, double quantity) {
    // With "ABC" and 2.5 this gives "Sipariş Bakiyesi ABC Kodlu stok 2,5 adet olarak eklendi".
    return s("Sipariş Bakiyesi ") + stokKodu + s(" Kodlu stok ") + quantityText(quantity) +
           s(" adet olarak eklendi");
}

QString deleteLineQuestion() {
    return s("Satır silinecek eminmisiniz...");
}

QString deleteBasketQuestion() {
    return s("Sepet silinecektir,Eminmisiniz?");
}

QString newCustomerRequired() {
    return s("Yeni cari Kod girmelisiniz.");
}

QString transferQuestion() {
    return s("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...");
}

QString errorPrefix() {
    return s("Hata : ");
}

QString tickAllCaption() {
    return s("Tümünü Seç");
}

QString untickAllCaption() {
    return s("Tümünü Boşalt");
}

QString userScopeCaption() {
    return s("Kullanıcı Sepeti");
}

QString wholeScopeCaption() {
    return s("Tüm Sepet");
}

} // namespace trelvanto::basket::text
