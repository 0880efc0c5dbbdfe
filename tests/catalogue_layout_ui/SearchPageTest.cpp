// The search page on the offscreen platform over a real SQLite site: typing into the quick
// search and pressing Enter fills the grid with the user's columns; the context menu, the row
// actions, the information panel, the column settings dialog, the currency panel, the view
// toggle and the brand profiles' controls.
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/KolonAyarDialog.h"
#include "catalogue/ui/SearchPanel.h"
#include "catalogue_layout/LayoutFixture.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/ProgramUser.h"
#include "shell/SiteSettingsLoader.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::catalogue;
using namespace trelvanto::catalogue::ui;

namespace {

// Seeds a fresh SQLite site with one warehouse and three products. Only FLT-100 has stock
// movements (10 in, 2 out) and an information text. The site also gets a euro rate of 0.98765 and
// one customer whose kl_marka is 2 and kl_baslik is 'BAYİ'.
class SearchPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        db->execScript(QStringLiteral(
            "INSERT INTO TB_DEPO (DEPO_KODU, DEPO_ADI, STOK_SIRA) VALUES (1, 'Merkez', 1);"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, "
            "URETICI_KODU) VALUES ('FLT-100', 'YAĞ FİLTRESİ', 'BOSCH', 100, 20, 'OE-1');"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
            "VALUES ('FLT-200', 'HAVA FİLTRESİ', 'MANN', 200, 20);"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
            "VALUES ('BLT-1', 'FREN BALATASI', 'BOSCH', 80, 20);"
            "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK) "
            "VALUES ('FLT-100', 1, 10, 2);"
            "INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('FLT-100', 'Motor yağı ile');"
            "INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ACIKLAMA, DOVIZ_DEGER) VALUES (3, 'EURO', "
            "0.98765);"
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('120.01.001', 'Ünlü Oto');"
            "UPDATE TB_CARISABIT SET kl_marka = 2, kl_baslik = 'BAYİ' "
            "WHERE CARI_KOD = '120.01.001';"));
        // The user is a customer signed in with the seeded code, so the page reads that customer's
        // column settings. DovizVisible makes the currency panel show.
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.KullaniciKodu = QStringLiteral("120.01.001");
        user.CariKodu = QStringLiteral("120.01.001");
        user.Aramayapsin = true;
        props.DovizVisible = true;
    }

    // The page after the start-up steps, shown.
    std::unique_ptr<SearchPage> startedPage() {
        // The database is handed over as a lambda, so the page reads the connection when it needs
        // it. Messages go to the scripted interaction, and times come from the fixed clock.
        auto page = std::make_unique<SearchPage>(
            SearchPageServices{[this] { return db.get(); }, props, user, interaction, clock});
        // Each basket request is recorded as "code/source" so that the row actions can be checked
        // in order.
        QObject::connect(page.get(), &SearchPage::addToBasketRequested,
                         [this](const QString& code, const QString& from) {
                             added.append(code + u'/' + from);
                         });
        // The same start-up order as StartedGrid in the layout tests, with pick lists loaded in
        // between: captions, pick lists, column settings, then the brand profile.
        page->applyStartupCaptions();
        page->loadPickLists();
        page->GetGridValues();
        page->applyBrandProfile();
        page->resize(1200, 700);
        page->show();
        // The window must be active so that key clicks and focus changes reach the line edit and
        // the table.
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return page;
    }

    // EXPECT rather than ASSERT: a missing widget is reported and the function returns nullptr.
    template <class W> W* child(SearchPage& page, const char* name) {
        W* found = page.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clearing first keeps the previous search text from joining the new one. Return is what
    // starts the search.
    void search(SearchPage& page, const QString& typed) {
        auto* edit = child<QLineEdit>(page, "edtHizliArama");
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Follows the grid's view order, so sorting is taken into account.
    QStringList shownCodes(const grid::ui::GridView& grid) {
        QStringList codes;
        for (int row : grid.rowsInViewOrder())
            codes.append(grid.recordSet().value(row, QStringLiteral("stok_kodu")).toString());
        return codes;
    }

    // Matches the bound field without regard to case and returns -1 when no column is bound to it.
    int columnOf(const grid::ui::GridView& grid, const QString& field) {
        const std::vector<grid::ColumnSpec>& columns = grid.columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                return static_cast<int>(c);
        return -1;
    }
    bool columnShown(const grid::ui::GridView& grid, const QString& field) {
        const int c = columnOf(grid, field);
        return c >= 0 && !grid.tableView()->isColumnHidden(c);
    }

    std::unique_ptr<db::Database> db;
    layout_test::TestProperties settings;
    shell::TProperties& props = settings.props;
    shell::TProgramUser user;
    ScriptedInteraction interaction;
    FixedClock clock{QDateTime(QDate(2024, 5, 6), QTime(10, 0))};
    QStringList added;
};

// A quick search must fill the grid with only the user's allowed columns. The result must carry
// the customer's caption, the Kolvex profile's OEM column, the balance colours and the list-price
// tooltip.
TEST_F(SearchPageTest, TypingAndEnterFillTheGridWithTheUsersColumns) {
    auto page = startedPage();
    grid::ui::GridView* grid = page->grid();
    EXPECT_EQ(grid->objectName(), "grdArama");
    EXPECT_EQ(grid->tableView()->objectName(), "grdAramaView");

    search(*page, QStringLiteral("filtre"));
    // Typed text is upper-cased with the Turkish dotted capital, so "filtre" becomes "FİLTRE". It
    // matches both filters by name but not the brake pad.
    EXPECT_EQ(child<QLineEdit>(*page, "edtHizliArama")->text(), "FİLTRE") << "typed in capitals";
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(shownCodes(*grid), (QStringList{"FLT-100", "FLT-200"}));
    EXPECT_TRUE(grid->tableView()->hasFocus());
    // Each search is logged to TB_ARAMA with its criterion.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KISIT1 FROM TB_ARAMA")).toString(),
              "[Hızlı Arama]->{FİLTRE} ");

    EXPECT_TRUE(columnShown(*grid, QStringLiteral("stok_kodu")));
    // kl_marka was seeded as 2 for this customer, and that value hides the Marka column.
    EXPECT_FALSE(columnShown(*grid, QStringLiteral("Marka"))) << "locked at 2";
    EXPECT_FALSE(columnShown(*grid, QStringLiteral("RENK1")));
    const int price = columnOf(*grid, QStringLiteral("sizin_fiat"));
    EXPECT_EQ(grid->model()->headerData(price, Qt::Horizontal).toString(), "BAYİ");
    // The Kolvex profile of the default build: manufacturer code right after the stock code.
    const int oem = columnOf(*grid, QStringLiteral("uretici_kodu"));
    EXPECT_EQ(grid->model()->headerData(oem, Qt::Horizontal).toString(), "OEM NO");
    EXPECT_EQ(grid->model()->index(0, oem).data().toString(), "OE-1");
    const int balance = columnOf(*grid, QStringLiteral("stok_bakiye"));
    // The balance is 10 - 2 = 8, shown green. FLT-200 has no movements and is shown red.
    EXPECT_EQ(grid->model()->index(0, balance).data().toString(), "8");
    EXPECT_EQ(grid->model()->index(0, balance).data(Qt::BackgroundRole).value<QColor>(),
              QColor(121, 255, 121));
    EXPECT_EQ(grid->model()->index(1, balance).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 91, 91));
    const int list = columnOf(*grid, QStringLiteral("LISTE_FIAT"));
    EXPECT_TRUE(grid->model()
                    ->index(0, list)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("İskonto : %")));

    // A search with no match empties the grid and reports the upper-cased text.
    search(*page, QStringLiteral("yokboyle"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(interaction.lastMessage(), " YOKBOYLE aramalı  ürün bulunamadı.. ");
}

TEST_F(SearchPageTest, RowActionsContextMenuAndInformationPanel) {
    auto page = startedPage();
    grid::ui::GridView* grid = page->grid();
    search(*page, QStringLiteral("FLT"));
    ASSERT_EQ(grid->rowCount(), 2);

    QStringList captions;
    for (QAction* action : page->contextMenu()->actions())
        captions.append(action->text());
    // Ten entries in this fixed order, whatever their visibility.
    EXPECT_EQ(captions, (QStringList{"Takip Listesine Ekle", "Alan Ayarları", "Resim Göster",
                                     "Muadillerini Göster", "Excel'e Aktar",
                                     "Cari Bazda Stok Hareket", "Stok Hareket", "Stok Kodu Kopyala",
                                     "Stok Bazında Sipariş Bakiyelerini Göster",
                                     "Cari Bazında Sipariş Bakiyelerini Göster"}));
    // With no site settings applied yet, the Excel and order-balance entries stay hidden.
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmAramaExcel"))->isVisible());
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmStokHareket"))->isVisible())
        << "Kolvex wants it, but no stock movement window is there to open";
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmSiparisBakiye"))->isVisible());

    // The role wants the order-balance entries; they show once their window is there.
    shell::MainWindowSettings office;
    office.roles.excelMenuItemsVisible = true;
    office.roles.orderBalanceMenuItemsVisible = true;
    // The role flag alone is not enough: mmSiparisBakiyeCari shows only once a receiver is
    // connected and the settings are applied again. mmSiparisBakiye, with no receiver, stays
    // hidden.
    page->applySiteSettings(office);
    EXPECT_TRUE(page->menuAction(QStringLiteral("mmAramaExcel"))->isVisible());
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmSiparisBakiyeCari"))->isVisible());
    QObject::connect(page.get(), &SearchPage::orderBalancesByCustomerRequested, [] {});
    page->applySiteSettings(office);
    EXPECT_TRUE(page->menuAction(QStringLiteral("mmSiparisBakiyeCari"))->isVisible());
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmSiparisBakiye"))->isVisible());

    // A single click adds nothing. A double click on row 1 adds FLT-200, and Return on row 0 adds
    // FLT-100, both with the source "liste".
    QTableView* table = grid->tableView();
    const int name = columnOf(*grid, QStringLiteral("stok_adi"));
    grid->setCurrentRow(1);
    const QRect cell = table->visualRect(table->model()->index(1, name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    table->setFocus();
    grid->setCurrentRow(0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(added, (QStringList{"FLT-200/liste", "FLT-100/liste"}));

    table->setFocus();
    // With the stock-code cell current, Ctrl+C puts the code on the clipboard.
    table->setCurrentIndex(table->model()->index(0, columnOf(*grid, "stok_kodu")));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "FLT-100");

    QStringList followed;
    QObject::connect(page.get(), &SearchPage::followListRequested, [&followed](const db::Row& row) {
        followed.append(row.text(QStringLiteral("stok_kodu")));
    });
    page->menuAction(QStringLiteral("mmTakipListesineEkle"))->trigger();
    EXPECT_EQ(followed, QStringList{"FLT-100"});

    QTemporaryDir dir;
    // The chooser returns an .xls name, but the export is expected under the .xlsx extension.
    page->chooseExcelFile = [&dir](QWidget*, const QString&) {
        return dir.filePath(QStringLiteral("arama.xls"));
    };
    page->menuAction(QStringLiteral("mmAramaExcel"))->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("arama.xlsx"))));

    // The information panel stays hidden until F12. It shows the TBLSTOKBIL text of the current
    // row and empties for FLT-200, which has none.
    auto* info = child<QWidget>(*page, "pnlIskonto");
    EXPECT_TRUE(info->isHidden());
    QTest::keyClick(table, Qt::Key_F12);
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(child<QLabel>(*page, "lblBilgi")->text(), "Motor yağı ile");
    grid->setCurrentRow(1);
    EXPECT_EQ(child<QLabel>(*page, "lblBilgi")->text(), "");
}

TEST_F(SearchPageTest, ColumnSettingsDialogSavesAndTheGridFollows) {
    auto page = startedPage();
    search(*page, QStringLiteral("FLT"));
    EXPECT_TRUE(columnShown(*page->grid(), QStringLiteral("arac_marka")));
    bool lockedRowHidden = false;
    // The dialog runs through this hook: the kl_marka row must be hidden because that setting is
    // locked. The script turns off the vehicle-brand column, renames the price caption and clicks
    // save, then returns the dialog's result.
    page->runDialog = [&lockedRowHidden](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Ayarlar");
        lockedRowHidden = dialog.findChild<QCheckBox*>(QStringLiteral("chkkl_marka"))->isHidden();
        dialog.findChild<QCheckBox*>(QStringLiteral("chkkl_arac"))->setChecked(false);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtBaslik"))->setText(QStringLiteral("NET"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnKaydet")),
                          Qt::LeftButton);
        return dialog.result();
    };
    layout::SettingsEffects applied;
    QObject::connect(page.get(), &SearchPage::settingsApplied,
                     [&applied](const layout::SettingsEffects& e) { applied = e; });
    page->menuAction(QStringLiteral("mmAlanAyarlari"))->trigger();

    EXPECT_TRUE(lockedRowHidden);
    // Saving leaves the locked kl_marka at 2 and stores kl_arac as 0 for the customer.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kl_marka FROM TB_CARISABIT")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kl_arac FROM TB_CARISABIT")).toInt(), 0);
    EXPECT_FALSE(columnShown(*page->grid(), QStringLiteral("arac_marka")));
    EXPECT_FALSE(columnShown(*page->grid(), QStringLiteral("Marka")));
    const int price = columnOf(*page->grid(), QStringLiteral("sizin_fiat"));
    EXPECT_EQ(page->grid()->model()->headerData(price, Qt::Horizontal).toString(), "NET");
    // The new settings are applied to the existing result without searching again, and
    // settingsApplied carries the effects.
    EXPECT_EQ(page->grid()->rowCount(), 2) << "the result stays";
    EXPECT_TRUE(applied.basketUnit);
}

TEST_F(SearchPageTest, CurrencyPanelViewToggleAndCaptions) {
    props.StokDurumCaption = QStringLiteral("MERKEZ");
    auto page = startedPage();
    EXPECT_FALSE(child<QWidget>(*page, "pnlDoviz")->isHidden());
    // The euro rate 0.98765 shows as ",9877". The dollar id has no row, so its label shows
    // ",0000".
    EXPECT_EQ(child<QLabel>(*page, "pnlEuro")->text(), ",9877");
    EXPECT_EQ(child<QLabel>(*page, "pnlDolar")->text(), ",0000");
    const int status = columnOf(*page->grid(), QStringLiteral("stok_durum"));
    EXPECT_EQ(page->grid()->model()->headerData(status, Qt::Horizontal).toString(), "MERKEZ");

    auto* toggle = child<QPushButton>(*page, "btnGorunum");
    EXPECT_FALSE(toggle->isHidden()) << "shown by the Kolvex profile";
    EXPECT_EQ(child<QLineEdit>(*page, "edtHizliArama")->width(), 400);
    // Toggling the view before any search only shows the message. After a search, the toggle
    // switches to the catalogue view, binds the picture column to STOK_IMG and searches again.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(interaction.lastMessage(), "En az bir kriter seçmelisiniz...");

    search(*page, QStringLiteral("FLT"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Liste Görünüm");
    EXPECT_EQ(columnOf(*page->grid(), QStringLiteral("IMG")), -1);
    EXPECT_GE(columnOf(*page->grid(), QStringLiteral("STOK_IMG")), 0);
    EXPECT_EQ(page->grid()->rowCount(), 2) << "searched again in the catalogue view";

    child<QLineEdit>(*page, "edtHizliArama")->setFocus();
    // F3 in the quick-search box clears both the text and the grid.
    QTest::keyClick(child<QLineEdit>(*page, "edtHizliArama"), Qt::Key_F3);
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(*page, "edtHizliArama")->text(), "");
}

TEST_F(SearchPageTest, BrandProfilesChangeTheSearchPanel) {
    // Each startedPage builds a new page from the current props, so changing CompanyBr selects the
    // profile of the next page.
    props.CompanyBr = QStringLiteral("Zorvi");
    auto zorvi = startedPage();
    for (const char* hidden : {"cmbAna", "lblAna", "cmbAlt1", "cmbAlt2", "cmbAracMarka", "cmbModel",
                               "cmbDurum", "lblDurum"})
        EXPECT_TRUE(child<QWidget>(*zorvi, hidden)->isHidden()) << hidden;
    EXPECT_FALSE(child<QWidget>(*zorvi, "btnGorunum")->isHidden());
    EXPECT_FALSE(zorvi->menuAction(QStringLiteral("mmStokHareket"))->isVisible())
        << "customers of Zorvi";

    props.CompanyBr = QStringLiteral("dravin");
    auto dravin = startedPage();
    EXPECT_FALSE(child<QWidget>(*dravin, "chkLDYedek")->isHidden());
    EXPECT_EQ(child<QLabel>(*dravin, "lblLDYedek")->text(), "Dip");
    EXPECT_EQ(child<QCheckBox>(*dravin, "chkKmp")->text(), "Kmp");
    EXPECT_EQ(child<QLabel>(*dravin, "lblMarka")->text(), "Marka");
    EXPECT_FALSE(child<QWidget>(*dravin, "btnFirsat")->isHidden());
    EXPECT_FALSE(child<QWidget>(*dravin, "cmbAna")->isHidden());
    // Unlike Kolvex and Zorvi, the dravin profile leaves the view toggle hidden.
    EXPECT_TRUE(child<QWidget>(*dravin, "btnGorunum")->isHidden());
}

TEST_F(SearchPageTest, SharedActionsOfTheHostTakeTheirEntriesPlace) {
    auto page = startedPage();
    QAction shared(QStringLiteral("Stok Hareket"));
    shared.setObjectName(QStringLiteral("mmStokHareket"));
    // A shared action found by name takes the place of entry 6, so the menu keeps ten entries and
    // menuAction returns the shared one.
    page->useSharedActions(
        [&shared](const QString& name) { return name == shared.objectName() ? &shared : nullptr; });
    const QList<QAction*> entries = page->contextMenu()->actions();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries[6], &shared);
    EXPECT_EQ(page->menuAction(QStringLiteral("mmStokHareket")), &shared);

    QStringList opened;
    QObject::connect(page.get(), &SearchPage::stockMovementsRequested,
                     [&opened](const db::Row& row) {
                         opened.append(row.text(QStringLiteral("stok_kodu")));
                     });
    // The shared action acts for the current row only while the grid is visible. The second
    // trigger, with the grid hidden, must not emit.
    search(*page, QStringLiteral("BALATA"));
    shared.trigger();
    page->grid()->hide();
    shared.trigger(); // another page is in view
    EXPECT_EQ(opened, QStringList{"BLT-1"});
}

TEST_F(SearchPageTest, PickListsAndTheResultAreaCanBeHostedElsewhere) {
    auto page = startedPage();
    auto* brands = child<QComboBox>(*page, "cmbMarka");
    // The brand pick list starts with an empty item, and the site's brands follow it.
    EXPECT_EQ(brands->itemText(0), "");
    EXPECT_GE(brands->findText(QStringLiteral("MANN")), 1);

    QWidget host;
    // After the result area moves to another parent, the grid is no longer a child of the page.
    // The page still searches into it through grid().
    auto* area = page->takeResultArea();
    area->setParent(&host);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("grdArama")), nullptr);
    search(*page, QStringLiteral("BALATA"));
    EXPECT_EQ(shownCodes(*page->grid()), QStringList{"BLT-1"});
}

} // namespace
