#include "shell/ui/MainWindow.h"

#include "basket/StokBilgi.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "catalogue/ui/SearchPage.h"
#include "common/Clock.h"
#include "common/Interaction.h"
#include "common/ui/DialogInteraction.h"
#include "common/ui/Dimmer.h"
#include "customer/CommandErrors.h"
#include "customer/ui/QuickCustomerPanel.h"
#include "db/Database.h"
#include "shell/CloseQuestions.h"
#include "shell/ConnectionFactory.h"
#include "shell/DataModule.h"
#include "shell/PresenceWatchdog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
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

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace trelvanto::shell {

namespace {

const QString kRemoteSupportProgram = QStringLiteral("UzakDestek.exe");

} // namespace

TfrmListeMain::TfrmListeMain(TProperties& properties, TProgramUser& user, SessionFlags& session,
                             MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), properties_(properties), user_(user), session_(session),
      controlStore_(std::move(options.controlStore)), startOnShow_(options.startOnShow),
      programVersion_(options.programVersion.isEmpty() ? programVersionText()
                                                       : options.programVersion) {
    setObjectName(QStringLiteral("frmListeMain"));
    setWindowTitle(QStringLiteral("Trelvanto"));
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
    indexCacheFolder_ = options.indexCacheFolder;
    if (options.stokBilgi) {
        stokBilgi_ = options.stokBilgi;
    } else {
        ownStokBilgi_ = std::make_unique<basket::TStokBilgi>();
        stokBilgi_ = ownStokBilgi_.get();
    }

    // The persisted control state, then the appearance.
    if (!controlStore_)
        controlStore_ = controlStateSettings(properties_.CompanyBr);
    controlState_ = loadControlState(*controlStore_);
    setPalette(mainPalette(properties_, palette()));
    setStyleSheet(mainStyleSheet(properties_));
    if (const std::optional<QString> reason = installQtTranslation(this))
        interaction_->inform(MessageKind::Caution, QStringLiteral("Hata : ") + *reason);

    // Handlers: the application's activation and the mouse wheel over grids.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ActivePrg();
                else
                    DeactivePrg();
            });
    qApp->installEventFilter(new GridWheelFilter(this));

    pages_ = new MainPages(this);
    setCentralWidget(pages_);
    toolbar_ = new MainToolbar(this);
    // The search page first, so that the customer-name bar goes above its panel.
    buildSearchPage();
    bars_ = new MainBars(this, *toolbar_);
    pages_->install(QStringLiteral("tabArama"), bars_->nameBar(), true);
    timers_ = std::make_unique<MainTimers>(this);
    connect(timers_->timer(QStringLiteral("tmrAktif")), &QTimer::timeout, this,
            &TfrmListeMain::tickActivityClock);
    buildOrders(std::move(options.erp));
    connect(bars_, &MainBars::chatRequested, this,
            [](const QUrl& address) { QDesktopServices::openUrl(address); });
    connectToolbar();

    user_.customerChanged = [this](const CustomerBar& bar) { showCustomer(bar); };
    showCustomer(user_.customerBar());
}

TfrmListeMain::~TfrmListeMain() {
    user_.customerChanged = nullptr;
}

void TfrmListeMain::attach(TDataListeModul& data, ui::TfrmPreloader* waitWindow,
                           ui::TFormArkaplan* dimmer) {
    waitWindow_ = waitWindow;
    dimmer_ = dimmer;
    if (data_)
        return;
    data_ = &data;
    buildCustomerCommands();
}

void TfrmListeMain::useSignIn(const InstallationValues& installation, SecretStore& secrets) {
    installation_ = installation;
    secrets_ = &secrets;
    startupHooks_.signIn = [this] { runSignInDialog(); };
}

void TfrmListeMain::runSignInDialog() {
    if (!data_ || !installation_ || !secrets_)
        return;
    data_->signIn().setInstallationTerminal(installation_->terminalNo);
    SignInForm form(data_->signIn(), properties_, user_, session_, *secrets_, *installation_,
                    hooks_.signInUpdateCheck);
    TfrmGirisEkrani dialog(
        form, properties_, *interaction_, waitWindow_,
        [this] {
            TfrmTransfer check(properties_, this);
            check.exec();
        },
        this);
    dialog.exec();
}

void TfrmListeMain::connectToolbar() {
    connect(toolbar_, &MainToolbar::pageRequested, pages_, &MainPages::showPage);
    connect(toolbar_->action(QStringLiteral("actUzaktanYardim")), &QAction::triggered, this,
            [] { QProcess::startDetached(kRemoteSupportProgram, {}); });
    connect(toolbar_->action(QStringLiteral("actHakkinda")), &QAction::triggered, this, [this] {
        const QString title =
            properties_.Company.isEmpty() ? properties_.CompanyBr : properties_.Company;
        QMessageBox::about(this, QStringLiteral("Hakkında"),
                           title + QStringLiteral("\nVersiyon: ") + programVersion_);
    });
}

void TfrmListeMain::showCustomer(const CustomerBar& bar) {
    bars_->showCustomer(bar, properties_.EkBilgi);
    if (hooks_.refreshPageInView && session_.GirisYapildi)
        hooks_.refreshPageInView();
}

void TfrmListeMain::setActionShown(const QString& name, bool shown) {
    if (QAction* act = toolbar_->action(name)) {
        act->setVisible(shown);
        act->setEnabled(shown);
    }
}

// --- lifecycle ---

void TfrmListeMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (startOnShow_ && !startupRequested_) {
        startupRequested_ = true;
        // After the window has appeared, so the sign-in dialog opens over it.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

StartupEnd TfrmListeMain::FormShow() {
    startupRequested_ = true;
    if (!data_) {
        endSession();
        return StartupEnd::Failed;
    }
    StartupSequence sequence(properties_, user_, session_, data_->dbSirket, *interaction_, *this,
                             startupHooks_, programVersion_);
    const StartupEnd end = sequence.run();
    if (end != StartupEnd::Completed)
        endSession();
    return end;
}

bool TfrmListeMain::FormCloseQuery() {
    BasketProbe basket;
    if (hooks_.basketHasItems) {
        basket.hasItems = [this] {
            try {
                return hooks_.basketHasItems();
            } catch (const std::exception&) {
                // A basket that cannot be read is not worth keeping the program open for.
                return false;
            }
        };
    }
    basket.openBasketPage = [this] {
        showPage(QStringLiteral("tabSepet"), {}, QStringLiteral("btnSepet"));
    };
    return shell::FormCloseQuery(session_.GirisYapildi, properties_.IsSepetSorgu, *interaction_,
                                 basket);
}

void TfrmListeMain::closeEvent(QCloseEvent* event) {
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
    if (data_) {
        data_->tmrKontrol().stop();
        if (data_->TCPClient().isConnected())
            data_->TCPClient().disconnectFromServer();
    }
    timers_->stopAll();
    if (data_)
        data_->close();
    captureColumnWidths();
    storeControlState(*controlStore_, controlState_);
    Q_EMIT programClosed();
}

void TfrmListeMain::endSession() {
    session_.GirisYapildi = false;
    close();
}

bool TfrmListeMain::ProgramAktifMi() {
    if (!data_ || !data_->dbSirket)
        return true;
    ProgramActivity activity;
    try {
        activity = shell::ProgramAktifMi(*data_->dbSirket, user_.KullaniciTipi);
    } catch (const std::exception& error) {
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

bool TfrmListeMain::BaglantiKontrol() {
    if (data_ && data_->BaglantiKontrol(*interaction_))
        return true;
    if (!data_)
        interaction_->inform(MessageKind::Caution, connectionLostMessage());
    endSession();
    return false;
}

void TfrmListeMain::ActivePrg() {
    session_.UygulamaAktif = true;
    timers_->start(QStringLiteral("tmrAktif"));
}

void TfrmListeMain::DeactivePrg() {
    session_.UygulamaAktif = false;
    if (QTimer* clock = timers_->timer(QStringLiteral("tmrAktif")))
        clock->stop();
}

void TfrmListeMain::tickActivityClock() {
    bars_->showActiveTime(++activeSeconds_);
}

// --- what the start-up asks of the window ---

void TfrmListeMain::applySiteSettings(const MainWindowSettings& settings) {
    siteSettings_ = settings;
    if (settings.columns) {
        const SiteColumnEffects& c = *settings.columns;
        toolbar_->setButtonVisible(QStringLiteral("btnTaccat"), c.btnTaccatVisible);
        toolbar_->action(QStringLiteral("actTaccat"))->setText(c.btnTaccatCaption);
        bars_->setInfoText(c.statusInfoText);
        toolbar_->setButtonVisible(QStringLiteral("btnIade"), c.btnIadeVisible);
        bars_->nameBar()->setVisible(c.pnlMusteriAdiVisible);
        timers_->setBannerPeriod(properties_.BannerSure);
        if (c.scrollingTextOn)
            timers_->start(QStringLiteral("tmrYuruyenYazi"));
        if (c.topBannersOn) {
            timers_->start(QStringLiteral("tmrBannerLeft"));
            timers_->start(QStringLiteral("tmrBannerRight"));
        }
        if (c.footerOn)
            timers_->start(QStringLiteral("tmrFooter"));
    }
    toolbar_->setButtonVisible(QStringLiteral("btnSanalPos"), properties_.SanalPos);

    const RoleParts& r = settings.roles;
    if (r.excelMenuItemsVisible) {
        setActionShown(QStringLiteral("mmAramaExcel"), true);
        setActionShown(QStringLiteral("mmSepetExcel"), true);
    }
    if (r.btnSatisDestekVisible)
        toolbar_->setButtonVisible(QStringLiteral("btnSatisDestek"), true);
    if (r.tmrSiparisOnayEnabled)
        timers_->start(QStringLiteral("tmrSiparisOnay"));
    if (r.timerPosEnabled)
        timers_->start(QStringLiteral("TimerPos"));
    if (r.btnPlasiyerVisible)
        toolbar_->setButtonVisible(QStringLiteral("btnPlasiyer"), true);
    if (r.btnSiparisIslemleriVisible)
        toolbar_->setButtonVisible(QStringLiteral("btnSiparisIslemleri"), true);
    if (r.orderBalanceMenuItemsVisible) {
        setActionShown(QStringLiteral("mmSiparisBakiye"), true);
        setActionShown(QStringLiteral("mmSiparisBakiyeCari"), true);
    }
    if (r.analysisMenuItemsVisible) {
        for (const char* name : {"mmBugungiren", "mmEnCokSatan", "mmMarkaSatis"})
            setActionShown(QString::fromLatin1(name), true);
    }
    if (r.actMusteriBilgileriEnabled)
        setActionShown(QStringLiteral("actMusteriBilgileri"), true);
    bars_->showRepresentative(settings.representative);

    searchPage_->applySiteSettings(settings);
    restoreColumnWidths();
    if (basketPage_)
        basketPage_->applySiteSettings(settings);
}

void TfrmListeMain::enableCustomerChoice(bool transferMenu) {
    setActionShown(QStringLiteral("ackCariSecim"), true);
    if (transferMenu)
        setActionShown(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"), true);
}

void TfrmListeMain::setRepresentativeCodes(const QStringList& codes) {
    representativeCodes_ = codes;
}

void TfrmListeMain::AppUserKontrol() {
    if (data_)
        data_->AppUserKontrol();
}

void TfrmListeMain::startFollowListTimer() {
    timers_->start(QStringLiteral("tmrTakipListesi"));
}

void TfrmListeMain::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TfrmListeMain::applyRights(const std::optional<CustomerRights>& rights) {
    rights_ = rights;
    if (basketPage_)
        basketPage_->applyRights(rights);
    if (!rights)
        return;
    pages_->setInnerPageVisible(QStringLiteral("tabCariHareket"), rights->hareketGorme);
    pages_->setInnerPageVisible(QStringLiteral("tabPos"), rights->posKullanim);
    toolbar_->setButtonVisible(QStringLiteral("btnSanalPos"),
                               properties_.SanalPos && rights->posKullanim);
    pages_->setInnerPageVisible(QStringLiteral("tabEvrakListesi"), rights->bekleyenEvrakGorme);
    pages_->setInnerPageVisible(QStringLiteral("tabEnCokSatan"), rights->enCokSatanGorme);
    pages_->setInnerPageVisible(QStringLiteral("tabMarkaSatis"), rights->markaSatisGorme);
    setActionShown(QStringLiteral("mmMuadilleriniGoster"), rights->muadilGoster);
}

void TfrmListeMain::showQuickCustomerPanel() {
    quickCustomerPanel_ = true;
    if (quickPanel_)
        quickPanel_->show();
}

void TfrmListeMain::showAgingPage() {
    pages_->setInnerPageVisible(QStringLiteral("tabYaslandirma"), true);
}

void TfrmListeMain::showPage(const QString& page, const QString& innerPage, const QString& button) {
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
    if (QAction* act = toolbar_->action(QStringLiteral("mmStokHareket")))
        act->setEnabled(act->isVisible());
}

void TfrmListeMain::installModalHooks() {
    if (modalFilter_)
        return;
    modalFilter_ = new ModalDimFilter(
        dimmer_, [this] { return properties_.EkrarKarartma; }, this);
    qApp->installEventFilter(modalFilter_);
}

void TfrmListeMain::startContentTimers() {
    for (const char* name : {"tmrReklam", "tmrReklam2", "TimerVersiyonKontrol"})
        timers_->start(QString::fromLatin1(name));
}

} // namespace trelvanto::shell
