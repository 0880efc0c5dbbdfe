/*
 * Builds the main window from its parts and drives its life from creation to shutdown. The
 * constructor takes injected collaborators or makes its own, loads the persisted control state and
 * the appearance, and creates the pages, toolbar, bars and timers. The first attach then builds
 * the registered pages over the data module. Start-up runs once after the first show, and any end
 * other than Completed calls endSession, which clears GirisYapildi and closes the window. Closing
 * runs FormCloseQuery and then ProgramClose, which runs once. Most start-up requests and page
 * events are handed to each registered page in a loop, and several loops stop as soon as a page
 * ends the session.
 */
#include "shell/ui/MainWindow.h"

#include "basket/StokBilgi.h"
#include "common/Clock.h"
#include "common/Interaction.h"
#include "common/ui/DialogInteraction.h"
#include "common/ui/Dimmer.h"
#include "common/ui/WaitWindow.h"
#include "common/ui/WebLinkOpener.h"
#include "customer/CommandErrors.h"
#include "db/Database.h"
#include "shell/CloseQuestions.h"
#include "shell/ConnectionFactory.h"
#include "shell/DataModule.h"
#include "shell/PresenceWatchdog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/RemoteSupport.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainAppearance.h"
#include "shell/ui/MainBars.h"
#include "shell/ui/MainEventFilters.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/PortCheckDialog.h"
#include "shell/ui/SignInDialog.h"
#include "shell/ui/WindowVisibility.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace trelvanto::shell {

namespace {

// Key of the window geometry in geometryStore_, shared by showWithKeptGeometry and storeGeometry.
const QString kGeometryKey = QStringLiteral("AnaPencere/Geometri");

} // namespace

TfrmListeMain::TfrmListeMain(TProperties& properties, TProgramUser& user, SessionFlags& session,
                             MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), properties_(properties), user_(user), session_(session),
      controlStore_(std::move(options.controlStore)),
      geometryStore_(std::move(options.geometryStore)), startOnShow_(options.startOnShow),
      programVersion_(options.programVersion.isEmpty() ? programVersionText()
                                                       : options.programVersion),
      erp_(std::move(options.erp)), indexCacheFolder_(options.indexCacheFolder),
      registerPages_(std::move(options.registerPages)) {
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(QStringLiteral("Trelvanto"));
    // The same pattern is used for the interaction, the clock and the stock record: an injected
    // pointer is used as given, otherwise the window makes its own, keeps it in the matching own*
    // member so it lives exactly as long as the window, and all later code goes through the raw
    // pointer.
    if (options.interaction) {
        interaction_ = options.interaction;
    } else {
        ownInteraction_ = std::make_unique<ui::DialogInteraction>(this);
        interaction_ = ownInteraction_.get();
    }
    if (options.clock) {
        clock_ = options.clock;
    } else {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
    if (options.stokBilgi) {
        stokBilgi_ = options.stokBilgi;
    } else {
        ownStokBilgi_ = std::make_unique<basket::TStokBilgi>();
        stokBilgi_ = ownStokBilgi_.get();
    }

    // The persisted control state, then the appearance.
    if (!controlStore_)
        controlStore_ = controlStateSettings(properties_.CompanyBr);
    // Each missing store gets its own settings object from controlStateSettings for the same
    // brand.
    if (!geometryStore_)
        geometryStore_ = controlStateSettings(properties_.CompanyBr);
    // Loaded here, before attach, because buildPages hands controlState_ to the pages by reference
    // through WindowContext.
    controlState_ = loadControlState(*controlStore_);
    setPalette(mainPalette(properties_, palette()));
    setStyleSheet(mainStyleSheet(properties_));
    // A reason comes back only when the translation failed; it is shown as a caution and
    // construction goes on.
    if (const std::optional<QString> reason = installQtTranslation(this))
        interaction_->inform(MessageKind::Caution, QStringLiteral("Hata : ") + *reason);

    // Handlers: the application's activation and the mouse wheel over grids.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // ActivePrg starts the Aktif timer and DeactivePrg stops it, so activeSeconds_
                // only grows while the application is in the foreground.
                if (state == Qt::ApplicationActive)
                    ActivePrg();
                else
                    DeactivePrg();
            });
    qApp->installEventFilter(new GridWheelFilter(this));

    pages_ = new MainPages(this);
    setCentralWidget(pages_);
    toolbar_ = new MainToolbar(this);
    // The toolbar is created first because MainBars takes it by reference.
    bars_ = new MainBars(this, *toolbar_);
    timers_ = std::make_unique<MainTimers>(this);
    // Each timeout of the Aktif timer adds one to activeSeconds_, which activeMinutes divides by
    // 60.
    connect(timers_->provide(MainTimer::Aktif), &QTimer::timeout, this,
            &TfrmListeMain::tickActivityClock);
    connect(bars_, &MainBars::chatRequested, this,
            [this](const QUrl& address) { ui::openWebLink(address, *interaction_); });
    connectWindowCommands();
    connect(pages_, &QTabWidget::currentChanged, this, &TfrmListeMain::currentPageChanged);

    // The destructor resets this callback, so user_, which outlives the window, cannot call into a
    // destroyed window.
    user_.customerChanged = [this](const CustomerBar& bar) { showCustomer(bar); };
    // Shows the current customer at once. Before sign-in, showCustomer stops after updating the
    // bar.
    showCustomer(user_.customerBar());
}

TfrmListeMain::~TfrmListeMain() {
    user_.customerChanged = nullptr;
    // The pages' widgets go before the pages that drive them.
    delete takeCentralWidget();
}

void TfrmListeMain::attach(TDataListeModul& data, ui::TfrmPreloader* waitWindow,
                           ui::TFormArkaplan* dimmer) {
    waitWindow_ = waitWindow;
    dimmer_ = dimmer;
    // A later attach only swaps the wait window and the dimmer. The data module and the pages
    // stay, and registerPages_ has already been moved out.
    if (data_)
        return;
    data_ = &data;
    buildPages(std::move(registerPages_));
}

void TfrmListeMain::buildPages(std::function<void(PageRegistry&, WindowContext&)> registerPages) {
    // The context is built only here and holds references to window members and collaborators, so
    // it must not outlive the window.
    context_ = std::make_unique<WindowContext>(WindowContext{
        properties_, user_, session_, *interaction_, *clock_, *data_, controlState_, *pages_,
        *toolbar_, *timers_, *this, *this, startupHooks_, *stokBilgi_, erp_, indexCacheFolder_,
        programVersion_});
    // A list supplied through the options replaces the default registerWindowPages.
    if (registerPages)
        registerPages(registry_, *context_);
    else
        registerWindowPages(registry_, *context_);
    // Every page is installed before the content check below, so hasContent reflects what install
    // added.
    for (const auto& page : registry_.pages())
        page->install();
    // A page button shows only when its page has content.
    for (const PageButtonSpec& spec : pageButtons())
        toolbar_->setPageHasContent(spec.id, pages_->hasContent(QString::fromLatin1(spec.page)));
}

void TfrmListeMain::useSignIn(const InstallationValues& installation, SecretStore& secrets) {
    installation_ = installation;
    secrets_ = &secrets;
    // The start-up sequence reaches the dialog only through this hook, so without useSignIn no
    // sign-in dialog opens.
    startupHooks_.signIn = [this] { runSignInDialog(); };
}

void TfrmListeMain::runSignInDialog() {
    // Needs both attach and useSignIn; if either is missing, nothing happens.
    if (!data_ || !installation_ || !secrets_)
        return;
    // The terminal number is set on the sign-in data before the form reads it.
    data_->signIn().setInstallationTerminal(installation_->terminalNo);
    SignInForm form(data_->signIn(), properties_, user_, session_, *secrets_, *installation_,
                    startupHooks_.signInUpdateCheck);
    TfrmGirisEkrani dialog(
        form, properties_, *interaction_, waitWindow_,
        [this] {
            TfrmTransfer check(properties_, this);
            check.exec();
        },
        this);
    dialog.exec();
}

void TfrmListeMain::connectWindowCommands() {
    connect(toolbar_, &MainToolbar::pageRequested, pages_, &MainPages::showPage);
    // provide marks the command as provided, so it shows whenever it is also wanted. If the helper
    // program cannot be started, the user gets a caution.
    connect(toolbar_->provide(Command::UzaktanYardim), &QAction::triggered, this, [this] {
        if (!QProcess::startDetached(remoteSupportProgram(), {}))
            interaction_->inform(MessageKind::Caution, remoteSupportMissingMessage());
    });
    connect(toolbar_->provide(Command::Hakkinda), &QAction::triggered, this, [this] {
        // Uses CompanyBr when Company is empty.
        const QString title =
            properties_.Company.isEmpty() ? properties_.CompanyBr : properties_.Company;
        QMessageBox::about(this, QStringLiteral("Hakkında"),
                           title + QStringLiteral("\nVersiyon: ") + programVersion_);
    });
}

void TfrmListeMain::showCustomer(const CustomerBar& bar) {
    bars_->showCustomer(bar, properties_.EkBilgi);
    // Before sign-in only the bar changes; no page is refreshed.
    if (!session_.GirisYapildi)
        return;
    // The page in view refreshes; when it has nothing to refresh, the home page (the first of
    // the list) does.
    const QString inView = pages_->currentPageName();
    // The first page that claims the page in view refreshes and ends the search. Example: if the
    // page in view is one no page claims, refreshForCustomer returns false for each, and the first
    // registered page refreshes with an empty name.
    for (const auto& page : registry_.pages()) {
        if (page->refreshForCustomer(inView))
            return;
    }
    if (!registry_.pages().empty())
        registry_.pages().front()->refreshForCustomer(QString());
}

void TfrmListeMain::currentPageChanged() {
    // Page handlers do nothing before the session is open.
    if (!session_.GirisYapildi)
        return;
    const QString inView = pages_->currentPageName();
    for (const auto& page : registry_.pages()) {
        page->pageShown(inView);
        // A page may end the session inside pageShown, for example through ProgramAktifMi; the
        // remaining pages are then skipped.
        if (!session_.GirisYapildi)
            return;
    }
}

QWidget* TfrmListeMain::customerNameBar() {
    return bars_->nameBar();
}

// --- lifecycle ---

void TfrmListeMain::showWithKeptGeometry() {
    const QByteArray kept = geometryStore_->value(kGeometryKey).toByteArray();
    // No stored geometry, or geometry that cannot be restored, falls back to a maximised window.
    if (kept.isEmpty() || !restoreGeometry(kept))
        showMaximized();
    else
        show();
}

void TfrmListeMain::storeGeometry() {
    // sync writes the value at once, because this is called during shutdown.
    geometryStore_->setValue(kGeometryKey, saveGeometry());
    geometryStore_->sync();
}

void TfrmListeMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // startupRequested_ keeps later show events, such as a restore after minimising, from running
    // the start-up again.
    if (startOnShow_ && !startupRequested_) {
        startupRequested_ = true;
        // After the window has appeared, so the sign-in dialog opens over it.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

StartupEnd TfrmListeMain::FormShow() {
    // Also set when FormShow is called directly, so a later show event does not schedule it a
    // second time.
    startupRequested_ = true;
    // Without a data module the session ends and start-up reports Failed.
    if (!data_) {
        endSession();
        return StartupEnd::Failed;
    }
    StartupSequence sequence(properties_, user_, session_, data_->dbSirket, *interaction_, *this,
                             startupHooks_, programVersion_);
    const StartupEnd end = sequence.run();
    // endSession clears GirisYapildi before closing, so the close questions receive false for it.
    if (end != StartupEnd::Completed)
        endSession();
    return end;
}

bool TfrmListeMain::FormCloseQuery() {
    QString unsentPage;
    BasketProbe basket;
    // unsentPage is captured by reference and shared with openBasketPage, which opens the page
    // that hasItems found. A page whose check throws counts as having no unsent work.
    basket.hasItems = [this, &unsentPage] {
        for (const auto& page : registry_.pages()) {
            try {
                unsentPage = page->unsentWorkPage();
            } catch (const std::exception&) {
                // Work that cannot be read is not worth keeping the program open for.
                unsentPage.clear();
            }
            if (!unsentPage.isEmpty())
                return true;
        }
        return false;
    };
    basket.openBasketPage = [this, &unsentPage] {
        // Presses the matching button so the toolbar agrees with the page. The page is shown even
        // when no button matches.
        for (const PageButtonSpec& spec : pageButtons()) {
            if (unsentPage == QLatin1String(spec.page))
                toolbar_->press(spec.id);
        }
        pages_->showPage(unsentPage);
    };
    return shell::FormCloseQuery(session_.GirisYapildi, properties_.IsSepetSorgu, *interaction_,
                                 basket);
}

void TfrmListeMain::closeEvent(QCloseEvent* event) {
    // Once ProgramClose has run, any further close is accepted without questions.
    if (closed_) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    ProgramClose();
}

void TfrmListeMain::ProgramClose() {
    if (closed_)
        return;
    closed_ = true;
    // The watchdog timer and the TCP link stop before the timers and the data module close. The
    // pages are told only after that, then the state is stored.
    if (data_) {
        data_->tmrKontrol().stop();
        if (data_->TCPClient().isConnected())
            data_->TCPClient().disconnectFromServer();
    }
    timers_->stopAll();
    if (data_)
        data_->close();
    for (const auto& page : registry_.pages())
        page->closing();
    storeControlState(*controlStore_, controlState_);
    // Geometry is stored only while the window is visible.
    if (isVisible())
        storeGeometry();
    Q_EMIT programClosed();
}

void TfrmListeMain::endSession() {
    session_.GirisYapildi = false;
    close();
}

bool TfrmListeMain::ProgramAktifMi() {
    // Without a session, a data module or a company database, the program stays on.
    if (!session_.GirisYapildi || !data_ || !data_->dbSirket)
        return true;
    ProgramActivity activity;
    try {
        activity = shell::ProgramAktifMi(*data_->dbSirket, user_.KullaniciTipi);
    } catch (const std::exception& error) {
        // A read error goes to the error capture and the program stays on.
        reportError(error);
        return true;
    }
    if (activity.aktif)
        return true;
    interaction_->inform(MessageKind::Caution, activity.message);
    endSession();
    return false;
}

void TfrmListeMain::reportError(const std::exception& error) {
    customer::reportCommandError(error, startupHooks_.errorCapture, *interaction_);
}

void TfrmListeMain::setBusy(bool busy) {
    // Without a wait window, busy requests are ignored.
    if (!waitWindow_)
        return;
    if (busy)
        waitWindow_->beginWait();
    else
        waitWindow_->endWait();
}

void TfrmListeMain::setModalDimming(bool attached) {
    // Does nothing until installModalHooks has created the filter.
    if (!modalFilter_)
        return;
    if (attached)
        qApp->installEventFilter(modalFilter_);
    else
        qApp->removeEventFilter(modalFilter_);
}

bool TfrmListeMain::BaglantiKontrol() {
    if (data_ && data_->BaglantiKontrol(*interaction_))
        return true;
    // When a data module exists, its own BaglantiKontrol handles the message. The window shows
    // connectionLostMessage only when there is no data module.
    if (!data_)
        interaction_->inform(MessageKind::Caution, connectionLostMessage());
    endSession();
    return false;
}

void TfrmListeMain::ActivePrg() {
    session_.UygulamaAktif = true;
    timers_->start(MainTimer::Aktif);
}

void TfrmListeMain::DeactivePrg() {
    session_.UygulamaAktif = false;
    timers_->timer(MainTimer::Aktif)->stop();
}

void TfrmListeMain::tickActivityClock() {
    // The counter is incremented before it is shown, so the first tick shows 1.
    bars_->showActiveTime(++activeSeconds_);
}

// --- what the start-up asks of the window ---

void TfrmListeMain::applySiteSettings(const MainWindowSettings& settings) {
    siteSettings_ = settings;
    // The column effects are optional; the info text and the name bar change only when they are
    // present.
    if (settings.columns) {
        const SiteColumnEffects& c = *settings.columns;
        bars_->setInfoText(c.statusInfoText);
        bars_->nameBar()->setVisible(c.pnlMusteriAdiVisible);
    }
    applySettingsVisibility(settings, properties_, *toolbar_, *timers_);
    bars_->showRepresentative(settings.representative);
    for (const auto& page : registry_.pages())
        page->applySiteSettings(settings);
}

void TfrmListeMain::enableCustomerChoice(bool transferMenu) {
    // Marks the commands as wanted only; they show once a page has also provided them.
    toolbar_->want(Command::CariSecim, true);
    if (transferMenu)
        toolbar_->want(Command::SeciliurunleriFarkliCariyeaktar, true);
}

void TfrmListeMain::setRepresentativeCodes(const QStringList& codes) {
    representativeCodes_ = codes;
    for (const auto& page : registry_.pages())
        page->representativeCodesLoaded(codes);
}

void TfrmListeMain::AppUserKontrol() {
    if (data_)
        data_->AppUserKontrol();
}

void TfrmListeMain::startFollowListTimer() {
    timers_->start(MainTimer::TakipListesi);
}

void TfrmListeMain::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TfrmListeMain::applyRights(const std::optional<CustomerRights>& rights) {
    rights_ = rights;
    for (const auto& page : registry_.pages())
        page->applyRights(rights);
    if (rights)
        applyRightsVisibility(*rights, properties_, *toolbar_, *pages_);
}

void TfrmListeMain::showQuickCustomerPanel() {
    quickCustomerPanel_ = true;
    for (const auto& page : registry_.pages())
        page->showQuickCustomerPanel();
}

void TfrmListeMain::showAgingPage() {
    pages_->setInnerPageVisible(QLatin1String(startup_pages::Yaslandirma), true);
}

void TfrmListeMain::showPage(const QString& page, const QString& innerPage, const QString& button) {
    // A page without content is not shown, nor its button pressed.
    if (!pages_->hasContent(innerPage.isEmpty() ? page : innerPage))
        return;
    if (!button.isEmpty())
        toolbar_->press(button);
    pages_->showPage(page);
    if (!innerPage.isEmpty())
        pages_->showPage(innerPage);
}

void TfrmListeMain::startConnectionWatchdog() {
    if (data_)
        data_->tmrKontrol().start();
}

void TfrmListeMain::enableStockMovementMenu() {
    QAction* act = toolbar_->command(Command::StokHareket);
    // The menu item is enabled exactly when it is visible.
    act->setEnabled(act->isVisible());
}

void TfrmListeMain::installModalHooks() {
    // The filter is installed only once. It reads EkrarKarartma through the lambda each time, so
    // later changes to that setting take effect.
    if (modalFilter_)
        return;
    modalFilter_ = new ModalDimFilter(
        dimmer_, [this] { return properties_.EkrarKarartma; }, this);
    qApp->installEventFilter(modalFilter_);
}

void TfrmListeMain::startContentTimers() {
    for (MainTimer id : {MainTimer::Reklam, MainTimer::Reklam2, MainTimer::VersiyonKontrol})
        timers_->start(id);
}

void TfrmListeMain::runFeatureStep(FeatureStep step) {
    for (const auto& page : registry_.pages()) {
        page->runStartupStep(step);
        // Stops the steps once a page has ended the session.
        if (!session_.GirisYapildi)
            return;
    }
}

bool TfrmListeMain::askFeatures(FeatureQuestion question) {
    bool yes = false;
    for (const auto& page : registry_.pages())
        yes = page->answer(question) || yes;
    return yes;
}

} // namespace trelvanto::shell
