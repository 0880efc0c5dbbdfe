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
//
// Menu items that several pages share live here as actions (mmStokHareket, mmSiparisBakiye,
// ...), so that role and rights switch them in one place; the pages add them to their menus.
// Features connect to an action's triggered() signal. GUI thread only.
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

// A button of tbrMain and the work-area page it shows.
struct PageButtonSpec {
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

    // An action by object name (toolbar actions and shared menu items); nullptr when unknown.
    QAction* action(const QString& name) const;
    // A tool button by object name; nullptr when unknown.
    QToolButton* button(const QString& name) const;
    // Shows or hides a tool button (through its action).
    void setButtonVisible(const QString& name, bool visible);
    bool isButtonVisible(const QString& name) const;

    // Presses a page button: it goes down, the others up, and pageRequested is emitted.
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
    QAction* addAction(QToolBar* bar, const QString& action, const QString& button,
                       const QString& caption);
    QAction* addMenuItem(const QString& name, const QString& caption, bool visible);

    QMainWindow* window_;
    QToolBar* tbrMain_;
    QToolBar* tbrYan_;
    QActionGroup* pageGroup_;
    QAction* rightSpacer_ = nullptr;
};

} // namespace trelvanto::shell
