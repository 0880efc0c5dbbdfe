/*
 * Checks MessageDialog, the modal message window with a picture for each MessageKind, a copy
 * button and a Tamam button. kMessage holds markup characters, a line break and Turkish letters,
 * so a label that read it as rich text would show different text. Tests inspect children by object
 * name and answer modal showings with a ModalDriver. The clipboard tests seed or clear the
 * clipboard first, so that a copy can be told apart from what was already there.
 */
#include "common/ui/MessageDialog.h"
#include "ModalDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

using trelvanto::MessageKind;
using trelvanto::testing::clickButton;
using trelvanto::testing::ModalDriver;
using trelvanto::ui::MessageDialog;

namespace {

// Text that would be mangled if taken for rich text, with a line break and
// Turkish letters.
const QString kMessage = QStringLiteral("Hata : <b>ŞİĞÜÖÇ ığüşöç</b> a < b\nikinci satır");

// Returns the pixmap of the imgMesaj label as an image, or a null image when the label is missing,
// so a missing picture fails the isNull check instead of crashing.
QImage pictureOf(const MessageDialog& dialog) {
    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("imgMesaj"));
    return picture ? picture->pixmap().toImage() : QImage();
}

} // namespace

TEST(MessageDialog, IsAStayOnTopModalToolWindowWithTheMessageAsWritten) {
    MessageDialog dialog(MessageKind::Caution, kMessage);
    EXPECT_TRUE(dialog.isModal());
    // Masking with Qt::WindowType_Mask compares only the window type and ignores hint flags such
    // as stay-on-top, which the next line checks on its own.
    EXPECT_EQ(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMesaj"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), kMessage);
    // Plain text format is what keeps the markup in kMessage shown literally; the text()
    // comparison alone would pass for a rich-text label too.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->wordWrap());

    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    const auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("btnKopyala"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Tamam"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Kopyala"));
}

TEST(MessageDialog, CopyButtonPutsTheMessageOnTheClipboardAndTamamCloses) {
    // Seeding the clipboard with other text means the later comparison can only pass if the copy
    // button actually wrote kMessage.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki içerik"));
    ModalDriver drive([](QDialog& dialog) {
        clickButton(dialog, "btnKopyala");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kMessage);
        // Copying must leave the dialog open; only Tamam closes it.
        EXPECT_TRUE(dialog.isVisible()) << "copying must not close the dialog";
        clickButton(dialog, "btnTamam");
        EXPECT_FALSE(dialog.isVisible());
    });
    MessageDialog::show(nullptr, MessageKind::Warning, kMessage);
    EXPECT_TRUE(drive.ran());
    // The copied text must still be on the clipboard after the dialog has closed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kMessage);
}

TEST(MessageDialog, EnterAfterCopyingMeansTamamNotAnotherCopy) {
    // Cleared before the counter is connected, so this clear is not counted as a copy.
    QGuiApplication::clipboard()->clear();
    int copies = 0;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] { ++copies; });
    ModalDriver drive([](QDialog& dialog) {
        clickButton(dialog, "btnKopyala");
        // After the copy click, Return goes to whichever widget has focus; the dialog must route
        // it to Tamam even if focus is still on the copy button.
        QWidget* focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    MessageDialog::show(nullptr, MessageKind::Positive, kMessage);
    EXPECT_TRUE(drive.ran());
    // Disconnected before the check so the lambda holding a reference to the local counter cannot
    // fire in a later test.
    QObject::disconnect(QGuiApplication::clipboard(), &QClipboard::dataChanged, nullptr, nullptr);
    // Exactly one clipboard change: the click's. A second would mean Return copied again instead
    // of closing.
    EXPECT_EQ(copies, 1);
}

TEST(MessageDialog, EachKindHasItsOwnPicture) {
    const MessageDialog positive(MessageKind::Positive, kMessage);
    const MessageDialog caution(MessageKind::Caution, kMessage);
    const MessageDialog warning(MessageKind::Warning, kMessage);
    // One picture for each kind, all built from the same text, so any difference comes from the
    // kind alone.
    const QImage pictures[] = {pictureOf(positive), pictureOf(caution), pictureOf(warning)};
    for (const QImage& picture : pictures) {
        ASSERT_FALSE(picture.isNull());
        // Not a blank canvas: the middle of every picture is painted.
        EXPECT_GT(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha(), 0);
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[0], pictures[2]);
    EXPECT_NE(pictures[1], pictures[2]);
    // A Warning dialog with other text must show the same picture as the Warning one above, so the
    // picture depends only on the kind.
    EXPECT_EQ(pictureOf(MessageDialog(MessageKind::Warning, QStringLiteral("başka"))), pictures[2]);
}
