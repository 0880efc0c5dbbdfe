#pragma once
// The analysis pages and the stock movement windows as a part of the main window. Every analysis
// page is a declared page (analysis/AnalysisPages.h) on its inner page: "Bugün Giren Ürünler",
// "En Çok Satan Ürünler", "Marka Satış Analizi", "Alınan Ürünler" (tabStok); "Beklemedeki Evrak
// Listesi", "Kazanılan Puanlar" (tabFinans); "Plasiyer Sipariş Analiz", "Hareketsiz Stok",
// "Fiyatı Değişen Ürünler", "Plasiyer Prim Hesabı", "Marka Satış Analizi" (tabPlasiyer); "Sevke
// Hazır", "Sevk Edilemeyen", "Tüm Plasiyer Prim Hesabı", "Marka Satiş Analizi" (tabSatisDestek).
// It provides the menu items mmBugungiren, mmEnCokSatan and mmMarkaSatis.
//
// Product actions of the product pages: a double-click on the picture column of a row with a
// picture asks for the picture viewer, on the "Muadil" cell (above 0) for the equivalents, on any
// other cell (and Enter where the page takes it) for the add-to-basket entry with origin "liste".
// Nothing happens for an action whose signal nobody receives. GUI thread only.
#include "db/RecordSet.h"
#include "pages/PageSpec.h"
#include "shell/ui/WindowPage.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

namespace trelvanto::pages::ui {
class DeclaredPage;
}
namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}

namespace trelvanto::analysis::ui {

class AnalysisWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit AnalysisWindowPage(shell::WindowContext& context);
    ~AnalysisWindowPage() override;

    // The declared page on the inner page `pageName` (tabBugunGiren, ...); null for none.
    pages::ui::DeclaredPage* page(const QString& pageName) const;
    const std::vector<pages::ui::DeclaredPage*>& allPages() const { return pages_; }

    void install() override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;
    void representativeCodesLoaded(const QStringList& codes) override;

public Q_SLOTS:
    // "Stok Hareket" (Ctrl+Q) and "Cari Bazda Stok Hareket" (Ctrl+W) for a product row (its
    // stok_kodu and stok_adi), or for a code and name; modal.
    void showStockMovements(const db::Row& row);
    void showCustomerStockMovements(const db::Row& row);
    void showStockMovementsOf(const QString& stokKodu, const QString& stokAdi);
    void showCustomerStockMovementsOf(const QString& stokKodu, const QString& stokAdi);

Q_SIGNALS:
    // The picture viewer for a product row with a picture (stok_kodu, stok_adi).
    void picturesRequested(const db::Row& row);
    // SiparisEkle for a product ("liste").
    void addToBasketRequested(const QString& stokKodu, const QString& gonderimYeri);
    // The equivalents dialog for an equivalence group.
    void equivalentsRequested(const QString& muadilKod);
    // The invoice detail of a premium row.
    void invoiceDetailRequested(const QString& belgeNo, const QString& cariKod, const QDate& tarih,
                                const QString& cariIsim);
    // "Sevke Hazır": the order merging dialog for the row's customer, pre-filled (the option
    // "Sipariş Bakiye İşlemlerindekini getir" cleared, the customer's stocks fetched), modal; the
    // list is fetched again when it returns.
    void waybillRequested(const QString& cariKodu);
    // A stock movement window is about to open (tests close it from here).
    void stockMovementWindowOpening(QDialog* window);

private:
    pages::ui::DeclaredPage* addPage(pages::PageSpec spec);
    void connectProductActions(pages::ui::DeclaredPage* page);
    void productCellActivated(pages::ui::DeclaredPage* page, int row, const QString& field);
    void openMovementWindow(bool customer, const QString& stokKodu, const QString& stokAdi);
    void showAndRun(const QString& innerPage);

    shell::WindowContext& context_;
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    std::vector<pages::ui::DeclaredPage*> pages_;
};

} // namespace trelvanto::analysis::ui
