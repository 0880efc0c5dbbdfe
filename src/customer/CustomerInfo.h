#pragma once
// The customer information dialog TfrmMusteriBilgi ("Müşteri Bilgileri", action
// actMusteriBilgileri): what its four read-only boxes show for the customer acted for.
#include <QString>

namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::customer {

struct CustomerInfo {
    QString unvan;   // "Müşteri Ünvanı": Cariisim
    QString adres;   // "Müşteri Adresi": CariAdres
    QString ilIlce;  // "İl / İlçe": CariIl, " / ", CariIlce
    QString telefon; // "Telefon": CariTel
};

CustomerInfo customerInfo(const shell::TProgramUser& user);

} // namespace trelvanto::customer
