// The catalogue search page inside the main window, over a small demo site: a customer searches
// from the quick-search box, the page follows every customer change (search again, clear, or
// leave it to the basket page), ProgramAktifMi runs again when the page comes into view, the
// brand profile switches the window's buttons and menu items, and the grid's column widths
// outlive the program.
#include "basket/ui/BasketPage.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "notices/ui/NoticesWindowPage.h"
#include "shell/DataModule.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/MainWindow.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"
#include "site/demo/DemoSeeder.h"
#include "support/ScriptedInteraction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

const QString kCustomer = QStringLiteral("120.01.001"); // "bayi1" on terminal 1

class MainWindowSearchTest : public signin_test::DemoWindowTest {
protected:
    // Signs in through the sign-in logic and runs the start-up with the window on screen.
    void startAs(const QString& code, const QString& password, int mode, int terminal) {
        signInWith(code, password, mode, terminal);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        // The start-up's overdue-debt warning for a demo customer with open debts.
        interaction.messages.clear();
    }
    void startAsCustomer() { startAs(kCustomer, QStringLiteral("bayi1"), kCustomerSignIn, 1); }

    catalogue::ui::SearchPage& page() const { return *window_test::searchPageOf(*window); }
    QLineEdit* quickSearch() const { return page().panel()->quickSearch(); }
    grid::ui::GridView& grid() const { return *page().grid(); }
    QString currentPage() const { return window->pages().currentPageName(); }
    void press(const char* button) {
        QTest::mouseClick(window->toolbar().button(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // Types into the quick-search box and presses "Bul".
    void searchFor(const QString& word) {
        quickSearch()->clear();
        QTest::keyClicks(quickSearch(), word);
        QTest::mouseClick(page().panel()->findButton(), Qt::LeftButton);
    }
    QStringList shownCodes() const {
        QStringList codes;
        for (const db::Row& row : grid().recordSet())
            codes << row.text(QStringLiteral("stok_kodu"));
        return codes;
    }
    int searchesLogged() const {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toInt();
    }

    // A product of the site and a word of its name that the search finds it by (plain letters,
    // which the key clicks can type).
    std::pair<QString, QString> someProduct() const {
        const db::RecordSet rows = db->query(
            QStringLiteral("SELECT STOK_KODU, STOK_ADI FROM TB_STOKSABIT ORDER BY STOK_KODU"));
        for (const db::Row& row : rows) {
            for (const QString& word :
                 row.text(QStringLiteral("STOK_ADI")).split(u' ', Qt::SkipEmptyParts)) {
                const bool plain = std::all_of(word.cbegin(), word.cend(), [](QChar c) {
                    return c.unicode() < 128 && c.isLetter();
                });
                if (plain && word.size() >= 3)
                    return {row.text(QStringLiteral("STOK_KODU")), word};
            }
        }
        ADD_FAILURE() << "no product name with a plain word";
        return {};
    }
};

TEST_P(MainWindowSearchTest, ACustomerSearchesFromTheQuickSearchBoxAndTheGridFills) {
    startAsCustomer();

    // The panel sits on tabArama, the result grid on its inner page "Stok Listesi"; the start-up
    // filled the pick lists.
    MainPages& pages = window->pages();
    EXPECT_TRUE(pages.page(QStringLiteral("tabArama"))->isAncestorOf(quickSearch()));
    EXPECT_TRUE(pages.page(QStringLiteral("tabStokListesi"))->isAncestorOf(&grid()));
    // The demo site shows order balances at start, and this customer has some.
    EXPECT_EQ(currentPage(), QStringLiteral("tabSiparis"));
    EXPECT_EQ(pages.currentInnerPageName(QStringLiteral("tabSiparis")),
              QStringLiteral("tab_SiparisBakiye"));
    EXPECT_GT(page().findChild<QComboBox*>(QStringLiteral("cmbMarka"))->count(), 1);
    EXPECT_GT(page().findChild<QComboBox*>(QStringLiteral("cmbAna"))->count(), 1);

    const auto [code, word] = someProduct();
    const int logged = searchesLogged(); // the demo site has a search history of its own
    searchFor(word);
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
    EXPECT_GT(grid().rowCount(), 0);
    EXPECT_TRUE(shownCodes().contains(code)) << word.toStdString();
    EXPECT_EQ(pages.currentInnerPageName(QStringLiteral("tabArama")),
              QStringLiteral("tabStokListesi"));
    ASSERT_EQ(searchesLogged(), logged + 1);
    const db::RecordSet log = db->query(
        QStringLiteral("SELECT KULLID, TERMINALNO, SONUC FROM TB_ARAMA ORDER BY ID DESC LIMIT 1"));
    EXPECT_EQ(log.row(0).text(QStringLiteral("KULLID")), kCustomer);
    EXPECT_EQ(log.row(0).toInt(QStringLiteral("TERMINALNO")), 1);
    EXPECT_EQ(log.row(0).toInt(QStringLiteral("SONUC")), grid().rowCount());

    // The grid's menu carries the window's shared entries with their shortcuts; the brand's
    // profile (Kolvex) wants "Stok Hareket", and the stock movement window serves it.
    QAction* stockMovements = window->toolbar().action(QStringLiteral("mmStokHareket"));
    QAction* equivalents = window->toolbar().action(QStringLiteral("mmMuadilleriniGoster"));
    const QList<QAction*> entries = page().contextMenu()->actions();
    EXPECT_TRUE(entries.contains(stockMovements));
    EXPECT_TRUE(entries.contains(equivalents));
    EXPECT_TRUE(stockMovements->isVisible() && stockMovements->isEnabled());
    EXPECT_EQ(stockMovements->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(equivalents->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

    // Ctrl+F from another page: the search page, btnArama down, the focus in the quick search.
    press("btnSepet");
    ASSERT_EQ(currentPage(), QStringLiteral("tabSepet"));
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(currentPage(), QStringLiteral("tabArama"));
    EXPECT_EQ(window->toolbar().pressedButton(), QStringLiteral("btnArama"));
    EXPECT_EQ(QApplication::focusWidget(), quickSearch());
}

// Coming back to the search page asks the site again whether the program may run.
// A banner of kind "A" naming only a brand: the search page comes into view with that brand's
// products only, and both boxes are empty again afterwards.
TEST_P(MainWindowSearchTest, ABannersBrandOnlySearchListsThatBrand) {
    startAsCustomer();
    const QString brand =
        db->scalar(QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE MARKA <> '' "
                                  "GROUP BY MARKA ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
    ASSERT_FALSE(brand.isEmpty());
    auto* notices = window->page<notices::ui::NoticesWindowPage>();
    ASSERT_NE(notices, nullptr);
    Q_EMIT notices->catalogueSearchRequested(QString(), brand);
    EXPECT_EQ(currentPage(), QStringLiteral("tabArama"));
    ASSERT_GT(grid().rowCount(), 0);
    for (const db::Row& row : grid().recordSet())
        EXPECT_EQ(row.text(QStringLiteral("Marka")), brand);
    Q_EMIT notices->searchBoxesClearRequested();
    EXPECT_TRUE(page().panel()->criteria().marka.isEmpty());
    EXPECT_TRUE(quickSearch()->text().isEmpty());
}

TEST_P(MainWindowSearchTest, TheSiteSwitchingTheProgramOffEndsItWhenTheSearchPageComesBack) {
    startAsCustomer();
    QSignalSpy closed(window.get(), &TfrmListeMain::programClosed);
    press("btnSepet");
    press("btnArama");
    press("btnSepet");
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(interaction.messages.isEmpty());

    db->exec(QStringLiteral("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE = 1"));
    press("btnArama");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(session.GirisYapildi);
    EXPECT_TRUE(interaction.questions.isEmpty()) << "no close question";
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution,
                   QStringLiteral("Sistem bakımdadır, lütfen daha sonra deneyiniz.")}}));
}

// After MusteriYukle: with the basket page in view the basket refreshes; with any other page in
// view the search runs again for the new customer when a criterion is given, else the search
// page is cleared.
TEST_P(MainWindowSearchTest, ACustomerChangeSearchesAgainClearsOrLeavesItToTheBasket) {
    QStringList customers;
    for (const db::Row& row : db->query(QStringLiteral(
             "SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01' ORDER BY CARI_KOD")))
        customers << row.text(QStringLiteral("CARI_KOD"));
    ASSERT_GE(customers.size(), 2);
    window->startupHooks().chooseCustomer = [&](const QStringList&) { return customers[0]; };
    int basketRefreshes = 0;
    QObject::connect(window_test::basketPageOf(*window), &basket::ui::BasketPage::refreshed,
                     [&] { ++basketRefreshes; });
    startAs(QStringLiteral("P01"), QStringLiteral("plasiyer1"), kRepresentativeSignIn, 1);
    ASSERT_EQ(user.CariKodu, customers[0]);

    const QString word = someProduct().second;
    const int logged = searchesLogged(); // the demo site has a search history of its own
    searchFor(word);
    ASSERT_GT(grid().rowCount(), 0);
    ASSERT_EQ(searchesLogged(), logged + 1);

    struct Case {
        const char* name;
        const char* button; // the page in view
        bool criterion;
        int searches;   // logged by this test afterwards
        bool rowsShown; // the grid after the change
        const char* pageInView;
        bool basketRefreshed;
    };
    const Case cases[] = {
        {"search page, criterion given", "btnArama", true, 2, true, "tabArama", false},
        {"another page, criterion given", "btnPlasiyer", true, 3, true, "tabArama", false},
        {"basket page", "btnSepet", true, 3, true, "tabSepet", true},
        {"no criterion", "btnArama", false, 3, false, "tabArama", false},
    };
    int next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.button);
        if (!c.criterion)
            quickSearch()->clear();
        const QString customer = customers[next];
        next = 1 - next;
        const int refreshesBefore = basketRefreshes;
        user.MusteriYukle(*data->dbSirket, customer, user.TerninalNo);
        ASSERT_EQ(user.CariKodu, customer);
        EXPECT_EQ(searchesLogged() - logged, c.searches);
        EXPECT_EQ(grid().rowCount() > 0, c.rowsShown);
        EXPECT_EQ(currentPage(), QString::fromLatin1(c.pageInView));
        EXPECT_EQ(basketRefreshes > refreshesBefore, c.basketRefreshed);
    }
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
}

// The profile of the company brand shows or hides the window's own buttons and menu items,
// where their work is built.
TEST_P(MainWindowSearchTest, TheBrandProfileSwitchesTheWindowsButtonsAndMenuItems) {
    struct Case {
        const char* brand;
        bool stockMovements;  // mmStokHareket
        bool basketExcel;     // mmSepetExcel
        bool orderOperations; // btnSiparisIslemleri
    };
    for (const Case& c : {Case{"Kolvex", true, false, false}, Case{"Zorvi", false, true, true},
                          Case{"Diger", false, false, false}}) {
        SCOPED_TRACE(c.brand);
        createWindow();
        properties->CompanyBr = QString::fromLatin1(c.brand);
        startAsCustomer();
        MainToolbar& bar = window->toolbar();
        QAction* stock = bar.action(QStringLiteral("mmStokHareket"));
        QAction* excel = bar.action(QStringLiteral("mmSepetExcel"));
        EXPECT_EQ(stock->isVisible() && stock->isEnabled(), c.stockMovements);
        EXPECT_EQ(excel->isVisible() && excel->isEnabled(), c.basketExcel);
        EXPECT_EQ(bar.isButtonVisible(QStringLiteral("btnSiparisIslemleri")), c.orderOperations);
    }
}

// Widths the user gives the grid's columns stay through new rows and new columns, are stored at
// ProgramClose, and come back in the next window; widths left as designed are not stored.
TEST_P(MainWindowSearchTest, ColumnWidthsSurviveTheProgramsCloseAndANewWindow) {
    startAsCustomer();
    QTableView* table = grid().tableView();
    QStringList fields;
    QList<int> sections;
    for (std::size_t c = 0; c < grid().columns().size() && fields.size() < 2; ++c) {
        const int section = static_cast<int>(c);
        if (!table->isColumnHidden(section) && !grid().columns()[c].field.isEmpty()) {
            fields << grid().columns()[c].field;
            sections << section;
        }
    }
    ASSERT_EQ(fields.size(), 2);
    table->horizontalHeader()->resizeSection(sections[0], 173);
    table->horizontalHeader()->resizeSection(sections[1], 311);

    searchFor(someProduct().second); // new rows
    ASSERT_GT(grid().rowCount(), 0);
    QTest::mouseClick(page().panel()->viewButton(), Qt::LeftButton); // new columns
    ASSERT_EQ(page().panel()->viewButton()->text(), QStringLiteral("Liste Görünüm"));
    QCoreApplication::processEvents();
    EXPECT_EQ(table->columnWidth(sections[0]), 173);
    EXPECT_EQ(table->columnWidth(sections[1]), 311);

    interaction.answers.enqueue(true);
    ASSERT_TRUE(window->close());

    createWindow();
    EXPECT_EQ(window->controlState().columnWidths,
              (QMap<QString, int>{{fields[0], 173}, {fields[1], 311}}));
    startAsCustomer();
    EXPECT_EQ(grid().tableView()->columnWidth(sections[0]), 173);
    EXPECT_EQ(grid().tableView()->columnWidth(sections[1]), 311);
}

INSTANTIATE_TEST_SUITE_P(Backends, MainWindowSearchTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
