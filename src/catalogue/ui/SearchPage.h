#pragma once
// The catalogue search page (tabArama): the search panel on top and the result area under it:
// the legend and currency panel, the result grid grdArama (its table view grdAramaView) with the
// context menu pmArama, and the information panel pnlIskonto (F12). The search itself is
// CatalogueSearch; the grid's layout, hints and colours are catalogue/layout. The page keeps no
// widget per result row: the grid is a model over the result's RecordSet.
//
// Hosting: the main window installs the page at the top of tabArama and, since the result grid
// belongs on the inner page tabStokListesi, moves takeResultArea() there; without that the result
// area stays under the panel. The start-up hooks call applySiteSettings, applyStartupCaptions,
// loadPickLists, GetGridValues and applyBrandProfile in that order. GUI thread only.
#include "catalogue/CatalogueSearch.h"
#include "catalogue/layout/GridStyles.h"
#include "catalogue/layout/GridValues.h"
#include "catalogue/layout/InstallationProfiles.h"
#include "grid/ui/ExcelSaveDialog.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QDialog;
class QSettings;
class QTimer;

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::shell {
struct MainWindowSettings;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::catalogue::ui {

class CatalogueIcons;
class SearchPanel;
class TfrmKolonAyar;

// Names of the context menu's entries, in the menu's order.
namespace menu {
inline constexpr auto TakipListesi = "mmTakipListesineEkle";       // "Takip Listesine Ekle"
inline constexpr auto AlanAyarlari = "mmAlanAyarlari";             // "Alan Ayarları"
inline constexpr auto ResimGoster = "mmResimGoster";               // "Resim Göster" Ctrl+R
inline constexpr auto MuadilleriniGoster = "mmMuadilleriniGoster"; // Ctrl+D
inline constexpr auto AramaExcel = "mmAramaExcel";                 // "Excel'e Aktar"
inline constexpr auto CariStokHareket = "mmCariStokHareket";       // Ctrl+W
inline constexpr auto StokHareket = "mmStokHareket";               // Ctrl+Q
inline constexpr auto StokKoduKopyala = "mmStokKoduKopyala";       // Ctrl+C
inline constexpr auto SiparisBakiye = "mmSiparisBakiye";
inline constexpr auto SiparisBakiyeCari = "mmSiparisBakiyeCari";
} // namespace menu

// What the page works with. The site connection is asked for each time it is needed, because
// sign-in and reconnection replace it; null means there is none yet.
struct SearchPageServices {
    std::function<db::Database*()> site;
    shell::TProperties& properties;
    shell::TProgramUser& user;
    Interaction& interaction;
    const Clock& clock;
    // Where the catalogue index is kept between runs; empty: built anew at each sign-in.
    QString indexCacheFolder;
    // The activity clock's whole minutes for the search log; empty: the search's own clock.
    std::function<int()> activeMinutes;
    // Where the user's own search options ("Yazarken Ara") are kept on this computer; null:
    // they are not kept between runs.
    QSettings* userSettings = nullptr;
};

class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(SearchPageServices services, QWidget* parent = nullptr);
    ~SearchPage() override;

    // Runs the column settings dialog; not set: exec().
    std::function<int(QDialog&)> runDialog;
    // The file chooser of "Excel'e Aktar".
    grid::ui::SaveFileChooser chooseExcelFile = grid::ui::chooseSaveFile;

    // --- start-up steps ---
    // The loaded site settings and role: the view (KATALOG_GORUNUM), the row colours RENK1..3,
    // the information panel (FIYATSEKMESI), "Excel'e Aktar" for office users and the order
    // balance entries for representatives.
    void applySiteSettings(const shell::MainWindowSettings& settings);
    // Captions of the status, balance and discount columns, the equivalent legend and the
    // currency panel. Throws db::DbError.
    void applyStartupCaptions();
    // cmbAna, cmbMarka and cmbAracMarka from the site. Throws db::DbError.
    void loadPickLists();
    // The user's column settings. Throws db::DbError.
    void GetGridValues();
    // The installation profile of CompanyBr for the signed-in user. Throws db::DbError (the
    // second sub-category list).
    void applyBrandProfile();
    // After the customer acted for changed: search again, or clear.
    void customerChanged();

    // --- commands ---
    void bul();
    void temizle();
    void onceki();
    void toggleView();
    void firsat();
    // The complementary search of a group's members (the group list's choice): "Temizle", the
    // members as the hidden list, "Bul", the list emptied again. No members: nothing happens.
    void complementarySearch(const QStringList& memberCodes);
    // A banner's search: `text` into "Hızlı Arama", `brand` into the brand box, "Bul".
    void searchFor(const QString& text, const QString& brand);
    // Both boxes emptied again (after a banner's search); nothing else changes.
    void clearSearchBoxes();
    // "Yazarken Ara" (off by default; loaded with the column settings, changed in their dialog):
    // while it is on, the grid follows "Hızlı Arama" as the user types. A pause of
    // kTypingPauseMs after a keystroke runs the search (a newer keystroke replaces the one
    // waiting); only its first kTypingRows rows are built, so the box never waits long. The
    // search the user stops at (leaving the box, or kSettlePauseMs without typing) is logged,
    // and its rows are completed when it found at most kCompletedRows products (more keep the
    // first rows until "Bul"); "Bul" and Enter work as ever and log their own search instead.
    static constexpr int kTypingPauseMs = 150;
    static constexpr int kSettlePauseMs = 2000;
    static constexpr int kTypingRows = 100;
    static constexpr int kCompletedRows = 2000;
    bool searchAsYouType() const { return yazarkenAra_; }
    void setSearchAsYouType(bool on);
    void toggleInfoPanel();    // F12 (unless the profile switched it off)
    void openColumnSettings(); // "Alan Ayarları"
    void focusQuickSearch();
    // Shares the host's actions of the same names (mmStokHareket, mmAramaExcel, ...) instead of
    // the page's own: each takes its entry's place in pmArama and runs the page's command while
    // the grid is shown. The host then decides their visibility.
    void useSharedActions(const std::function<QAction*(const QString& name)>& find);

    // --- parts ---
    SearchPanel* panel() const { return panel_; }
    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return pmArama_; }
    QAction* menuAction(const QString& name) const;
    // Whether the entry's command has its target (something connected to its signal); true for
    // the page's own commands.
    bool entryHasTarget(const QString& name) const;
    // Hides, and takes the shortcuts of, the page's own entries without a target.
    void hideEntriesWithoutTarget();
    // Shows or hides one of the page's own entries (never one without a target); a shared
    // entry (useSharedActions) is left to its owner.
    void setEntryShown(const QString& name, bool shown);
    QWidget* resultArea() const { return resultArea_; }
    // Takes the result area out of the page's layout, for the host to place (tabStokListesi).
    QWidget* takeResultArea();
    // The search on the current site connection; null while there is none.
    CatalogueSearch* search();

Q_SIGNALS:
    // tabArama with tabStokListesi in front and btnArama down.
    void searchPageRequested();
    // A search is running (the wait window) / has ended.
    void busyChanged(bool busy);
    // A command failed; without a receiver the error shows as a warning with its text.
    void errorOccurred(const std::exception& error);
    // The column settings were applied (start-up and after "Kaydet").
    void settingsApplied(const layout::SettingsEffects& effects);
    // The windows of other parts a row opens. An entry whose signal has no receiver is not
    // shown; a click on the row's icon does nothing then.
    void addToBasketRequested(const QString& stokKodu, const QString& gonderimYeri);
    void equivalentsRequested(const QString& muadilKod);
    void complementaryRequested(const QString& stokKodu);
    void picturesRequested(const db::Row& row);
    void followListRequested(const db::Row& row);
    void customerStockMovementsRequested(const db::Row& row);
    void stockMovementsRequested(const db::Row& row);
    void orderBalancesByStockRequested(const db::Row& row);
    void orderBalancesByCustomerRequested();

public:
    const layout::ResultGridLayout& gridLayout() const { return layout_; }
    const layout::BrandProfile& profile() const { return profile_; }
    const layout::SettingsEffects& settingsEffects() const { return effects_; }
    const layout::BasketCaptions& basketCaptions() const { return basketCaptions_; }
    const layout::ResultStyles& styles() const { return styles_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database* site() const;
    SearchPageHooks searchHooks();
    void run(const std::function<void(CatalogueSearch&)>& command);
    void report(const std::exception& error);
    void refreshColumns();
    void showResult(const db::RecordSet* rows);
    void updateInfoPanel();
    void setView(SearchView view);
    void buildResultArea();
    void paintCampaignLegend(); // the legend "Kampanyalı ürünler" in the campaign style's colour
    void buildMenu();
    void withCurrentRow(const std::function<void(CatalogueSearch&, const db::Row&)>& command);
    void copyFocusedCell();
    void exportToExcel();

    SearchSeams emitters();
    // Results as you type (SearchAsYouType.cpp).
    void setUpTyping();
    void typed();
    void runTypingSearch();
    void settleTyping();
    void quickSearchLeft();
    void stopTyping();
    void loadUserOptions();
    void storeUserOptions();

    SearchPageServices services_;
    std::unique_ptr<CatalogueIcons> icons_;
    std::unique_ptr<CatalogueSearch> search_;
    db::Database* searchSite_ = nullptr;
    SearchView view_ = SearchView::List;

    layout::ResultGridLayout layout_;
    layout::ResultStyles styles_;
    layout::BrandProfile profile_;
    layout::SettingsEffects effects_;
    layout::BasketCaptions basketCaptions_;

    SearchPanel* panel_ = nullptr;
    QWidget* resultArea_ = nullptr;
    grid::ui::GridView* grid_ = nullptr;
    QMenu* pmArama_ = nullptr;
    QWidget* pnlIskonto_ = nullptr;
    QLabel* lblBilgi_ = nullptr;
    QWidget* pnlDoviz_ = nullptr;
    QLabel* pnlEuro_ = nullptr;
    QLabel* pnlDolar_ = nullptr;
    QLabel* lblKampanyaLegend_ = nullptr;
    QLabel* lblMuadilLegend1_ = nullptr;
    QLabel* lblMuadilLegend2_ = nullptr;
    QLabel* lblStokDurumLegend_ = nullptr;
    bool loadingResult_ = false;
    bool infoShortcut_ = true;
    bool yazarkenAra_ = false;
    bool keepFocus_ = false; // a typing search is showing its result: the focus stays put
    QTimer* typingTimer_ = nullptr;
    QTimer* settleTimer_ = nullptr;
};

} // namespace trelvanto::catalogue::ui
