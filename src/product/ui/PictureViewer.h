#pragma once
// The picture viewer TfrmResim ("Stok Resim"): the pictures of one product, one tab "Resim n"
// each (object name "Page" + n) with a picture control filling it (no context menu; a click
// switches between natural size and stretched to the tab), GIFs animated. With rows to step
// through (fquery), "Geri" and "İleri" move one row back or forward and show that product; at
// either end the same product shows again. Dragging the window's background moves it; "Tamam"
// closes it.
//
// A picture that does not decode with the decoder of its ending stops the loading: its tab
// stays empty, the first tab shows and the error goes to `report` (the error capture).
// GUI thread only.
#include <QDialog>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::product::ui {

// A product row: stok_kodu and stok_adi.
struct ProductRow {
    QString stokKodu;
    QString stokAdi;
};

// The rows the viewer steps through.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    // Moves one row back (delta -1) or forward (+1), staying at the ends, and returns the row
    // then current; nullopt when there is none (the rows are gone).
    virtual std::optional<ProductRow> step(int delta) = 0;
};

// The rows of a grid in the order it shows them; stepping moves the grid's current row too.
// The grid may go away while the viewer is open: then stepping does nothing.
class GridPictureRows final : public PictureRows {
public:
    explicit GridPictureRows(grid::ui::GridView* grid);
    std::optional<ProductRow> step(int delta) override;

private:
    QPointer<grid::ui::GridView> grid_;
};

class TfrmResim : public QDialog {
    Q_OBJECT
public:
    // `db` must outlive the window; `report` receives the errors of loading (required).
    TfrmResim(db::Database& db, std::function<void(const std::exception&)> report,
              QWidget* parent = nullptr);
    ~TfrmResim() override;

    // sStok and sIsim: the product shown first.
    void setProduct(const QString& sStok, const QString& sIsim);
    // fquery: the rows "Geri" and "İleri" step through; without them the two buttons are hidden.
    void setRows(std::unique_ptr<PictureRows> rows);

    // Removes every tab and loads the pictures of the code in the code box.
    void loadPictures();
    void geri();
    void ileri();

    QTabWidget* pages() const { return pgcResim_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void clearPictures();
    void stepBy(int delta);

    db::Database& db_;
    std::function<void(const std::exception&)> report_;
    std::unique_ptr<PictureRows> rows_;
    QLineEdit* edtStokKodu_;
    QLineEdit* edtStokAdi_;
    QTabWidget* pgcResim_;
    QPushButton* btnGeri_;
    QPushButton* btnIleri_;
    QPushButton* btnTamam_;
    QPoint dragOffset_;
    bool loadedOnShow_ = false;
};

} // namespace trelvanto::product::ui
