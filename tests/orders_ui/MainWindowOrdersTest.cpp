// The approval page inside the main window over a small demo site: an office user signs in, the
// refresh timer fills the page with the waiting unlocked orders, and the list transfer of two
// selected rows writes two ERP documents through the window's ERP.
#include "erp/ErpFixture.h"
#include "erp/TableErp.h"
#include "grid/ui/GridView.h"
#include "orders/ui/ApprovalPage.h"
#include "shell/DataModule.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainWindow.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"
#include "site/demo/DemoSeeder.h"
#include "support/ScriptedInteraction.h"

#include <QItemSelectionModel>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace trelvanto::orders_test {
namespace {

using namespace trelvanto::shell;

class MainWindowOrdersTest : public signin_test::DemoWindowTest {
protected:
    // The transfers write into the site's own ERP tables and print into `output`.
    void addWindowOptions(MainWindowOptions& options) override {
        options.erp = std::make_shared<erp::TableErpLibrary>(
            [this] { return data ? data->dbSirket.get() : nullptr; }, erp::CompanyConnector{},
            &output);
    }

    QList<int> waitingUnlocked() {
        QList<int> numbers;
        for (const db::Row row : db->query(QStringLiteral(
                 "SELECT siparis_no FROM tb_siparis WHERE onaylanmis IN ('H', 'X') AND "
                 "kilitli = 'H' ORDER BY siparis_no")))
            numbers << row.toInt(QStringLiteral("siparis_no"));
        return numbers;
    }

    erp_test::RecordingOutput output;
};

TEST_P(MainWindowOrdersTest, TheTimerFillsThePageAndTheListTransferWritesTwoDocuments) {
    window->startupHooks().signIn = [this] {
        InstallationValues installation;
        installation.girisModu = kRepresentativeSignIn;
        installation.terminalNo = 1;
        data->signIn().setInstallationTerminal(1);
        SignInForm form(data->signIn(), *properties, user, session, secrets, installation);
        form.attempt(QStringLiteral("OFIS"), QStringLiteral("ofis1"), false);
    };
    window->startupHooks().chooseCustomer = [](const QStringList&) {
        return QStringLiteral("120.01.001");
    };
    window->show();
    ASSERT_EQ(window->FormShow(), StartupEnd::Completed) << interaction.lastMessage().toStdString();
    ASSERT_TRUE(user.KullaniciTipi == kOfficeUser);

    orders::ui::ApprovalPage* page = window_test::approvalPageOf(*window);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(window->pages().page(QStringLiteral("tabSiparisOnay"))->isAncestorOf(page));

    // Showing the page reads the list.
    QList<int> expected = waitingUnlocked();
    ASSERT_GE(expected.size(), 3) << "the demo site has waiting orders";
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"),
                     QStringLiteral("btnSatisDestek"));
    EXPECT_EQ(page->rows().size(), expected.size());

    // The refresh timer reads it again: an order deleted meanwhile leaves it.
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = :NO"),
             {{QStringLiteral("NO"), expected.takeLast()}});
    QTimer* timer = window->timers().timer(QStringLiteral("tmrSiparisOnay"));
    timer->setInterval(1);
    timer->start();
    QTRY_COMPARE(page->rows().size(), expected.size());
    timer->stop();

    // "Netsis'e Aktar ve Yazdır" over the first two waiting rows (a failed one stays apart).
    const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")).toInt();
    QTableView* table = page->grid()->tableView();
    QList<int> chosen;
    for (int row = 0; row < page->rows().size() && chosen.size() < 2; ++row) {
        const db::Row order = page->rows().row(row);
        if (order.text(QStringLiteral("ONAYLANMIS")) != QLatin1String("H"))
            continue;
        chosen << order.toInt(QStringLiteral("siparis_no"));
        table->selectionModel()->select(table->model()->index(row, 1),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ASSERT_EQ(chosen.size(), 2);
    interaction.messages.clear();
    interaction.answers = {};
    interaction.answers.enqueue(true);
    page->aktarVeYazdir();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")).toInt(), before + 2)
        << interaction.lastMessage().toStdString();
    EXPECT_EQ(output.printed.size(), 2u);
    for (int no : chosen)
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no "
                                            "= :NO"),
                             {{QStringLiteral("NO"), no}})
                      .toString(),
                  QStringLiteral("E"));
    EXPECT_EQ(page->rows().size(), expected.size() - 2);
    EXPECT_TRUE(timer->isActive()) << "the refresh timer runs again after the transfer";
}

INSTANTIATE_TEST_SUITE_P(Backends, MainWindowOrdersTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::orders_test
