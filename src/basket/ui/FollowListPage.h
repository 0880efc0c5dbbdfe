#pragma once
// "Takip Edilecek Stok Listesi" (tabTakipListesi): the follow list of the customer acted for in
// the grid grdTakipListesi ("Stok Kodu", "Stok Adı", "Marka", "Üretici Kodu", "Miktar", "Stok
// Durumu"). A double-click asks for the add-to-basket dialog of the row's product; the grid's
// menu has "Satır Sil" (mmTakipSatirSil). GUI thread only.
#include "basket/ui/TrackingServices.h"

#include <QWidget>
#include <memory>

class QMenu;

namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}

namespace trelvanto::basket::ui {

class FollowListPage : public QWidget {
    Q_OBJECT
public:
    explicit FollowListPage(TrackingServices services, QWidget* parent = nullptr);
    ~FollowListPage() override;

    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return menu_; }

    // ap_TakipListesi for the customer acted for.
    void reload();
    // "Satır Sil" on the focused row, then the list again.
    void satirSil();

Q_SIGNALS:
    // SiparisEkle for the row's product, origin "liste".
    void addToBasketRequested(const QString& stokKodu, const QString& gonderimYeri);

private:
    TrackingServices services_;
    // The state pictures' files; they live as long as the grid showing them.
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    grid::ui::GridView* grid_;
    QMenu* menu_;
};

} // namespace trelvanto::basket::ui
