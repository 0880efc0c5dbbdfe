// TFrmVade driven as a user does: typing amounts and leaving "Tutar", deleting a line from the
// context menu, changing the base date through its button, and "Temizle".
#include "accounts/ui/DueDateDialog.h"
#include "grid/ui/GridView.h"
#include "support/FixedClock.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace trelvanto::accounts::ui {
namespace {

class DueDateDialogTest : public ::testing::Test {
protected:
    // The dialog is shown and made the active window, so the focus changes in the tests deliver
    // the focus events that the dialog acts on. All four widgets must be found by name, or the
    // test stops.
    void SetUp() override {
        dialog = std::make_unique<TFrmVade>(clock);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        baz = dialog->findChild<QDateEdit*>(QStringLiteral("dtBazTarihi"));
        vade = dialog->findChild<QDateEdit*>(QStringLiteral("dtVadeTarihi"));
        tutar = dialog->findChild<QLineEdit*>(QStringLiteral("edtTutar"));
        grid = dialog->findChild<grid::ui::GridView*>(QStringLiteral("grdVade"));
        ASSERT_TRUE(baz && vade && tutar && grid);
    }

    // A missing result box reads as "(yok)", so a renamed box fails the comparison instead of
    // crashing.
    QString result(const char* name) const {
        auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
        return box ? box->text() : QStringLiteral("(yok)");
    }

    // Runs the event loop several times, so the handlers queued by focus changes and key presses
    // have run before anything is checked.
    void settle() {
        for (int k = 0; k < 5; ++k) {
            QApplication::processEvents();
        }
    }

    // Enters a payment the way the user does: due date, amount, Enter.
    void enter(const QDate& due, const QString& amount) {
        // Focusing the due date first means the amount box really gains focus next. Its selectAll
        // then makes the typed amount replace the "0" left by the previous entry.
        vade->setFocus();
        settle();
        vade->setDate(due);
        tutar->setFocus();
        settle();
        tutar->selectAll();
        QTest::keyClicks(tutar, amount);
        QTest::keyClick(tutar, Qt::Key_Return);
        settle();
    }

    void click(const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // The clock reads 09:00 on 1 March 2026, so the base date starts on 1 March.
    FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    std::unique_ptr<TFrmVade> dialog;
    QDateEdit* baz = nullptr;
    QDateEdit* vade = nullptr;
    QLineEdit* tutar = nullptr;
    grid::ui::GridView* grid = nullptr;
};

TEST_F(DueDateDialogTest, LeavingTutarAddsALineAndResetsTheEntry) {
    EXPECT_EQ(dialog->windowTitle(), "Vade Tarihi Hesaplama");
    EXPECT_EQ(baz->date(), QDate(2026, 3, 1));
    EXPECT_FALSE(baz->isReadOnly());

    // After the first line the base date locks, the due date goes back to the base date, the
    // amount resets to "0", and focus returns to the due date for the next entry.
    enter(QDate(2026, 3, 11), QStringLiteral("1000"));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(result("edtToplam"), "1.000,00");
    EXPECT_EQ(result("edtOrtGun"), "10");
    EXPECT_EQ(result("edtOrtVade"), "11.03.2026");
    EXPECT_TRUE(baz->isReadOnly());
    EXPECT_EQ(vade->date(), QDate(2026, 3, 1));
    EXPECT_EQ(tutar->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), vade);

    enter(QDate(2026, 3, 31), QStringLiteral("3000"));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(result("edtToplam"), "4.000,00");
    EXPECT_EQ(result("edtOrtGun"), "25");
    EXPECT_EQ(result("edtOrtVade"), "26.03.2026");
    // VD_TOPLAM holds the running total, so the second row shows 4000, not its own 3000.
    EXPECT_EQ(grid->recordSet().value(1, QStringLiteral("VD_TOPLAM")).toDouble(), 4000);

    enter(QDate(2026, 4, 30), QStringLiteral("0"));
    EXPECT_EQ(grid->rowCount(), 2) << "an amount of 0 adds no line";
}

TEST_F(DueDateDialogTest, SatirSilBazTarihDegistirAndTemizle) {
    enter(QDate(2026, 3, 11), QStringLiteral("1000"));
    enter(QDate(2026, 3, 31), QStringLiteral("3000"));

    // Satır Sil removes the grid's current row, here the first one.
    grid->setCurrentRow(0);
    auto* satirSil = dialog->findChild<QAction*>(QStringLiteral("mmSatirSil"));
    ASSERT_NE(satirSil, nullptr);
    EXPECT_EQ(satirSil->text(), "Satır Sil");
    satirSil->trigger();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(result("edtToplam"), "3.000,00");
    EXPECT_EQ(result("edtOrtGun"), "30");
    EXPECT_EQ(result("edtOrtVade"), "31.03.2026");

    // The button unlocks the base date and moves focus onto it.
    click("btnBazTarihDegistir");
    EXPECT_FALSE(baz->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), baz);
    baz->setDate(QDate(2026, 3, 11));
    vade->setFocus(); // leaving the base date works the list out again
    settle();
    EXPECT_TRUE(baz->isReadOnly());
    // Only the 31 March line is left; counted from 11 March it is 20 days out, so its average date
    // stays 31 March.
    EXPECT_EQ(result("edtOrtGun"), "20");
    EXPECT_EQ(result("edtOrtVade"), "31.03.2026");
    EXPECT_EQ(grid->recordSet().value(0, QStringLiteral("VD_GUN")).toInt(), 20);

    // Temizle unlocks the base date but keeps it at 11 March. The empty average date shows today,
    // 1 March, not the base date.
    click("btnTemizle");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(result("edtToplam"), "0,00");
    EXPECT_EQ(result("edtOrtGun"), "0");
    EXPECT_EQ(result("edtOrtVade"), "01.03.2026");
    EXPECT_FALSE(baz->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), baz);

    enter(QDate(2026, 3, 21), QStringLiteral("500"));
    // The key counter goes on after Temizle, so the line after keys 1 and 2 gets key 3.
    EXPECT_EQ(grid->recordSet().value(0, QStringLiteral("INC_KEYNO")).toInt(), 3);
    EXPECT_EQ(result("edtOrtGun"), "10"); // from the base date of 11 March
}

} // namespace
} // namespace trelvanto::accounts::ui
