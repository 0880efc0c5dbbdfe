/*
 * Checks DialogInteraction, the port through which code shows messages and asks questions over a
 * parent window. inform() must open a MessageDialog of the requested kind, parented to the given
 * window and carrying the text, for each of the three kinds tried. confirm() must return true only
 * after btnEvet and false after btnHayir, and must keep working after its parent widget has been
 * destroyed, at which point the dialog it opens has no parent. Each modal showing is answered by a
 * ModalDriver created just before the call.
 */
#include "common/ui/DialogInteraction.h"
#include "ModalDriver.h"
#include "common/ui/MessageDialog.h"

#include <QLabel>
#include <memory>

using trelvanto::MessageKind;
using trelvanto::testing::clickButton;
using trelvanto::testing::ModalDriver;
using trelvanto::ui::DialogInteraction;
using trelvanto::ui::MessageDialog;

TEST(DialogInteraction, InformShowsTheMessageDialogOverTheParent) {
    QWidget main;
    DialogInteraction interaction(&main);
    for (const MessageKind kind :
         {MessageKind::Positive, MessageKind::Caution, MessageKind::Warning}) {
        // The kind is traced as its integer value because the enum has no printer.
        SCOPED_TRACE(static_cast<int>(kind));
        ModalDriver drive([&main, kind](QDialog& dialog) {
            // The cast succeeds only when inform() opened a MessageDialog rather than some other
            // QDialog; the ASSERT returns from the lambda and leaves the driver's timeout to close
            // the dialog.
            const auto* message = qobject_cast<MessageDialog*>(&dialog);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->kind(), kind);
            EXPECT_EQ(message->parentWidget(), &main);
            const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMesaj"));
            EXPECT_EQ(label ? label->text() : QString(), QStringLiteral("Kayıt edildi."));
            clickButton(dialog, "btnTamam");
        });
        interaction.inform(kind, QStringLiteral("Kayıt edildi."));
        EXPECT_TRUE(drive.ran());
    }
}

TEST(DialogInteraction, ConfirmAnswersTrueOnlyForEvet) {
    // Held by a unique_ptr so the parent can be destroyed halfway through while the interaction
    // object lives on.
    auto main = std::make_unique<QWidget>();
    DialogInteraction interaction(main.get());
    {
        ModalDriver drive([](QDialog& dialog) { clickButton(dialog, "btnEvet"); });
        EXPECT_TRUE(interaction.confirm(QStringLiteral("Çıkmak istiyor musunuz?")));
        EXPECT_TRUE(drive.ran());
    }
    // The parent may close before the port is used again.
    main.reset();
    ModalDriver drive([](QDialog& dialog) {
        // After main.reset() the interaction must not pass the destroyed widget on as the dialog's
        // parent.
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        clickButton(dialog, "btnHayir");
    });
    EXPECT_FALSE(interaction.confirm(QStringLiteral("Çıkmak istiyor musunuz?")));
    EXPECT_TRUE(drive.ran());
}
