#pragma once
// The texts the office's order approval, detail, lock and transfer show, in one place.
#include <QString>

namespace trelvanto::orders::text {

// Approval list and detail.
QString orderLocked();           // "Sipariş Kilitlenmiş işlem yapamazsınız..."
QString openFailed();            // "Sipariş Açılamadı : " (followed by the error text)
QString confirmLineDelete();     // "Satır silinecek eminmisiniz..."
QString confirmApproval();       // "Sipariş Carinin Muhasebe problemi yoksa onaylanacak ..."
QString confirmOrderDelete();    // "Sipariş Silinecek Eminmisiniz"
QString transferredNotDeleted(); // a transferred order cannot be deleted
QString notWaitingNoChange();    // a transferred or deleted order's lines cannot change
QString stateText(const QString& onaylanmis); // "Beklemede", "Aktarildi", "Hata Aktarılamadı"

// Lock dialog.
QString lockCaption(const QString& kilitli); // "Sipariş Kilitle" / "Sipariş Kilit Aç"
QString locked();                            // "Sipariş İşleme Kilitlenmiştir.."
QString wrongPassword();                     // "Girdiğiniz şifre hatalı"
QString unlocked();                          // "Sipariş Kilidi Açılmıştır.."
QString notWaitingNoLock();                  // only an order in the queue can be locked

// Transfer.
QString approvalFirst();      // "Muhasebe Onayından sonra netsise çevirebilirsiniz...."
QString noLines();            // "Siparişte Kalem Bilgileri Bulunamadı"
QString noHeader();           // "Sipariş Üst Bilgileri Bulunamadı"
QString confirmTransfer();    // "Sipariş Netsis'e Aktarılacak. Eminmisiniz"
QString alreadyTransferred(); // "Sipariş sisteme aktarılmış tekrar aktaramazsınız.."
QString transferred();        // "Sipariş hatasız bir şekilde Netsis'e aktarıldı..."
QString printFailed(const QString& error); // "Sipariş Basılamadı. Hata mesaji: %s"
QString confirmWaybill(); // "Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"
QString selectRows();     // "İrsaliye'ye çevirilecek satırları seçmelisiniz..."
QString freightNote();    // "NAKLİYE YAZILACAK"

} // namespace trelvanto::orders::text
