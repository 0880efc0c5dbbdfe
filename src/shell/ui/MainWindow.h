#pragma once
// TfrmListeMain, the main window. It composes the work area (MainPages), the toolbars and shared
// actions (MainToolbar), the bars (MainBars) and the timers (MainTimers); it runs the start-up
// sequence when first shown (FormShow), asks the close questions (FormCloseQuery) and shuts the
// program down in order (ProgramClose). Every page's content, every timer's work and every
// toolbar action's work belongs to its feature: features fill the start-up hooks, connect to the
// actions and timers, and install their widgets into the pages.
//
// Process-wide objects are created in main in this order and handed over: the settings, the
// user and the session flags (constructor), then the data module, the wait window and the
// dimmer (attach). Creating the window builds the catalogue search page (tabArama, its result
// grid on tabStokListesi) and fills its start-up hooks (MainWindowSearch.cpp); attaching the data
// module also builds the customer commands (customer choice, customer information, password
// change), the quick-customer panel of the basket page and the page "Online Müşteri"
// (MainWindowCustomer.cpp), and then the basket page in that area with the add-to-basket entry,
// order placement and the due-date commands (MainWindowBasket.cpp). GUI thread only.
#include "shell/ControlState.h"
#include "shell/InstallationValues.h"
#include "shell/StartupSequence.h"

#include <QMainWindow>
#include <QSettings>
#include <QStringList>
#include <functional>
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
namespace trelvanto::basket::ui {
class AddToBasket;
class BasketPage;
} // namespace trelvanto::basket::ui
namespace trelvanto::catalogue::ui {
class SearchPage;
}
namespace trelvanto::erp {
class ErpLibrary;
}
namespace trelvanto::orders::ui {
class ApprovalPage;
}
namespace trelvanto::customer::ui {
class CustomerCommands;
class OnlineCustomersPage;
class QuickCustomerPanel;
} // namespace trelvanto::customer::ui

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

// Work of other features that the main window itself calls.
struct MainWindowHooks {
    // Whether the basket of the customer acted for holds items (asked when closing).
    std::function<bool()> basketHasItems;
    // After every customer change: refresh the page in view. Filled by the window: with the
    // basket page in view it runs refreshBasketPage, with any other page the search page
    // searches again when a criterion is given, else it is cleared.
    std::function<void()> refreshPageInView;
    // The basket page's own refresh after a customer change (filled with the basket page).
    std::function<void()> refreshBasketPage;
    // The sign-in dialog's update check: true when a newer version was found and installed.
    std::function<bool()> signInUpdateCheck;
    // Before a customer choice: clear the search page's criteria and results ("Temizle");
    // filled by the window.
    std::function<void()> clearSearchPage;
    // After a customer choice: clear the account-statement grid and its three totals.
    std::function<void()> clearStatement;
};

// How the main window is set up beyond the process-wide objects.
struct MainWindowOptions {
    // Null: messages and questions through the shared dialogs over the window.
    Interaction* interaction = nullptr;
    // Where the persisted control state lives; null: the current user's settings under the
    // company brand.
    std::unique_ptr<QSettings> controlStore;
    // Run FormShow when the window is first shown.
    bool startOnShow = true;
    // The version the site's required version is compared with; empty: this program's.
    QString programVersion;
    // "Now" for the search page; null: the machine's clock. Must outlive the window.
    const Clock* clock = nullptr;
    // The process-wide current-item record of the add-to-basket entry; null: the window keeps
    // its own. Must outlive the window.
    basket::TStokBilgi* stokBilgi = nullptr;
    // The ERP of the order transfers; null: the table-backed ERP over the site connection,
    // printing into the print preview.
    std::shared_ptr<erp::ErpLibrary> erp;
    // Where the catalogue index is kept between runs; empty: built anew at each sign-in.
    QString indexCacheFolder;
};

class TfrmListeMain : public QMainWindow, public StartupWindow {
    Q_OBJECT
public:
    // FormCreate: restores the persisted control state, applies the appearance, loads Qt's
    // Turkish texts (a failure is shown as a caution and the program goes on), installs the
    // activity and mouse-wheel handlers and builds pages, toolbars, bars and timers.
    // The references must outlive the window.
    TfrmListeMain(TProperties& properties, TProgramUser& user, SessionFlags& session,
                  MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // The objects main creates after the window. The wait window and the dimmer may be null.
    // The first attach also builds the customer commands over `data`'s site connection and fills
    // the start-up hooks changePassword and chooseCustomer where they are still empty; a later
    // attach only swaps the wait window and the dimmer.
    void attach(TDataListeModul& data, ui::TfrmPreloader* waitWindow, ui::TFormArkaplan* dimmer);
    // Signing in at start-up with the sign-in dialog, for this installation; `secrets` keeps
    // the remembered password and must outlive the window.
    void useSignIn(const InstallationValues& installation, SecretStore& secrets);

    StartupHooks& startupHooks() { return startupHooks_; }
    MainWindowHooks& hooks() { return hooks_; }
    MainPages& pages() const { return *pages_; }
    MainToolbar& toolbar() const { return *toolbar_; }
    MainBars& bars() const { return *bars_; }
    MainTimers& timers() const { return *timers_; }
    Interaction& interaction() const { return *interaction_; }
    TDataListeModul* data() const { return data_; }
    ui::TfrmPreloader* waitWindow() const { return waitWindow_; }

    // The customer commands and their widgets; null before attach.
    customer::ui::CustomerCommands* customerCommands() const { return customerCommands_; }
    customer::ui::QuickCustomerPanel* quickCustomerPanel() const { return quickPanel_; }
    customer::ui::OnlineCustomersPage* onlineCustomersPage() const { return onlinePage_; }
    // The basket page's area beside the quick-customer panel (a vertical layout, empty until the
    // basket installs itself there); null before attach.
    QWidget* basketArea() const { return basketArea_; }
    // The catalogue search page: its panel at the top of tabArama, its result area on
    // tabStokListesi. Never null.
    catalogue::ui::SearchPage* searchPage() const { return searchPage_; }
    // The basket page in basketArea() and the add-to-basket entry every list uses; null before
    // attach.
    basket::ui::BasketPage* basketPage() const { return basketPage_; }
    basket::ui::AddToBasket* addToBasket() const { return adder_; }
    // The page "Sipariş Onay" (tabSiparisOnay), built with the window. Never null.
    orders::ui::ApprovalPage* approvalPage() const { return approvalPage_; }

    // The state pages read: the persisted control state, the loaded site settings and role
    // parts, a customer's rights, the representative pick-list codes, whether the basket page
    // shows the quick-customer panel.
    ControlState& controlState() { return controlState_; }
    const std::optional<MainWindowSettings>& siteSettings() const { return siteSettings_; }
    const std::optional<CustomerRights>& rights() const { return rights_; }
    const QStringList& representativeCodes() const { return representativeCodes_; }
    bool quickCustomerPanelShown() const { return quickCustomerPanel_; }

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
    // Abandons the session: clears GirisYapildi and closes the window without a question.
    void endSession();
    // ProgramAktifMi when the search or basket page comes into view: reads the site's switches
    // afresh; when the program is off for this user type, shows the site's message as a caution,
    // ends the session and returns false. Without a connection, or when reading fails (the error
    // goes to the error capture), the program stays on.
    bool ProgramAktifMi();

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

Q_SIGNALS:
    // ProgramClose has run: the program may end.
    void programClosed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectToolbar();
    void showCustomer(const CustomerBar& bar);
    void runSignInDialog();
    // MainWindowCustomer.cpp
    void buildCustomerCommands();
    void installBasketPage();
    void basketPageShown();
    void setActionShown(const QString& name, bool shown);
    void tickActivityClock();
    void reportError(const std::exception& error);
    // MainWindowBasket.cpp
    void buildBasket();
    void wireDueDates();
    // MainWindowOrders.cpp: the page "Sipariş Onay" with its timer and the order transfers.
    void buildOrders(std::shared_ptr<erp::ErpLibrary> library);
    // MainWindowSearch.cpp
    void buildSearchPage();
    void fillSearchStartupHooks();
    void shareSearchActions();
    void connectSearchSeams();
    void applySearchProfile();
    void searchPageShown();
    void refreshPageInView();
    // The catalogue grid's column widths and the persisted control state: the widths in the
    // header go into columnWidths before the grid's columns or rows are replaced and at
    // ProgramClose; after a replacement the kept widths go back (at once where the window itself
    // replaced them, else from the event loop).
    void captureColumnWidths();
    void restoreColumnWidths();
    void scheduleColumnWidthRestore();

    TProperties& properties_;
    TProgramUser& user_;
    SessionFlags& session_;
    std::unique_ptr<Interaction> ownInteraction_;
    Interaction* interaction_;
    std::unique_ptr<QSettings> controlStore_;
    bool startOnShow_;
    QString programVersion_;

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
    customer::ui::CustomerCommands* customerCommands_ = nullptr;
    customer::ui::QuickCustomerPanel* quickPanel_ = nullptr;
    customer::ui::OnlineCustomersPage* onlinePage_ = nullptr;
    QWidget* basketArea_ = nullptr;
    std::unique_ptr<Clock> ownClock_;
    const Clock* clock_ = nullptr;
    catalogue::ui::SearchPage* searchPage_ = nullptr;
    QString indexCacheFolder_;
    std::unique_ptr<basket::TStokBilgi> ownStokBilgi_;
    basket::TStokBilgi* stokBilgi_ = nullptr;
    basket::ui::AddToBasket* adder_ = nullptr;
    basket::ui::BasketPage* basketPage_ = nullptr;
    orders::ui::ApprovalPage* approvalPage_ = nullptr;
    bool columnWidthsPending_ = false;

    StartupHooks startupHooks_;
    MainWindowHooks hooks_;
    ControlState controlState_;
    std::optional<MainWindowSettings> siteSettings_;
    std::optional<CustomerRights> rights_;
    QStringList representativeCodes_;
    bool quickCustomerPanel_ = false;
    qint64 activeSeconds_ = 0;
    bool startupRequested_ = false;
    bool closed_ = false;
};

} // namespace trelvanto::shell
