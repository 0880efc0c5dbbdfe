/*
 * A modal password-change dialog whose rules live in logic_ (PasswordChange). On Tamam the dialog
 * passes the texts of its three masked boxes to logic_.Tamam. The dialog then accepts, or focuses
 * and selects the box named in the result. Every close goes through done(). done() refuses
 * Accepted unless a successful Tamam set changed_, and refuses any other close when
 * logic_.mayClose() says no. run() sets the mandatory flag before exec(), and an event filter
 * turns Enter inside the boxes into a move to the next control.
 */
#include "customer/ui/PasswordChangeDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::customer::ui {

namespace {

QLineEdit* passwordBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // The style sheet replaces the platform's mask character with the one shown in every box.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return box;
}

} // namespace

TfrmUserPasswordChange::TfrmUserPasswordChange(db::Database& site, const shell::TProgramUser& user,
                                               Interaction& interaction, ErrorCapture errorCapture,
                                               QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      logic_(site, user, interaction), interaction_(interaction),
      errorCapture_(std::move(errorCapture)) {
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setModal(true);
    setFixedSize(DialogWidth, DialogHeight);
    // The main window's colours: a window does not take its parent's palette by itself.
    setAttribute(Qt::WA_WindowPropagation);
    // window() reaches the top-level window even when `parent` is a child widget; without a parent
    // the default palette stays.
    if (parent)
        setPalette(parent->window()->palette());

    edtOldPassword_ = passwordBox(QStringLiteral("edtOldPassword"), this);
    edtNewPassword_ = passwordBox(QStringLiteral("edtNewPassword"), this);
    edtConfirmPassword_ = passwordBox(QStringLiteral("edtConfirmPassword"), this);

    btnTamam_ = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam_->setObjectName(QStringLiteral("btnTamam"));
    btnIptal_ = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal_->setObjectName(QStringLiteral("btnIptal"));
    connect(btnTamam_, &QPushButton::clicked, this, &TfrmUserPasswordChange::tamam);
    connect(btnIptal_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->setVerticalSpacing(4);
    fields->addRow(QStringLiteral("Eski Şifre"), edtOldPassword_);
    fields->addRow(QStringLiteral("Yeni Şifre"), edtNewPassword_);
    fields->addRow(QStringLiteral("Şifre Tekrarı"), edtConfirmPassword_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnTamam_);
    buttons->addWidget(btnIptal_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    setTabOrder(edtOldPassword_, edtNewPassword_);
    setTabOrder(edtNewPassword_, edtConfirmPassword_);
    setTabOrder(edtConfirmPassword_, btnTamam_);
    setTabOrder(btnTamam_, btnIptal_);
    // The filter sees key presses before the boxes, so Enter inside a box never reaches the
    // dialog's default-button handling.
    for (QLineEdit* box : {edtOldPassword_, edtNewPassword_, edtConfirmPassword_})
        box->installEventFilter(this);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class on every show, so the old password box has the focus each time the
    // dialog opens.
    edtOldPassword_->setFocus();
}

bool TfrmUserPasswordChange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Enter or Return is taken; with any modifier the key goes on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // This follows the tab order set above, so Enter in the confirm box moves to Tamam.
            // Enter on the button itself is not filtered and presses it.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmUserPasswordChange::tamam() {
    // The result is read only after Tamam returns; on an exception it is never used.
    PasswordChangeResult result;
    try {
        result = logic_.Tamam(edtOldPassword_->text(), edtNewPassword_->text(),
                              edtConfirmPassword_->text());
    } catch (const std::exception& error) {
        // After an error the dialog stays open and the boxes keep their text.
        reportCommandError(error, errorCapture_, interaction_);
        return;
    }
    if (result.changed) {
        // changed_ is set before accept(), because done() refuses Accepted while it is false.
        changed_ = true;
        accept();
        return;
    }
    // PasswordBox::None leaves the focus where it is; selectAll lets the user retype over the
    // wrong value.
    QLineEdit* focus = nullptr;
    switch (result.focus) {
    case PasswordBox::Old:
        focus = edtOldPassword_;
        break;
    case PasswordBox::New:
        focus = edtNewPassword_;
        break;
    case PasswordBox::Confirm:
        focus = edtConfirmPassword_;
        break;
    case PasswordBox::None:
        break;
    }
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

void TfrmUserPasswordChange::done(int result) {
    // Blocks Accepted from any path other than a successful Tamam, such as a default-button press.
    if (result == QDialog::Accepted && !changed_)
        return;
    // İptal, Esc and the close box arrive here as Rejected; when logic_.mayClose() returns false,
    // the dialog stays open.
    if (result != QDialog::Accepted && !logic_.mayClose())
        return;
    QDialog::done(result);
}

bool TfrmUserPasswordChange::run(db::Database& site, const shell::TProgramUser& user,
                                 Interaction& interaction, bool mandatory, QWidget* mainWindow,
                                 ErrorCapture errorCapture) {
    // The dialog lives on the stack over mainWindow and is destroyed when run returns.
    TfrmUserPasswordChange dialog(site, user, interaction, std::move(errorCapture), mainWindow);
    // The flag must be set before exec(), because done() consults logic_ from the first close
    // attempt.
    dialog.setZorunlu(mandatory);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace trelvanto::customer::ui
