#pragma once
// Pages as parts of the main window. A WindowPage is one feature's part of the window: it puts
// its widgets into the work area's pages, takes the toolbar commands and timers whose work it
// does, and answers the window's events (start-up steps, site settings, rights, a customer
// change, its page coming into view, the close question, shutdown). The main window loops over
// the registered pages and never names one; the one list of pages is WindowPageList.cpp.
//
// Life of a page: constructed by the list with the WindowContext (everything it may use), then
// install() once all pages exist (so pages may connect to one another's signals in the list
// first), then the events below. GUI thread only.
#include "shell/StartupSequence.h"

#include <QObject>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::basket {
class TStokBilgi;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::erp {
class ErpLibrary;
}

namespace trelvanto::shell {

class MainPages;
class MainTimers;
class MainToolbar;
class SessionFlags;
class TDataListeModul;
class TProgramUser;
class TProperties;
struct ControlState;

// What the main window does for its pages.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The window dialogs open over.
    virtual QWidget* dialogParent() = 0;
    // Switches the work area to `page`, its inner page `innerPage` (may be empty), and presses
    // the page button `button` (may be empty). A page without content is not shown.
    virtual void showPage(const QString& page, const QString& innerPage, const QString& button) = 0;
    // The wait window around long commands.
    virtual void setBusy(bool busy) = 0;
    // An error a command did not handle: the error capture.
    virtual void reportError(const std::exception& error) = 0;
    // The site's program switches read afresh; false when the session ended because of them.
    virtual bool ProgramAktifMi() = 0;
    // Abandons the session without the close question.
    virtual void endSession() = 0;
    // The whole minutes the application has been in the foreground.
    virtual int activeMinutes() const = 0;
    // Detaches (false) or attaches again (true) the dimmer's modal handlers.
    virtual void setModalDimming(bool attached) = 0;
    // The loaded site settings and a customer's rights, as the start-up left them.
    virtual const std::optional<MainWindowSettings>& siteSettings() const = 0;
    virtual const std::optional<CustomerRights>& rights() const = 0;
    // Whether the start-up asked for the quick-customer panel of the basket page.
    virtual bool quickCustomerPanelShown() const = 0;
    // The customer-name bar pnlMusteriAdi, for the page that shows it.
    virtual QWidget* customerNameBar() = 0;
};

// Everything a page may use. The references outlive every page.
struct WindowContext {
    TProperties& properties;
    TProgramUser& user;
    SessionFlags& session;
    Interaction& interaction;
    const Clock& clock;
    TDataListeModul& data;
    ControlState& controlState;
    MainPages& pages;
    MainToolbar& toolbar;
    MainTimers& timers;
    PageHost& host;
    // The start-up's window part (feature steps, page switches) and the hooks of the steps that
    // need a page's dialogs (password change, customer lookup).
    StartupWindow& startup;
    StartupHooks& startupHooks;
    // The process-wide current-item record of the add-to-basket entry.
    basket::TStokBilgi& stokBilgi;
    // The ERP the order transfers write into; null: the table-backed ERP over the site.
    std::shared_ptr<erp::ErpLibrary> erp;
    // Where the catalogue index is kept between runs; empty: built anew at each sign-in.
    QString indexCacheFolder;
    // The program's version the site's required version is compared with.
    QString programVersion;

    // The site connection of the moment; null while there is none (sign-in and reconnection
    // replace it).
    db::Database* site() const;
};

class WindowPage : public QObject {
    Q_OBJECT
public:
    explicit WindowPage(QObject* parent = nullptr) : QObject(parent) {}

    // Puts the widgets into the work area, provides commands and timers. Runs once, after every
    // page of the list has been constructed.
    virtual void install() = 0;
    // A start-up step this page takes part in (the sequence's order holds across pages: each
    // step runs on every page in the list's order before the next step).
    virtual void runStartupStep(FeatureStep) {}
    // A start-up question; the window's answer is true when any page answers true.
    virtual bool answer(FeatureQuestion) { return false; }
    virtual void applySiteSettings(const MainWindowSettings&) {}
    virtual void applyRights(const std::optional<CustomerRights>&) {}
    // The start-up asks for the quick-customer panel (representatives, when the site wants it).
    virtual void showQuickCustomerPanel() {}
    // The customer acted for changed while `pageInView` is in view; true when this page
    // refreshed itself for it (then no other page does).
    virtual bool refreshForCustomer(const QString& pageInView) { return false; }
    // The work-area page `pageName` came into view while the session is open.
    virtual void pageShown(const QString& pageName) {}
    // The close question: the page (object name) that holds work the user has not sent, else
    // empty.
    virtual QString unsentWorkPage() { return {}; }
    // ProgramClose: keep what must outlive the session.
    virtual void closing() {}
    // The start-up loaded the representative codes of the pick lists (distinct non-empty
    // PLASIYER_KODU of TB_CARISABIT, ascending).
    virtual void representativeCodesLoaded(const QStringList& codes) {}
};

// The registered pages in the list's order; owns them.
class PageRegistry {
public:
    template <typename Page, typename... Args> Page& add(Args&&... args) {
        auto page = std::make_unique<Page>(std::forward<Args>(args)...);
        Page& added = *page;
        pages_.push_back(std::move(page));
        return added;
    }
    const std::vector<std::unique_ptr<WindowPage>>& pages() const { return pages_; }

private:
    std::vector<std::unique_ptr<WindowPage>> pages_;
};

// The one list of the window's pages (WindowPageList.cpp): constructs every page in order and
// connects them where one serves another.
void registerWindowPages(PageRegistry& registry, WindowContext& context);

} // namespace trelvanto::shell
