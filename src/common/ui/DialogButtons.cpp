/*
 * Builds the accept and cancel buttons, owned by the dialog, and a right-aligned row layout that
 * holds them.
 */
#include "common/ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace trelvanto::ui {

DialogButtons dialogButtons(QDialog* dialog, const QString& acceptCaption,
                            const QString& acceptName) {
    DialogButtons buttons;
    buttons.accept = new QPushButton(acceptCaption, dialog);
    buttons.accept->setObjectName(acceptName);
    buttons.accept->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("İptal"), dialog);
    buttons.cancel->setObjectName(QStringLiteral("btnIptal"));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row has no parent until the caller adds it to a layout, which then owns it.
    buttons.row = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.accept);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

} // namespace trelvanto::ui
