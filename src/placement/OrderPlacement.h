#pragma once
// "Sipariş Gönder": the checks before an order, in their fixed order, then either the payment
// redirection or the shipping dialog and ap_SiparisKaydetDepo. Every question and message goes
// through the Interaction port; the shipping dialog, the basket page and the browser through
// PlacementPorts. GUI thread only (the site connection's thread).
#include "basket/Basket.h"
#include "shell/SiteSettingsLoader.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::placement {

// What the shipping dialog ("Sipariş Bilgi") returns when closed with "Tamam".
struct ShippingChoice {
    QString sevkFirma; // the shown method text (SEVK_TIPI or free text)
    QString sevkTipi;  // "BVAR" / "BYOK"; empty when balance following is off
};

// The state of the basket page at the moment of placing.
struct BasketState {
    basket::BasketScope scope = basket::BasketScope::All;
    basket::BasketTotals totals;                       // over the ticked lines of the scope
    int rows = 0;                                      // lines shown
    QString notes;                                     // "Notlar"
    std::optional<shell::ShippingPlace> shippingPlace; // "Sevkiyat Yeri"; none when not shown
};

struct PlacementPorts {
    // Posts a pending "Onay" edit of the basket grid.
    std::function<void()> postPendingTick;
    // MusteriYukle for the customer acted for (refreshes lock state, shipping right, basket).
    std::function<void()> reloadCustomer;
    // The basket page as it is now (after reloadCustomer).
    std::function<BasketState()> basketState;
    // The shipping dialog; nullopt when closed without "Tamam".
    std::function<std::optional<ShippingChoice>()> shippingDialog;
    // Switches to the "Sanal Pos İşlem" page without its own payment request.
    std::function<void()> showPosPage;
    // Opens the payment address where the site wants payments: the system's web browser when
    // the site sends them there (PosExternal), otherwise the POS page's own browser.
    std::function<void(const QUrl&)> openUrl;
    // After a saved order: clear the note box and refresh the basket.
    std::function<void()> orderSaved;
};

// The parameters of ap_SiparisKaydetDepo / ap_OdemeIstekKaydet.
struct OrderRequest {
    BasketState basket;
    ShippingChoice shipping;
    bool nakliye = false;
};

enum class PlacementOutcome {
    Stopped,         // a check refused, or the user said "Hayır" / closed the dialog
    NothingTicked,   // "Genel Toplam" 0
    PaymentRedirect, // payment request recorded, browser opened, no order
    Saved,           // ap_SiparisKaydetDepo succeeded
    Failed           // "Sipariş Kaydedilemedi"
};

struct PlacementResult {
    PlacementOutcome outcome = PlacementOutcome::Stopped;
    int siparisNo = 0; // Saved
    int odemeNo = 0;   // PaymentRedirect
};

class OrderPlacement {
public:
    // The references must outlive the object.
    OrderPlacement(db::Database& site, const shell::TProperties& properties,
                   const shell::TProgramUser& user, Interaction& interaction, PlacementPorts ports);

    // "Sipariş Gönder". Errors of ap_OdemeyeYonlendir / ap_OdemeIstekKaydet propagate
    // (db::DbError); errors of the save are shown as "Sipariş Kaydedilemedi".
    PlacementResult siparisGonder();

    // The named parameters of ap_SiparisKaydetDepo for a request.
    db::Params saveParams(const OrderRequest& request) const;

private:
    int savePaymentRequest(const OrderRequest& request, double amount);

    db::Database& site_;
    const shell::TProperties& properties_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    PlacementPorts ports_;
};

// The payment page: SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + the request number.
QUrl paymentUrl(const QString& sanalPosUrl, int odemeNo);

} // namespace trelvanto::placement
