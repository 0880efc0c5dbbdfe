#pragma once
// The main window's customer commands in one object: the customer choice ackCariSecim ("Cari
// Rehber"), the customer information actMusteriBilgileri ("Müşteri Bilgileri"), the password
// change ("Şifre değiştir", and the start-up's mandatory change), and the factories of the
// quick-customer panel pnlCari and of the page "Online Müşteri". Errors of a command go to the
// error capture; a lost connection during the choice is reported through sessionLost().
// GUI thread only.
#include "customer/CommandErrors.h"
#include "customer/CustomerChoice.h"

#include <QObject>
#include <memory>

class QWidget;

namespace trelvanto::customer::ui {

class OnlineCustomersPage;
class QuickCustomerPanel;

class CustomerCommands : public QObject {
    Q_OBJECT
public:
    // Every reference must outlive this object, which becomes a child of `mainWindow` (when
    // given). A `ports.lookup` left empty is served by the lookup dialog over dbSirket
    // (rehberLookup).
    CustomerCommands(std::unique_ptr<db::Database>& dbSirket, shell::TProgramUser& user,
                     const shell::TProperties& properties, Interaction& interaction,
                     CustomerChoicePorts ports, ErrorCapture errorCapture, QWidget* mainWindow);

    CustomerChoice& choice() { return choice_; }

    // The panel for the left side of the basket page (hidden until shown), owned by `parent`.
    QuickCustomerPanel* createQuickCustomerPanel(QWidget* parent);
    // The content of tabOnline, owned by `parent`.
    OnlineCustomersPage* createOnlinePage(QWidget* parent);

    // The password-change dialog over the main window; true when the password was changed.
    // The start-up calls it with mandatory = true.
    bool changePassword(bool mandatory);

public Q_SLOTS:
    // ackCariSecim (CustomerChoice::ackCariSecim); sessionLost() when the connection is gone.
    void ackCariSecim();
    // actMusteriBilgileri: TfrmMusteriBilgi for the customer acted for.
    void musteriBilgileri();
    // The toolbar's "Şifre değiştir".
    void sifreDegistir();

Q_SIGNALS:
    // The connection was lost during a command (the caution has been shown): the session ends,
    // the caller clears GirisYapildi and closes the main window without the close question.
    void sessionLost();

private:
    std::unique_ptr<db::Database>& dbSirket_;
    shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    Interaction& interaction_;
    ErrorCapture errorCapture_;
    QWidget* mainWindow_;
    CustomerChoice choice_;
};

} // namespace trelvanto::customer::ui
