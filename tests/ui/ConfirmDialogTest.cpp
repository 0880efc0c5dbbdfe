/*
 * Checks ConfirmDialog's layout, which ways of answering count as a confirmation, and that one
 * showing's answer is not kept for the next. Each test that opens the dialog modally sets up a
 * ModalDriver first; the driver answers from inside the dialog's event loop and records that it
 * ran, so a dialog that never opens or stays open fails the test instead of hanging it. The
 * question text is shared by every test through kQuestion.
 */
#include "common/ui/ConfirmDialog.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QPushButton>

using trelvanto::testing::clickButton;
using trelvanto::testing::ModalDriver;
using trelvanto::ui::ConfirmDialog;

namespace {

const QString kQuestion = QStringLiteral("Sepetteki ürünler silinsin mi?");

// Sends the key to the focused child when there is one, so Return reaches the default button the
// way a user's keypress would; with nothing focused the dialog itself gets it.
void pressKey(QDialog& dialog, Qt::Key key) {
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
}

// One row of the answer table: a label for the failure trace, the action taken inside the modal
// loop, and the result ask() must return.
struct AnswerCase {
    const char* how;
    std::function<void(QDialog&)> answer;
    bool confirmed;
};

} // namespace

TEST(ConfirmDialog, ShowsTheQuestionUnderOnayWithEvetAsDefault) {
    ConfirmDialog dialog(kQuestion);
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Onay"));
    const auto* question = dialog.findChild<QLabel*>(QStringLiteral("lblSoru"));
    const auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("btnEvet"));
    const auto* no = dialog.findChild<QPushButton*>(QStringLiteral("btnHayir"));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(question->text(), kQuestion);
    EXPECT_EQ(yes->text(), QStringLiteral("Evet"));
    EXPECT_EQ(no->text(), QStringLiteral("Hayır"));
    EXPECT_TRUE(yes->isDefault());
    EXPECT_FALSE(no->isDefault());
}

// Only a press of btnEvet confirms: the case that calls accept() directly expects false, so the
// result cannot be read from the dialog's accepted or rejected code alone.
TEST(ConfirmDialog, OnlyEvetConfirms) {
    const AnswerCase cases[] = {
        {"Evet clicked", [](QDialog& d) { clickButton(d, "btnEvet"); }, true},
        {"Enter on the default button", [](QDialog& d) { pressKey(d, Qt::Key_Return); }, true},
        {"Hayır clicked", [](QDialog& d) { clickButton(d, "btnHayir"); }, false},
        {"Esc", [](QDialog& d) { pressKey(d, Qt::Key_Escape); }, false},
        {"close box", [](QDialog& d) { d.close(); }, false},
        {"accepted other than by Evet", [](QDialog& d) { d.accept(); }, false},
    };
    for (const AnswerCase& c : cases) {
        // Labels any failure in this iteration with the case's description, since all six share
        // one loop body.
        SCOPED_TRACE(c.how);
        ModalDriver drive([&c](QDialog& dialog) {
            c.answer(dialog);
            // Every way of answering, including the bare accept(), must also close the dialog
            // before the modal loop returns.
            EXPECT_FALSE(dialog.isVisible());
        });
        // A null parent is passed here; the driver was created just above so its timer is already
        // polling when ask() enters the modal loop.
        EXPECT_EQ(ConfirmDialog::ask(nullptr, kQuestion), c.confirmed);
        EXPECT_TRUE(drive.ran());
    }
}

// The same dialog object is shown twice; the second showing must report false after Hayır even
// though confirmed() was true after the first.
TEST(ConfirmDialog, AnEarlierEvetDoesNotCarryOverToTheNextShowing) {
    ConfirmDialog dialog(kQuestion);
    {
        ModalDriver drive([](QDialog& d) { clickButton(d, "btnEvet"); });
        dialog.exec();
        ASSERT_TRUE(drive.ran());
        EXPECT_TRUE(dialog.confirmed());
    }
    ModalDriver drive([](QDialog& d) { clickButton(d, "btnHayir"); });
    dialog.exec();
    ASSERT_TRUE(drive.ran());
    EXPECT_FALSE(dialog.confirmed());
}
