#pragma once
// The follow list's dialogs: "Takip Listesine Ekle" (a product and the quantity wanted) and
// "Takip Listesi Gelenler" (followed products back in stock, ticked into the basket). The logic
// is basket/FollowList; the dialogs bind controls to it. GUI thread only.
#include "db/RecordSet.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QSpinBox;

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

namespace trelvanto::basket::ui {

// "Takip Listesine Ekle": the product's code and name read-only and "Miktar" (a whole number,
// 0 at first). "Takibe Ekle" (btnTakibeEkle) writes through addToFollowList and closes;
// "İptal" closes without writing. An error goes to `reportError` and keeps the dialog open.
class FollowListAddDialog : public QDialog {
    Q_OBJECT
public:
    FollowListAddDialog(db::Database& db, Interaction& interaction, QString cariKodu,
                        const QString& stokKodu, const QString& stokAdi,
                        std::function<void(const std::exception&)> reportError,
                        QWidget* parent = nullptr);

private:
    void takibeEkle();

    db::Database& db_;
    Interaction& interaction_;
    QString cariKodu_;
    QString stokKodu_;
    std::function<void(const std::exception&)> reportError_;
    QSpinBox* miktar_;
};

// "Takip Listesi Gelenler" over the rows of the back-in-stock query: the product columns
// read-only and "Onay" editable; a tick is posted into the follow-list row at once, so a row
// ticked and left with "Vazgeç" shows ticked next time. "Sepete Ekle" (btnSepeteEkle) moves the
// ticked rows into the basket and closes, or keeps the dialog open when nothing is ticked;
// "Vazgeç" (btnVazgec) closes. Errors go to `reportError`.
class FollowListArrivalsDialog : public QDialog {
    Q_OBJECT
public:
    FollowListArrivalsDialog(db::Database& db, const shell::TProgramUser& user,
                             Interaction& interaction, db::RecordSet rows,
                             std::function<void(const std::exception&)> reportError,
                             QWidget* parent = nullptr);
    ~FollowListArrivalsDialog() override;

    grid::ui::GridView* grid() const { return grid_; }

Q_SIGNALS:
    // Lines went into the basket.
    void basketChanged();

private:
    void postTick(int row, bool ticked);
    void sepeteEkle();

    db::Database& db_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    std::function<void(const std::exception&)> reportError_;
    // The state pictures' files; they live as long as the grid showing them.
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    grid::ui::GridView* grid_;
};

} // namespace trelvanto::basket::ui
