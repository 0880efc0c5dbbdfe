/*
 * Forwards both Interaction calls to the shared dialogs, passing the watched parent window.
 */
#include "common/ui/DialogInteraction.h"

#include "common/ui/ConfirmDialog.h"
#include "common/ui/MessageDialog.h"

namespace trelvanto::ui {

DialogInteraction::DialogInteraction(QWidget* parent) : parent_(parent) {}

void DialogInteraction::inform(MessageKind kind, const QString& text) {
    // data() is null once the parent window is destroyed.
    MessageDialog::show(parent_.data(), kind, text);
}

bool DialogInteraction::confirm(const QString& question) {
    return ConfirmDialog::ask(parent_.data(), question);
}

} // namespace trelvanto::ui
