#pragma once
// Equivalent and complementary products as a part of the main window: the equivalents dialog
// (TfrmMuadilSiparis) for a group key from the catalogue grid, the basket's "M" column and the
// order-balance list; the group list (TfrmTamamlayiciUrun) of a product, whose choice runs the
// catalogue's complementary search; and the office tools on the page "İşlemler": "Muadil Ürün
// Tanımlama" (TfrmStokMuadil) and "Tamamlayıcı Ürün Tanımlama" (TfrmTamamlayici).
//
// The equivalents dialog copies the catalogue grid's status and balance columns (visibility and
// captions) and the box-quantity column. Its pictures and stock-movement entries are announced
// by this page's signals and show only when something is connected to them. GUI thread only.
#include "db/RecordSet.h"
#include "shell/ui/WindowPage.h"

#include <functional>

class QDialog;

namespace trelvanto::catalogue::ui {
class SearchPage;
}

namespace trelvanto::equivalents::ui {

struct MuadilSiparisFields;

class EquivalentsWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    // `searchPage` gives the grid's look to the equivalents dialog and runs the complementary
    // search.
    EquivalentsWindowPage(shell::WindowContext& context, catalogue::ui::SearchPage& searchPage);

    // Shows a dialog modally; not set: exec().
    std::function<int(QDialog&)> runDialog;

    void install() override;

    // The fields the equivalents dialog gets for a group key, from the catalogue grid.
    MuadilSiparisFields equivalentsFields(const QString& muadilKod) const;

public Q_SLOTS:
    // TfrmMuadilSiparis for the group key (nothing while there is no site connection).
    void openEquivalents(const QString& muadilKod);
    // TfrmTamamlayiciUrun for the stock code.
    void openComplementary(const QString& stokKodu);
    // The office tools of "İşlemler".
    void openEquivalenceMaintenance();
    void openComplementaryMaintenance();

Q_SIGNALS:
    // The equivalents dialog's picture cell and its "Stok Hareket" / "Cari Bazda Stok Hareket".
    void picturesRequested(const db::Row& row);
    void stockMovementsRequested(const db::Row& row);
    void customerStockMovementsRequested(const db::Row& row);
    // The equivalents dialog wrote a basket line.
    void basketChanged();

private:
    int show(QDialog& dialog);
    template <class Window> void openMaintenance();
    void report(const std::exception& error);

    shell::WindowContext& context_;
    catalogue::ui::SearchPage& search_;
};

} // namespace trelvanto::equivalents::ui
