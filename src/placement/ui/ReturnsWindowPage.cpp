/*
 * Installs a centred note as the page TabIade; each time that page is shown while a site
 * connection exists, passes the site, properties and user to iadeIstekKaydet and opens the link it
 * returns.
 */
#include "placement/ui/ReturnsWindowPage.h"

#include "common/ui/WebLinkOpener.h"
#include "placement/ReturnRequest.h"
#include "shell/ui/MainPages.h"

#include <QLabel>

namespace trelvanto::placement::ui {

namespace {

const QString kReturnsPage = QStringLiteral("TabIade");

} // namespace

void ReturnsWindowPage::install() {
    auto* note = new QLabel(QStringLiteral("İade talebiniz web sayfasında açılmıştır."));
    note->setObjectName(QStringLiteral("lblIade"));
    note->setAlignment(Qt::AlignCenter);
    context_.pages.install(kReturnsPage, note);
}

void ReturnsWindowPage::pageShown(const QString& pageName) {
    db::Database* site = context_.site();
    if (pageName != kReturnsPage || !site)
        return;
    try {
        trelvanto::ui::openWebLink(iadeIstekKaydet(*site, context_.properties, context_.user),
                                   context_.interaction);
    } catch (const std::exception& error) {
        // A failure of either call goes to the host's reportError rather than out of pageShown.
        context_.host.reportError(error);
    }
}

} // namespace trelvanto::placement::ui
