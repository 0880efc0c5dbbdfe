#pragma once
// The texts the basket shows: messages, questions and the captions the dialogs and the basket
// page share. Kept in one place so that every path shows the same words.
#include <QString>

namespace trelvanto::basket::text {

// --- adding a product ---
// "Bu ürün " + owner + " kullanıcı tarafından " + quantity + " adet eklenmiş değiştirmek
// üzeresiniz.." (the quantity in the general number format).
QString alreadyInBasketNotice(const QString& owner, double quantity);
// "Bu stok daha önce sipariş geçilmiş ve bakiyede " + quantity + " adet bulunmakta. Tekrar
// sipariş geçmek istiyormusunuz..."
QString openOrderQuestion(double quantity);
// "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."
QString zeroPriceMessage();
// "Sipariş miktarı minimum adedin katları olmak zorunda"
QString minimumMultipleMessage();
// "En Fazla Yapabileceğiniz iskonto " + limit + " dır."
QString discountLimitMessage(int limit);
// "Ürünün Kolisi " + box + " " + unit + " Koliye tamamlamak istermisiniz.."
QString boxQuestion(int boxQuantity, const QString& unit);

// --- the order balance put into the basket ---
QString balanceAlreadyInBasket();  // "Bu ürün daha önce sepete eklenmiş.."
QString balanceToBasketQuestion(); // "Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"
QString balanceRequestNote();      // "Sepete eklendi."
QString balanceLineNote();         // "Sipariş Bakiyeden"
// "Sipariş Bakiyesi " + code + " Kodlu stok " + quantity + " adet olarak eklendi"
QString balanceAdded(const QString& stokKodu, double quantity);

// --- the basket ---
QString deleteLineQuestion();   // "Satır silinecek eminmisiniz..."
QString deleteBasketQuestion(); // "Sepet silinecektir,Eminmisiniz?"
QString newCustomerRequired();  // "Yeni cari Kod girmelisiniz."
QString transferQuestion();  // "Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."
QString errorPrefix();       // "Hata : "
QString tickAllCaption();    // "Tümünü Seç"
QString untickAllCaption();  // "Tümünü Boşalt"
QString userScopeCaption();  // "Kullanıcı Sepeti"
QString wholeScopeCaption(); // "Tüm Sepet"

// A number in the general format ("5", "2,5"), as the messages quote quantities.
QString quantityText(double value);

} // namespace trelvanto::basket::text
