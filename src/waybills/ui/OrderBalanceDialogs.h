#pragma once
// The read-only order-balance dialogs of the catalogue grid's menu: TfrmMusteriSiparis
// "Müşteri Sipariş Bakiyeleri" (every customer's open balance of one product,
// ap_StokMusteriSiparis for branch 0) and TfrmMusteriSiparisCari "Müşteri bazında sipariş
// bakiyeleri" (the customer's open balances, ap_MSiparisBak from 1 January 1900 to 31 December
// 2050). "Tamam" closes. GUI thread only.
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <QDialog>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::waybills::ui {

class OrderBalanceDialog : public QDialog {
    Q_OBJECT
public:
    grid::ui::GridView* grid() const { return grid_; }

protected:
    OrderBalanceDialog(const QString& name, const QString& caption,
                       std::vector<grid::ColumnSpec> columns, const db::RecordSet& rows,
                       QWidget* parent);

private:
    grid::ui::GridView* grid_;
};

class TfrmMusteriSiparis final : public OrderBalanceDialog {
    Q_OBJECT
public:
    // Reads the product's balances; throws db::DbError.
    TfrmMusteriSiparis(db::Database& site, const QString& stokKodu, QWidget* parent = nullptr);
};

class TfrmMusteriSiparisCari final : public OrderBalanceDialog {
    Q_OBJECT
public:
    // Reads the customer's balances; throws db::DbError.
    TfrmMusteriSiparisCari(db::Database& site, const QString& cariKodu, QWidget* parent = nullptr);
};

} // namespace trelvanto::waybills::ui
