#pragma once
// The customer commands as a part of the main window: "Cari Rehber" (ackCariSecim), "Müşteri
// Bilgileri", "Şifre değiştir", the start-up's password change and customer lookup, the
// quick-customer panel (for the basket page) and the page "Online Müşteri" (tabOnline). A
// customer choice clears the search page first and runs the start-up's follow-up steps. GUI
// thread only.
#include "shell/ui/WindowPage.h"

namespace trelvanto::catalogue::ui {
class SearchPage;
}

namespace trelvanto::customer::ui {

class CustomerCommands;
class OnlineCustomersPage;
class QuickCustomerPanel;

class CustomerWindowPart final : public shell::WindowPage {
    Q_OBJECT
public:
    CustomerWindowPart(shell::WindowContext& context, catalogue::ui::SearchPage& searchPage);

    CustomerCommands& commands() const { return *commands_; }
    // The quick-customer panel, owned by the basket page once it takes it.
    QuickCustomerPanel& quickPanel() const { return *quickPanel_; }
    OnlineCustomersPage& onlinePage() const { return *onlinePage_; }

    void install() override;

Q_SIGNALS:
    // A customer was chosen: the account statement of the previous one goes.
    void statementClearRequested();

private:
    shell::WindowContext& context_;
    CustomerCommands* commands_;
    QuickCustomerPanel* quickPanel_;
    OnlineCustomersPage* onlinePage_;
};

} // namespace trelvanto::customer::ui
