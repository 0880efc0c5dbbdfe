#pragma once
// The order page's lists. OrderListPage: "Onaylanmamış Siparişler" (tabOnaylanmamisSiparis) or
// "Onaylanmış Siparişler" (tabOnaylanmisSiparis): the orders on top, the lines of the focused
// order under them, and the orders' menu entry "Sipariş içeriğini sepete ekle".
// OrderBalancesPage: "Sipariş Bakiyeleri" (tab_SiparisBakiye): the date range, "Getir" and the
// open balances of the customer's ERP order lines with "Excel'e Aktar", "Takip Listesine Ekle"
// and "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)". The lists are read when the page is
// shown (and on "Getir"); they never refresh by themselves. GUI thread only.
#include "basket/OrderLists.h"
#include "basket/ui/TrackingServices.h"
#include "grid/ui/ExcelSaveDialog.h"

#include <QWidget>
#include <memory>

class QDateEdit;
class QMenu;

namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}

namespace trelvanto::basket::ui {

class OrderListPage : public QWidget {
    Q_OBJECT
public:
    OrderListPage(OrderListKind kind, TrackingServices services, QWidget* parent = nullptr);

    OrderListKind kind() const { return kind_; }
    grid::ui::GridView* orders() const { return orders_; }
    grid::ui::GridView* lines() const { return lines_; }
    QMenu* contextMenu() const { return menu_; }
    // Whether the lines query ran at the last reload.
    bool linesLoaded() const { return data_.linesLoaded; }

    // The orders of the customer acted for, then their lines when there are orders.
    void reload();
    // "Sipariş içeriğini sepete ekle" on the focused order.
    void copyToBasket();

Q_SIGNALS:
    // Lines went into the basket.
    void basketChanged();

private:
    void showLinesOfFocusedOrder();

    OrderListKind kind_;
    TrackingServices services_;
    OrderListData data_;
    grid::ui::GridView* orders_;
    grid::ui::GridView* lines_;
    QMenu* menu_;
};

class OrderBalancesPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderBalancesPage(TrackingServices services, QWidget* parent = nullptr);
    ~OrderBalancesPage() override;

    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return menu_; }
    QDateEdit* startDate() const { return start_; }
    QDateEdit* endDate() const { return end_; }
    // The rows the list shows now.
    db::RecordSet rows() const;

    // The stock legend's text, the customers' hint of "3ARA".
    void setStatusLegendText(const QString& text) { legendText_ = text; }
    // The default dates for the clock's today (1 January of last year, 31 December of this one).
    void resetDates();
    // "Getir": ap_MSiparisBak for the customer acted for and the dates.
    void reload();
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" on the focused row.
    void balanceToBasket();
    void exportToExcel();

    // The file chooser of "Excel'e Aktar".
    grid::ui::SaveFileChooser chooseExcelFile = grid::ui::chooseSaveFile;

Q_SIGNALS:
    // "Takip Listesine Ekle" on the focused row.
    void followListRequested(const QString& stokKodu, const QString& stokAdi);
    // A double-click on "Muadil" above 0: the equivalents of the row's group.
    void equivalentsRequested(const QString& muadilKod);
    // A line went into the basket.
    void basketChanged();

private:
    void doubleClicked(int column);

    TrackingServices services_;
    // The state pictures' files; they live as long as the grid showing them.
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    QString legendText_;
    QDateEdit* start_;
    QDateEdit* end_;
    grid::ui::GridView* grid_;
    QMenu* menu_;
};

} // namespace trelvanto::basket::ui
