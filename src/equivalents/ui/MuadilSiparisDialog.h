#pragma once
// TfrmMuadilSiparis ("Muadil"): the products of one equivalence group with the customer's prices
// and stock states, each with a quantity box and an add button that puts it into the basket
// under the minimum-multiple rule (equivalents::addToBasket), then closes the dialog. The grid
// is filled from ap_MuadilStok when the dialog is loaded; only "Miktar" and the add button take
// input. A double-click on the picture of a row with a picture, and the context menu's "Stok
// Hareket" / "Cari Bazda Stok Hareket", are announced by signals; an entry whose signal has no
// receiver when the dialog loads is not shown. GUI thread only.
#include "db/RecordSet.h"

#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class QSpinBox;
class QToolButton;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}
namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}

namespace trelvanto::equivalents::ui {

// What the caller sets before showing: the group and the main grid's look.
struct MuadilSiparisFields {
    QString fMuadilID;
    bool fStokDurumVisible = true;
    bool fStokDurum1Visible = false;
    bool fStokDurum2Visible = false;
    bool fStokBakiyeVisible = false;
    bool fStokBakiye1Visible = false;
    bool fStokBakiye2Visible = false;
    QString fStokBakiyeCaption = QStringLiteral("Bakiye");
    QString fStokBakiye1Caption = QStringLiteral("Bakiye 1");
    QString fStokBakiye2Caption = QStringLiteral("Bakiye 2");
    bool koliAdetVisible = false;    // the main grid shows its box-quantity column
    bool stokHareketVisible = false; // the main window's "Stok Hareket" entry is shown
};

class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    // Keeps references; they must outlive the dialog.
    TfrmMuadilSiparis(db::Database& db, const shell::TProgramUser& user, Interaction& interaction,
                      MuadilSiparisFields fields, QWidget* parent = nullptr);
    ~TfrmMuadilSiparis() override;

    // Runs ap_MuadilStok and fills the grid, applies the caller's fields and decides which
    // context-menu entries show. Connect the signals first. Throws db::DbError.
    void load();

    // The add button of a grid row (source index). Returns true when the line was written (the
    // dialog is then accepted).
    bool addRow(int row);

    grid::ui::GridView* grid() const { return grid_; }
    QSpinBox* quantityBox(int row) const;
    QToolButton* addButton(int row) const;
    QMenu* contextMenu() const { return menu_; }

Q_SIGNALS:
    void picturesRequested(const db::Row& row);
    void customerStockMovementsRequested(const db::Row& row);
    void stockMovementsRequested(const db::Row& row);
    // A line was written into the basket.
    void basketChanged();

private:
    void buildGrid();
    void placeEditors();
    void doubleClicked(int row);
    void withCurrentRow(void (TfrmMuadilSiparis::*signal)(const db::Row&));

    db::Database& db_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    MuadilSiparisFields fields_;
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    db::RecordSet rows_;
    grid::ui::GridView* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* mmStokHareket_ = nullptr;
    QAction* mmCariStokHareket_ = nullptr;
    std::vector<QSpinBox*> quantities_;
    std::vector<QToolButton*> addButtons_;
};

} // namespace trelvanto::equivalents::ui
