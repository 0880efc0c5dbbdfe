#pragma once
// The shared message dialog: a modal, stay-on-top tool window with the message,
// a picture for its kind, "Tamam" and a copy button that puts the message on
// the clipboard. Logic reaches it only through Interaction::inform.
#include "common/Interaction.h"

#include <QDialog>

namespace trelvanto::ui {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // Controls: lblMesaj (the text, shown as plain text), imgMesaj (the picture),
    // btnKopyala, btnTamam (default).
    MessageDialog(MessageKind kind, const QString& text, QWidget* parent = nullptr);

    // Shows the message modally and returns once the user has closed it.
    // GUI thread only.
    static void show(QWidget* parent, MessageKind kind, const QString& text);
    using QDialog::show;

    MessageKind kind() const { return kind_; }
    QString text() const { return text_; }

    // Puts the message text on the system clipboard.
    void copyToClipboard() const;

private:
    MessageKind kind_;
    QString text_;
};

} // namespace trelvanto::ui
