/*
 * Runs the customer choice. followUpFrom wires the start-up window's steps into a
 * CustomerFollowUp. CustomerChoice runs the lookup, loads the chosen code through
 * TProgramUser::MusteriYukle, then calls the follow-up steps and the account-state cautions. Each
 * outside step is a std::function and is skipped when empty.
 */
#include "customer/CustomerChoice.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/PresenceWatchdog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/StartupSequence.h"

namespace trelvanto::customer {

namespace {

// Runs an optional step; an empty function is a step with nothing to do.
void call(const std::function<void()>& step) {
    if (step)
        step();
}

} // namespace

CustomerFollowUp followUpFrom(shell::StartupWindow& window, std::function<void()> clearStatement) {
    CustomerFollowUp followUp;
    followUp.clearStatement = std::move(clearStatement);
    // Each lambda captures window by reference, so the window must still exist whenever a
    // follow-up step is called.
    followUp.dueDateWarning = [&window] {
        window.runFeatureStep(shell::FeatureStep::DueDateWarning);
    };
    followUp.chequeWarning = [&window] {
        window.runFeatureStep(shell::FeatureStep::ChequeWarning);
    };
    followUp.showAgingPage = [&window] { window.showAgingPage(); };
    followUp.specialAgingFlagged = [&window] {
        return window.askFeatures(shell::FeatureQuestion::SpecialAgingFlagged);
    };
    followUp.showSpecialAging = [&window] {
        window.showPage(QLatin1String(shell::startup_pages::Finans),
                        QLatin1String(shell::startup_pages::Yaslandirma),
                        QLatin1String(shell::startup_pages::FinansButton));
    };
    return followUp;
}

void accountStateCautions(const shell::TProgramUser& user, Interaction& interaction) {
    // Only states "B" and "C" give a caution; any other value, the empty one included, shows
    // nothing.
    if (user.Durumu == QLatin1String("B"))
        interaction.inform(MessageKind::Caution, shell::invoiceLockedMessage());
    else if (user.Durumu == QLatin1String("C"))
        interaction.inform(MessageKind::Caution, shell::allLockedMessage());
}

// Example: AB'C becomes 'AB''C', so a quote inside the code cannot end the literal early.
QString sqlQuoted(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// Example: group G1 gives "AND AYNICARI <> '' AND AYNICARI ='G1'"; the first test means an empty
// group code matches no account.
QString groupRestriction(const QString& ayniCari) {
    return QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + sqlQuoted(ayniCari);
}

bool customerChoiceEnabled(db::Database& site, const shell::TProgramUser& user,
                           const shell::TProperties& properties) {
    if (user.isRepresentative())
        return true;
    return properties.CokluCari && shell::sharesAccountGroup(site, user.AyniCari);
}

CustomerChoice::CustomerChoice(std::unique_ptr<db::Database>& dbSirket, shell::TProgramUser& user,
                               const shell::TProperties& properties, Interaction& interaction,
                               CustomerChoicePorts ports)
    : dbSirket_(dbSirket), user_(user), properties_(properties), interaction_(interaction),
      ports_(std::move(ports)) {}

// The pointer is read at each call, so a connection replaced meanwhile is the one used; a null
// pointer becomes a DbError with the lost-connection message instead of a null dereference.
db::Database& CustomerChoice::site() {
    if (!dbSirket_)
        throw db::DbError(shell::connectionLostMessage(), {}, true);
    return *dbSirket_;
}

void CustomerChoice::loadCustomer(const QString& code) {
    user_.MusteriYukle(site(), code, user_.TerninalNo);
}

CustomerChoiceEnd CustomerChoice::ackCariSecim() {
    call(ports_.clearSearchPage);
    if (ports_.checkConnection && !ports_.checkConnection())
        return CustomerChoiceEnd::ConnectionLost;

    if (user_.isRepresentative()) {
        const QString code =
            ports_.lookup ? ports_.lookup(lookup::rbCari, user_.PlasiyerCariKisit) : QString();
        if (!code.isEmpty())
            loadCustomer(code);
        // The follow-up runs whether or not a code came back, so a cancelled lookup still clears
        // the statement and repeats the cautions and warnings for the current customer.
        const CustomerFollowUp& next = ports_.followUp;
        call(next.clearStatement);
        accountStateCautions(user_, interaction_);
        call(next.dueDateWarning);
        call(next.chequeWarning);
        if (properties_.OzelYaslandirma) {
            call(next.showAgingPage);
            // The special page opens only when the flag check is set and returns true.
            if (next.specialAgingFlagged && next.specialAgingFlagged())
                call(next.showSpecialAging);
        }
        return code.isEmpty() ? CustomerChoiceEnd::NotChosen : CustomerChoiceEnd::Chosen;
    }

    // Customers reach the lookup only when the site allows several accounts (CokluCari), and it is
    // limited to accounts sharing their AyniCari group code.
    if (!properties_.CokluCari || !ports_.lookup)
        return CustomerChoiceEnd::NotChosen;
    const QString code = ports_.lookup(lookup::rbMusteri, {groupRestriction(user_.AyniCari)});
    if (code.isEmpty())
        return CustomerChoiceEnd::NotChosen;
    loadCustomer(code);
    return CustomerChoiceEnd::Chosen;
}

void CustomerChoice::chooseFromPanel(const QString& cariKod) {
    if (cariKod.isEmpty())
        return;
    loadCustomer(cariKod);
    call(ports_.followUp.clearStatement);
    accountStateCautions(user_, interaction_);
}

} // namespace trelvanto::customer
