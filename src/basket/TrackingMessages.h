#pragma once
// The texts of the follow list and the order lists: messages, questions and captions, kept in
// one place so that every path shows the same words.
#include <QString>

namespace trelvanto::basket::text {

// --- follow list ---
QString followListTitle();     // "Takip Listesine Ekle"
QString followAlreadyAdded();  // "Daha önce Takip listesine eklemişsiniz."
QString followArrivalsTitle(); // "Takip Listesi Gelenler"
QString followNothingTicked(); // "Sepete ekleme istediğiniz satırları Onaylamalısınız..."
QString followMovedToBasket(); // "Takip listesindeki ürünler sepete eklendi..."

// --- order lists ---
QString copyOrderQuestion();   // "Siparişin içeriğini sepete tekrar eklensin mi?"
QString copyOrderDone();       // "Siparişin tüm kalemleri sepete eklendi"
QString copyOrderMenu();       // "Sipariş içeriğini sepete ekle"
QString balanceToBasketMenu(); // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"

} // namespace trelvanto::basket::text
