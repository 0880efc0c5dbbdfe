/*
 * Gathers the main window's customer actions behind one QObject, built over references it shares
 * with the widgets it creates. The constructor fills an empty lookup port before the choice is
 * built. The slots hand their work to the customer choice, the information dialog and the password
 * dialog. An exception from the choice goes to reportCommandError, and a ConnectionLost end of the
 * choice becomes the sessionLost() signal.
 */
#include "customer/ui/CustomerCommands.h"

#include "customer/ui/CustomerInfoDialog.h"
#include "customer/ui/CustomerLookupDialog.h"
#include "customer/ui/OnlineCustomersPage.h"
#include "customer/ui/PasswordChangeDialog.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "shell/ProgramUser.h"

namespace trelvanto::customer::ui {

namespace {

// Takes the ports by value so the constructor can move them in, patch them and pass them on to
// choice_.
CustomerChoicePorts withLookup(CustomerChoicePorts ports, std::unique_ptr<db::Database>& dbSirket,
                               QWidget* mainWindow) {
    // Only an empty lookup is replaced; a lookup the caller gave is kept.
    if (!ports.lookup)
        ports.lookup = rehberLookup(dbSirket, mainWindow);
    return ports;
}

} // namespace

// The QObject parent is mainWindow, so the commands are destroyed with it; choice_ is declared
// last and so is constructed after every other member.
CustomerCommands::CustomerCommands(std::unique_ptr<db::Database>& dbSirket,
                                   shell::TProgramUser& user, const shell::TProperties& properties,
                                   Interaction& interaction, CustomerChoicePorts ports,
                                   ErrorCapture errorCapture, QWidget* mainWindow)
    : QObject(mainWindow), dbSirket_(dbSirket), user_(user), properties_(properties),
      interaction_(interaction), errorCapture_(std::move(errorCapture)), mainWindow_(mainWindow),
      choice_(dbSirket, user, properties, interaction,
              withLookup(std::move(ports), dbSirket, mainWindow)) {}

// The panel is given the same choice_ object that ackCariSecim uses.
QuickCustomerPanel* CustomerCommands::createQuickCustomerPanel(QWidget* parent) {
    auto* panel = new QuickCustomerPanel(dbSirket_, user_, properties_, choice_, interaction_,
                                         errorCapture_, parent);
    return panel;
}

OnlineCustomersPage* CustomerCommands::createOnlinePage(QWidget* parent) {
    return new OnlineCustomersPage(dbSirket_, user_, properties_, interaction_, errorCapture_,
                                   parent);
}

bool CustomerCommands::changePassword(bool mandatory) {
    // dbSirket_ is read at call time; with no site connection the dialog is not shown and the
    // result is false, as for an unchanged password.
    if (!dbSirket_)
        return false;
    return TfrmUserPasswordChange::run(*dbSirket_, user_, interaction_, mandatory, mainWindow_,
                                       errorCapture_);
}

void CustomerCommands::ackCariSecim() {
    // NotChosen stays the value when the choice throws, and the early return below means an
    // exception never emits sessionLost().
    CustomerChoiceEnd end = CustomerChoiceEnd::NotChosen;
    try {
        end = choice_.ackCariSecim();
    } catch (const std::exception& error) {
        reportCommandError(error, errorCapture_, interaction_);
        return;
    }
    // Only a lost connection needs action here; any other end of the choice is finished.
    if (end == CustomerChoiceEnd::ConnectionLost)
        Q_EMIT sessionLost();
}

void CustomerCommands::musteriBilgileri() {
    TfrmMusteriBilgi::showModal(user_, mainWindow_);
}

void CustomerCommands::sifreDegistir() {
    // The toolbar's change is never mandatory, and its result is not used.
    changePassword(false);
}

} // namespace trelvanto::customer::ui
