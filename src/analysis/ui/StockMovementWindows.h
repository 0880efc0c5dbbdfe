#pragma once
// The stock movement windows: "Cari Bazda Stok Hareket" (TfrmStokHareket, one customer account)
// and "Stok Hareket" (TfrmTumStokHareket, every movement) of one product for a chosen year, and
// the movement's detail "Stok Hareket Detay" (TFrmStokHareketDetay) that representatives open
// with a double-click. Opened modally by AnalysisWindowPage; GUI thread only.
#include "analysis/StockMovements.h"

#include <QDialog>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trelvanto::shell {
class TProgramUser;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::analysis::ui {

struct StockMovementServices {
    // The site connection of the moment; null while there is none.
    std::function<db::Database*()> site;
    const shell::TProgramUser& user;
    // The company brand (TProperties::CompanyBr): "Zorvi" hides the currency columns.
    QString companyBrand;
    // Errors of the queries (required).
    std::function<void(const std::exception&)> reportError;
};

class StockMovementWindow : public QDialog {
    Q_OBJECT
public:
    // Controls: edtStokKodu, edtStokAdi, edtOncekiKod ("Önceki Kodu", read-only), cmbYil,
    // btnOncekiKod ("Önceki kodu ile sorgula"), the customer window's cmbCari and lblCariIsim,
    // the grid grdStokHareket and btnTamam ("Tamam"). The constructor fills the choices and
    // runs the query for the latest year.
    StockMovementWindow(MovementScope scope, const QString& stokKodu, const QString& stokAdi,
                        StockMovementServices services, QWidget* parent = nullptr);

    const StockMovementQuery& query() const { return query_; }
    grid::ui::GridView* grid() const { return grid_; }

    // Runs the query for the chosen year and account again.
    void refresh();
    // "Önceki kodu ile sorgula".
    void togglePreviousCode();
    // The double-click: the detail of the focused movement, representatives only.
    void openDetail();

Q_SIGNALS:
    // The detail window is about to open (tests close it from here).
    void detailOpening(QDialog* detail);

private:
    void markCodeInUse();

    StockMovementServices services_;
    StockMovementQuery query_;
    QLineEdit* code_ = nullptr;
    QLineEdit* previous_ = nullptr;
    QComboBox* years_ = nullptr;
    QComboBox* accounts_ = nullptr;
    grid::ui::GridView* grid_ = nullptr;
};

// "Stok Hareket Detay": the focused movement's fields, read-only; "Tamam" closes it.
class StockMovementDetail : public QDialog {
    Q_OBJECT
public:
    explicit StockMovementDetail(const db::Row& movement, QWidget* parent = nullptr);
};

} // namespace trelvanto::analysis::ui
