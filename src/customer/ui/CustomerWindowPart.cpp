/*
 * Fits the customer commands into the main window in two steps. The constructor builds the
 * choice's ports from the window context and creates CustomerCommands with its two widgets.
 * install() then connects the toolbar actions, session end and start-up hooks, and registers the
 * online page; it needs the objects the constructor made. Both widgets are created without a
 * parent, so their owner is whatever takes them: the page host for the online page, the basket
 * page for the quick panel.
 */
#include "customer/ui/CustomerWindowPart.h"

#include "catalogue/ui/SearchPage.h"
#include "customer/CommandErrors.h"
#include "customer/CustomerChoice.h"
#include "customer/ui/CustomerCommands.h"
#include "customer/ui/CustomerLookupDialog.h"
#include "customer/ui/OnlineCustomersPage.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "shell/DataModule.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>

namespace trelvanto::customer::ui {

CustomerWindowPart::CustomerWindowPart(shell::WindowContext& context,
                                       catalogue::ui::SearchPage& searchPage)
    : context_(context) {
    shell::TDataListeModul& data = context.data;
    Interaction& interaction = context.interaction;
    CustomerChoicePorts ports;
    // searchPage is held by reference, so it must outlive every customer choice.
    ports.clearSearchPage = [&searchPage] { searchPage.temizle(); };
    ports.checkConnection = [&data, &interaction] { return data.BaglantiKontrol(interaction); };
    // The callback handed to followUpFrom captures this part and emits statementClearRequested, so
    // the part must outlive the choice's use of it.
    ports.followUp = followUpFrom(context.startup, [this] { Q_EMIT statementClearRequested(); });
    // ports.lookup stays empty: the lookup dialog over dbSirket serves it.

    shell::PageHost& host = context.host;
    // Command errors go to the page host's error reporting, which is held by reference.
    ErrorCapture errors = [&host](const std::exception& error) { host.reportError(error); };
    // The commands become a QObject child of the host's dialog parent and are destroyed with it.
    commands_ = new CustomerCommands(data.dbSirket, context.user, context.properties, interaction,
                                     std::move(ports), std::move(errors), host.dialogParent());
    // No parent is given yet; until the basket page takes the panel, nothing owns it.
    quickPanel_ = commands_->createQuickCustomerPanel(nullptr);
    onlinePage_ = commands_->createOnlinePage(nullptr);
}

void CustomerWindowPart::install() {
    shell::MainToolbar& toolbar = context_.toolbar;
    CustomerCommands* cmds = commands_;
    // Passing cmds as the context object drops these connections if the commands are destroyed.
    connect(toolbar.provide(shell::Command::CariSecim), &QAction::triggered, cmds,
            &CustomerCommands::ackCariSecim);
    connect(toolbar.provide(shell::Command::MusteriBilgileri), &QAction::triggered, cmds,
            &CustomerCommands::musteriBilgileri);
    connect(toolbar.provide(shell::Command::SifreDegistir), &QAction::triggered, cmds,
            &CustomerCommands::sifreDegistir);
    shell::PageHost& host = context_.host;
    // A lost connection ends the session through the host.
    connect(cmds, &CustomerCommands::sessionLost, this, [&host] { host.endSession(); });

    shell::StartupHooks& hooks = context_.startupHooks;
    // The hook keeps the raw cmds pointer and drops changePassword's result.
    hooks.changePassword = [cmds](bool mandatory) { cmds->changePassword(mandatory); };
    shell::TDataListeModul& data = context_.data;
    // Each call builds a fresh lookup bound to rbCari over the current connection and dialog
    // parent, and returns the lookup's string.
    hooks.chooseCustomer = [&data, &host](const QStringList& restrictions) {
        return rehberLookup(data.dbSirket, host.dialogParent())(lookup::rbCari, restrictions);
    };

    // The page host takes the online page under the name tabOnline.
    context_.pages.install(QStringLiteral("tabOnline"), onlinePage_);
}

} // namespace trelvanto::customer::ui
