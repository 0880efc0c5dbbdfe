// The product part in the main window on the demo site, signed in as the office user: the
// picture viewer from the catalogue grid, the OEM numbers page, the supplier list and the search
// after it, the catalogues, the web catalogue, the OEM prices, the critical stock report, the
// corrections window, the shortcuts and the calculator. Pages open in the system's browser here
// (TRELVANTO_EXTERNAL_BROWSER), caught by a URL handler.
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "product/ui/PictureViewer.h"
#include "product/ui/ProductPages.h"
#include "product/ui/ProductWindowPage.h"
#include "product/ui/SupplierList.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"
#include "web/ui/WebView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace trelvanto::product_test {
namespace {

using namespace trelvanto::shell;

// Opens the product parts of the main window on the demo site as the office user and checks what
// each one shows. With TRELVANTO_EXTERNAL_BROWSER set, addresses go to QDesktopServices, where
// Urls catches http, https and file URLs and records them. whenModal polls for the next modal
// dialog so a test can inspect or drive it while the call that opened it is still waiting. SetUp
// signs in, answers the customer choice, shows the window, and finds the search page and the
// product page. searchFor runs a quick search and can move the grid to a given code. Each test
// then triggers an entry, button or shortcut and checks the pages, dialogs, grid rows and recorded
// URLs.
class Urls : public QObject {
    Q_OBJECT
public:
    // Once registered for these schemes, QDesktopServices::openUrl calls the slot named "open" on
    // this object instead of the system handler.
    Urls() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unregistering here keeps the handlers from reaching into later tests once this object is
    // gone.
    ~Urls() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList opened;
public Q_SLOTS:
    // Keeps each URL as text, in the order they were opened.
    void open(const QUrl& url) { opened << url.toString(); }
};

// Runs `inside` on the next modal dialog as soon as it shows, then closes it if still open.
void whenModal(std::function<void(QDialog&)> inside) {
    // The timer has no parent and deletes itself once a dialog is found. Its 5 ms timeouts fire
    // inside the modal dialog's own event loop, which is why this works while the opening call is
    // blocked.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, inside] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        // A failing ASSERT inside the callback returns only from the callback, so the dialog is
        // still rejected below.
        inside(*dialog);
        // Rejecting a dialog the callback left open lets the call that opened it return so the
        // test can continue.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

class ProductWindowPageTest : public signin_test::DemoWindowTest {
protected:
    void SetUp() override {
        // Set before the base SetUp builds the window, so the window opens web pages through
        // QDesktopServices and they reach urls.
        qputenv("TRELVANTO_EXTERNAL_BROWSER", "1");
        DemoWindowTest::SetUp();
        // If the base setup failed there is no usable window to sign in with.
        if (HasFatalFailure())
            return;
        signInWith(QStringLiteral("OFIS"), QStringLiteral("ofis1"), kRepresentativeSignIn);
        // Startup asks for a customer; the hook answers with a fixed demo code instead of showing
        // a dialog.
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1500, 850);
        window->show();
        // FormShow runs the startup sequence, and on failure the last message shown is printed.
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        search = window_test::searchPageOf(*window);
        product = window->page<product::ui::ProductWindowPage>();
        ASSERT_NE(product, nullptr);
    }
    void shot(const char* name, QWidget* widget = nullptr) {
        if (const QString shots = qEnvironmentVariable("TRELVANTO_SHOTS"); !shots.isEmpty())
            (widget ? widget : window.get())
                ->grab()
                .save(QDir(shots).filePath(QString::fromLatin1(name)));
    }
    // Searches for `text` and makes `code` the grid's current row.
    void searchFor(const QString& text, const QString& code = {}) {
        // Shows the stock list of the search tab first, so the quick search box and the grid
        // belong to the visible page.
        window->showPage(QStringLiteral("tabArama"), QStringLiteral("tabStokListesi"),
                         QStringLiteral("btnArama"));
        search->panel()->quickSearch()->setText(text);
        search->bul();
        ASSERT_GT(search->grid()->rowCount(), 0);
        // Without a code, the current row is left as the search set it.
        if (code.isEmpty())
            return;
        const db::RecordSet rows = search->grid()->recordSet();
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.value(r, QStringLiteral("stok_kodu")).toString() == code) {
                search->grid()->setCurrentRow(r);
                return;
            }
        }
        // Reached only when no row has the code.
        FAIL() << "no row for " << code.toStdString();
    }
    QString firstPictureProduct() {
        // Picks the lowest KOD that has at least three pictures, or an empty string when the demo
        // has none.
        return db
            ->scalar(QStringLiteral("SELECT KOD FROM TBLEVRAK GROUP BY KOD "
                                    "HAVING COUNT(*) >= 3 ORDER BY KOD"))
            .toString();
    }

    catalogue::ui::SearchPage* search = nullptr;
    product::ui::ProductWindowPage* product = nullptr;
    // Constructed with the fixture, before SetUp runs, so the URL handlers are in place before the
    // window opens anything.
    Urls urls;
};

TEST_P(ProductWindowPageTest, ResimGosterOpensTheViewerThatStepsThroughTheResult) {
    const QString code = firstPictureProduct();
    ASSERT_FALSE(code.isEmpty()) << "the demo has a product with pictures in three formats";
    searchFor(code, code);
    // The viewer is reached through the search page's menu action named mmResimGoster.
    QAction* entry = search->menuAction(QStringLiteral("mmResimGoster"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    QStringList seen;
    // The viewer is modal, so its tabs are read inside whenModal while trigger() is still waiting.
    whenModal([&](QDialog& dialog) {
        auto* viewer = qobject_cast<product::ui::TfrmResim*>(&dialog);
        ASSERT_NE(viewer, nullptr);
        for (int i = 0; i < viewer->pages()->count(); ++i)
            seen << viewer->pages()->tabText(i);
        // The demo's third picture is an animated GIF of three frames.
        auto* gif = viewer->pages()->findChild<QLabel*>(QStringLiteral("Image3"));
        ASSERT_NE(gif, nullptr);
        ASSERT_NE(gif->movie(), nullptr);
        EXPECT_EQ(gif->movie()->frameCount(), 3);
        EXPECT_EQ(gif->movie()->state(), QMovie::Running);
        shot("resim-demo.png", viewer);
        EXPECT_TRUE(viewer->findChild<QPushButton*>(QStringLiteral("btnIleri"))->isVisible());
    });
    // The message count before and after the trigger must match, so no message may be shown.
    const auto messages = interaction.messages.size();
    entry->trigger();
    EXPECT_EQ(seen, (QStringList{"Resim 1", "Resim 2", "Resim 3"}));
    EXPECT_EQ(interaction.messages.size(), messages) << interaction.lastMessage().toStdString();
}

TEST_P(ProductWindowPageTest, TheOemPageShowsTheNumbersOfTheCurrentRow) {
    // Uses the lowest stock code that has OEM numbers, and counts its rows straight from the table
    // to compare with the page.
    const QString code =
        db->scalar(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKOEM")).toString();
    ASSERT_FALSE(code.isEmpty());
    searchFor(code, code);
    const int expected = db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_STOKOEM WHERE "
                                                   "STOK_KODU = :K"),
                                    {{QStringLiteral("K"), code}})
                             .toInt();
    window->showPage(QStringLiteral("tabArama"), QStringLiteral("tabOemNumaralari"),
                     QStringLiteral("btnArama"));
    EXPECT_TRUE(window->pages().isInnerPageVisible(QStringLiteral("tabOemNumaralari")));
    // The page header shows the current grid row's code and a non-empty name.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("pnlStokKodu"))->text(), code);
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("pnlStokAdi"))->text().isEmpty());
    grid::ui::GridView* list = product->oemNumbers().list();
    EXPECT_EQ(list->rowCount(), expected);
    EXPECT_EQ(list->columns().at(0).caption, QStringLiteral("Oem Numaraları"));
    shot("oem-numaralari.png");
}

TEST_P(ProductWindowPageTest, TheSupplierListPutsTheBrandIntoTheBoxAndTheSearchRuns) {
    // A broad search for "a" fills the grid before the supplier list opens.
    searchFor(QStringLiteral("a"));
    auto* marka = search->panel()->findChild<QComboBox*>(QStringLiteral("cmbMarka"));
    ASSERT_NE(marka, nullptr);
    QString chosen;
    // Clicking the second brand in the list chooses it.
    whenModal([&](QDialog& dialog) {
        auto* list = qobject_cast<product::ui::TfrmTedarikci*>(&dialog);
        ASSERT_NE(list, nullptr);
        QListWidget* cards = list->list();
        ASSERT_GT(cards->count(), 1);
        shot("tedarikci-demo.png", list);
        QListWidgetItem* item = cards->item(1);
        chosen = item->text();
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                          cards->visualItemRect(item).center());
    });
    product->showSupplierList();
    ASSERT_FALSE(chosen.isEmpty());
    // The chosen brand lands in cmbMarka and the search runs again, so every grid row has that
    // MARKA.
    EXPECT_EQ(marka->currentText(), chosen);
    ASSERT_GT(search->grid()->rowCount(), 0);
    for (int r = 0; r < search->grid()->rowCount(); ++r)
        EXPECT_EQ(search->grid()->recordSet().value(r, QStringLiteral("MARKA")).toString(), chosen);

    // Closed without a choice while the box holds a brand: the search still runs.
    search->grid()->clear();
    // Rejecting at once closes the list without a choice; the grid was cleared just before, so
    // rows showing again prove the search ran.
    whenModal([](QDialog& dialog) { dialog.reject(); });
    product->showSupplierList();
    EXPECT_EQ(marka->currentText(), chosen);
    EXPECT_GT(search->grid()->rowCount(), 0);
}

TEST_P(ProductWindowPageTest, CataloguesWebCatalogueAndOemPricesShowTheirPages) {
    MainToolbar& toolbar = window->toolbar();
    const auto messages = interaction.messages.size();
    // The office user sees all three buttons.
    for (const char* button : {"btnKatalog", "btnTaccat", "btnOemFiyatlar"})
        EXPECT_TRUE(toolbar.isButtonVisible(QString::fromLatin1(button))) << button;

    QTest::mouseClick(toolbar.button(QStringLiteral("btnKatalog")), Qt::LeftButton);
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabKatalog"));
    grid::ui::GridView* catalogues = product->catalogues().list();
    ASSERT_GT(catalogues->rowCount(), 0);
    EXPECT_EQ(catalogues->columns().at(0).caption, QStringLiteral("Katalog Adresleri"));
    // The double-click signal on row 0 opens that row's address, which urls records as the first
    // URL.
    Q_EMIT catalogues->rowDoubleClicked(0);
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened.first(),
              catalogues->recordSet().value(0, QStringLiteral("katalogadres")).toString());
    shot("kataloglar.png");

    // The web catalogue goes to its address the first time only.
    QTest::mouseClick(toolbar.button(QStringLiteral("btnTaccat")), Qt::LeftButton);
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabTeccat"));
    QTest::mouseClick(toolbar.button(QStringLiteral("btnArama")), Qt::LeftButton);
    QTest::mouseClick(toolbar.button(QStringLiteral("btnTaccat")), Qt::LeftButton);
    // Three clicks on btnTaccat, with another page in between, record just one URL: the site's
    // katalogAdresi.
    EXPECT_EQ(urls.opened.mid(1), QStringList{properties->katalogAdresi});
    // "Sayfayı Yenile" loads it again.
    QTest::mouseClick(
        product->webCatalogue().findChild<QPushButton*>(QStringLiteral("btnSayfaYenile")),
        Qt::LeftButton);
    // The refresh loads the same address a second time, making three URLs in all.
    EXPECT_EQ(urls.opened.size(), 3);
    shot("web-katalog.png");

    QTest::mouseClick(toolbar.button(QStringLiteral("btnOemFiyatlar")), Qt::LeftButton);
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("TabOemFiyatlar"));
    // The OEM prices page opens the demo's fixed price address.
    EXPECT_EQ(urls.opened.last(), QStringLiteral("https://oem.example.com/fiyatlar"));
    // None of these pages may have shown a message.
    EXPECT_EQ(interaction.messages.size(), messages) << interaction.lastMessage().toStdString();
}

TEST_P(ProductWindowPageTest, OfficeUsersGetTheCriticalStockReportAndTheCorrections) {
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabKritikStok"),
                     QStringLiteral("btnSatisDestek"));
    EXPECT_TRUE(window->pages().isInnerPageVisible(QStringLiteral("tabKritikStok")));
    pages::ui::DeclaredPage* report = nullptr;
    // The report is found by the page name in its spec, among all DeclaredPage children of the
    // window.
    for (auto* page : window->findChildren<pages::ui::DeclaredPage*>())
        if (page->spec().page == QLatin1String("tabKritikStok"))
            report = page;
    ASSERT_NE(report, nullptr);
    // The report grid holds rows only after btnKritikYenile is clicked.
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("btnKritikYenile")),
                      Qt::LeftButton);
    EXPECT_GT(report->grid()->rowCount(), 0);
    shot("kritik-stok.png");

    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabIslemler"),
                     QStringLiteral("btnSatisDestek"));
    auto* robot = window->findChild<QPushButton*>(QStringLiteral("btnRobot"));
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(robot->isVisible());
    shot("islemler.png");
    bool opened = false;
    // The corrections dialog is recognised by its object name.
    whenModal([&](QDialog& dialog) {
        opened = dialog.objectName() == QLatin1String("TfrmRobot");
        shot("robot-demo.png", &dialog);
    });
    QTest::mouseClick(robot, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_P(ProductWindowPageTest, ShortcutsAndCalculatorOpenFromTheWindow) {
    QAction* shortcuts = window->toolbar().action(QStringLiteral("actKisayolTuslari"));
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_TRUE(shortcuts->isVisible());
    int width = 0;
    // The callback records the width of the shortcuts dialog.
    whenModal([&](QDialog& dialog) { width = dialog.width(); });
    shortcuts->trigger();
    EXPECT_EQ(width, 541) << "office users are representatives";

    QString title;
    whenModal([&](QDialog& dialog) { title = dialog.windowTitle(); });
    // Ctrl+H goes to the active window, so the main window is made active before the key click.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(title, QStringLiteral("Hesap Makinası"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ProductWindowPageTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::product_test

#include "ProductWindowPageTest.moc"
