#pragma once
// The main window's toolbars and actions.
//
// tbrMain: one exclusive group of checkable buttons that switch the work area (btnArama
// "Arama", down at start; btnSepet; btnSiparis "Sipariş"; btnStok "Stok"; btnFinans "Finans";
// btnTaccat; btnKatalog "Kataloglar"; btnPlasiyer "Plasiyer"; btnSatisDestek "Satış Destek";
// btnOemFiyatlar "Oem Fiyatlar"; btnSanalPos "Sanal Pos"; btnIade "İade"), then btnIstekOneri
// "İstek Öneri". tbrYan, the side toolbar: "Uzaktan Yardım", "Hakkında", "Şifre değiştir",
// "Takip Listesi Denetle", "Kısayol Tuşları", "Cari Rehber" (ackCariSecim), "Ortalama Vade
// Hesabı", "Müşteri Bilgileri" (actMusteriBilgileri / btnMusteriBilgi), "Sipariş İşlemleri".
// Menu items that several pages share live here as actions too (mmStokHareket, ...), so that
// role, rights and profile switch them in one place; the pages add them to their menus.
//
// No control without its behaviour: a command is shown only when it is both wanted (by its
// design, the site settings, the role, the rights or the brand's profile) and provided (a
// feature took it with provide() and connected its work). A page button is shown only when it
// is wanted and its page has content. Product code reaches actions through the typed handles
// below; the object names are for tests. GUI thread only.
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;
class QToolBar;
class QToolButton;
class QWidget;

namespace trelvanto::shell {

// The page buttons of tbrMain, in their order.
enum class PageButton {
    Arama,
    Sepet,
    Siparis,
    Stok,
    Finans,
    Taccat,
    Katalog,
    Plasiyer,
    SatisDestek,
    OemFiyatlar,
    SanalPos,
    Iade,
};

// The window's commands: the other toolbar actions and the shared menu items.
enum class Command {
    IstekOneri,    // actIstekOneri "İstek Öneri" (tbrMain)
    UzaktanYardim, // actUzaktanYardim
    Hakkinda,      // actHakkinda
    SifreDegistir, // actSifreDegistir
    TakipListesiDenetle,
    KisayolTuslari,
    CariSecim,        // ackCariSecim "Cari Rehber"
    OrtalamaVade,     // actOrtalamaVade
    MusteriBilgileri, // actMusteriBilgileri
    SiparisIslemleri, // actSiparisIslemleri
    // shared menu items
    SeciliurunleriFarkliCariyeaktar,
    StokHareket,
    SiparisBakiye,
    SiparisBakiyeCari,
    Bugungiren,
    EnCokSatan,
    MarkaSatis,
    MuadilleriniGoster,
    AramaExcel,
    SepetExcel,
};

// A button of tbrMain and the work-area page it shows.
struct PageButtonSpec {
    PageButton id;
    const char* button;
    const char* action;
    const char* caption; // "" when set later (btnTaccat takes the site's catalogue name)
    const char* page;
    bool visibleAtStart;
};
const std::vector<PageButtonSpec>& pageButtons();

class MainToolbar : public QObject {
    Q_OBJECT
public:
    // Creates the toolbars in `window` and the actions as its children.
    explicit MainToolbar(QMainWindow* window);

    QToolBar* mainBar() const { return tbrMain_; }
    QToolBar* sideBar() const { return tbrYan_; }

    // --- typed handles ---
    QAction* command(Command id) const;
    QAction* pageAction(PageButton id) const;
    // A feature gives the command its behaviour: from now on it shows whenever it is wanted.
    // Returns the action to connect to.
    QAction* provide(Command id);
    bool isProvided(Command id) const;
    // Whether the command should show (design, settings, role, rights, profile).
    void want(Command id, bool shown);
    // Whether the page button should show; it shows only while its page has content too.
    void wantButton(PageButton id, bool shown);
    void setPageHasContent(PageButton id, bool hasContent);
    // The command of a shared menu item's object name (mmStokHareket, ...); nullptr otherwise.
    QAction* sharedMenuItem(const QString& name) const;
    // want() or wantButton() for the control of this object name (a tool button, an action or a
    // menu item), as the brand's profile names them; false for a name the toolbars don't have.
    bool wantNamed(const QString& name, bool shown);
    // Presses a page button: it goes down, the others up, and pageRequested is emitted.
    void press(PageButton id);

    // --- by object name, for tests ---
    QAction* action(const QString& name) const;
    QToolButton* button(const QString& name) const;
    bool isButtonVisible(const QString& name) const;
    void press(const QString& buttonName);
    // The page button that is down.
    QString pressedButton() const;

    // Adds a widget at the right end of tbrMain (the clock, the representative card); show and
    // hide it through the returned action.
    QAction* addToRight(QWidget* widget);

Q_SIGNALS:
    // A page button was pressed: the work area should show this page.
    void pageRequested(const QString& pageName);

private:
    struct Entry {
        QAction* action = nullptr;
        bool wanted = false;
        bool provided = false;
    };
    QAction* addAction(QToolBar* bar, const QString& action, const QString& button,
                       const QString& caption);
    QAction* addMenuItem(const QString& name, const QString& caption);
    static void showIf(Entry& entry);

    QMainWindow* window_;
    QToolBar* tbrMain_;
    QToolBar* tbrYan_;
    QActionGroup* pageGroup_;
    QAction* rightSpacer_ = nullptr;
    std::vector<Entry> commands_; // by Command
    std::vector<Entry> buttons_;  // by PageButton; provided = the page has content
};

} // namespace trelvanto::shell
