#pragma once
// The basket page (the content of tabSepet): the choice "Kullanıcı Sepeti" / "Tüm Sepet", the
// box "Tümünü Seç", the grid grdSepet (its table view grdSepetView) over ap_Sepet with the
// context menu pmSepet, the totals, the order note, the shipping place and the commands. The
// logic is basket/Basket.h, basket/BasketTransfer.h, basket/OpenBaskets.h and the grid as data
// basket/BasketGrid.h; the page binds them. GUI thread only.
//
// Controls: chkTumunuSec, rdoKullaniciSepeti, rdoTumSepet, btnDosyadanSiparis, grdSepet,
// pnlSepetAlt (BasketFooter), pnlCariHost (the place of the quick-customer panel pnlCari). Menu
// pmSepet: mmSatirSil "Satır Sil", mmMiktarDegistir "Miktar Değiştir", mmSepetExcel "Excel'e
// Aktar", mmStokKoduKopyala "Stok Kodu Kopyala" (Ctrl+C), mmSeciliurunleriFarkliCariyeaktar "Seçili
// Ürünleri Farklı Cariye aktar". Window actions: ackSepetSecim (Ctrl+M), ackMusteriSepetSecim
// (Ctrl+B), ackTumSepetSecim (Ctrl+N).
#include "basket/Basket.h"
#include "basket/BasketGrid.h"
#include "basket/OpenBaskets.h"
#include "grid/ui/ExcelSaveDialog.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDialog;
class QMenu;
class QPushButton;
class QRadioButton;

namespace trelvanto::catalogue::ui {
class CatalogueIcons;
}
namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::shell {
struct MainWindowSettings;
class TProperties;
} // namespace trelvanto::shell

namespace trelvanto::basket::ui {

class BasketFooter;

struct BasketPageServices {
    // The site connection, asked for at each use (sign-in and reconnection replace it); null
    // while there is none.
    std::function<db::Database*()> site;
    const shell::TProperties& properties;
    shell::TProgramUser& user;
    Interaction& interaction;
    // Customer lookups: the open-basket commands and the transfer dialog's "...".
    customer::CustomerLookup lookup;
    // ProgramAktifMi for the user's type when the page is shown: false ends the program; empty:
    // the program stays on.
    std::function<bool()> programAktifMi;
};

class BasketPage : public QWidget {
    Q_OBJECT
public:
    explicit BasketPage(BasketPageServices services, QWidget* parent = nullptr);
    ~BasketPage() override;

    // Runs the transfer dialog and the quick-order dialog; not set: exec().
    std::function<int(QDialog&)> runDialog;
    // The quick order's file choice.
    std::function<QString(QWidget*)> chooseOrderFile;
    grid::ui::SaveFileChooser chooseExcelFile = grid::ui::chooseSaveFile;

    // --- start-up and settings ---
    // Captions of the status, balance and discount columns and "CEP %" (SearchPage's
    // basketCaptions after its applyStartupCaptions).
    void applyCaptions(const catalogue::layout::BasketCaptions& captions);
    // The user's column settings (SearchPage::settingsApplied).
    void applySettingsEffects(const catalogue::layout::SettingsEffects& effects);
    // A customer's rights (pictures, equivalents, balances).
    void applyRights(const std::optional<shell::CustomerRights>& rights);
    // Row colours, "Excel'e Aktar" for office users, the special-price column, shipping places.
    void applySiteSettings(const shell::MainWindowSettings& settings);
    // The brand's basket columns and its menu and button switches (mmSepetExcel, btnSepetSil).
    void applyBrandProfile(const catalogue::layout::BrandProfile& profile);
    // The stock legend's text, the customers' hint of "3ARA".
    void setStatusLegendText(const QString& text) { legendText_ = text; }
    // Uses the host's actions of the same names (mmSepetExcel, mmSeciliurunleriFarkliCariyeaktar)
    // in pmSepet; the host decides their visibility.
    void useSharedActions(const std::function<QAction*(const QString& name)>& find);
    // Puts the quick-customer panel at the left of the page.
    void setSidePanel(QWidget* panel);
    // The open-basket commands, for the main window to add to itself (their shortcuts work
    // wherever the window has the focus); each is visible only for the users it serves.
    QList<QAction*> windowActions() const;

    // --- commands ---
    // Showing the page (only after sign-in): ProgramAktifMi, the refresh, and for
    // representatives the quick-customer panel.
    void pageShown();
    // actSepetOpen: the basket of the scope with its totals; the focused line kept. An error
    // shows "Hata : " and the text as a caution.
    void refresh();
    // The check before closing: refresh, switch to "Tüm Sepet" (refreshing again when the
    // choice changes) and whether the basket has lines; any error answers no.
    bool basketHasItems();
    void tickAll(bool checked); // "Tümünü Seç"
    void deleteBasket();        // "Tüm Sepeti Sil"
    void deleteFocusedLine();   // "Satır Sil"
    void changeQuantity();      // "Miktar Değiştir"
    void transferTicked();      // "Seçili Ürünleri Farklı Cariye aktar"
    void copyFocusedCell();     // "Stok Kodu Kopyala"
    void exportToExcel();       // "Excel'e Aktar"
    void quickOrderFromFile();  // "Dosyadan Sipariş": the quick order from a file, then refresh
    // "Sipariş Gönder": refresh, then a ticked line that breaks the quantity rules refuses the
    // order with a caution naming it (QuantityRules.h); otherwise orderRequested.
    void sendOrder();
    void chooseOpenBasket(OpenBasketCommand command);

    BasketScope scope() const;
    void setScope(BasketScope scope);
    const BasketContents& contents() const { return contents_; }
    grid::ui::GridView* grid() const { return grid_; }
    BasketFooter* footer() const { return footer_; }
    QMenu* contextMenu() const { return pmSepet_; }
    QAction* menuAction(const QString& name) const;

Q_SIGNALS:
    // The basket was read again (after every change of this page).
    void refreshed();
    // SiparisEkle(code, "sepet"): double-click on a line and "Miktar Değiştir"; the page
    // refreshes afterwards.
    void addToBasketRequested(const QString& stokKodu, const QString& origin);
    // The equivalents dialog for a group key (the "M" column); the page refreshes afterwards.
    void equivalentsRequested(const QString& muadilKod);
    // The picture viewer for a line (the picture column with IMG "1").
    void picturesRequested(const db::Row& row);
    // A representative's page was shown: the quick-customer panel reads its list again.
    void customerPanelReloadRequested();
    // "Sipariş Gönder" (order placement).
    void orderRequested();
    // A command failed; without a receiver the error shows as a warning with its text.
    void errorOccurred(const std::exception& error);

private:
    db::Database* site() const;
    void report(const std::exception& error);
    void setOwnEntryShown(const QString& name, bool shown);
    void rebuildColumns();
    void showRuleColumn(); // "Kural" while a line of the basket breaks the quantity rules
    void buildMenu();
    void buildActions();
    void cellDoubleClicked(int row, const QString& field);
    void tickToggled(int row, bool checked);
    std::optional<db::Row> focusedLine() const;

    BasketPageServices services_;
    std::unique_ptr<catalogue::ui::CatalogueIcons> icons_;
    BasketGridInputs inputs_;
    catalogue::layout::ResultStyles styles_;
    QString legendText_;
    BasketContents contents_;

    QCheckBox* tumunuSec_ = nullptr;
    QRadioButton* kullaniciSepeti_ = nullptr;
    QRadioButton* tumSepet_ = nullptr;
    QPushButton* dosyadanSiparis_ = nullptr;
    grid::ui::GridView* grid_ = nullptr;
    BasketFooter* footer_ = nullptr;
    QWidget* sideHost_ = nullptr;
    QMenu* pmSepet_ = nullptr;
    QList<QAction*> windowActions_;
    bool refreshing_ = false;
};

} // namespace trelvanto::basket::ui
