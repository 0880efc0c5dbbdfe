#pragma once
// The texts of order placement, the return request and the order-line correction.
#include <QString>

namespace trelvanto::placement::text {

QString noOrderRight(); // right SiparisGecebilme missing
QString branchQuestion(const QString& placeCaption);
QString nothingTicked();        // "Genel Toplam" 0
QString paymentRedirect();      // positive, before the payment page opens
QString orderSaved();           // positive
QString orderNotSaved();        // any error of the save
QString chooseShippingMethod(); // the shipping dialog refuses "Tamam"
QString correctionFailed();     // the order-line correction rolled back

} // namespace trelvanto::placement::text
