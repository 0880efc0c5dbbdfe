// The main window's customer part: the customer commands over the data module's site connection,
// their toolbar actions and start-up hooks, the basket page with the quick-customer panel on its
// left, and the page "Online Müşteri".
#include "shell/ui/MainWindow.h"

#include "basket/ui/BasketPage.h"
#include "common/Interaction.h"
#include "customer/CommandErrors.h"
#include "customer/CustomerChoice.h"
#include "customer/ui/CustomerCommands.h"
#include "customer/ui/CustomerLookupDialog.h"
#include "customer/ui/OnlineCustomersPage.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "shell/DataModule.h"
#include "shell/ProgramUser.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace trelvanto::shell {

namespace {

void callHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

void TfrmListeMain::buildCustomerCommands() {
    // The follow-up of a customer choice runs the start-up's own warnings and aging switch. The
    // hooks are read when a choice happens, so features may fill them after attach.
    StartupHooks current;
    current.dueDateWarning = [this] { callHook(startupHooks_.dueDateWarning); };
    current.chequeWarning = [this] { callHook(startupHooks_.chequeWarning); };
    current.specialAgingFlagged = [this] {
        return startupHooks_.specialAgingFlagged && startupHooks_.specialAgingFlagged();
    };

    customer::CustomerChoicePorts ports;
    ports.clearSearchPage = [this] { callHook(hooks_.clearSearchPage); };
    TDataListeModul* data = data_;
    ports.checkConnection = [this, data] { return data->BaglantiKontrol(*interaction_); };
    ports.followUp =
        customer::followUpFrom(current, *this, [this] { callHook(hooks_.clearStatement); });
    // ports.lookup stays empty: the lookup dialog over dbSirket serves it.

    customer::ErrorCapture errors = [this](const std::exception& error) {
        customer::reportCommandError(error, startupHooks_.errorCapture, *interaction_);
    };
    customerCommands_ =
        new customer::ui::CustomerCommands(data_->dbSirket, user_, properties_, *interaction_,
                                           std::move(ports), std::move(errors), this);
    customer::ui::CustomerCommands* cmds = customerCommands_;

    connect(toolbar_->action(QStringLiteral("ackCariSecim")), &QAction::triggered, cmds,
            &customer::ui::CustomerCommands::ackCariSecim);
    connect(toolbar_->action(QStringLiteral("actMusteriBilgileri")), &QAction::triggered, cmds,
            &customer::ui::CustomerCommands::musteriBilgileri);
    connect(toolbar_->action(QStringLiteral("actSifreDegistir")), &QAction::triggered, cmds,
            &customer::ui::CustomerCommands::sifreDegistir);
    connect(cmds, &customer::ui::CustomerCommands::sessionLost, this, &TfrmListeMain::endSession);

    if (!startupHooks_.changePassword)
        startupHooks_.changePassword = [cmds](bool mandatory) { cmds->changePassword(mandatory); };
    if (!startupHooks_.chooseCustomer) {
        startupHooks_.chooseCustomer = [this](const QStringList& restrictions) {
            return customer::ui::rehberLookup(data_->dbSirket, this)(lookup::rbCari, restrictions);
        };
    }

    installBasketPage();
    onlinePage_ = cmds->createOnlinePage(nullptr);
    pages_->install(QStringLiteral("tabOnline"), onlinePage_);
}

void TfrmListeMain::installBasketPage() {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("pnlSepetSayfasi"));
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    quickPanel_ = customerCommands_->createQuickCustomerPanel(container);
    if (quickCustomerPanel_)
        quickPanel_->show();
    row->addWidget(quickPanel_);

    basketArea_ = new QWidget(container);
    basketArea_->setObjectName(QStringLiteral("pnlSepetAlani"));
    auto* area = new QVBoxLayout(basketArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    row->addWidget(basketArea_, 1);

    pages_->install(QStringLiteral("tabSepet"), container);
    buildBasket();
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (pages_->currentPageName() == QLatin1String("tabSepet"))
            basketPageShown();
    });
}

void TfrmListeMain::basketPageShown() {
    // Page handlers do nothing before the session is open. The basket page checks the program
    // switches, reads the basket and has a representative's quick-customer panel reloaded.
    if (session_.GirisYapildi && basketPage_)
        basketPage_->pageShown();
}

} // namespace trelvanto::shell
