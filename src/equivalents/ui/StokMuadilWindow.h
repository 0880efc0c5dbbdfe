#pragma once
// TfrmStokMuadil ("Muadil Stok Tanımlama"): the office's maintenance of equivalence groups. The
// criteria "Hızlı Arama", "Marka" and "Muadil id" find stock cards (ap_HizliStok); the chosen
// rows become one new group ("Seçilenleri Muadil yap") or leave their groups ("Seçilenleri
// Muadilden Çıkar"); "Excel'e Aktar" exports the grid. The rules are equivalents/
// EquivalenceGroups. GUI thread only.
#include "grid/ui/ExcelSaveDialog.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::equivalents::ui {

class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    // Keeps references; they must outlive the window.
    TfrmStokMuadil(db::Database& db, Interaction& interaction, QWidget* parent = nullptr);

    // The file chooser of "Excel'e Aktar".
    grid::ui::SaveFileChooser chooseExcelFile = grid::ui::chooseSaveFile;

    // On showing: the brand list (after an empty first item) and the search with the current
    // criteria. Throws db::DbError.
    void load();
    // "Bul". Throws db::DbError.
    void bul();
    // "Seçilenleri Muadil yap" / "Seçilenleri Muadilden Çıkar" over the selected rows: the
    // question, the change, the message and the search again. Throws db::DbError.
    void makeSelectedEquivalent();
    void removeSelected();
    // The selected rows' stock codes, in the order they were selected.
    QStringList selectedCodes() const;

    grid::ui::GridView* grid() const { return grid_; }

Q_SIGNALS:
    // A command failed (the caller shows it).
    void errorOccurred(const std::exception& error);

private:
    void guarded(void (TfrmStokMuadil::*command)());

    db::Database& db_;
    Interaction& interaction_;
    QLineEdit* edtHizli2_;
    QComboBox* cmbMarka_;
    QLineEdit* edtMuadil_;
    QPushButton* btnBul_;
    grid::ui::GridView* grid_;
};

} // namespace trelvanto::equivalents::ui
