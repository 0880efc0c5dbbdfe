// The basket inside the main window, over a small demo site: a customer double-clicks a product
// of the search result, confirms the add-to-basket dialog and finds the line on the basket page;
// closing with items asks the basket question; "Sipariş Gönder" with the line ticked saves the
// order.
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketPage.h"
#include "basket/ui/SiparisEkleDialog.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "shell/CloseQuestions.h"
#include "shell/DataModule.h"
#include "shell/Properties.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/MainWindow.h"
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"
#include "site/demo/DemoSeeder.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

const QString kCustomer = QStringLiteral("120.01.001"); // "bayi1" on terminal 1

class MainWindowBasketTest : public signin_test::DemoWindowTest {
protected:
    void startAsCustomer() {
        window->startupHooks().signIn = [this] {
            InstallationValues installation;
            installation.girisModu = kCustomerSignIn;
            installation.terminalNo = 1;
            data->signIn().setInstallationTerminal(1);
            SignInForm form(data->signIn(), *properties, user, session, secrets, installation);
            form.attempt(kCustomer, QStringLiteral("bayi1"), false);
        };
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
    }

    // Lists every product (an empty quick search) and double-clicks the first row; the
    // add-to-basket dialog is confirmed with its proposed quantity (at least the minimum).
    QString addFirstResultRow() {
        catalogue::ui::SearchPage& search = *window_test::searchPageOf(*window);
        int dialogs = 0;
        window_test::addToBasketOf(*window)->runDialog =
            [&dialogs](basket::ui::TfrmSiparisEkle& dialog) {
                ++dialogs;
                auto* quantity = dialog.findChild<QSpinBox*>(QStringLiteral("edtMiktar"));
                auto* minimum = dialog.findChild<QLineEdit*>(QStringLiteral("edtMinSiparis"));
                if (quantity && quantity->value() <= 0)
                    quantity->setValue(std::max(1, minimum ? minimum->text().toInt() : 1));
                dialog.confirm();
                return dialog.result();
            };
        QTest::keyClicks(search.panel()->quickSearch(), QStringLiteral("a"));
        QTest::mouseClick(search.panel()->findButton(), Qt::LeftButton);
        grid::ui::GridView& grid = *search.grid();
        if (grid.rowCount() == 0) {
            ADD_FAILURE() << "the search found nothing";
            return {};
        }
        const QString code = grid.recordSet().row(0).text(QStringLiteral("stok_kodu"));
        // The code column: other columns (picture, equivalents) open their own windows.
        QTableView* table = grid.tableView();
        int column = 0;
        while (column < static_cast<int>(grid.columns().size()) &&
               grid.columns()[static_cast<std::size_t>(column)].field.compare(
                   QLatin1String("stok_kodu"), Qt::CaseInsensitive) != 0)
            ++column;
        const QRect cell = table->visualRect(table->model()->index(0, column));
        if (cell.isEmpty()) {
            ADD_FAILURE() << "no visible code column " << column;
            return {};
        }
        table->setCurrentIndex(table->model()->index(0, column));
        // "Evet" to a product warning or an open-order question on the way.
        interaction.answers = {};
        for (int i = 0; i < 3; ++i)
            interaction.answers.enqueue(true);
        // A click first, as a user's double-click is preceded by one.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        interaction.answers = {};
        EXPECT_EQ(dialogs, 1) << "the double-click opens the add-to-basket dialog; "
                              << interaction.questions.join(u'|').toStdString();
        return code;
    }

    int basketLines() const {
        return db
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C"),
                     {{QStringLiteral("C"), kCustomer}})
            .toInt();
    }
};

TEST_P(MainWindowBasketTest, ADoubleClickedProductReachesTheBasketPageAndIsOrdered) {
    startAsCustomer();
    const int before = basketLines();
    const QString code = addFirstResultRow();
    ASSERT_FALSE(code.isEmpty());
    ASSERT_EQ(basketLines(), before + 1) << interaction.lastMessage().toStdString();

    // The basket page sits beside the quick-customer panel and shows the new line.
    basket::ui::BasketPage& page = *window_test::basketPageOf(*window);
    EXPECT_EQ(page.parentWidget()->objectName(), QStringLiteral("pnlSepetSayfasi"));
    window->showPage(QStringLiteral("tabSepet"), {}, QStringLiteral("btnSepet"));
    QStringList codes;
    for (const db::Row& row : page.grid()->recordSet())
        codes << row.text(QStringLiteral("stok_kodu"));
    EXPECT_TRUE(codes.contains(code)) << codes.join(u',').toStdString();

    // Closing with items while the site asks about unsent baskets: "Hayır" keeps it open.
    properties->IsSepetSorgu = true;
    interaction.questions.clear();
    interaction.answers = {};
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_TRUE(interaction.questions.contains(unsentBasketQuestion()))
        << interaction.questions.join(u'|').toStdString();

    // "Sipariş Gönder" with the line ticked saves the order; any dialog on the way (the shipping
    // details) is accepted as it stands and every question answered "Evet".
    const int orders = db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")).toInt();
    page.tickAll(true);
    for (int i = 0; i < 5; ++i)
        interaction.answers.enqueue(true);
    QTimer acceptor;
    int dialogsShown = 0;
    QObject::connect(&acceptor, &QTimer::timeout, [&dialogsShown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // A dialog that keeps refusing would hang the test: give up on it after a few tries.
        if (++dialogsShown > 5) {
            dialog->reject();
            return;
        }
        // The first method after the list's prompt; typed text when the site lists none.
        if (auto* method = dialog->findChild<QComboBox*>(QStringLiteral("cmbSevkTipi"))) {
            if (method->isEditable())
                method->setEditText(QStringLiteral("KARGO"));
            else if (method->count() > 1)
                method->setCurrentIndex(1);
        }
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnTamam")))
            ok->click();
        else
            dialog->accept();
    });
    acceptor.start(50);
    auto* send = page.findChild<QPushButton*>(QStringLiteral("btnSiparisGonder"));
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    acceptor.stop();
    EXPECT_EQ(dialogsShown, 1) << "the shipping details";
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")).toInt(), orders)
        <<
        [this] {
            QStringList all;
            for (const auto& m : interaction.messages)
                all << m.text;
            return all.join(u'|').toStdString();
        }()
        << " Q: " << interaction.questions.join(u'|').toStdString() << " rows "
        << page.contents().rows.size();
}

INSTANTIATE_TEST_SUITE_P(Backends, MainWindowBasketTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
