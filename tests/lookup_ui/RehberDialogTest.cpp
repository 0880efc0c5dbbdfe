// The lookup dialog on the offscreen platform over a real site: built per kind, typed into,
// searched, confirmed or cancelled, as a user drives it.
#include "grid/ui/GridView.h"
#include "lookup/ui/BaseRehberForm.h"
#include "lookup/ui/Rehber.h"
#include "site/SiteFixture.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace trelvanto;
using namespace trelvanto::lookup;
using namespace trelvanto::lookup::ui;
using trelvanto::testing::clickButton;
using trelvanto::testing::ModalDriver;

namespace {

// Types text as key presses; letters outside ASCII (ş, İ) come as key events carrying their text.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // ASCII characters go through keyClick. Any other character is sent as a key event
        // carrying only its text, so the line edit inserts that text.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QLineEdit* box(QDialog& dialog, const char* name) {
    // Filter boxes are named after their view columns, e.g. "cari_isim"; the result is nullptr
    // when the kind has no such column.
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The offscreen platform activates no window by itself; focus moves only in an active one.
void activate(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

QTableView* list(QDialog& dialog) {
    return dialog.findChild<QTableView*>(QStringLiteral("grdRehberTableView"));
}

class RehberDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test here runs on SQLite only. The site functions are registered on the
        // connection, so the lookup statements can call functions such as af_EngChange.
        db = openFreshDatabase(db::Backend::SQLite);
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C001', 'ŞAHİN OTO', 'İSTANBUL', 'P1');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C002', 'ÇAĞ MOTOR', 'BURSA', 'P2');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C003', 'SAHIN KARDESLER', 'ANKARA', 'P2');
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES ('S1', 'BALATA', 'BOSCH');
)sql"));
    }

    std::unique_ptr<db::Database> db;
};

TEST_F(RehberDialogTest, TypingAFilterSearchingAndConfirmingReturnsTheKey) {
    // The lambda drives the dialog that RehberCreate opens modally; drive.ran() afterwards shows
    // it was actually reached.
    ModalDriver drive([](QDialog& dialog) {
        activate(dialog);
        QLineEdit* name = box(dialog, "cari_isim");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), name) << "the kind's box has the focus on opening";
        typeText(name, QStringLiteral("şah"));
        // "şah" matches C001 and C003, and "ist" in İl leaves only C001, since C003 is in ANKARA.
        QTest::keyClicks(box(dialog, "il"), QStringLiteral("ist"));
        EXPECT_EQ(list(dialog)->model()->rowCount(), 0) << "nothing runs before Bul";
        QTest::keyClick(name, Qt::Key_Return); // Enter in a filter box searches
        ASSERT_EQ(list(dialog)->model()->rowCount(), 1);
        // After a search the focus moves to the list and Bul is not the default button, so the
        // next Return in the list confirms instead of searching again.
        EXPECT_EQ(QApplication::focusWidget(), list(dialog));
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("btnBul"))->isDefault());
        QTest::keyClick(list(dialog), Qt::Key_Return); // Enter in the list confirms
    });
    EXPECT_EQ(TRehber::RehberCreate(*db, rbCari, true), QStringLiteral("C001"));
    EXPECT_TRUE(drive.ran());
}

TEST_F(RehberDialogTest, ConfirmingAnEmptyListDoesNothingAndCancellingReturnsNothing) {
    const struct {
        const char* how;
        std::function<void(QDialog&)> leave;
    } cases[] = {
        {"Esc", [](QDialog& d) { QTest::keyClick(list(d), Qt::Key_Escape); }},
        {"İptal", [](QDialog& d) { clickButton(d, "btnHayir"); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ModalDriver drive([&c](QDialog& dialog) {
            clickButton(dialog, "btnEvet"); // the list is not open yet
            EXPECT_TRUE(dialog.isVisible());
            // "yok" matches no code, so the list opens empty; Tamam on it must also leave the
            // dialog open.
            QTest::keyClicks(box(dialog, "cari_kod"), QStringLiteral("yok"));
            clickButton(dialog, "btnBul");
            EXPECT_EQ(list(dialog)->model()->rowCount(), 0);
            clickButton(dialog, "btnEvet"); // open but empty
            EXPECT_TRUE(dialog.isVisible());
            box(dialog, "cari_kod")->clear();
            clickButton(dialog, "btnBul");
            // After a search with every box empty, all three customers are listed and a current
            // row exists. Each way of leaving must still return an empty string, not that row's
            // key.
            EXPECT_EQ(list(dialog)->model()->rowCount(), 3); // a row is highlighted now
            c.leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(TRehber::RehberCreate(*db, rbCari, false), QString());
        EXPECT_TRUE(drive.ran());
    }
}

TEST_F(RehberDialogTest, DoubleClickAndTamamConfirmTheCurrentRow) {
    ModalDriver byDoubleClick([](QDialog& dialog) {
        clickButton(dialog, "btnBul");
        QTableView* table = list(dialog);
        // Targets a point 5 pixels inside the first cell of the second row. Rows are in cari_kod
        // order, so that row is C002.
        const QPoint second(table->columnViewportPosition(0) + 5,
                            table->rowViewportPosition(1) + 5);
        // A single click first makes the row current; the double click then confirms it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
    });
    EXPECT_EQ(TRehber::RehberCreate(*db, rbCari, false), QStringLiteral("C002"));

    // The caller's restriction narrows the list; "Tamam" takes the first row.
    ModalDriver byTamam([](QDialog& dialog) {
        clickButton(dialog, "btnBul");
        // The P2 restriction leaves C002 and C003. Tamam returns the current row, the first one.
        EXPECT_EQ(list(dialog)->model()->rowCount(), 2);
        clickButton(dialog, "btnEvet");
    });
    EXPECT_EQ(TRehber::RehberCreate(*db, rbCari, false, {"and PLASIYER_KODU='P2'"}),
              QStringLiteral("C002"));
}

TEST_F(RehberDialogTest, TheFormIsBuiltForItsKind) {
    TBaseRehberForm form(*db);
    form.configure(lookupKind(rbCari));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cari Rehber"));
    EXPECT_EQ(form.width(), 950);
    // fPos is 8, the same as the rbCari select's column and filter box count.
    EXPECT_EQ(form.fPos(), 8);
    ASSERT_EQ(form.filterBoxes().size(), 8u);
    const auto* label = form.findChild<QLabel*>(QStringLiteral("LabelBAKIYE_R"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("  Bakiye"));
    // BAKIYE_R is box index 5. Its label sits at y = 40 + 44 × 5 = 260 and its box 18 pixels
    // lower, at 278; every following box pair is 44 pixels further down.
    EXPECT_EQ(label->geometry(), QRect(1, 40 + 44 * 5, 175, 22));
    const QLineEdit* balance = form.filterBoxes()[5];
    EXPECT_EQ(balance->objectName(), QStringLiteral("BAKIYE_R"));
    EXPECT_EQ(balance->geometry(), QRect(2, 58 + 44 * 5, 173, 25));
    const grid::ui::GridView* grid = form.grid();
    ASSERT_EQ(grid->columns().size(), 8u);
    EXPECT_EQ(grid->columns()[1].caption, QStringLiteral("Cari İsim"));
    EXPECT_EQ(grid->tableView()->columnWidth(1), 200);
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnBul"))->text(),
              QStringLiteral("Bul"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnEvet"))->text(),
              QStringLiteral("Tamam"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnHayir"))->text(),
              QStringLiteral("İptal"));
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("pnlLeft"))->width(), 178);
    const auto* menu = form.findChild<QMenu*>(QStringLiteral("ppExcel"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->objectName(), QStringLiteral("mmRehper"));
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Excel'e Aktar"));
    EXPECT_EQ(form.BuildSelect(),
              QStringLiteral("select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,"
                             "Kosul_Kodu from VW_CARIBAKIYE where 1=1"));
}

TEST_F(RehberDialogTest, TheFocusBoxIsFoundByItsExactName) {
    // FocusControlName is compared exactly. Only "stok_adi" focuses box 1; "STOK_ADI" and "" leave
    // the focus elsewhere.
    for (const char* name : {"stok_adi", "STOK_ADI", ""}) {
        SCOPED_TRACE(name);
        TBaseRehberForm form(*db);
        form.configure(lookupKind(rbStok));
        form.search().FocusControlName = QString::fromLatin1(name);
        form.show();
        // The form is shown and activated first, because the offscreen platform moves focus only
        // in an active window.
        activate(form);
        const bool focused = form.focusWidget() == form.filterBoxes()[1];
        EXPECT_EQ(focused, QString::fromLatin1(name) == QStringLiteral("stok_adi"));
    }
}

} // namespace
