#pragma once
// The main window's start-up sequence (FormShow): it signs the user in, loads the site settings,
// chooses the customer of a representative, prepares the main window for the user's role and
// starts the timers. Each step runs only while the session is open (GirisYapildi); a step that
// abandons the session ends the sequence at once, and the caller ends the program without the
// close question (the sequence leaves GirisYapildi false for that).
//
// The main window carries out the window's part through StartupWindow, which also runs the
// feature steps (FeatureStep) on the window's pages; what only the window's owner knows (the
// sign-in dialog, the customer lookup, the update wizard) comes in through StartupHooks. GUI
// thread only: the site connection belongs to the main thread.
#include "shell/SignIn.h"
#include "shell/SiteSettingsLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::shell {

class TProperties;
class TProgramUser;

// How the start-up ended.
enum class StartupEnd {
    Completed,       // the session is open and the main window prepared for the role
    NoSignIn,        // the sign-in dialog closed without opening the session
    NoCustomer,      // a representative chose no customer
    ProgramPassive,  // the site has switched the program off for this kind of user
    VersionMismatch, // the site requires another program version
    SessionClosed,   // a step closed the session (for example a lost connection)
    Failed,          // a step failed with an error, which has been reported
};

// "Güncelleme başarısız.."
QString updateFailedMessage();
// "Müşteri Fatura işlemlerine kilitli" (account state "B")
QString invoiceLockedMessage();
// "Müşteri Tüm işlemlere Kilitli" (account state "C")
QString allLockedMessage();

// The object names the start-up switches to.
namespace startup_pages {
inline constexpr auto Finans = "tabFinans";
inline constexpr auto Yaslandirma = "tabYaslandirma";
inline constexpr auto FinansButton = "btnFinans";
inline constexpr auto Siparis = "tabSiparis";
inline constexpr auto SiparisBakiye = "tab_SiparisBakiye";
inline constexpr auto SiparisButton = "btnSiparis";
} // namespace startup_pages

// Start-up steps whose work belongs to the window's pages, in the order the sequence runs them.
enum class FeatureStep {
    StartupMessages,      // the announcements published for this user
    GridCaptions,         // grid captions and default dates
    SearchPickLists,      // supplier, brand and main-category lists
    ColumnSettings,       // the per-user column settings
    BrandGridAdjustments, // the company brand's grid profile
    DueDateWarning,       // the overdue-debt warning
    ChequeWarning,        // cheques and notes due
    SecondPosPage,        // the second virtual-POS page
    ClearWebCache,        // starts the web-cache cleaning in the background
};
// The step's name ("gridCaptions", ...), for logs.
QString featureStepName(FeatureStep step);

// Questions the start-up asks the window's pages.
enum class FeatureQuestion {
    SpecialAgingFlagged,   // the special aging report flags the current customer's account
    OrderBalancesHaveRows, // the order-balance list, once loaded, has rows
};
QString featureQuestionName(FeatureQuestion question);

// The main window's part of the start-up.
class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // The site settings and the role's parts: buttons, panels, bars, the representative card,
    // and the timers that loading the settings enables.
    virtual void applySiteSettings(const MainWindowSettings& settings) = 0;
    // Enables and shows the customer choice ackCariSecim; with transferMenu also the basket's
    // menu item mmSeciliurunleriFarkliCariyeaktar (representatives).
    virtual void enableCustomerChoice(bool transferMenu) = 0;
    // The distinct representative codes for the pick lists cmbPlsPrim and cmbPlasiyer.
    virtual void setRepresentativeCodes(const QStringList& codes) = 0;
    // The presence announcement (only when the site is not at the maker's hosted server).
    virtual void AppUserKontrol() = 0;
    virtual void startFollowListTimer() = 0; // tmrTakipListesi
    virtual void setCaption(const QString& caption) = 0;
    // A customer's rights; nullopt leaves every rights-driven control as designed.
    virtual void applyRights(const std::optional<CustomerRights>& rights) = 0;
    // The quick-customer side panel pnlCari of the basket page.
    virtual void showQuickCustomerPanel() = 0;
    // Makes the aging page tabYaslandirma visible.
    virtual void showAgingPage() = 0;
    // Switches the work area to `page`, its inner page `innerPage`, and presses `button`.
    virtual void showPage(const QString& page, const QString& innerPage, const QString& button) = 0;
    virtual void startConnectionWatchdog() = 0; // tmrKontrol
    // Enables the stock-movement menu item mmStokHareket exactly when it is visible.
    virtual void enableStockMovementMenu() = 0;
    // ModalBegin / ModalEnd: the dimmer behind modal dialogs from now on.
    virtual void installModalHooks() = 0;
    // tmrReklam, tmrReklam2 and TimerVersiyonKontrol.
    virtual void startContentTimers() = 0;
    // Runs a feature step on every page that takes part in it.
    virtual void runFeatureStep(FeatureStep step) = 0;
    // True when a page answers the question with yes.
    virtual bool askFeatures(FeatureQuestion question) = 0;
};

// The steps that the window's owner provides. An empty hook is a step with nothing to do; the
// main window fills signIn, changePassword and chooseCustomer itself.
struct StartupHooks {
    // Shows the sign-in dialog modally; the session is open when it set GirisYapildi.
    std::function<void()> signIn;
    // The password-change dialog; called with mandatory = true when SifreDegismeli is set.
    std::function<void(bool mandatory)> changePassword;
    // The customer lookup of a representative with his restriction lines: the chosen customer
    // code, "" when none was chosen. Not set: no customer can be chosen.
    std::function<QString(const QStringList& restrictions)> chooseCustomer;
    // The notification sound of office users.
    std::function<QByteArray()> notificationSound;
    // The update wizard; runs when the site requires another version. True when the program was
    // updated (it starts anew once this process has ended); the session ends either way.
    std::function<bool()> runUpdateWizard;
    // The sign-in dialog's update check: true when a newer version was found and installed.
    std::function<bool()> signInUpdateCheck;
    // An error that escaped a step. Not set: the error's text is shown as a caution ("Hata : "
    // and the text; the lost-connection message for a lost connection).
    std::function<void(const std::exception&)> errorCapture;
};

class StartupSequence {
public:
    // All references must outlive the sequence. dbSirket is the data module's site connection,
    // which the sign-in replaces; it is read afresh at every step. programVersion is compared
    // with the site's required version ("%d.%d.%d.%d").
    StartupSequence(TProperties& properties, TProgramUser& user, SessionFlags& session,
                    std::unique_ptr<db::Database>& dbSirket, Interaction& interaction,
                    StartupWindow& window, StartupHooks hooks, QString programVersion);

    // Runs the steps in order until one ends the session. Every end other than Completed leaves
    // GirisYapildi false. Errors do not escape: they go to the errorCapture hook and end the
    // start-up with Failed.
    StartupEnd run();

    // What loading the site settings gave (empty before that step).
    const std::optional<MainWindowSettings>& siteSettings() const { return settings_; }
    // A customer's rights (empty for representatives and when the site keeps no rights row).
    const std::optional<CustomerRights>& rights() const { return rights_; }

private:
    using Step = std::optional<StartupEnd> (StartupSequence::*)();

    db::Database& site();
    void call(const std::function<void()>& hook);
    std::optional<StartupEnd> feature(FeatureStep step);
    void report(const std::exception& error);

    std::optional<StartupEnd> signIn();
    std::optional<StartupEnd> passwordChange();
    std::optional<StartupEnd> startupMessages();
    std::optional<StartupEnd> loadSettings();
    std::optional<StartupEnd> customerChoice();
    std::optional<StartupEnd> programActive();
    std::optional<StartupEnd> gridCaptions();
    std::optional<StartupEnd> representativePickLists();
    std::optional<StartupEnd> presence();
    std::optional<StartupEnd> searchPickLists();
    std::optional<StartupEnd> followListTimer();
    std::optional<StartupEnd> columnSettings();
    std::optional<StartupEnd> caption();
    std::optional<StartupEnd> brandGridAdjustments();
    std::optional<StartupEnd> dueDateWarning();
    std::optional<StartupEnd> chequeWarning();
    std::optional<StartupEnd> secondPosPage();
    std::optional<StartupEnd> webCache();
    std::optional<StartupEnd> rightsAndAccountState();
    std::optional<StartupEnd> specialAging();
    std::optional<StartupEnd> connectionWatchdog();
    std::optional<StartupEnd> notificationSound();
    std::optional<StartupEnd> versionCheck();
    std::optional<StartupEnd> orderBalances();
    std::optional<StartupEnd> stockMovementMenu();
    std::optional<StartupEnd> modalHooks();
    std::optional<StartupEnd> contentTimers();

    TProperties& properties_;
    TProgramUser& user_;
    SessionFlags& session_;
    std::unique_ptr<db::Database>& dbSirket_;
    Interaction& interaction_;
    StartupWindow& window_;
    StartupHooks hooks_;
    QString programVersion_;
    std::optional<MainWindowSettings> settings_;
    std::optional<CustomerRights> rights_;
};

// The distinct, non-empty representative codes of TB_CARISABIT in ascending order.
QStringList representativeCodes(db::Database& site);

// Whether more than one account shares the group code `ayniCari` (an empty code shares none).
bool sharesAccountGroup(db::Database& site, const QString& ayniCari);

// ProgramAktifMi as the search and basket pages run it when they come into view: the three
// switches of TB_AYARLAR read afresh, so a site that switches the program off reaches users who
// are already working. Office users are never stopped (nothing is read); a site without a
// settings row leaves the program on. Throws db::DbError.
ProgramActivity ProgramAktifMi(db::Database& site, int userType);

} // namespace trelvanto::shell
