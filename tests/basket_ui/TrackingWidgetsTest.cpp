// The follow list's dialogs and the order page inside the main window, offscreen: "Takip Listesi
// Gelenler" keeps the dialog open without ticks and remembers a tick left with "Vazgeç"; "Takip
// Listesine Ekle" writes one row; on the demo site a customer sees his waiting and transferred
// orders with their lines, his follow list and his order balances, moves an arrival into the
// basket through "Takip Listesi Denetle".
#include "basket/BasketFixture.h"
#include "basket/FollowList.h"
#include "basket/ui/FollowListDialogs.h"
#include "basket/ui/FollowListPage.h"
#include "basket/ui/OrderListPages.h"
#include "basket/ui/TrackingWindowPage.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Saves what the widget currently draws as `<name>.png` in a fixed folder. The folder is created
// first so the save has somewhere to go. The tests only produce these pictures and never compare
// them.
void shoot(QWidget& widget, const char* name) {
    const QString folder = QStringLiteral("/tmp/shots/19");
    QDir().mkpath(folder);
    widget.grab().save(folder + u'/' + s(name) + QStringLiteral(".png"));
}

// Finds the index of the grid column whose field matches `field` regardless of case, so
// "stok_durum" also finds a column spelled "STOK_DURUM". Returns -1 when no column matches, which
// callers must handle.
int columnOf(const grid::ui::GridView& grid, const char* field) {
    const std::vector<grid::ColumnSpec>& columns = grid.columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field.compare(s(field), Qt::CaseInsensitive) == 0)
            return static_cast<int>(c);
    return -1;
}

// The picture in the "Stok Durumu" cell of the grid's first row in state `code`; a null image
// when the cell has none.
QImage statePicture(const grid::ui::GridView& grid, const char* code) {
    // A missing state column fails the test and returns a null image. That null image then fails
    // the caller's own checks instead of crashing on index -1.
    const int column = columnOf(grid, "stok_durum");
    if (column < 0) {
        ADD_FAILURE() << "no column stok_durum in " << grid.objectName().toStdString();
        return {};
    }
    // The field is taken as the grid spells it, not as searched for, so the record lookup below
    // uses the grid's own column name.
    const QString field = grid.columns()[static_cast<std::size_t>(column)].field;
    const db::RecordSet rows = grid.recordSet();
    // Only the first row in state `code` is looked at. The stored state is trimmed so a code
    // padded with blanks still matches.
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.row(r).text(field).trimmed() != s(code))
            continue;
        // The picture is read from the model's DecorationRole at the same row index as the record
        // set. This relies on the model showing the record set's rows in the same order.
        const QVariant decoration =
            grid.model()->data(grid.model()->index(r, column), Qt::DecorationRole);
        // Rendered at 16×16, the same size cataloguePicture uses, so the two images can be
        // compared pixel for pixel.
        return decoration.value<QIcon>().pixmap(16, 16).toImage();
    }
    ADD_FAILURE() << "no row in state " << code << " in " << grid.objectName().toStdString();
    return {};
}

// The picture the catalogue grid shows for the state `code`.
QImage cataloguePicture(const char* code) {
    // The catalogue keys its state pictures as "status/" plus the state code, e.g. "status/1VAR".
    catalogue::ui::CatalogueIcons icons;
    return icons.icon(QStringLiteral("status/") + s(code)).pixmap(16, 16).toImage();
}

// Two null images compare equal. So the picture is first required to exist, otherwise a grid
// showing nothing would pass whenever the catalogue also had no picture for the code.
void expectCataloguePicture(const grid::ui::GridView& grid, const char* code) {
    const QImage shown = statePicture(grid, code);
    EXPECT_FALSE(shown.isNull()) << grid.objectName().toStdString() << " shows no picture for "
                                 << code;
    EXPECT_TRUE(shown == cataloguePicture(code))
        << grid.objectName().toStdString() << " shows another picture for " << code;
}

// Checks the Onay box of model row `row` through setData with CheckStateRole, as a click on the
// box would, so the dialog's own handling of the tick runs.
void tick(grid::ui::GridView& grid, int row) {
    grid.model()->setData(grid.model()->index(row, columnOf(grid, follow::Onay)), Qt::Checked,
                          Qt::CheckStateRole);
}

// Each test gets a fresh SQLite database with the site's procedures, migrations and functions, the
// basket seed, and two followed products for the customer.
class FollowDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedBasketSite(*db);
        // P-100 is put in state 1VAR and followed for 12. P-200 is put in state 2KRT and followed
        // for 6. These are the two arrivals the dialog tests work on.
        db->execScript(s("UPDATE TB_STOKSABIT SET DURUM_KODU = '1VAR' WHERE STOK_KODU = 'P-100';"
                         "UPDATE TB_STOKSABIT SET DURUM_KODU = '2KRT' WHERE STOK_KODU = 'P-200';"
                         "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
                         "('120.01.001', 'P-100', 12), ('120.01.001', 'P-200', 6);"));
    }

    // Runs the arrivals dialog over the current arrivals with `action` inside it.
    void arrivals(const std::function<void(basket::ui::FollowListArrivalsDialog&)>& action) {
        // The dialog is built over a snapshot of followArrivals taken now. A second call therefore
        // sees whatever the first run saved. Errors the dialog reports fail the test instead of
        // being swallowed.
        basket::ui::FollowListArrivalsDialog dialog(
            *db, user, interaction, followArrivals(*db, kCustomer),
            [](const std::exception& e) { ADD_FAILURE() << e.what(); });
        dialog.resize(820, 300);
        // ModalDriver runs `action` once the dialog is shown modally. exec() blocks until the
        // action closes the dialog. driver.ran() then proves the action ran at all, so a dialog
        // that never showed cannot pass silently.
        trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
            action(static_cast<basket::ui::FollowListArrivalsDialog&>(shown));
        });
        dialog.exec();
        EXPECT_TRUE(driver.ran());
    }

    // The basket as "code:quantity" strings ordered by code, so an empty list means nothing was
    // moved. QString::number turns a stored 6.0 into "6", giving "P-200:6".
    QStringList basketOf() {
        QStringList out;
        for (const db::Row row : db->query(s("SELECT stok_kodu, miktar FROM tb_sepet ORDER BY "
                                             "stok_kodu")))
            out.append(row.text(s("stok_kodu")) + u':' +
                       QString::number(row.toDouble(s("miktar"))));
        return out;
    }

    std::unique_ptr<db::Database> db;
    // The signed-in user the dialogs act for. `interaction` collects the messages they show;
    // lastMessage() is what the tests read.
    shell::TProgramUser user = customerUser();
    ScriptedInteraction interaction;
};

TEST_F(FollowDialogsTest, NothingTickedKeepsTheDialogOpenAndATickLeftWithVazgecStays) {
    arrivals([&](basket::ui::FollowListArrivalsDialog& dialog) {
        shoot(dialog, "takip-listesi-gelenler");
        // With no row ticked, "Sepete Ekle" must not close the dialog and must say why.
        trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(interaction.lastMessage(),
                  s("Sepete ekleme istediğiniz satırları Onaylamalısınız..."));
        // Row 1 is the P-200 row, as the second run below confirms by reading its onay back as 1.
        tick(*dialog.grid(), 1);
        trelvanto::testing::clickButton(dialog, "btnVazgec");
    });
    EXPECT_EQ(basketOf(), QStringList());

    // Next time the P-200 row comes ticked; "Sepete Ekle" moves it alone and closes.
    arrivals([&](basket::ui::FollowListArrivalsDialog& dialog) {
        // The rows come from a fresh followArrivals call. The tick seen here is therefore the one
        // the dialog stored in the database when it was left with Vazgeç.
        const db::RecordSet rows = dialog.grid()->recordSet();
        EXPECT_EQ(rows.row(1).toInt(s("onay")), 1);
        EXPECT_EQ(rows.row(0).toInt(s("onay")), 0);
        trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(interaction.lastMessage(), s("Takip listesindeki ürünler sepete eklendi..."));
    EXPECT_EQ(basketOf(), QStringList{s("P-200:6")});
    // Only P-200 left the arrivals, so P-100 is still waiting and one row remains.
    EXPECT_EQ(followArrivals(*db, kCustomer).size(), 1);
}

TEST_F(FollowDialogsTest, StockStatesShowTheCataloguePictures) {
    basket::ui::FollowListArrivalsDialog dialog(
        *db, user, interaction, followArrivals(*db, kCustomer),
        [](const std::exception& e) { ADD_FAILURE() << e.what(); });
    // Both seeded states must show exactly the catalogue's picture, not just some picture.
    for (const char* code : {"1VAR", "2KRT"})
        expectCataloguePicture(*dialog.grid(), code);
}

TEST_F(FollowDialogsTest, TakibeEkleWritesOneRowAndASecondTimeOnlyWarns) {
    // Each call opens a new add dialog for P-300, so the second call sees the row the first one
    // wrote.
    const auto add = [&](int quantity) {
        basket::ui::FollowListAddDialog dialog(
            *db, interaction, kCustomer, s("P-300"), s("CONTA"),
            [](const std::exception& e) { ADD_FAILURE() << e.what(); });
        trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
            shoot(shown, "takip-listesine-ekle");
            auto* miktar = shown.findChild<QSpinBox*>(s("edtMiktar"));
            ASSERT_NE(miktar, nullptr);
            // The quantity starts at 0 each time, including when the product is already followed.
            EXPECT_EQ(miktar->value(), 0);
            miktar->setValue(quantity);
            trelvanto::testing::clickButton(shown, "btnTakibeEkle");
            // Checked on both calls: the second "Takibe Ekle" also closes the dialog even though
            // it only warns.
            EXPECT_FALSE(shown.isVisible());
        });
        dialog.exec();
    };
    add(3);
    add(7);
    // The second add leaves the first row as it was: one row, still with the first quantity 3
    // rather than 7.
    EXPECT_EQ(interaction.lastMessage(), s("Daha önce Takip listesine eklemişsiniz."));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE STOK_KODU = "
                           "'P-300'"))
                  .toInt(),
              1);
    EXPECT_EQ(db->scalar(s("SELECT MIKTAR FROM TB_STOKTAKIPLISTESI WHERE STOK_KODU = 'P-300'"))
                  .toDouble(),
              3.0);
}

// --- the order page in the main window over the demo site ---

class TrackingWindowTest : public signin_test::DemoWindowTest {
protected:
    // Replaces the sign-in prompt with a direct attempt in customer mode on terminal 1. The main
    // window's startup then runs with no dialog to answer.
    void startAsCustomer() {
        window->startupHooks().signIn = [this] {
            shell::InstallationValues installation;
            installation.girisModu = shell::kCustomerSignIn;
            installation.terminalNo = 1;
            data->signIn().setInstallationTerminal(1);
            shell::SignInForm form(data->signIn(), *properties, user, session, secrets,
                                   installation);
            form.attempt(kCustomer, s("bayi1"), false);
        };
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The last message shown is streamed on failure, so a refused sign-in explains itself.
        ASSERT_EQ(window->FormShow(), shell::StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        // Every test below reaches the order pages through this pointer.
        tracking = window->page<basket::ui::TrackingWindowPage>();
        ASSERT_NE(tracking, nullptr);
    }

    void showInner(const char* inner) {
        // Opens the outer order tab, the named inner tab, and the order toolbar button, in that
        // order.
        window->showPage(s("tabSiparis"), s(inner), s("btnSiparis"));
    }

    basket::ui::TrackingWindowPage* tracking = nullptr;
};

TEST_P(TrackingWindowTest, TheCustomerSeesHisOrdersFollowListAndBalances) {
    startAsCustomer();
    // Waiting orders are the customer's rows with onaylanmis 'H'. The page must show exactly as
    // many.
    const int waiting =
        db->scalar(s("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :C AND onaylanmis = 'H'"),
                   {{s("C"), kCustomer}})
            .toInt();
    ASSERT_GT(waiting, 0) << "the demo customer has waiting orders";
    showInner("tabOnaylanmamisSiparis");
    basket::ui::OrderListPage& list = tracking->waitingOrders();
    EXPECT_EQ(list.orders()->rowCount(), waiting);
    EXPECT_TRUE(list.linesLoaded());
    // The lines grid follows the focused order. Its row count must equal that order's line count
    // in tb_siparisdetay.
    const int focused = list.orders()->currentValue(s("siparis_no")).toInt();
    EXPECT_EQ(list.lines()->rowCount(),
              db->scalar(s("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :N"),
                         {{s("N"), focused}})
                  .toInt());
    shoot(*window, "onaylanmamis-siparisler");

    // Another inner page loads when it comes into view.
    showInner("tabOnaylanmisSiparis");
    EXPECT_GT(tracking->transferredOrders().orders()->rowCount(), 0);
    shoot(*window, "onaylanmis-siparisler");
    showInner("tabTakipListesi");
    // The follow list shows every row the customer has in TB_STOKTAKIPLISTESI, nothing filtered
    // out.
    EXPECT_EQ(tracking->followList().grid()->rowCount(),
              db->scalar(s("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = :C"),
                         {{s("C"), kCustomer}})
                  .toInt());
    // The follow list and the balances grid use the same state pictures as the catalogue.
    expectCataloguePicture(*tracking->followList().grid(), "1VAR");
    shoot(*window, "takip-edilecek-stok-listesi");
    showInner("tab_SiparisBakiye");
    EXPECT_GT(tracking->balances().grid()->rowCount(), 0)
        << "the demo customer has open ERP orders";
    expectCataloguePicture(*tracking->balances().grid(), "1VAR");
    shoot(*window, "siparis-bakiyeleri");
}

TEST_P(TrackingWindowTest, DenetleMovesATickedArrivalIntoTheBasket) {
    startAsCustomer();
    // The manual check is a toolbar action the customer can see. The timer tmrTakipListesi must
    // already be running with this interval once startup completes.
    QAction* check = window->toolbar().action(s("actTakipListesiDenetle"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    QTimer* hourly = window->timers().timer(s("tmrTakipListesi"));
    ASSERT_NE(hourly, nullptr);
    EXPECT_TRUE(hourly->isActive());
    EXPECT_EQ(hourly->interval(), 3600000);

    const db::RecordSet back = followArrivals(*db, kCustomer);
    ASSERT_FALSE(back.isEmpty()) << "the demo customer has followed products back in stock";
    // Row 0 of this snapshot is assumed to be the row the dialog shows first, since the driver
    // ticks dialog row 0.
    const QString moved = back.row(0).text(s("stok_kodu"));
    {
        trelvanto::testing::ModalDriver driver([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), s("Takip Listesi Gelenler"));
            // The timer is stopped while the arrivals dialog is open and must be running again
            // once it closes.
            EXPECT_FALSE(hourly->isActive()) << "stopped while the dialog is open";
            auto& arrivals = static_cast<basket::ui::FollowListArrivalsDialog&>(dialog);
            tick(*arrivals.grid(), 0);
            trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        });
        check->trigger();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(hourly->isActive());
    // Exactly one basket row for the moved product, and the arrivals shrink by one.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = "
                           ":S"),
                         {{s("C"), kCustomer}, {s("S"), moved}})
                  .toInt(),
              1);
    EXPECT_EQ(followArrivals(*db, kCustomer).size(), back.size() - 1);
}

TEST_P(TrackingWindowTest, TheHourlyCheckWaitsUntilTheOpenDialogIsClosed) {
    startAsCustomer();
    QTimer* hourly = window->timers().timer(s("tmrTakipListesi"));
    ASSERT_NE(hourly, nullptr);
    ASSERT_FALSE(followArrivals(*db, kCustomer).isEmpty())
        << "the demo customer has followed products back in stock";

    // `busy` stands for a dialog the user has open over the main window when the hourly check
    // fires.
    QDialog busy(window.get());
    busy.setObjectName(s("dlgKullanici"));
    QStringList interrupting; // titles of dialogs opened over the user's dialog
    {
        // A dialog opened over the user's one is recorded and closed, so a fault cannot hang.
        QTimer guard;
        guard.setInterval(20);
        // Every 20 ms any modal dialog other than `busy` is recorded and rejected. A wrongly
        // opened arrivals dialog is thus counted without blocking the test.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (top && top != &busy) {
                interrupting.append(top->windowTitle());
                top->reject();
            }
        });
        trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
            EXPECT_EQ(&shown, &busy);
            guard.start();
            // Emits the timer's timeout in place, as if the interval had elapsed, without waiting
            // for it.
            ASSERT_TRUE(QMetaObject::invokeMethod(hourly, "timeout", Qt::DirectConnection));
            // Longer than the check waits between its looks for a free moment.
            QTest::qWait(2500);
            guard.stop();
            // After the wait `busy` must still be the top modal widget, i.e. nothing was stacked
            // over it.
            EXPECT_EQ(QApplication::activeModalWidget(), &busy);
            busy.reject();
        });
        busy.exec();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(interrupting, QStringList()) << "the hourly check interrupted the user's dialog";

    // Once the user's dialog is closed the arrivals come.
    QString title;
    // Once `busy` is closed, the waiting check must open the arrivals by itself within 5 s. The
    // driver leaves it with Vazgeç and records its title.
    trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
        title = shown.windowTitle();
        trelvanto::testing::clickButton(shown, "btnVazgec");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.ran(); }, 5000));
    EXPECT_EQ(title, s("Takip Listesi Gelenler"));
    // The timer runs again after the delayed check has shown its dialog.
    EXPECT_TRUE(hourly->isActive());
}

TEST_P(TrackingWindowTest, ACheckByHandEndsTheWaitOfTheHourlyOne) {
    startAsCustomer();
    QTimer* hourly = window->timers().timer(s("tmrTakipListesi"));
    ASSERT_NE(hourly, nullptr);
    ASSERT_FALSE(followArrivals(*db, kCustomer).isEmpty());
    QDialog busy(window.get());
    {
        trelvanto::testing::ModalDriver driver([&](QDialog&) {
            // The hourly timeout fires while `busy` is open, and `busy` is closed right away. The
            // hourly check is left waiting for its next look.
            ASSERT_TRUE(QMetaObject::invokeMethod(hourly, "timeout", Qt::DirectConnection));
            busy.reject();
        });
        busy.exec();
        ASSERT_TRUE(driver.ran());
    }
    // "Takip Listesi Denetle" before the waiting check looked again: the arrivals once.
    {
        trelvanto::testing::ModalDriver driver(
            [](QDialog& shown) { trelvanto::testing::clickButton(shown, "btnVazgec"); });
        // The manual check shows the arrivals at once and is cancelled.
        window->toolbar().action(s("actTakipListesiDenetle"))->trigger();
        ASSERT_TRUE(driver.ran());
    }
    // For 2.5 s every modal dialog is recorded and rejected. An empty list shows the waiting
    // hourly check did not show the arrivals a second time.
    QStringList again;
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            again.append(top->windowTitle());
            top->reject();
        }
    });
    guard.start();
    QTest::qWait(2500);
    EXPECT_EQ(again, QStringList());
}

// Each TEST_P above runs once per backend returned by testBackends(), with test names taken from
// BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, TrackingWindowTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
