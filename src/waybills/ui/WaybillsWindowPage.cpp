/*
 * Builds the waybill part of the main window: a request list with a close button below it, a
 * customer order-balance page and a panel of three tool buttons, which install() hands to the
 * context's pages together with the toolbar's order-operations command. The constructor settles
 * the ERP library, the ERP connection and the control-sheet printer once, and services() bundles
 * them with the current site each time a modal waybill or closing window opens. The slots return
 * without a message when there is no current site. Those built on services(), and
 * openBalanceRequests, also return when the session's GirisYapildi flag is false. Caught
 * exceptions go to the host's reportError.
 */
#include "waybills/ui/WaybillsWindowPage.h"

#include "basket/ui/OrderListPages.h"
#include "basket/ui/TrackingWindowPage.h"
#include "common/Clock.h"
#include "db/Database.h"
#include "erp/TableErp.h"
#include "erp/ui/DocumentPreview.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ConnectionFactory.h"
#include "shell/DataModule.h"
#include "shell/ProgramUser.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"
#include "waybills/BalanceRequests.h"
#include "waybills/ErpConnection.h"
#include "waybills/WaybillPages.h"
#include "waybills/ui/BalanceRequestDialog.h"
#include "waybills/ui/ClosingDialog.h"
#include "waybills/ui/ControlSheetPrinter.h"
#include "waybills/ui/OrderBalanceDialogs.h"
#include "waybills/ui/WaybillDialog.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::waybills::ui {

namespace {

// Builds the path of "Belgeler" under the platform's per-user local application data location.
// Both PreviewingErp and the control-sheet printer get this same path. This function only builds
// the path and does not create the folder.
QString documentsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Belgeler"));
}

// The table-backed ERP over the site connection of the moment; a company database named by the
// settings is opened with the ERP login of Ayarlar.ini. Printed waybills are written as PDF files
// and shown in the print preview.
class PreviewingErp : public erp::TableErpLibrary {
public:
    // The lambda captures `properties` by reference, so that TProperties object must outlive this
    // ERP. It ignores the CompanyLogin it is given and opens a new database from the connection
    // settings as they stand at the time of each call.
    PreviewingErp(erp::SiteConnection site, const shell::TProperties& properties, QWidget* window)
        : erp::TableErpLibrary(std::move(site),
                               [&properties](const erp::CompanyLogin&) {
                                   return db::Database::open(shell::erpConnection(properties));
                               }),
          preview_(documentsFolder(), window) {
        // This runs in the body, after preview_ has been constructed. The base is handed the
        // address of a member, so that output is only valid while this object lives.
        setOutput(&preview_);
    }

private:
    // Declared after the base, so it is constructed after the base's constructor and destroyed
    // before the base's destructor runs.
    erp::ui::DocumentPreview preview_;
};

// Detaches the dimmer's modal handlers for as long as it lives, however the scope ends.
class DimmerDetached {
public:
    // Dimming is turned off here and turned back on in the destructor, which also runs when the
    // scope is left by an exception. The destructor always sets it to true and does not restore an
    // earlier value. Copying is deleted so that the re-enable happens once per object.
    explicit DimmerDetached(shell::PageHost& host) : host_(host) { host_.setModalDimming(false); }
    ~DimmerDetached() { host_.setModalDimming(true); }
    DimmerDetached(const DimmerDetached&) = delete;
    DimmerDetached& operator=(const DimmerDetached&) = delete;

private:
    shell::PageHost& host_;
};

// Each of the three tool buttons gets this 220 by 40 minimum size. The parent takes ownership
// through Qt's object tree.
QPushButton* toolButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(220, 40);
    return button;
}

} // namespace

// `site` is a lambda, so each holder asks the context for the connection of the moment rather than
// keeping one pointer. It captures `context` by reference, so the context must outlive this page
// and everything given the lambda.
WaybillsWindowPage::WaybillsWindowPage(shell::WindowContext& context,
                                       basket::ui::TrackingWindowPage& tracking)
    : context_(context), tracking_(tracking) {
    auto site = [&context]() { return context.site(); };
    // An ERP supplied by the context takes precedence. A PreviewingErp over the site lambda is
    // built only when that pointer is null.
    erp_ = context.erp;
    if (!erp_)
        erp_ =
            std::make_shared<PreviewingErp>(site, context.properties, context.host.dialogParent());
    erpConnection_ = std::make_unique<ErpConnection>(context.properties, context.data.dbNetsis);
    // The printer is given *erpConnection_, so the connection must be created first. Because
    // printer_ is declared after erpConnection_, it is also destroyed first.
    printer_ = std::make_unique<ControlSheetPrinter>(site, *erpConnection_, context.interaction,
                                                     context.clock, documentsFolder(),
                                                     context.host.dialogParent());

    shell::PageHost& host = context.host;
    // This is a factory, so each DeclaredPage gets its own services object. context.clock.today()
    // is evaluated when the factory is called, which is once per page during construction and not
    // on each run of the page.
    auto pageServices = [&context, &host, site] {
        return pages::ui::DeclaredPageServices{
            site,
            context.user,
            [&host](const std::exception& error) { host.reportError(error); },
            context.clock.today(),
            &context.interaction,
            [&host](bool busy) { host.setBusy(busy); }};
    };

    // The list is wrapped so that the close button can sit below it. install() hands over this
    // wrapper, not requests_ itself.
    requestsTab_ = new QWidget;
    requestsTab_->setObjectName(QStringLiteral("pnlBakiyeIslem"));
    requests_ = new pages::ui::DeclaredPage(balanceRequestsPage(), pageServices(), requestsTab_);
    auto* kapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), requestsTab_);
    kapat->setObjectName(QStringLiteral("btnIslemleriKapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kapat);
    auto* layout = new QVBoxLayout(requestsTab_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the list all spare vertical space, which keeps the button row at its
    // natural height.
    layout->addWidget(requests_, 1);
    layout->addLayout(buttons);
    connect(kapat, &QPushButton::clicked, this, &WaybillsWindowPage::closeRequests);
    // Only the row action named kOpenRequestAction is handled; any other action name emitted by
    // the page is ignored.
    connect(requests_, &pages::ui::DeclaredPage::rowAction, this,
            [this](const QString& name, const db::Row& row) {
                if (name == QLatin1String(kOpenRequestAction))
                    openRequest(row);
            });

    customerBalances_ = new pages::ui::DeclaredPage(customerOrderBalancesPage(), pageServices());

    tools_ = new QWidget;
    tools_->setObjectName(QStringLiteral("pnlIrsaliyeIslemleri"));
    auto* irsaliye = toolButton(QStringLiteral("btnSiparisIrsaliyelestirme"),
                                QStringLiteral("Sipariş İrsaliyeleştirme"), tools_);
    auto* kapatma =
        toolButton(QStringLiteral("btnSiparisKapatma"), QStringLiteral("Sipariş Kapatma"), tools_);
    auto* marka = toolButton(QStringLiteral("btnMarkaSiparisKapatma"),
                             QStringLiteral("Marka Bazında Sipariş Kapatma"), tools_);
    auto* toolsLayout = new QHBoxLayout(tools_);
    toolsLayout->addWidget(irsaliye);
    toolsLayout->addWidget(kapatma);
    toolsLayout->addWidget(marka);
    toolsLayout->addStretch(1);
    // With an empty customer code none of the window's customer setters run, so the waybill window
    // opens empty. openClosing() with its defaults behaves the same way.
    connect(irsaliye, &QPushButton::clicked, this, [this] { openWaybillFor(QString()); });
    connect(kapatma, &QPushButton::clicked, this, [this] { openClosing(); });
    connect(marka, &QPushButton::clicked, this, &WaybillsWindowPage::openBrandClosing);
}

WaybillsWindowPage::~WaybillsWindowPage() = default;

// The third install passes an extra true that the first two do not. The toolbar action is
// connected here and not in the constructor, so the command does nothing until install() has run.
void WaybillsWindowPage::install() {
    context_.pages.install(QStringLiteral("tabSiparisBakiyeIslem"), requestsTab_);
    context_.pages.install(QStringLiteral("tabMusteriSiparisBakiye"), customerBalances_);
    context_.pages.install(QStringLiteral("tabIslemler"), tools_, true);
    QAction* siparisIslemleri = context_.toolbar.provide(shell::Command::SiparisIslemleri);
    connect(siparisIslemleri, &QAction::triggered, this, &WaybillsWindowPage::openBalanceRequests);
}

void WaybillsWindowPage::report(const std::exception& error) {
    context_.host.reportError(error);
}

// A missing site or a false GirisYapildi yields std::nullopt, and every caller then returns
// silently. The error callback captures the host by reference.
std::optional<WaybillServices> WaybillsWindowPage::services() {
    db::Database* site = context_.site();
    if (!site || !context_.session.GirisYapildi)
        return std::nullopt;
    shell::PageHost& host = context_.host;
    return WaybillServices{*site,
                           *erpConnection_,
                           *erp_,
                           context_.properties,
                           context_.user,
                           context_.interaction,
                           context_.clock,
                           *printer_,
                           [&host](const std::exception& error) { host.reportError(error); }};
}

// The dimmer is detached before the window is built and reattached when the function returns,
// after exec() ends. The closing windows leave the dimmer attached. If cariKodu is empty,
// fromRequests has no effect because none of the setters are called.
void WaybillsWindowPage::openWaybill(const QString& cariKodu, bool fromRequests) {
    std::optional<WaybillServices> s = services();
    if (!s)
        return;
    DimmerDetached dimmer(context_.host);
    TfrmSiparisBirlestirme window(std::move(*s), context_.host.dialogParent());
    if (!cariKodu.isEmpty()) {
        window.setFromRequests(fromRequests);
        window.setCustomer(cariKodu);
        window.stoklariGetir();
    }
    window.exec();
}

// Same pre-filling as openWaybill, but without DimmerDetached, so the dimmer stays attached while
// this window is shown.
void WaybillsWindowPage::openClosing(const QString& cariKodu, bool fromRequests) {
    std::optional<WaybillServices> s = services();
    if (!s)
        return;
    TfrmSiparisKapatma window(std::move(*s), context_.host.dialogParent());
    if (!cariKodu.isEmpty()) {
        window.setFromRequests(fromRequests);
        window.setCustomer(cariKodu);
        window.stoklariGetir();
    }
    window.exec();
}

void WaybillsWindowPage::openBrandClosing() {
    std::optional<WaybillServices> s = services();
    if (!s)
        return;
    TfrmMarkaSiparisKapatma window(std::move(*s), context_.host.dialogParent());
    window.exec();
}

// requestTarget maps the row's islem text to a window. For RequestTarget::Nothing no window opens,
// but the list is still run again, just as it is after either window closes.
void WaybillsWindowPage::openRequest(const db::Row& row) {
    const QString customer = row.text(QStringLiteral("cari_kod"));
    switch (requestTarget(row.text(QStringLiteral("islem")))) {
    case RequestTarget::Waybill:
        openWaybill(customer, true);
        break;
    case RequestTarget::Closing:
        openClosing(customer, true);
        break;
    case RequestTarget::Nothing:
        break;
    }
    requests_->run();
}

// closeAllRequests is told whether the grid has rows and is given its record set. The list is run
// again only when it returns true. Exceptions are reported instead of propagating.
void WaybillsWindowPage::closeRequests() {
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        const grid::ui::GridView* grid = requests_->grid();
        if (closeAllRequests(*site, context_.user, context_.interaction, grid->rowCount() > 0,
                             grid->recordSet()))
            requests_->run();
    } catch (const std::exception& error) {
        report(error);
    }
}

// Both building the dialog and exec() are inside the try, so an exception from either one is
// reported. The stock code comes from the row's STOK_KODU column.
void WaybillsWindowPage::showOrderBalancesByStock(const db::Row& row) {
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        TfrmMusteriSiparis dialog(*site, row.text(QStringLiteral("STOK_KODU")),
                                  context_.host.dialogParent());
        dialog.exec();
    } catch (const std::exception& error) {
        report(error);
    }
}

// The customer is the signed-in user's CariKodu, not one taken from any grid row.
void WaybillsWindowPage::showOrderBalancesByCustomer() {
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        TfrmMusteriSiparisCari dialog(*site, context_.user.CariKodu, context_.host.dialogParent());
        dialog.exec();
    } catch (const std::exception& error) {
        report(error);
    }
}

void WaybillsWindowPage::openBalanceRequests() {
    db::Database* site = context_.site();
    if (!site || !context_.session.GirisYapildi)
        return;
    basket::ui::OrderBalancesPage& balances = tracking_.balances();
    db::RecordSet rows = balances.rows();
    if (rows.isEmpty()) {
        // The requests are made from the order balances: without them in view, the command
        // brings their list up (read afresh) first.
        context_.host.showPage(QStringLiteral("tabSiparis"), QStringLiteral("tab_SiparisBakiye"),
                               QStringLiteral("btnSiparis"));
        // reload() is called only if the rows are still empty after the page is shown. If a reload
        // also gives nothing, the command ends without a message.
        rows = balances.rows();
        if (rows.isEmpty()) {
            balances.reload();
            rows = balances.rows();
        }
        if (rows.isEmpty())
            return;
    }
    // A missing STOK_BAKIYE column counts as hidden, the same as a column that exists but is not
    // visible.
    const auto column = balances.grid()->column(QStringLiteral("STOK_BAKIYE"));
    const bool showBalance = column && column->visible;
    shell::PageHost& host = context_.host;
    TfrmSiparisBakiyeIslem dialog(
        *site, context_.user, context_.interaction, context_.clock, rows, showBalance,
        [&host](const std::exception& error) { host.reportError(error); }, host.dialogParent());
    dialog.exec();
}

} // namespace trelvanto::waybills::ui
