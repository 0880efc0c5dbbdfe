/*
 * Builds the invoice, waybill and virtual-POS pages of the main window and routes their events.
 * The constructor creates six declared list pages through makePage and three hand-built pages (the
 * announcement picture, the payment page and the second payment page), and watches the Show events
 * of the pages that load on sight. install then registers every page with the main pages and
 * connects the toolbar's "Sanal Pos" button and the POS timer. Watched pages reload through
 * pageCameIntoView, and the payment page records a request each time unless showPaymentPage set
 * placementMark_ just before. Every payment address goes through openPayment, which picks the
 * system's browser or a web view from PosExternal.
 */
#include "invoices/ui/InvoicesWindowPage.h"

#include "common/Clock.h"
#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "invoices/InvoicePages.h"
#include "invoices/ui/LinkOpener.h"
#include "invoices/ui/ReceiptPrinter.h"
#include "invoices/ui/TFrmFaturaDetay.h"
#include "notices/ui/NotificationPlayer.h"
#include "notices/ui/PopupMessage.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/SiteSettingsLoader.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "web/ui/WebView.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trelvanto::invoices::ui {

namespace {

// The toolbar's request name for the whole virtual-POS area, compared in install, not an inner
// page.
const QString kPosArea = QStringLiteral("tabSanalPOS");
const QString kPosPage = QStringLiteral("tabPos");
const QString kSecondPosPage = QStringLiteral("tabSanalPos2");
const QString kReceiptsPage = QStringLiteral("tabPosMakbuz");
const QString kAnnouncementPage = QStringLiteral("tabSanalPosDuyuru");

// Created without a parent; the layout it is added to gives it one.
QPushButton* refreshButton(const QString& name) {
    auto* button = new QPushButton(QStringLiteral("Sayfayı Yenile"));
    button->setObjectName(name);
    return button;
}

} // namespace

// allCustomers_ is shared with both BA/BS page specs, so flipping it here changes what their next
// run reads; it starts true.
InvoicesWindowPage::InvoicesWindowPage(shell::WindowContext& context,
                                       std::shared_ptr<LinkOpener> links)
    : context_(context), links_(std::move(links)), allCustomers_(std::make_shared<bool>(true)) {
    // No opener given: addresses leaving the program go to the system's browser.
    if (!links_)
        links_ = std::make_shared<SystemLinkOpener>(context.interaction);
    // The six list pages share one set of services built by makePage.
    pendingWaybills_ = makePage(pendingWaybillsPage());
    virtualPosReport_ = makePage(virtualPosReportPage());
    baBs_ = makePage(baBsPage(allCustomers_));
    salesSupportBaBs_ = makePage(salesSupportBaBsPage(allCustomers_));
    bankAccounts_ = makePage(bankAccountsPage());
    posReceipts_ = makePage(posReceiptsPage());
    // Only the detail action opens anything; other row actions of the waybill list are ignored
    // here.
    connect(pendingWaybills_, &pages::ui::DeclaredPage::rowAction, this,
            [this](const QString& name, const db::Row& row) {
                if (name == QLatin1String(kWaybillDetailAction))
                    openInvoiceDetail(row.text(QStringLiteral("FATIRS_NO")),
                                      row.text(QStringLiteral("CARI_KODU")),
                                      row.date(QStringLiteral("TARIH")),
                                      row.text(QStringLiteral("CARI_ISIM")));
            });
    // Only kReceiptAction is handled; any other row action of the receipts list does nothing here.
    connect(posReceipts_, &pages::ui::DeclaredPage::rowAction, this,
            [this](const QString& name, const db::Row& row) {
                if (name == QLatin1String(kReceiptAction))
                    showReceipt(row);
            });
    // The waybill list and the POS report are not watched, so they read nothing on sight; these
    // four reload each time they are shown.
    for (QWidget* page :
         {static_cast<QWidget*>(baBs_), static_cast<QWidget*>(salesSupportBaBs_),
          static_cast<QWidget*>(bankAccounts_), static_cast<QWidget*>(posReceipts_)})
        page->installEventFilter(this);

    // "Sanal Pos Duyuru": the site's picture.
    posAnnouncement_ = new QWidget;
    posAnnouncement_->setObjectName(QStringLiteral("pnlSanalPosDuyuru"));
    auto* announcementLayout = new QVBoxLayout(posAnnouncement_);
    posPicture_ = new QLabel;
    posPicture_->setObjectName(QStringLiteral("imgSanalPosDuyuru"));
    posPicture_->setAlignment(Qt::AlignCenter);
    announcementLayout->addWidget(posPicture_, 1);

    // "Sanal Pos İşlem": the payment page.
    posPage_ = new QWidget;
    posPage_->setObjectName(QStringLiteral("pnlPos"));
    auto* posLayout = new QVBoxLayout(posPage_);
    posNote_ = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen "
                                         "bekleyiniz.."));
    posNote_->setObjectName(QStringLiteral("lblPosNot"));
    posNote_->setAlignment(Qt::AlignCenter);
    posNote_->setVisible(false); // shown when payments go to the system's browser
    btnPos_ = refreshButton(QStringLiteral("btnPos"));
    posView_ = new web::ui::WebView;
    posView_->setObjectName(QStringLiteral("WebBrowserPos"));
    auto* posButtons = new QHBoxLayout;
    posButtons->addWidget(btnPos_);
    posButtons->addStretch(1);
    posLayout->addLayout(posButtons);
    posLayout->addWidget(posNote_);
    posLayout->addWidget(posView_, 1);
    connect(btnPos_, &QPushButton::clicked, this, &InvoicesWindowPage::requestPaymentPage);
    // Watched so that showing the page records a payment request through pageCameIntoView.
    posPage_->installEventFilter(this);

    // "Sanal Pos 2".
    secondPage_ = new QWidget;
    secondPage_->setObjectName(QStringLiteral("pnlSanalPos2"));
    auto* secondLayout = new QVBoxLayout(secondPage_);
    auto* btnPos2 = refreshButton(QStringLiteral("btnPos2"));
    secondView_ = new web::ui::WebView;
    secondView_->setObjectName(QStringLiteral("WebBrowserPos2"));
    auto* secondButtons = new QHBoxLayout;
    secondButtons->addWidget(btnPos2);
    secondButtons->addStretch(1);
    secondLayout->addLayout(secondButtons);
    secondLayout->addWidget(secondView_, 1);
    connect(btnPos2, &QPushButton::clicked, this, &InvoicesWindowPage::loadSecondPaymentPage);
    secondPage_->installEventFilter(this);
}

InvoicesWindowPage::~InvoicesWindowPage() = default;

// The lambdas hold references to the context and its host, so both must outlive every page made
// here; today's date is taken once, when the page is made.
pages::ui::DeclaredPage* InvoicesWindowPage::makePage(pages::PageSpec spec) {
    shell::WindowContext& context = context_;
    shell::PageHost& host = context.host;
    pages::ui::DeclaredPageServices services{
        [&context]() { return context.site(); },
        context.user,
        [&host](const std::exception& error) { host.reportError(error); },
        context.clock.today(),
        &context.interaction,
        [&host](bool busy) { host.setBusy(busy); }};
    return new pages::ui::DeclaredPage(std::move(spec), std::move(services));
}

void InvoicesWindowPage::install() {
    shell::MainPages& pages = context_.pages;
    // Each list page is installed under the page name of its own spec.
    for (pages::ui::DeclaredPage* page : {pendingWaybills_, virtualPosReport_, baBs_,
                                          salesSupportBaBs_, bankAccounts_, posReceipts_})
        pages.install(page->spec().page, page);
    pages.install(kAnnouncementPage, posAnnouncement_);
    pages.install(kPosPage, posPage_);
    pages.install(kSecondPosPage, secondPage_);

    // The "Sanal Pos" button opens the area on its receipts.
    connect(&context_.toolbar, &shell::MainToolbar::pageRequested, this,
            [&pages](const QString& page) {
                if (page == kPosArea)
                    pages.showPage(kReceiptsPage);
            });

    // Created before the timer is connected because checkPaymentNotices plays its sound through
    // it.
    player_ = new notices::ui::NotificationPlayer(this);
    connect(context_.timers.provide(shell::MainTimer::Pos), &QTimer::timeout, this,
            [this] { checkPaymentNotices(); });
}

void InvoicesWindowPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    // Settings without columns leave the POS widgets and the announcement as they are.
    if (!settings.columns)
        return;
    // External payments hide the web view and its refresh button and show the note instead.
    const bool external = settings.columns->posBrowserHidden;
    posView_->setVisible(!external);
    btnPos_->setVisible(!external);
    posNote_->setVisible(external);
    QPixmap picture;
    // An empty picture and one that does not load as PNG both hide the announcement page.
    if (!settings.columns->posImage.isEmpty() &&
        picture.loadFromData(settings.columns->posImage, "PNG")) {
        posPicture_->setPixmap(picture);
        context_.pages.setInnerPageVisible(kAnnouncementPage, true);
    } else {
        // Without a picture of the site's the announcement has nothing to show.
        posPicture_->clear();
        context_.pages.setInnerPageVisible(kAnnouncementPage, false);
    }
}

void InvoicesWindowPage::runStartupStep(shell::FeatureStep step) {
    // Every other start-up step is someone else's.
    if (step != shell::FeatureStep::SecondPosPage)
        return;
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        // The URL is kept in the properties, where loadSecondPaymentPage reads it; without a row
        // the second page is never made visible here.
        if (const std::optional<QString> url = secondPaymentSystemUrl(*site)) {
            context_.properties.SanalPOsUrl2 = *url;
            context_.pages.setInnerPageVisible(kSecondPosPage, true);
        }
    } catch (const std::exception&) {
        // The second payment page is optional: without it the area works as before.
    }
}

bool InvoicesWindowPage::eventFilter(QObject* watched, QEvent* event) {
    // Shown by the program (a page switch), not by the window system restoring the window.
    if (event->type() == QEvent::Show && !event->spontaneous())
        pageCameIntoView(watched);
    return shell::WindowPage::eventFilter(watched, event);
}

void InvoicesWindowPage::pageCameIntoView(QObject* page) {
    // Without a connection no page reads anything on sight.
    if (!context_.site())
        return;
    if (page == baBs_ || page == salesSupportBaBs_) {
        // The customer acted for; "Yenile" then lists every customer.
        *allCustomers_ = false;
        // The flag is restored right after the run, so only this showing is limited to the
        // customer acted for.
        static_cast<pages::ui::DeclaredPage*>(page)->run();
        *allCustomers_ = true;
    } else if (page == bankAccounts_) {
        bankAccounts_->run();
    } else if (page == posReceipts_) {
        posReceipts_->run();
        // Selects the newest receipt, the last row; an empty list selects nothing.
        if (const int rows = posReceipts_->grid()->rowCount(); rows > 0)
            posReceipts_->grid()->setCurrentRow(rows - 1);
    } else if (page == posPage_) {
        // Decided once the switch is over: the "Sanal Pos" button passes through the area's
        // last inner page on its way to the receipts, and that passing records nothing.
        QTimer::singleShot(0, this, [this] {
            if (posPage_->isVisible())
                requestPaymentPage();
        });
    } else if (page == secondPage_) {
        loadSecondPaymentPage();
    }
}

// The document links are read from the local settings file on every call, so edits to it apply to
// the next detail window.
std::unique_ptr<TFrmFaturaDetay>
InvoicesWindowPage::createInvoiceDetail(const DocumentKey& key, const QString& customerName) {
    db::Database* site = context_.site();
    if (!site)
        return nullptr;
    try {
        InvoiceDetailServices services{
            *site, context_.properties, context_.interaction, *links_,
            readDocumentLinks(context_.properties.localSettings().filePath())};
        return std::make_unique<TFrmFaturaDetay>(std::move(services), key, customerName,
                                                 context_.host.dialogParent());
    } catch (const std::exception& error) {
        context_.host.reportError(error);
        return nullptr;
    }
}

// Uses the logged-in user's own customer code and name.
void InvoicesWindowPage::showInvoiceDetail(const QString& belgeNo, const QDate& tarih) {
    openInvoiceDetail(belgeNo, context_.user.CariKodu, tarih, context_.user.Cariisim);
}

void InvoicesWindowPage::openInvoiceDetail(const QString& belgeNo, const QString& cariKodu,
                                           const QDate& tarih, const QString& cariIsim) {
    // The window is modal and is destroyed when this returns; a null window (error already
    // reported) opens nothing.
    if (std::unique_ptr<TFrmFaturaDetay> window =
            createInvoiceDetail({belgeNo, cariKodu, tarih}, cariIsim))
        window->exec();
}

// The footer is read from the local settings file each time, so address changes reach the next
// receipt.
void InvoicesWindowPage::showReceipt(const db::Row& row) {
    const CardReceipt receipt =
        cardReceipt(row, context_.properties.FirmaUnvan,
                    receiptFooter(context_.properties.localSettings().filePath()));
    showReceiptPreview(receipt, context_.host.dialogParent());
}

void InvoicesWindowPage::openPayment(const QUrl& address, web::ui::WebView& view) {
    // The site sends payments to the system's browser (PosExternal); otherwise the page's view
    // shows it, itself falling back to the system's browser where nothing can be embedded.
    if (context_.properties.PosExternal)
        links_->openExternal(address);
    else
        view.open(address);
    // The embedded flag is derived from the settings and the platform, not from what the view did
    // with the address.
    Q_EMIT paymentPageOpened(address, !context_.properties.PosExternal &&
                                          web::ui::WebView::embeddingAvailable());
}

// Trace: the page hidden, the mark is set, showPage raises Show, the deferred requestPaymentPage
// sees the mark, clears it and records nothing; the page already visible, no Show comes, so the
// mark stays false.
void InvoicesWindowPage::showPaymentPage(const QUrl& address) {
    const bool embedded =
        !context_.properties.PosExternal && web::ui::WebView::embeddingAvailable();
    // An invalid address is not opened, but the page is still shown.
    if (embedded && address.isValid())
        posView_->open(address);
    // The mark keeps the coming showing from recording a request; a page already in view is
    // not shown again, so it needs none.
    placementMark_ = !posPage_->isVisible();
    context_.host.showPage(kPosArea, kPosPage, {});
}

void InvoicesWindowPage::openPaymentAddress(const QUrl& address) {
    openPayment(address, *posView_);
}

void InvoicesWindowPage::requestPaymentPage() {
    // The mark swallows exactly one request, the one caused by showPaymentPage's own showing.
    if (placementMark_) {
        placementMark_ = false;
        return;
    }
    db::Database* site = context_.site();
    if (!site)
        return;
    try {
        // The request is recorded before the address is built; a returned 0 still gives an
        // address.
        const int odemeNo = requestPayment(*site, context_.user);
        openPayment(paymentPageAddress(context_.properties.SanalPosUrl, odemeNo), *posView_);
    } catch (const std::exception& error) {
        context_.host.reportError(error);
    }
}

void InvoicesWindowPage::loadSecondPaymentPage() {
    // Empty when the start-up step found no second payment system, so the page has nothing to
    // load.
    if (context_.properties.SanalPOsUrl2.isEmpty())
        return;
    try {
        openPayment(secondPaymentPageAddress(context_.properties.SanalPOsUrl2, context_.user),
                    *secondView_);
    } catch (const std::exception&) {
        // Errors of the second payment page are ignored.
    }
}

std::optional<PaymentNotice> InvoicesWindowPage::checkPaymentNotices() {
    db::Database* site = context_.site();
    if (!site)
        return std::nullopt;
    // Order on a notice: the sound, then the desktop alert, then the signal.
    std::optional<PaymentNotice> notice;
    try {
        notice = paymentNotice(site->call(QStringLiteral("ap_PosMessage")).rows);
    } catch (const std::exception&) {
        return std::nullopt; // the notifier swallows its errors
    }
    // No rows means nothing is played or shown.
    if (!notice)
        return notice;
    player_->play(context_.session.BildirimSesi);
    auto* popup = new notices::ui::PopupMessage(notice->message, notice->count);
    popup->popUp();
    Q_EMIT paymentNoticeRaised(notice->message, notice->count);
    return notice;
}

} // namespace trelvanto::invoices::ui
