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
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QDir>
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

void shoot(QWidget& widget, const char* name) {
    const QString folder = QStringLiteral("/tmp/shots/19");
    QDir().mkpath(folder);
    widget.grab().save(folder + u'/' + s(name) + QStringLiteral(".png"));
}

int columnOf(const grid::ui::GridView& grid, const char* field) {
    const std::vector<grid::ColumnSpec>& columns = grid.columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field.compare(s(field), Qt::CaseInsensitive) == 0)
            return static_cast<int>(c);
    return -1;
}

void tick(grid::ui::GridView& grid, int row) {
    grid.model()->setData(grid.model()->index(row, columnOf(grid, follow::Onay)), Qt::Checked,
                          Qt::CheckStateRole);
}

class FollowDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedBasketSite(*db);
        db->execScript(s("UPDATE TB_STOKSABIT SET DURUM_KODU = '1VAR' WHERE STOK_KODU = 'P-100';"
                         "UPDATE TB_STOKSABIT SET DURUM_KODU = '2KRT' WHERE STOK_KODU = 'P-200';"
                         "INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
                         "('120.01.001', 'P-100', 12), ('120.01.001', 'P-200', 6);"));
    }

    // Runs the arrivals dialog over the current arrivals with `action` inside it.
    void arrivals(const std::function<void(basket::ui::FollowListArrivalsDialog&)>& action) {
        basket::ui::FollowListArrivalsDialog dialog(
            *db, user, interaction, followArrivals(*db, kCustomer),
            [](const std::exception& e) { ADD_FAILURE() << e.what(); });
        dialog.resize(820, 300);
        trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
            action(static_cast<basket::ui::FollowListArrivalsDialog&>(shown));
        });
        dialog.exec();
        EXPECT_TRUE(driver.ran());
    }

    QStringList basketOf() {
        QStringList out;
        for (const db::Row row : db->query(s("SELECT stok_kodu, miktar FROM tb_sepet ORDER BY "
                                             "stok_kodu")))
            out.append(row.text(s("stok_kodu")) + u':' +
                       QString::number(row.toDouble(s("miktar"))));
        return out;
    }

    std::unique_ptr<db::Database> db;
    shell::TProgramUser user = customerUser();
    ScriptedInteraction interaction;
};

TEST_F(FollowDialogsTest, NothingTickedKeepsTheDialogOpenAndATickLeftWithVazgecStays) {
    arrivals([&](basket::ui::FollowListArrivalsDialog& dialog) {
        shoot(dialog, "takip-listesi-gelenler");
        trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(interaction.lastMessage(),
                  s("Sepete ekleme istediğiniz satırları Onaylamalısınız..."));
        tick(*dialog.grid(), 1);
        trelvanto::testing::clickButton(dialog, "btnVazgec");
    });
    EXPECT_EQ(basketOf(), QStringList());

    // Next time the P-200 row comes ticked; "Sepete Ekle" moves it alone and closes.
    arrivals([&](basket::ui::FollowListArrivalsDialog& dialog) {
        const db::RecordSet rows = dialog.grid()->recordSet();
        EXPECT_EQ(rows.row(1).toInt(s("onay")), 1);
        EXPECT_EQ(rows.row(0).toInt(s("onay")), 0);
        trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(interaction.lastMessage(), s("Takip listesindeki ürünler sepete eklendi..."));
    EXPECT_EQ(basketOf(), QStringList{s("P-200:6")});
    EXPECT_EQ(followArrivals(*db, kCustomer).size(), 1);
}

TEST_F(FollowDialogsTest, TakibeEkleWritesOneRowAndASecondTimeOnlyWarns) {
    const auto add = [&](int quantity) {
        basket::ui::FollowListAddDialog dialog(
            *db, interaction, kCustomer, s("P-300"), s("CONTA"),
            [](const std::exception& e) { ADD_FAILURE() << e.what(); });
        trelvanto::testing::ModalDriver driver([&](QDialog& shown) {
            shoot(shown, "takip-listesine-ekle");
            auto* miktar = shown.findChild<QSpinBox*>(s("edtMiktar"));
            ASSERT_NE(miktar, nullptr);
            EXPECT_EQ(miktar->value(), 0);
            miktar->setValue(quantity);
            trelvanto::testing::clickButton(shown, "btnTakibeEkle");
            EXPECT_FALSE(shown.isVisible());
        });
        dialog.exec();
    };
    add(3);
    add(7);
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
        ASSERT_EQ(window->FormShow(), shell::StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        tracking = window->page<basket::ui::TrackingWindowPage>();
        ASSERT_NE(tracking, nullptr);
    }

    void showInner(const char* inner) {
        window->showPage(s("tabSiparis"), s(inner), s("btnSiparis"));
    }

    basket::ui::TrackingWindowPage* tracking = nullptr;
};

TEST_P(TrackingWindowTest, TheCustomerSeesHisOrdersFollowListAndBalances) {
    startAsCustomer();
    const int waiting =
        db->scalar(s("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :C AND onaylanmis = 'H'"),
                   {{s("C"), kCustomer}})
            .toInt();
    ASSERT_GT(waiting, 0) << "the demo customer has waiting orders";
    showInner("tabOnaylanmamisSiparis");
    basket::ui::OrderListPage& list = tracking->waitingOrders();
    EXPECT_EQ(list.orders()->rowCount(), waiting);
    EXPECT_TRUE(list.linesLoaded());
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
    EXPECT_EQ(tracking->followList().grid()->rowCount(),
              db->scalar(s("SELECT COUNT(*) FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = :C"),
                         {{s("C"), kCustomer}})
                  .toInt());
    shoot(*window, "takip-edilecek-stok-listesi");
    showInner("tab_SiparisBakiye");
    EXPECT_GT(tracking->balances().grid()->rowCount(), 0)
        << "the demo customer has open ERP orders";
    shoot(*window, "siparis-bakiyeleri");
}

TEST_P(TrackingWindowTest, DenetleMovesATickedArrivalIntoTheBasket) {
    startAsCustomer();
    QAction* check = window->toolbar().action(s("actTakipListesiDenetle"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    QTimer* hourly = window->timers().timer(s("tmrTakipListesi"));
    ASSERT_NE(hourly, nullptr);
    EXPECT_TRUE(hourly->isActive());
    EXPECT_EQ(hourly->interval(), 3600000);

    const db::RecordSet back = followArrivals(*db, kCustomer);
    ASSERT_FALSE(back.isEmpty()) << "the demo customer has followed products back in stock";
    const QString moved = back.row(0).text(s("stok_kodu"));
    {
        trelvanto::testing::ModalDriver driver([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), s("Takip Listesi Gelenler"));
            EXPECT_FALSE(hourly->isActive()) << "stopped while the dialog is open";
            auto& arrivals = static_cast<basket::ui::FollowListArrivalsDialog&>(dialog);
            tick(*arrivals.grid(), 0);
            trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
        });
        check->trigger();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(hourly->isActive());
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = "
                           ":S"),
                         {{s("C"), kCustomer}, {s("S"), moved}})
                  .toInt(),
              1);
    EXPECT_EQ(followArrivals(*db, kCustomer).size(), back.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, TrackingWindowTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
