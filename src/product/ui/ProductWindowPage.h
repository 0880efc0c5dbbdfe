#pragma once
// The product pages and windows as a part of the main window: the picture viewer for the
// catalogue grid ("Resim Göster", Ctrl+R, the picture column), the basket's picture column and
// the add-to-basket dialog's picture button; the OEM numbers page beside "Stok Listesi"; the
// catalogues (btnKatalog), the web catalogue (btnTaccat) and the OEM prices (btnOemFiyatlar,
// shown when the site's WebOem is on); the critical stock report is a declared page of its own.
// Also "Kısayol Tuşları" (TfrmTusBilgi), the calculator (ackCalculator, Ctrl+H), the supplier
// list and, for office users, the button "Robot Kelime Kayıtları" on the page "İşlemler".
//
// Public slots for the other parts (connected in WindowPageList.cpp):
//   showSearchRowPictures(row)  the catalogue grid's row; "Geri"/"İleri" step through the result
//   showRowPictures(row)        any grid's row with stok_kodu and stok_adi (the basket)
//   showPictures(code, name)    one product (the add-to-basket dialog, the equivalents)
//   showSupplierList()          the click on the search panel's label "Tedarikçi"
// GUI thread only.
#include "db/RecordSet.h"
#include "shell/ui/WindowPage.h"

#include <QPointer>

class QAction;

namespace trelvanto::basket::ui {
class AddToBasket;
}
namespace trelvanto::catalogue::ui {
class SearchPage;
}

namespace trelvanto::product::ui {

class CataloguePage;
class OemNumbersPage;
class WebPage;

class ProductWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    ProductWindowPage(shell::WindowContext& context, catalogue::ui::SearchPage& search,
                      basket::ui::AddToBasket& adder);

    void install() override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;
    void pageShown(const QString& pageName) override;

    OemNumbersPage& oemNumbers() const { return *oemNumbers_; }
    CataloguePage& catalogues() const { return *catalogues_; }
    WebPage& webCatalogue() const { return *webCatalogue_; }
    WebPage& oemPrices() const { return *oemPrices_; }

public Q_SLOTS:
    void showSearchRowPictures(const db::Row& row);
    void showRowPictures(const db::Row& row);
    void showPictures(const QString& stokKodu, const QString& stokAdi);
    void showSupplierList();
    void showShortcuts();
    void showCalculator();
    void showCorrections();

private:
    void openViewer(const QString& stokKodu, const QString& stokAdi, bool stepThroughSearch);
    void refreshOemNumbers();
    void report(const std::exception& error);
    bool sessionOpen() const;

    shell::WindowContext& context_;
    catalogue::ui::SearchPage& search_;
    basket::ui::AddToBasket& adder_;
    OemNumbersPage* oemNumbers_;
    CataloguePage* catalogues_;
    WebPage* webCatalogue_;
    WebPage* oemPrices_;
    QWidget* islemler_;
    QPointer<QAction> calculator_;
};

} // namespace trelvanto::product::ui
