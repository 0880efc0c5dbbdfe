/*
 * Shows a modal form for locking or unlocking one order: a read-only order number, a hidden
 * password box and a reason box. When "Tamam" is clicked, their texts go with the LockTarget to
 * OrderLock::tamam. The OrderLock member applies the rules, while this dialog only maps each
 * LockOutcome to staying open or closing with accept. It keeps the last outcome so the caller can
 * read it after the dialog ends.
 */
#include "orders/ui/OrderLockDialog.h"

#include "common/ui/DialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::orders::ui {

TfrmSiparisKilit::TfrmSiparisKilit(db::Database& site, const shell::TProgramUser& user,
                                   Interaction& interaction, LockTarget target, QWidget* parent)
    : QDialog(parent), lock_(site, user, interaction), interaction_(interaction),
      target_(std::move(target)) {
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(target_.caption());

    auto* number = new QLineEdit(QString::number(target_.siparisNo), this);
    number->setObjectName(QStringLiteral("edtSiparisNo"));
    number->setReadOnly(true);
    sifre_ = new QLineEdit(this);
    sifre_->setObjectName(QStringLiteral("edtSifre"));
    sifre_->setEchoMode(QLineEdit::Password);
    // The reason is prefilled from the target's description, cut to 150 characters so it fits the
    // box's limit set just below.
    sebep_ = new QLineEdit(target_.aciklama.left(150), this);
    sebep_->setObjectName(QStringLiteral("edtKilitSebebi"));
    sebep_->setMaxLength(150);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sipariş No"), number);
    form->addRow(QStringLiteral("Şifre"), sifre_);
    form->addRow(QStringLiteral("Kilit Sebebi"), sebep_);

    const trelvanto::ui::DialogButtons buttons =
        trelvanto::ui::dialogButtons(this, QStringLiteral("Tamam"), QStringLiteral("btnTamam"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    sifre_->setFocus();

    connect(buttons.accept, &QPushButton::clicked, this, &TfrmSiparisKilit::tamam);
}

void TfrmSiparisKilit::tamam() {
    try {
        // outcome_ is assigned only when the call returns; a thrown error leaves the previous
        // outcome in place and keeps the dialog open.
        outcome_ = lock_.tamam(target_, sifre_->text(), sebep_->text());
    } catch (const std::exception& error) {
        reportError(errorCapture, interaction_, error);
        return;
    }
    switch (*outcome_) {
    case LockOutcome::FocusPassword:
    case LockOutcome::WrongPassword:
        // The password is selected so that the next keystroke replaces the rejected text.
        sifre_->setFocus();
        sifre_->selectAll();
        return;
    case LockOutcome::Locked:
    case LockOutcome::Unlocked:
    case LockOutcome::Refused:
        accept();
        return;
    }
}

} // namespace trelvanto::orders::ui
