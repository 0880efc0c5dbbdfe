#pragma once
// Choosing the customer acted for: the customer choice ackCariSecim (toolbar "Cari Rehber"), the
// choice from the quick-customer panel, the account-state cautions, and whether the choice is
// offered at all. The customer itself changes only through TProgramUser::MusteriYukle, whose
// customerChanged callback lets the main window refresh its bars and the page in view.
//
// The dialogs and the work of other features come in through CustomerChoicePorts; an empty port
// is a step with nothing to do (a missing lookup chooses nothing). GUI thread only: the site
// connection belongs to the main thread.
#include "lookup/LookupKinds.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
class StartupWindow;
} // namespace trelvanto::shell

namespace trelvanto::customer {

// Opens the lookup of `kind` with the caller's restriction lines (each an SQL fragment beginning
// with its own "AND"); the chosen code, "" when nothing was chosen.
using CustomerLookup =
    std::function<QString(lookup::TRehberListType kind, const QStringList& restrictions)>;

// What follows a representative's customer choice, whether a customer was chosen or not.
struct CustomerFollowUp {
    std::function<void()> clearStatement;      // account-statement grid and its three totals
    std::function<void()> dueDateWarning;      // the due-date warning
    std::function<void()> chequeWarning;       // cheques and notes due
    std::function<void()> showAgingPage;       // makes tabYaslandirma visible
    std::function<bool()> specialAgingFlagged; // the special aging report flags the account
    std::function<void()> showSpecialAging;    // tabFinans, inner tabYaslandirma, btnFinans down
};

// The follow-up through the very steps the start-up runs on the window: its due-date, cheque
// and special-aging steps, its aging page and page switch. `clearStatement` clears the
// account-statement grid and totals. `window` must outlive the result.
CustomerFollowUp followUpFrom(shell::StartupWindow& window, std::function<void()> clearStatement);

struct CustomerChoicePorts {
    std::function<void()> clearSearchPage; // the search page's criteria and results
    // BaglantiKontrol: opens the site connection again; false when it is lost (the caution has
    // been shown). Not set: the connection counts as fine.
    std::function<bool()> checkConnection;
    CustomerLookup lookup;
    CustomerFollowUp followUp;
};

// How a customer choice ended.
enum class CustomerChoiceEnd {
    Chosen,        // a customer was loaded (it may be the same one again)
    NotChosen,     // the lookup was cancelled, or there was nothing to choose
    ConnectionLost // the connection is gone: the caller ends the session
};

// "Müşteri Fatura işlemlerine kilitli" for account state "B", "Müşteri Tüm işlemlere Kilitli"
// for "C" (cautions); nothing for any other state.
void accountStateCautions(const shell::TProgramUser& user, Interaction& interaction);

// The text as an SQL string literal: in single quotes, each single quote inside doubled.
QString sqlQuoted(const QString& text);

// The restriction of a customer's own lookup: "AND AYNICARI <> '' AND AYNICARI =" followed by
// the group code as a quoted literal. (The lookup takes restriction lines as text only; the code
// comes from the customer card, not from typing.)
QString groupRestriction(const QString& ayniCari);

// Whether the customer choice is offered: always to representatives; to a customer when the site
// allows several accounts per customer (CokluCari) and more than one account shares his group
// code. Throws db::DbError.
bool customerChoiceEnabled(db::Database& site, const shell::TProgramUser& user,
                           const shell::TProperties& properties);

class CustomerChoice {
public:
    // All references must outlive this object. dbSirket is the data module's site connection,
    // which the connection check may replace; it is read afresh on every call.
    CustomerChoice(std::unique_ptr<db::Database>& dbSirket, shell::TProgramUser& user,
                   const shell::TProperties& properties, Interaction& interaction,
                   CustomerChoicePorts ports);

    // ackCariSecim: clears the search page and checks the connection, then
    //  * representatives: the lookup rbCari with their restriction lines; a code that comes back
    //    becomes the customer acted for; then, whatever came back, the account statement is
    //    cleared, the account-state cautions shown, the due-date and cheque warnings run, and with
    //    OzelYaslandirma the aging page is shown and, when the report flags the account, opened;
    //  * customers with CokluCari: the lookup rbMusteri restricted to the accounts of their group;
    //    a code that comes back becomes the customer acted for, nothing else happens;
    //  * other customers: nothing more.
    // Throws db::DbError from loading the customer.
    CustomerChoiceEnd ackCariSecim();

    // A card of the quick-customer panel was chosen: the customer becomes the one acted for, the
    // account statement is cleared and the account-state cautions shown. An empty code does
    // nothing. Throws db::DbError.
    void chooseFromPanel(const QString& cariKod);

    const CustomerChoicePorts& ports() const { return ports_; }

private:
    db::Database& site();
    void loadCustomer(const QString& code);

    std::unique_ptr<db::Database>& dbSirket_;
    shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    Interaction& interaction_;
    CustomerChoicePorts ports_;
};

} // namespace trelvanto::customer
