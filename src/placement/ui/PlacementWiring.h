#pragma once
// Binds "Sipariş Gönder" of the basket page to order placement: the ports of OrderPlacement
// are the page itself, the customer reload, the shipping dialog, the POS page and the system's
// web browser.
#include <QString>
#include <functional>

class QWidget;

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
namespace trelvanto::basket::ui {
class BasketPage;
}

namespace trelvanto::placement::ui {

struct PlacementServices {
    std::function<db::Database*()> site; // null while there is no connection
    const shell::TProperties& properties;
    shell::TProgramUser& user;
    Interaction& interaction;
    QString companyBrand;
    // Switches to the "Sanal Pos İşlem" page without its own payment request; empty: nothing.
    std::function<void()> showPosPage;
    // Opens the payment address in the POS page (which honours PosExternal); empty: the
    // system's browser.
    std::function<void(const QUrl&)> openPaymentPage;
    // Errors of the redirection and payment-request calls (general error handling).
    std::function<void(const std::exception&)> errorCapture;
};

// Connects the page's orderRequested ("Sipariş Gönder") to order placement. The services'
// references must outlive the page.
void wireOrderPlacement(basket::ui::BasketPage& page, PlacementServices services);

} // namespace trelvanto::placement::ui
