/*
 * Builds the dialog that moves the ticked basket lines to another customer and binds it to a
 * BasketTransfer. The upper group shows the basket's current customer as the transfer reports it.
 * The lower group takes the new customer's code, either typed or picked with "...", and shows its
 * name read-only. Leaving the code box asks the transfer for the name. "Değiştir" hands the typed
 * code to BasketTransfer::degistir and closes only when the transfer answers Moved. Exceptions
 * from either call go through report, which uses errorCapture when it is set and a warning box
 * otherwise.
 */
#include "basket/ui/BasketTransferDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Read-only boxes also take no focus, so Tab moves only between the new code box and the buttons.
QLineEdit* box(const char* name, QWidget* parent, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(BasketTransfer& transfer,
                                                 customer::CustomerLookup lookup, QWidget* parent)
    : QDialog(parent), transfer_(transfer), lookup_(std::move(lookup)) {
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(s("Sepette seçili ürünleri Farklı Cariye Aktarma"));
    auto* page = new QVBoxLayout(this);

    auto* current = new QGroupBox(s("Sepet Cari Bilgileri"), this);
    auto* currentForm = new QFormLayout(current);
    QLineEdit* currentCode = box("edtSepetCariKod", current, true);
    QLineEdit* currentName = box("edtSepetCariIsim", current, true);
    currentCode->setText(transfer_.currentCode());
    currentName->setText(transfer_.currentName());
    currentForm->addRow(s("Cari Kod"), currentCode);
    currentForm->addRow(s("Cari İsim"), currentName);
    page->addWidget(current);

    auto* target = new QGroupBox(s("Değiştirilecek Cari Bilgiler"), this);
    auto* targetForm = new QFormLayout(target);
    auto* codeRow = new QHBoxLayout();
    code_ = box("edtYeniCariKod", target, false);
    auto* pick = new QPushButton(QStringLiteral("..."), target);
    pick->setObjectName(QStringLiteral("btnCariRehber"));
    // Without auto-default, focusing "..." does not make it the default button, so Enter still
    // goes to "Değiştir".
    pick->setAutoDefault(false);
    codeRow->addWidget(code_, 1);
    codeRow->addWidget(pick);
    name_ = box("edtYeniCariIsim", target, true);
    targetForm->addRow(s("Cari Kod"), codeRow);
    targetForm->addRow(s("Cari İsim"), name_);
    page->addWidget(target);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* change = new QPushButton(s("Değiştir"), this);
    change->setObjectName(QStringLiteral("btnDegistir"));
    change->setDefault(true);
    auto* cancel = new QPushButton(s("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    cancel->setAutoDefault(false);
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    page->addLayout(buttons);

    // editingFinished fires both on Enter and on leaving the box, so the name is looked up either
    // way.
    connect(code_, &QLineEdit::editingFinished, this, &TfrmSepetCariDegistirme::lookUpName);
    connect(change, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::degistir);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pick, &QPushButton::clicked, this, [this] {
        if (!lookup_)
            return;
        // An empty answer means the lookup chose nothing, and the box keeps its text.
        const QString chosen = lookup_(lookup::rbCari, transfer_.lookupRestrictions());
        if (chosen.isEmpty())
            return;
        code_->setText(chosen);
        // setText does not emit editingFinished, so the name lookup has to be run here directly.
        lookUpName();
    });
}

void TfrmSepetCariDegistirme::report(const std::exception& error) {
    if (errorCapture)
        errorCapture(error);
    else
        QMessageBox::warning(this, windowTitle(), s("Hata : ") + QString::fromUtf8(error.what()));
}

// An exception leaves the name box as it was. A missing name (the code is unknown) clears the box
// and sends the focus back to the code.
void TfrmSepetCariDegistirme::lookUpName() {
    std::optional<QString> name;
    try {
        name = transfer_.customerName(code_->text());
    } catch (const std::exception& error) {
        report(error);
        return;
    }
    if (name) {
        name_->setText(*name);
        return;
    }
    // Clears any name left over from an earlier code.
    name_->clear();
    // Back into the code box once the focus change that ended the editing is over.
    QTimer::singleShot(0, code_, [box = code_] { box->setFocus(); });
}

// Any end other than Moved keeps the dialog open with the code as typed, so the user can correct
// it. A thrown error is reported and also keeps the dialog open.
void TfrmSepetCariDegistirme::degistir() {
    try {
        if (transfer_.degistir(code_->text()) == BasketTransfer::End::Moved)
            accept();
    } catch (const std::exception& error) {
        report(error);
    }
}

} // namespace trelvanto::basket::ui
