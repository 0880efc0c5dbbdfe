/*
 * Lists the complementary groups of one stock code and turns a double-click into that group's
 * member codes. load fills the grid from groupsOfStock. A double-click goes to choose, which reads
 * the row's hidden tamamlayici_id, asks groupMembers for the codes, and emits groupChosen and
 * accepts only when at least one code comes back. An exception thrown by choose during a
 * double-click is caught in the connection and reported through errorOccurred.
 */
#include "equivalents/ui/TamamlayiciUrunDialog.h"

#include "equivalents/ComplementaryGroups.h"
#include "grid/ui/GridView.h"

#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::equivalents::ui {

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(db::Database& db, QWidget* parent)
    : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("TfrmTamamlayiciUrun"));
    setWindowTitle(QString::fromUtf8("Tamamlayıcı Ürün"));
    resize(256, 300);
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdTamamlayici"));
    grid::ColumnSpec name(QStringLiteral("aciklama"), QString::fromUtf8("Tamamlayıcı Ürün"), 230,
                          {}, grid::DisplayKind::Text);
    grid::ColumnSpec id(QStringLiteral("tamamlayici_id"), QStringLiteral("tamamlayici_id"), 40);
    // The id stays in the record set so choose can read it, but the user never sees the column.
    id.visible = false;
    grid_->setColumns({name, id});
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, [this](int row) {
        try {
            choose(row);
        } catch (const std::exception& error) {
            Q_EMIT errorOccurred(error);
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

void TfrmTamamlayiciUrun::load(const QString& stokKodu) {
    grid_->setRecordSet(groupsOfStock(db_, stokKodu));
}

void TfrmTamamlayiciUrun::choose(int row) {
    const db::RecordSet rows = grid_->recordSet();
    // A row index outside the current record set is ignored rather than treated as an error.
    if (row < 0 || row >= rows.size())
        return;
    const QStringList members =
        groupMembers(db_, rows.value(row, QStringLiteral("tamamlayici_id")).toInt());
    // A group without members emits nothing and leaves the dialog open, which keeps groupChosen
    // from ever carrying an empty list.
    if (members.isEmpty())
        return;
    Q_EMIT groupChosen(members);
    accept();
}

} // namespace trelvanto::equivalents::ui
