#pragma once
// The basket as a part of the main window: the add-to-basket entry every list uses (the
// catalogue grid's double-click and Enter, the basket page's lines), the basket page on tabSepet
// with the quick-customer panel at its left, its settings, captions, brand columns and open-basket
// commands, "Sipariş Gönder" (order placement) and the close question about an unsent basket.
// GUI thread only.
#include "shell/ui/WindowPage.h"

#include <QUrl>

namespace trelvanto::catalogue::ui {
class SearchPage;
}
namespace trelvanto::customer::ui {
class CustomerWindowPart;
}

namespace trelvanto::basket::ui {

class AddToBasket;
class BasketPage;

class BasketWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    BasketWindowPage(shell::WindowContext& context, catalogue::ui::SearchPage& searchPage,
                     customer::ui::CustomerWindowPart& customers);

    BasketPage& page() const { return *page_; }
    AddToBasket& adder() const { return *adder_; }

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;
    void applyRights(const std::optional<shell::CustomerRights>& rights) override;
    void showQuickCustomerPanel() override;
    bool refreshForCustomer(const QString& pageInView) override;
    void pageShown(const QString& pageName) override;
    QString unsentWorkPage() override;

Q_SIGNALS:
    // Order placement sends the customer to payment: the virtual-POS page is to come into view
    // (the placement has recorded the request and opened the payment page itself). Without a
    // receiver the window simply shows that page.
    void paymentPageRequested();
    // Then the payment address, for the POS page to open. Without a receiver the system's
    // browser opens it.
    void paymentAddressReady(const QUrl& address);

private:
    void showLegend();

    shell::WindowContext& context_;
    catalogue::ui::SearchPage& search_;
    customer::ui::CustomerWindowPart& customers_;
    AddToBasket* adder_;
    BasketPage* page_;
    QWidget* container_;
};

} // namespace trelvanto::basket::ui
