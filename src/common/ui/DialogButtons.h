#pragma once
// The button row at the foot of the small dialogs: the accepting button (default, so Enter
// presses it) and "İptal" (btnIptal, which rejects the dialog), aligned right.
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace trelvanto::ui {

struct DialogButtons {
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr; // to be added to the dialog's layout
};

// The caller connects `accept`; "İptal" already rejects the dialog.
DialogButtons dialogButtons(QDialog* dialog, const QString& acceptCaption,
                            const QString& acceptName);

} // namespace trelvanto::ui
