#include "orders/ui/OrderLockDialog.h"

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
    sebep_ = new QLineEdit(target_.aciklama.left(150), this);
    sebep_->setObjectName(QStringLiteral("edtKilitSebebi"));
    sebep_->setMaxLength(150);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sipariş No"), number);
    form->addRow(QStringLiteral("Şifre"), sifre_);
    form->addRow(QStringLiteral("Kilit Sebebi"), sebep_);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    sifre_->setFocus();

    connect(ok, &QPushButton::clicked, this, &TfrmSiparisKilit::tamam);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSiparisKilit::tamam() {
    try {
        outcome_ = lock_.tamam(target_, sifre_->text(), sebep_->text());
    } catch (const std::exception& error) {
        reportError(errorCapture, interaction_, error);
        return;
    }
    switch (*outcome_) {
    case LockOutcome::FocusPassword:
    case LockOutcome::WrongPassword:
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
