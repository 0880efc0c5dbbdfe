/*
 * Puts the customer-account tabs and reports into the main window. The constructor builds the
 * statement page, the aging screen and the regional aging list, and install() registers them with
 * the page host and connects their signals to the report slots. The page remembers which main page
 * is in view and whether the statement password gate has been passed. When the finance area shows
 * its statement tab, passGate runs; when it shows the aging tab, the screen is refreshed. Database
 * work goes through guarded, which does nothing when there is no site and sends exceptions to the
 * host's error reporting.
 */
#include "accounts/ui/AccountsWindowPage.h"

#include "accounts/AccountPages.h"
#include "accounts/AccountReports.h"
#include "accounts/AccountStatement.h"
#include "accounts/AgingScreen.h"
#include "accounts/StatementGate.h"
#include "accounts/ui/AgingScreenPage.h"
#include "accounts/ui/NetsisSifreDialog.h"
#include "accounts/ui/ReportPrinter.h"
#include "accounts/ui/StatementPage.h"
#include "common/Clock.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QTabWidget>

namespace trelvanto::accounts::ui {

namespace {
const QString kFinans = QStringLiteral("tabFinans");
const QString kCariHareket = QStringLiteral("tabCariHareket");
const QString kYaslandirma = QStringLiteral("tabYaslandirma");
} // namespace

// Does nothing without a site. A preview opens only when the report call gives back a report, and
// exceptions become an error report rather than reaching the caller.
void showAgingReport(shell::WindowContext& context, const QString& cariKod) {
    db::Database* site = context.site();
    if (!site)
        return;
    try {
        if (const auto report = YaslandirmaRaporu(*site, context.properties, context.user, cariKod,
                                                  context.interaction))
            showReportPreview(*report, context.host.dialogParent());
    } catch (const std::exception& error) {
        context.host.reportError(error);
    }
}

// The regional page's services capture the context and its host by reference, so the context must
// outlive this page and the pages it creates.
AccountsWindowPage::AccountsWindowPage(shell::WindowContext& context) : context_(context) {
    statement_ = new StatementPage(context);
    aging_ = new AgingScreenPage;
    shell::PageHost& host = context.host;
    regional_ = new pages::ui::DeclaredPage(
        regionalAgingPage(),
        {[&context]() { return context.site(); }, context.user,
         [&host](const std::exception& error) { host.reportError(error); }, context.clock.today()});
}

// Shared wrapper: skips the work when there is no site and turns std::exception into a host error
// report, so slots and startup steps never throw into Qt.
template <typename Work> void AccountsWindowPage::guarded(Work work) {
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        work(*site);
    } catch (const std::exception& error) {
        context_.host.reportError(error);
    }
}

void AccountsWindowPage::install() {
    context_.pages.install(kCariHareket, statement_);
    context_.pages.install(kYaslandirma, aging_);
    context_.pages.install(QStringLiteral("tabBolgeYaslandirma"), regional_);
    // The inner tab signal is connected only when the finance area has an inner tab widget;
    // otherwise only pageShown drives innerPageShown.
    if (QTabWidget* inner = context_.pages.innerPages(kFinans))
        connect(inner, &QTabWidget::currentChanged, this, &AccountsWindowPage::innerPageShown);
    connect(statement_, &StatementPage::agingReportRequested, this,
            [this] { showAgingReport(context_.user.CariKodu); });
    connect(statement_, &StatementPage::previousYearRequested, this,
            &AccountsWindowPage::showPreviousYear);
    connect(statement_, &StatementPage::statementPrintRequested, this,
            [this] { showStatementReport(context_.user.CariKodu); });
    connect(regional_, &pages::ui::DeclaredPage::rowAction, this,
            [this](const QString& action, const db::Row& row) {
                // Both regional row actions take the customer from the row's CARI_KOD column, not
                // from the customer acted for.
                const QString cari = row.text(QStringLiteral("CARI_KOD"));
                if (action == QLatin1String(kShowStatementAction))
                    showStatementReport(cari);
                else if (action == QLatin1String(kShowAgingAction))
                    showAgingReport(cari);
            });
}

// Only the cheque warning step is handled here; every other step is ignored.
void AccountsWindowPage::runStartupStep(shell::FeatureStep step) {
    if (step != shell::FeatureStep::ChequeWarning)
        return;
    guarded([this](db::Database& site) {
        CekSenetUyari(site, context_.properties, context_.user.CariKodu, context_.interaction);
    });
}

// Answers false unless the question is SpecialAgingFlagged and OzelYaslandirma is set. Otherwise
// it refreshes the aging screen and returns its flag.
bool AccountsWindowPage::answer(shell::FeatureQuestion question) {
    if (question != shell::FeatureQuestion::SpecialAgingFlagged ||
        !context_.properties.OzelYaslandirma)
        return false;
    return refreshAgingScreen();
}

// flagged stays false when there is no site or the report throws, so a failure reads as "not
// flagged".
bool AccountsWindowPage::refreshAgingScreen() {
    bool flagged = false;
    guarded([&](db::Database& site) {
        const AgingScreen screen =
            YaslandirmaRaporu2(site, context_.user.CariKodu, context_.interaction);
        aging_->show(screen);
        flagged = screen.flagged;
    });
    return flagged;
}

void AccountsWindowPage::applyRights(const std::optional<shell::CustomerRights>& rights) {
    // No rights at all means aging is allowed; otherwise yaslandirmaGorme decides.
    statement_->setAgingAllowed(!rights || rights->yaslandirmaGorme);
}

void AccountsWindowPage::pageShown(const QString& pageName) {
    // Entering the finance area and leaving it close the gate again.
    if ((pageName == kFinans) != (pageInView_ == kFinans))
        gatePassed_ = false;
    // pageInView_ must be updated before innerPageShown, which returns early unless it equals the
    // finance page.
    pageInView_ = pageName;
    if (pageName == kFinans)
        innerPageShown();
}

void AccountsWindowPage::innerPageShown() {
    // asking_ blocks re-entry while the modal password dialog runs, since tab changes during exec
    // would fire this slot again.
    if (pageInView_ != kFinans || asking_)
        return;
    const QString inner = context_.pages.currentInnerPageName(kFinans);
    if (inner == kCariHareket)
        passGate();
    else if (inner == kYaslandirma)
        refreshAgingScreen();
}

void AccountsWindowPage::passGate() {
    // A new gate is made on each call and marked passed from gatePassed_. mustAsk then decides
    // from the properties and the user, so an earlier pass can skip the dialog.
    StatementGate gate;
    if (gatePassed_)
        gate.pass();
    if (!gate.mustAsk(context_.properties, context_.user))
        return;
    db::Database* site = context_.site();
    if (!site)
        return;
    // asking_ is set just around exec so that innerPageShown ignores events raised while the
    // dialog is open.
    asking_ = true;
    TfrmNetsisSifre dialog(*site, context_.interaction, context_.user.KullaniciKodu,
                           context_.user.TerninalNo, context_.host.dialogParent());
    const bool passed = dialog.exec() == QDialog::Accepted;
    asking_ = false;
    if (passed) {
        gatePassed_ = true;
        return;
    }
    // On cancel or failure the user is sent to the search page, so the statement stays unseen.
    context_.host.showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
}

void AccountsWindowPage::clearStatement() {
    statement_->clearStatement();
}

void AccountsWindowPage::showAgingReport(const QString& cariKod) {
    accounts::ui::showAgingReport(context_, cariKod);
}

void AccountsWindowPage::showStatementReport(const QString& cariKod) {
    guarded([&](db::Database& site) {
        if (const auto report = accountStatementReport(site, context_.properties, cariKod))
            showReportPreview(*report, context_.host.dialogParent());
    });
}

void AccountsWindowPage::showPreviousYear() {
    guarded([&](db::Database& site) {
        if (const auto report =
                previousYearReport(site, context_.properties, context_.user, context_.interaction))
            showReportPreview(*report, context_.host.dialogParent());
    });
}

} // namespace trelvanto::accounts::ui
