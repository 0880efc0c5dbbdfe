#pragma once
// TfrmListeMain, the main window. It composes the work area (MainPages), the toolbars and
// commands (MainToolbar), the bars (MainBars), the timers (MainTimers) and the registered pages
// (WindowPage, listed in WindowPageList.cpp); it runs the start-up sequence when first shown
// (FormShow), asks the close questions (FormCloseQuery) and shuts the program down in order
// (ProgramClose). Every page's content, every timer's work and every command's work belongs to
// a page of the list; the window only loops over them.
//
// Process-wide objects are created in main in this order and handed over: the settings, the
// user and the session flags (constructor), then the data module, the wait window and the
// dimmer (attach). The first attach builds the pages. GUI thread only.
#include "shell/ControlState.h"
#include "shell/InstallationValues.h"
#include "shell/StartupSequence.h"
#include "shell/ui/WindowPage.h"

#include <QMainWindow>
#include <QSettings>
#include <QStringList>
#include <memory>
#include <optional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::ui {
class TfrmPreloader;
class TFormArkaplan;
} // namespace trelvanto::ui
namespace trelvanto::basket {
class TStokBilgi;
}
namespace trelvanto::erp {
class ErpLibrary;
}

namespace trelvanto::shell {

class MainBars;
class MainPages;
class MainTimers;
class MainToolbar;
class ModalDimFilter;
class SecretStore;
class TDataListeModul;
class TProgramUser;
class TProperties;
struct CustomerBar;

// How the main window is set up beyond the process-wide objects.
struct MainWindowOptions {
    // Null: messages and questions through the shared dialogs over the window.
    Interaction* interaction = nullptr;
    // Where the persisted control state lives; null: the current user's settings under the
    // company brand.
    std::unique_ptr<QSettings> controlStore;
    // Where the window's size is kept; null: the current user's settings.
    std::unique_ptr<QSettings> geometryStore;
    // Run FormShow when the window is first shown.
    bool startOnShow = true;
    // The version the site's required version is compared with; empty: this program's.
    QString programVersion;
    // "Now" for the pages; null: the machine's clock. Must outlive the window.
    const Clock* clock = nullptr;
    // The process-wide current-item record of the add-to-basket entry; null: the window keeps
    // its own. Must outlive the window.
    basket::TStokBilgi* stokBilgi = nullptr;
    // The ERP of the order transfers; null: the table-backed ERP over the site connection,
    // printing into the print preview.
    std::shared_ptr<erp::ErpLibrary> erp;
    // Where the catalogue index is kept between runs; empty: built anew at each sign-in.
    QString indexCacheFolder;
    // Replaces the window's list of pages (tests); empty: registerWindowPages.
    std::function<void(PageRegistry&, WindowContext&)> registerPages;
};

class TfrmListeMain : public QMainWindow, public StartupWindow, public PageHost {
    Q_OBJECT
public:
    // FormCreate: restores the persisted control state, applies the appearance, loads Qt's
    // Turkish texts (a failure is shown as a caution and the program goes on), installs the
    // activity and mouse-wheel handlers and builds toolbars, bars, pages and timers.
    // The references must outlive the window.
    TfrmListeMain(TProperties& properties, TProgramUser& user, SessionFlags& session,
                  MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // The objects main creates after the window. The wait window and the dimmer may be null.
    // The first attach builds the registered pages over `data`; a later attach only swaps the
    // wait window and the dimmer.
    void attach(TDataListeModul& data, ui::TfrmPreloader* waitWindow, ui::TFormArkaplan* dimmer);
    // Signing in at start-up with the sign-in dialog, for this installation; `secrets` keeps
    // the remembered password and must outlive the window.
    void useSignIn(const InstallationValues& installation, SecretStore& secrets);
    // Shows the window maximised the first time, else with the size it was closed with.
    void showWithKeptGeometry();

    StartupHooks& startupHooks() { return startupHooks_; }
    MainPages& pages() const { return *pages_; }
    MainToolbar& toolbar() const { return *toolbar_; }
    MainBars& bars() const { return *bars_; }
    MainTimers& timers() const { return *timers_; }
    Interaction& interaction() const { return *interaction_; }
    TDataListeModul* data() const { return data_; }
    ui::TfrmPreloader* waitWindow() const { return waitWindow_; }
    // The registered pages in the list's order (empty before attach).
    const PageRegistry& registry() const { return registry_; }
    // The first registered page of the type, or null.
    template <typename Page> Page* page() const {
        for (const auto& registered : registry_.pages())
            if (auto* found = dynamic_cast<Page*>(registered.get()))
                return found;
        return nullptr;
    }

    // The state pages read: the persisted control state and the representative pick-list codes.
    ControlState& controlState() { return controlState_; }
    const QStringList& representativeCodes() const { return representativeCodes_; }

    // The start-up sequence; any end but Completed ends the program without the close question.
    StartupEnd FormShow();
    // Whether the window may close (the close questions).
    bool FormCloseQuery();
    // The orderly shutdown: timers off, presence disconnected, connections closed, the control
    // state stored. Runs once; emits programClosed.
    void ProgramClose();
    // The application came to / left the foreground.
    void ActivePrg();
    void DeactivePrg();
    // Reopens the site connection; on failure the session ends (see BaglantiKontrol).
    bool BaglantiKontrol();

    // PageHost
    QWidget* dialogParent() override { return this; }
    void setBusy(bool busy) override;
    void reportError(const std::exception& error) override;
    // ProgramAktifMi when the search or basket page comes into view: reads the site's switches
    // afresh; when the program is off for this user type, shows the site's message as a caution,
    // ends the session and returns false. Without a connection, or when reading fails (the error
    // goes to the error capture), the program stays on.
    bool ProgramAktifMi() override;
    // Abandons the session: clears GirisYapildi and closes the window without a question.
    void endSession() override;
    int activeMinutes() const override { return static_cast<int>(activeSeconds_ / 60); }
    void setModalDimming(bool attached) override;
    const std::optional<MainWindowSettings>& siteSettings() const override { return siteSettings_; }
    const std::optional<CustomerRights>& rights() const override { return rights_; }
    bool quickCustomerPanelShown() const override { return quickCustomerPanel_; }
    QWidget* customerNameBar() override;

    // StartupWindow
    void applySiteSettings(const MainWindowSettings& settings) override;
    void enableCustomerChoice(bool transferMenu) override;
    void setRepresentativeCodes(const QStringList& codes) override;
    void AppUserKontrol() override;
    void startFollowListTimer() override;
    void setCaption(const QString& caption) override;
    void applyRights(const std::optional<CustomerRights>& rights) override;
    void showQuickCustomerPanel() override;
    void showAgingPage() override;
    void showPage(const QString& page, const QString& innerPage, const QString& button) override;
    void startConnectionWatchdog() override;
    void enableStockMovementMenu() override;
    void installModalHooks() override;
    void startContentTimers() override;
    void runFeatureStep(FeatureStep step) override;
    bool askFeatures(FeatureQuestion question) override;

Q_SIGNALS:
    // ProgramClose has run: the program may end.
    void programClosed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages(std::function<void(PageRegistry&, WindowContext&)> registerPages);
    void connectWindowCommands();
    void showCustomer(const CustomerBar& bar);
    void currentPageChanged();
    void runSignInDialog();
    void tickActivityClock();
    void storeGeometry();

    TProperties& properties_;
    TProgramUser& user_;
    SessionFlags& session_;
    std::unique_ptr<Interaction> ownInteraction_;
    Interaction* interaction_;
    std::unique_ptr<QSettings> controlStore_;
    std::unique_ptr<QSettings> geometryStore_;
    bool startOnShow_;
    QString programVersion_;
    std::unique_ptr<Clock> ownClock_;
    const Clock* clock_ = nullptr;
    std::unique_ptr<basket::TStokBilgi> ownStokBilgi_;
    basket::TStokBilgi* stokBilgi_ = nullptr;
    std::shared_ptr<erp::ErpLibrary> erp_;
    QString indexCacheFolder_;
    std::function<void(PageRegistry&, WindowContext&)> registerPages_;

    TDataListeModul* data_ = nullptr;
    ui::TfrmPreloader* waitWindow_ = nullptr;
    ui::TFormArkaplan* dimmer_ = nullptr;
    std::optional<InstallationValues> installation_;
    SecretStore* secrets_ = nullptr;

    MainPages* pages_;
    MainToolbar* toolbar_;
    MainBars* bars_;
    std::unique_ptr<MainTimers> timers_;
    ModalDimFilter* modalFilter_ = nullptr;

    StartupHooks startupHooks_;
    ControlState controlState_;
    std::unique_ptr<WindowContext> context_;
    PageRegistry registry_;
    std::optional<MainWindowSettings> siteSettings_;
    std::optional<CustomerRights> rights_;
    QStringList representativeCodes_;
    bool quickCustomerPanel_ = false;
    qint64 activeSeconds_ = 0;
    bool startupRequested_ = false;
    bool closed_ = false;
};

} // namespace trelvanto::shell
