/*
 * Builds the shipping dialog from a ShippingDialogModel: the combo lists the model's method texts,
 * the balance group shows only when the model says so, and the two read-only fields follow the
 * chosen method. On Tamam the model judges the index, the combo text and the balance flag. A
 * refused choice cautions and keeps the dialog open; an accepted one is stored in choice_ and
 * closes the dialog.
 */
#include "placement/ui/ShippingDialog.h"

#include "common/Interaction.h"
#include "common/ui/DialogButtons.h"
#include "placement/PlacementMessages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelvanto::placement::ui {

ShippingDialog::ShippingDialog(const ShippingDialogModel& model, Interaction& interaction,
                               QWidget* parent)
    : QDialog(parent), model_(model), interaction_(interaction) {
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    methods_ = new QComboBox(this);
    methods_->setObjectName(QStringLiteral("cmbSevkTipi"));
    for (int i = 0; i < model.methods().size(); ++i)
        methods_->addItem(model.methodText(i));
    // Editable only when the model allows free text, so currentText can then differ from every
    // listed method text.
    methods_->setEditable(model.freeText());
    methods_->setCurrentIndex(model.preselected());

    bakiye_ = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    bakiye_->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    bakiyeVar_ = new QRadioButton(QStringLiteral("BAKİYE TAKİBİ VAR"), bakiye_);
    bakiyeVar_->setObjectName(QStringLiteral("rdoBakiyeVar"));
    bakiyeYok_ = new QRadioButton(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), bakiye_);
    bakiyeYok_->setObjectName(QStringLiteral("rdoBakiyeYok"));
    // Checked by default; both radio buttons have bakiye_ as parent, so checking one unchecks the
    // other.
    bakiyeVar_->setChecked(true);
    auto* bakiyeLayout = new QVBoxLayout(bakiye_);
    bakiyeLayout->addWidget(bakiyeVar_);
    bakiyeLayout->addWidget(bakiyeYok_);
    bakiye_->setVisible(model.balanceFollowVisible());

    sonSiparis_ = new QLineEdit(this);
    sonSiparis_->setObjectName(QStringLiteral("edtSonSiparis"));
    sonSiparis_->setReadOnly(true);
    aciklama_ = new QLineEdit(this);
    aciklama_->setObjectName(QStringLiteral("edtAciklama"));
    aciklama_->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sevk Şekli"), methods_);
    form->addRow(QStringLiteral("Son sipariş"), sonSiparis_);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);

    const trelvanto::ui::DialogButtons buttons =
        trelvanto::ui::dialogButtons(this, QStringLiteral("Tamam"), QStringLiteral("btnTamam"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(bakiye_);
    layout->addLayout(buttons.row);

    connect(methods_, &QComboBox::currentIndexChanged, this, &ShippingDialog::methodChosen);
    connect(buttons.accept, &QPushButton::clicked, this, &ShippingDialog::tamam);
    // The signal was connected after setCurrentIndex, so the preselection did not reach
    // methodChosen; this call fills the two fields for it.
    methodChosen(methods_->currentIndex());
}

void ShippingDialog::methodChosen(int index) {
    sonSiparis_->setText(model_.detail(index));
    aciklama_->setText(model_.description(index));
}

void ShippingDialog::tamam() {
    // The checked radio button becomes kBakiyeYok or kBakiyeVar, passed to the model as text.
    const QString bakiye = QString::fromLatin1(bakiyeYok_->isChecked() ? kBakiyeYok : kBakiyeVar);
    choice_ = model_.accept(methods_->currentIndex(), methods_->currentText(), bakiye);
    if (!choice_) {
        interaction_.inform(MessageKind::Caution, text::chooseShippingMethod());
        return;
    }
    accept();
}

} // namespace trelvanto::placement::ui
