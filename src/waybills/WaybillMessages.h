#pragma once
// The texts of the waybill, closing and balance-operation windows, each exactly as the user
// sees it.
#include <QString>

namespace trelvanto::waybills::text {

QString selectLines();        // "İrsaliye'ye çevirilecek satırları seçmelisiniz..."
QString selectLinesToClose(); // "Kapatılacak satırları seçmelisiniz..."
QString nothingToDeliver();   // "Teslim edilecek stok bulunamadı......"
QString confirmWaybill();     // "Sipariş irsaliyeleştirilecek. Eminmisiniz"
QString waybillDone();        // "Sipariş hatasız bir şekilde irsaliyeye çevrildi..."
QString numberFailed(const QString& erpText); // "Fatura Kaydedilemedi. Hata mesaji: %s"
QString printFailed(const QString& erpText);  // "Irsaliye Basılamadı. Hata mesaji: %s"
QString confirmClosing();                     // "Siparişler Kapatılacak. Eminmisiniz"
QString closingDone();                        // "Siparişler Kapatıldı"
QString explanationMissing();                 // "Açıklama kısmını doldurmalısınız..."
QString operationMissing();                   // "En az bir sipariş için işlem seçmelisiniz..."
QString confirmSaveRequests();  // "Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?."
QString confirmCloseRequests(); // "Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."
QString requestsClosed();       // "İşlemler tamamlandı.."
QString sheetNotFound();        // "Sipariş bulunamadı tekrar kontrol ediniz..."
QString erpServerUnreachable(const QString& error); // "Netsis Server'e bağlanamadı !..." + text
QString selectionTotal(double amount);              // "Seçilenlerin Tutarı : " + amount as "0.00"

// The two operations of a balance request, as stored and as shown.
inline constexpr auto kShip = "SEVK";
inline constexpr auto kCancel = "IPTAL";
QString operationCaption(const QString& islem); // "Sevk Et", "İptal Et", else the value itself

} // namespace trelvanto::waybills::text
