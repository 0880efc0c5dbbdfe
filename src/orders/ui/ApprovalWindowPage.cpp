/*
 * Creates the approval page for the main window and connects it to the host. The constructor picks
 * the ERP (the context's own, or else a table-backed one that writes printed orders to a preview)
 * and gives the page a site getter and a session check that both read the context at each call.
 * install() puts the page on its tab, passes its error, dimming and busy signals to the host, and
 * lets the page start and stop the refresh timer. Each tick reloads the page only while the
 * session is open, and install() restores the three boxes from the saved control state. closing()
 * writes the boxes back.
 */
#include "orders/ui/ApprovalWindowPage.h"

#include "db/Database.h"
#include "erp/TableErp.h"
#include "erp/ui/DocumentPreview.h"
#include "orders/ui/ApprovalPage.h"
#include "shell/ConnectionFactory.h"
#include "shell/ControlState.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"

#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace trelvanto::orders::ui {

namespace {

// The table-backed ERP over the site connection of the moment; a company database named by
// the settings is opened with the ERP login of Ayarlar.ini. Printed orders are written as PDF
// files into the user's data folder and shown in the print preview.
class PreviewingErp : public erp::TableErpLibrary {
public:
    PreviewingErp(erp::SiteConnection site, const shell::TProperties& properties, QWidget* window)
        : erp::TableErpLibrary(std::move(site),
                               [&properties](const erp::CompanyLogin&) {
                                   // The company login passed in is ignored: each open builds its
                                   // connection from the properties. The lambda holds the
                                   // properties by reference, so they must outlive the ERP.
                                   return db::Database::open(shell::erpConnection(properties));
                               }),
          preview_(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                       .filePath(QStringLiteral("Belgeler")),
                   window) {
        // This runs in the body, after preview_ has been constructed. The base is given a pointer
        // to this object's own member, so the output lives exactly as long as the ERP.
        setOutput(&preview_);
    }

private:
    erp::ui::DocumentPreview preview_;
};

} // namespace

ApprovalWindowPage::ApprovalWindowPage(shell::WindowContext& context) : context_(context) {
    // A getter rather than a pointer, so each use sees the connection of that moment. It holds the
    // context by reference, so the context must outlive the page and the ERP.
    auto site = [&context]() { return context.site(); };
    std::shared_ptr<erp::ErpLibrary> library = context.erp;
    // The previewing ERP is built only when the context supplies none, and its preview windows are
    // parented to the host's dialog parent.
    if (!library)
        library =
            std::make_shared<PreviewingErp>(site, context.properties, context.host.dialogParent());
    shell::SessionFlags& session = context.session;
    page_ = new ApprovalPage({site, context.properties, context.user, context.interaction,
                              context.clock, std::move(library),
                              [&session] { return session.GirisYapildi; }});
}

void ApprovalWindowPage::install() {
    context_.pages.install(QStringLiteral("tabSiparisOnay"), page_);
    shell::PageHost& host = context_.host;
    connect(page_, &ApprovalPage::errorOccurred, this,
            [&host](const std::exception& error) { host.reportError(error); });
    connect(page_, &ApprovalPage::modalDimmingChanged, this,
            [&host](bool attached) { host.setModalDimming(attached); });
    connect(page_, &ApprovalPage::busyChanged, this, [&host](bool busy) { host.setBusy(busy); });

    QTimer* timer = context_.timers.provide(shell::MainTimer::SiparisOnay);
    // The page only asks for the timer to run or stop; the timer itself belongs to the window's
    // timer set.
    connect(page_, &ApprovalPage::refreshTimerWanted, timer, [timer](bool on) {
        if (on)
            timer->start();
        else
            timer->stop();
    });
    // Page handlers do nothing before the session is open.
    ApprovalPage* page = page_;
    shell::SessionFlags& session = context_.session;
    // Checked on every tick, so a running timer does nothing until sign-in.
    connect(timer, &QTimer::timeout, page, [&session, page] {
        if (session.GirisYapildi)
            page->reload();
    });

    // The boxes as the last session left them.
    const shell::ControlState& state = context_.controlState;
    // Setting the locked box therefore emits none of its signals until install() returns. The
    // message and sound boxes are set without blocking.
    const QSignalBlocker lockedBlocker(page_->lockedBox());
    page_->lockedBox()->setChecked(state.chkKilit);
    page_->messageBox()->setChecked(state.chkMesaj);
    page_->soundBox()->setChecked(state.chkSes);
}

// Copies the boxes back so that the next install() restores them as they were.
void ApprovalWindowPage::closing() {
    shell::ControlState& state = context_.controlState;
    state.chkKilit = page_->lockedBox()->isChecked();
    state.chkMesaj = page_->messageBox()->isChecked();
    state.chkSes = page_->soundBox()->isChecked();
}

} // namespace trelvanto::orders::ui
