/*
 * Builds the yes/no confirmation dialog. Only the "Evet" handler sets confirmed_, and showEvent
 * clears it on each showing, so every other way of closing leaves the answer false.
 */
#include "common/ui/ConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::ui {

namespace {
constexpr int kTextMinWidth = 280;
} // namespace

ConfirmDialog::ConfirmDialog(const QString& question, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOnay"));
    setModal(true);
    setWindowTitle(QStringLiteral("Onay"));

    auto* text = new QLabel(question, this);
    text->setObjectName(QStringLiteral("lblSoru"));
    // Plain text shows the question literally even when it contains markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(kTextMinWidth);

    auto* yes = new QPushButton(QStringLiteral("Evet"), this);
    yes->setObjectName(QStringLiteral("btnEvet"));
    yes->setDefault(true);

    auto* no = new QPushButton(QStringLiteral("Hayır"), this);
    no->setObjectName(QStringLiteral("btnHayir"));
    // With autoDefault off, focusing "Hayır" does not take over the default, so Enter still means
    // "Evet".
    no->setAutoDefault(false);

    connect(yes, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        // The flag is set before accept, so it is already true when exec returns.
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto* root = new QVBoxLayout(this);
    root->addWidget(text, 1);
    root->addLayout(buttons);
    // The dialog takes the size of its content and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    yes->setFocus();
}

bool ConfirmDialog::ask(QWidget* parent, const QString& question) {
    ConfirmDialog dialog(question, parent);
    dialog.exec();
    return dialog.confirmed();
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    // Reset on every showing so an earlier "Evet" is not carried into a later question.
    confirmed_ = false;
    QDialog::showEvent(event);
}

} // namespace trelvanto::ui
