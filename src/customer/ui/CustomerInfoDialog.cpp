/*
 * Builds a modal, read-only dialog that shows the customer's title, address, province and
 * district, and phone. The data comes from a CustomerInfo snapshot taken once in the constructor.
 * showModal creates the dialog on the stack, runs exec() and drops it when it closes, so nothing
 * lives past the call.
 */
#include "customer/ui/CustomerInfoDialog.h"

#include "customer/CustomerInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::customer::ui {

namespace {

QLineEdit* readOnlyBox(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // A QLineEdit leaves the cursor at the end of the text it is given; moving it to 0 shows the
    // start of long values, such as a long title.
    box->setCursorPosition(0);
    return box;
}

} // namespace

TfrmMusteriBilgi::TfrmMusteriBilgi(const shell::TProgramUser& user, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    setModal(true);
    setMinimumWidth(460);

    // The info is read once here, so changes to `user` while the dialog is open are not shown.
    const CustomerInfo info = customerInfo(user);
    auto* adres = new QPlainTextEdit(info.adres, this);
    adres->setObjectName(QStringLiteral("edtMusteriAdresi"));
    adres->setReadOnly(true);
    // The fixed height keeps a long, multi-line address from growing the dialog; the box scrolls
    // instead.
    adres->setFixedHeight(60);

    // The form layout has no parent yet; adding it to the dialog's layout below takes ownership of
    // it.
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Müşteri Ünvanı"),
                   readOnlyBox(QStringLiteral("edtMusteriUnvani"), info.unvan, this));
    fields->addRow(QStringLiteral("Müşteri Adresi"), adres);
    fields->addRow(QStringLiteral("İl / İlçe"),
                   readOnlyBox(QStringLiteral("edtIlIlce"), info.ilIlce, this));
    fields->addRow(QStringLiteral("Telefon"),
                   readOnlyBox(QStringLiteral("edtTelefon"), info.telefon, this));

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    // Tamam only accepts; showModal ignores the exec() result, so accept and close end the same
    // way.
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The focus takes effect when the dialog window becomes active, so Enter or Space closes it at
    // once.
    tamam->setFocus();
}

void TfrmMusteriBilgi::showModal(const shell::TProgramUser& user, QWidget* mainWindow) {
    // The dialog lives on the stack and is destroyed as soon as exec() returns.
    TfrmMusteriBilgi dialog(user, mainWindow);
    dialog.exec();
}

} // namespace trelvanto::customer::ui
