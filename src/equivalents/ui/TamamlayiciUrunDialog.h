#pragma once
// TfrmTamamlayiciUrun: the complementary groups of one product, one column "Tamamlayıcı Ürün".
// A double-click on a group whose members are known announces them (groupChosen) and closes the
// list; a group without members does nothing and the list stays open. GUI thread only.
#include <QDialog>
#include <QStringList>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::equivalents::ui {

class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    // Keeps the reference; it must outlive the dialog.
    TfrmTamamlayiciUrun(db::Database& db, QWidget* parent = nullptr);

    // The groups of `stokKodu`. Throws db::DbError.
    void load(const QString& stokKodu);
    // The double-click on a row (source index). Throws db::DbError.
    void choose(int row);

    grid::ui::GridView* grid() const { return grid_; }

Q_SIGNALS:
    // The chosen group's members, in the order they were added (never empty).
    void groupChosen(const QStringList& memberCodes);
    void errorOccurred(const std::exception& error);

private:
    db::Database& db_;
    grid::ui::GridView* grid_;
};

} // namespace trelvanto::equivalents::ui
