// The main window's order administration: the page "Sipariş Onay" on tabSiparisOnay, reloaded
// by the timer tmrSiparisOnay, and the ERP its transfers write into with the window's wait
// window, the dimmer's modal handlers and the refresh timer around them. The waybill window
// that may follow a single transfer does not exist yet: its port stays empty, so "Evet" to the
// waybill question opens nothing.
#include "shell/ui/MainWindow.h"

#include "common/ui/WaitWindow.h"
#include "db/Database.h"
#include "erp/TableErp.h"
#include "erp/ui/DocumentPreview.h"
#include "orders/ui/ApprovalPage.h"
#include "shell/ConnectionFactory.h"
#include "shell/DataModule.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainEventFilters.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace trelvanto::shell {

namespace {

// The table-backed ERP over the site connection of the moment; a company database named by
// the settings is opened with the ERP login of Ayarlar.ini. Printed orders are written as PDF
// files into the user's data folder and shown in the print preview.
class PreviewingErp : public erp::TableErpLibrary {
public:
    PreviewingErp(erp::SiteConnection site, const TProperties& properties, QWidget* window)
        : erp::TableErpLibrary(std::move(site),
                               [&properties](const erp::CompanyLogin&) {
                                   return db::Database::open(erpConnection(properties));
                               }),
          preview_(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                       .filePath(QStringLiteral("Belgeler")),
                   window) {
        setOutput(&preview_);
    }

private:
    erp::ui::DocumentPreview preview_;
};

} // namespace

void TfrmListeMain::buildOrders(std::shared_ptr<erp::ErpLibrary> library) {
    auto site = [this]() -> db::Database* { return data_ ? data_->dbSirket.get() : nullptr; };
    if (!library)
        library = std::make_shared<PreviewingErp>(site, properties_, this);

    auto* page = new orders::ui::ApprovalPage(
        {site, properties_, user_, *interaction_, *clock_, std::move(library)});
    approvalPage_ = page;
    pages_->install(QStringLiteral("tabSiparisOnay"), page);
    page->errorCapture = [this](const std::exception& error) { reportError(error); };
    page->reloadOnShow = [this] { return session_.GirisYapildi; };
    page->modalHandlers = [this](bool attached) {
        if (!modalFilter_)
            return;
        if (attached)
            qApp->installEventFilter(modalFilter_);
        else
            qApp->removeEventFilter(modalFilter_);
    };

    QTimer* timer = timers_->timer(QStringLiteral("tmrSiparisOnay"));
    page->transferPorts.waitWindow = [this](bool shown) {
        if (!waitWindow_)
            return;
        if (shown)
            waitWindow_->beginWait();
        else
            waitWindow_->endWait();
    };
    page->transferPorts.listRefreshTimer = [timer](bool on) {
        if (on)
            timer->start();
        else
            timer->stop();
    };
    // Page handlers do nothing before the session is open.
    connect(timer, &QTimer::timeout, page, [this, page] {
        if (session_.GirisYapildi)
            page->reload();
    });
}

} // namespace trelvanto::shell
