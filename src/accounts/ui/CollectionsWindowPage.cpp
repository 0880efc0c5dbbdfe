/*
 * Puts the visit and collection list and the return analysis into the main window. The list sits
 * under a "Tahsilat Kaydet" button; the button and the list's open-visit row action both lead to
 * openVisitForm. That method builds the visit form, shows it modally, forwards its aging requests
 * to showAgingReport, and then runs the list again.
 */
#include "accounts/ui/CollectionsWindowPage.h"

#include "accounts/AccountPages.h"
#include "accounts/Collections.h"
#include "accounts/ui/AccountsWindowPage.h"
#include "accounts/ui/TahsilatDialog.h"
#include "common/Clock.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ProgramUser.h"
#include "shell/ui/MainPages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::accounts::ui {

namespace {

// The services fetch the site lazily through the context on each use and send errors to the host.
// Today is read once, when the services are built.
pages::ui::DeclaredPageServices servicesOf(shell::WindowContext& context) {
    shell::PageHost& host = context.host;
    return {[&context]() { return context.site(); }, context.user,
            [&host](const std::exception& error) { host.reportError(error); },
            context.clock.today()};
}

} // namespace

CollectionsWindowPage::CollectionsWindowPage(shell::WindowContext& context) : context_(context) {
    listPage_ = new QWidget;
    listPage_->setObjectName(QStringLiteral("pnlTahsilatListesi"));
    auto* layout = new QVBoxLayout(listPage_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* record = new QPushButton(QStringLiteral("Tahsilat Kaydet"), listPage_);
    record->setObjectName(QStringLiteral("btnTahsilatKaydet"));
    buttons->addWidget(record);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The list lives inside listPage_, beneath the button row; the analysis page has no parent
    // until the page host installs it.
    list_ = new pages::ui::DeclaredPage(collectionListPage(), servicesOf(context), listPage_);
    layout->addWidget(list_, 1);
    analysis_ = new pages::ui::DeclaredPage(collectionAnalysisPage(), servicesOf(context));

    // The button always uses the customer acted for and today's date.
    connect(record, &QPushButton::clicked, this, [this] {
        openVisitForm(context_.user.CariKodu, context_.user.Cariisim, context_.clock.today());
    });
    connect(list_, &pages::ui::DeclaredPage::rowAction, this,
            [this](const QString& action, const db::Row& row) {
                // Other row actions are ignored. A double-clicked row supplies its own customer
                // code, name and TARIH date.
                if (action == QLatin1String(kOpenVisitAction))
                    openVisitForm(row.text(QStringLiteral("CARI_KOD")),
                                  row.text(QStringLiteral("CARI_ISIM")),
                                  row.date(QStringLiteral("TARIH")));
            });
}

void CollectionsWindowPage::install() {
    context_.pages.install(QStringLiteral("tabTahsilatListesi"), listPage_);
    context_.pages.install(QStringLiteral("tabTahsilatIadeAnaliz"), analysis_);
}

void CollectionsWindowPage::openVisitForm(const QString& cariKod, const QString& cariIsim,
                                          const QDate& day) {
    db::Database* site = context_.site();
    // No site or an empty customer code means no form is opened.
    if (!site || cariKod.isEmpty())
        return;
    try {
        TahsilatForm form(*site, context_.clock, context_.user, context_.interaction, cariKod,
                          cariIsim, day);
        // The form is opened before the dialog is built on it; if the open throws, the dialog is
        // never shown.
        form.open();
        TfrmTahsilat dialog(form, context_.interaction, context_.host.dialogParent());
        connect(&dialog, &TfrmTahsilat::agingRequested, this,
                [this](const QString& code) { showAgingReport(context_, code); });
        dialog.exec();
        // The list is run again after the dialog closes, whatever the result, but not when an
        // exception is thrown.
        list_->run();
    } catch (const std::exception& error) {
        context_.host.reportError(error);
    }
}

} // namespace trelvanto::accounts::ui
