#pragma once
// The product pages of the main window's work area.
//
// OemNumbersPage (tabOemNumaralari, beside "Stok Listesi"): the two header panels pnlStokKodu and
// pnlStokAdi, the list grdOemNumaralari of "exec ap_GetStokOEM :STOKKODU" (the code passed
// through ToLegacyTurkish) and memOemBilgi, the current row's BILGI in full. Enter on the list
// asks for the add-to-basket dialog of the search's current row.
//
// CataloguePage (tabKatalog, "Kataloglar"): the list grdKatalog of "EXEC ap_KatalogListesi"; a
// double-click opens the row's katalogadres in the page's browser.
//
// WebPage (tabTeccat, the web catalogue; TabOemFiyatlar, the OEM prices): "Sayfayı Yenile" and
// the browser.
//
// Every page asks for the site connection when it needs it and hands errors to `report`.
// GUI thread only.
#include "db/RecordSet.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::web::ui {
class WebView;
}

namespace trelvanto::product::ui {

// What the pages work with: the site connection of the moment (null while there is none) and
// where errors go.
struct PageServices {
    std::function<db::Database*()> site;
    std::function<void(const std::exception&)> report;
    std::function<void(const QString& message)> refuse; // a refused address, as a warning
};

class OemNumbersPage : public QWidget {
    Q_OBJECT
public:
    explicit OemNumbersPage(PageServices services, QWidget* parent = nullptr);

    // Shows the OEM numbers of `row` (stok_kodu, stok_adi); without a row empties the page.
    void showRow(const std::optional<db::Row>& row);
    grid::ui::GridView* list() const { return grdOemNumaralari_; }

Q_SIGNALS:
    // Enter on the list: the add-to-basket dialog for the search's current row.
    void addToBasketRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentInfo();

    PageServices services_;
    QLabel* pnlStokKodu_;
    QLabel* pnlStokAdi_;
    grid::ui::GridView* grdOemNumaralari_;
    QPlainTextEdit* memOemBilgi_;
};

class CataloguePage : public QWidget {
    Q_OBJECT
public:
    explicit CataloguePage(PageServices services, QWidget* parent = nullptr);

    // "EXEC ap_KatalogListesi" into the list.
    void reload();
    // Opens the catalogue of `row` (a source row of the list) in the browser.
    void openCatalogue(int row);
    grid::ui::GridView* list() const { return grdKatalog_; }
    web::ui::WebView* browser() const { return browser_; }

private:
    PageServices services_;
    grid::ui::GridView* grdKatalog_;
    web::ui::WebView* browser_;
};

// A web page with "Sayfayı Yenile" over its browser. The first navigate() goes to the address;
// showFirstTime() does so only once for the page's life.
class WebPage : public QWidget {
    Q_OBJECT
public:
    WebPage(const QString& name, PageServices services, QWidget* parent = nullptr);

    // Goes to `address` (refused with a message when it is no web page or document).
    void navigate(const QString& address);
    // The web catalogue: navigates the first time only; later showings keep the page.
    void showFirstTime(const QString& address);
    web::ui::WebView* browser() const { return browser_; }

private:
    PageServices services_;
    QPushButton* btnSayfaYenile_;
    web::ui::WebView* browser_;
    bool navigated_ = false;
};

} // namespace trelvanto::product::ui
