/*
 * Password dialog for the statement gate. It shows the user code read-only and, on "Tamam", checks
 * the typed password against the site for that user and terminal. Only a pass closes the dialog.
 */
#include "accounts/ui/NetsisSifreDialog.h"

#include "accounts/StatementGate.h"
#include "common/Interaction.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trelvanto::accounts::ui {

TfrmNetsisSifre::TfrmNetsisSifre(db::Database& site, Interaction& interaction, QString userCode,
                                 int terminal, QWidget* parent)
    : QDialog(parent), site_(site), interaction_(interaction), userCode_(std::move(userCode)),
      terminal_(terminal) {
    setObjectName(QStringLiteral("TfrmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto* form = new QFormLayout(this);
    auto* user = new QLineEdit(userCode_, this);
    user->setObjectName(QStringLiteral("edtKullaniciAdi"));
    user->setReadOnly(true);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edtSifre"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Kullanıcı Adı"), user);
    form->addRow(QStringLiteral("Şifre"), password_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, "Tamam" is pressed by Enter in the password field.
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    // "Tamam" is not connected to accept; tamam() accepts only on a passing check.
    connect(ok, &QPushButton::clicked, this, &TfrmNetsisSifre::tamam);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    form->addRow(buttons);
    password_->setFocus();
}

void TfrmNetsisSifre::tamam() {
    // Each of the three check results is handled: a pass accepts, a wrong password informs, and no
    // account stays silent.
    switch (checkStatementPassword(site_, userCode_, terminal_, password_->text())) {
    case GateCheck::Passed:
        accept();
        return;
    case GateCheck::Wrong:
        interaction_.inform(MessageKind::Caution, gateWrongPasswordMessage());
        break;
    case GateCheck::NoAccount:
        // With no account, no message is shown, but the dialog stays open like a wrong password.
        break;
    }
    // The typed text is selected so the next try overwrites it.
    password_->selectAll();
    password_->setFocus();
}

} // namespace trelvanto::accounts::ui
