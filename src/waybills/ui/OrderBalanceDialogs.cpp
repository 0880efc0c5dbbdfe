/*
 * Builds the read-only balance dialogs. The shared base lays out a grid over rows that were
 * already fetched, with a default "Tamam" button that accepts. Each subclass runs its stored
 * procedure inside its constructor's initializer list and hands the rows to the base. Because of
 * that order, a db::DbError is thrown before the dialog or any of its widgets exists, and the
 * caller gets no half-built window.
 */
#include "waybills/ui/OrderBalanceDialogs.h"

#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "waybills/WaybillPages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::waybills::ui {

OrderBalanceDialog::OrderBalanceDialog(const QString& name, const QString& caption,
                                       std::vector<grid::ColumnSpec> columns,
                                       const db::RecordSet& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    resize(940, 420);
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdMusteriSiparis"));
    // The columns are set before the record set so that the rows are shown through these column
    // specs.
    grid_->setColumns(std::move(columns));
    grid_->setRecordSet(rows);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, "Tamam" also answers Enter anywhere in the dialog. The dialog has no
    // other action.
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
}

TfrmMusteriSiparis::TfrmMusteriSiparis(db::Database& site, const QString& stokKodu, QWidget* parent)
    : OrderBalanceDialog(
          QStringLiteral("frmMusteriSiparis"), QStringLiteral("Müşteri Sipariş Bakiyeleri"),
          stockOrderBalanceColumns(),
          site.call(QStringLiteral("ap_StokMusteriSiparis"),
                    {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("SUBEKODU"), 0}})
              .rows,
          parent) {}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(db::Database& site, const QString& cariKodu,
                                               QWidget* parent)
    : OrderBalanceDialog(QStringLiteral("frmMusteriSiparisCari"),
                         QStringLiteral("Müşteri bazında sipariş bakiyeleri"),
                         customerOrderBalanceColumns(),
                         site.call(QStringLiteral("ap_MSiparisBak"),
                                   {{QStringLiteral("CARKODS"), cariKodu},
                                    {QStringLiteral("ILKTARIH"), QDate(1900, 1, 1)},
                                    {QStringLiteral("SONTARIH"), QDate(2050, 12, 31)}})
                             .rows,
                         parent) {}

} // namespace trelvanto::waybills::ui
