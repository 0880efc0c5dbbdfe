/*
 * Builds the column settings dialog from a ColumnSettingsForm that it reads for the owner at
 * construction, and turns the edited controls back into ColumnSettings. The controls take their
 * starting values from form_. current() copies form_ and writes the controls' values over the
 * copy, so form_ itself never changes after loading. save() writes that result through
 * layout::saveColumnSettings and closes the dialog only when the write succeeds. The "Yazarken
 * Ara" check box is kept apart from the form: it is not part of current(), and the caller reads it
 * back.
 */
#include "catalogue/ui/KolonAyarDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace trelvanto::catalogue::ui {

namespace {

// ",0.00;-,0.00": two decimals, Turkish separators.
QDoubleSpinBox* multiplierBox(const QString& name, QWidget* parent) {
    // The box belongs to `parent`. The range is widened because QDoubleSpinBox defaults to
    // 0..99.99, so a stored multiplier of 150 would otherwise be clamped to 99.99 by setValue.
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Resetting to the default options keeps OmitGroupSeparator off, so together with
    // setGroupSeparatorShown the box shows 1234.5 as "1.234,50".
    turkish.setNumberOptions(QLocale::DefaultNumberOptions);
    box->setLocale(turkish);
    box->setGroupSeparatorShown(true);
    box->setDecimals(2);
    box->setRange(-1e9, 1e9);
    return box;
}

} // namespace

TfrmKolonAyar::TfrmKolonAyar(db::Database& site, const layout::SettingsOwner& owner,
                             const shell::TProperties& properties, QWidget* parent)
    : QDialog(parent), site_(site), owner_(owner), form_(properties) {
    setObjectName(QStringLiteral("TfrmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // Must run before any control is made: every control's starting value and every check-box row
    // comes from form_.
    form_.load(layout::loadDialogSettings(site_, owner_));

    auto* price = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    auto* priceLayout = new QFormLayout(price);
    edtBaslik_ = new QLineEdit(form_.baslik, price);
    edtBaslik_->setObjectName(QStringLiteral("edtBaslik"));
    numCarpan_ = multiplierBox(QStringLiteral("numCarpan"), price);
    numCarpan_->setValue(form_.carpan);
    numIskCarpan_ = multiplierBox(QStringLiteral("numIskCarpan"), price);
    numIskCarpan_->setValue(form_.iskCarpan);
    priceLayout->addRow(QStringLiteral("Başlık Adı"), edtBaslik_);
    priceLayout->addRow(QStringLiteral("Çarpan"), numCarpan_);
    priceLayout->addRow(QStringLiteral("İsk. Çarpan"), numIskCarpan_);
    chkYazarkenAra_ = new QCheckBox(QStringLiteral("Yazarken Ara"), this);
    chkYazarkenAra_->setObjectName(QStringLiteral("chkYazarkenAra"));
    // It is placed in the layout now but kept hidden, so that offerSearchAsYouType only has to
    // show it above the list.
    chkYazarkenAra_->setVisible(false);

    // Created without a parent; QScrollArea::setWidget takes ownership of it.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    // checks_ is filled in form_.rows order, and current() relies on checks_[i] matching
    // form_.rows[i].
    for (const layout::ColumnSettingsForm::Row& row : form_.rows) {
        auto* check = new QCheckBox(row.caption, list);
        check->setObjectName(QStringLiteral("chk") + row.field);
        check->setChecked(row.checked);
        // Hidden rows still get a box in checks_, so their checked state is written back
        // unchanged.
        check->setVisible(row.visible);
        listLayout->addWidget(check);
        checks_.push_back(check);
    }
    listLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* kaydet =
        buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    QPushButton* iptal = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    // Bound to save rather than to the box's accepted(), so the dialog closes only after a
    // successful write.
    connect(kaydet, &QPushButton::clicked, this, &TfrmKolonAyar::save);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(price);
    layout->addWidget(chkYazarkenAra_);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(320, 640);
}

layout::ColumnSettings TfrmKolonAyar::current() const {
    // Works on a copy so that current() stays const; form.result() builds the settings from it.
    layout::ColumnSettingsForm form = form_;
    form.baslik = edtBaslik_->text();
    form.carpan = numCarpan_->value();
    form.iskCarpan = numIskCarpan_->value();
    for (std::size_t i = 0; i < checks_.size(); ++i)
        form.rows[i].checked = checks_[i]->isChecked();
    return form.result();
}

void TfrmKolonAyar::offerSearchAsYouType(bool checked) {
    chkYazarkenAra_->setChecked(checked);
    chkYazarkenAra_->setVisible(true);
}

bool TfrmKolonAyar::searchAsYouType() const {
    return chkYazarkenAra_->isChecked();
}

void TfrmKolonAyar::save() {
    try {
        // When current() or the write throws, accept() is skipped and the dialog stays open with
        // the user's edits.
        layout::saveColumnSettings(site_, owner_, current());
    } catch (const std::exception& error) {
        if (errorCapture)
            errorCapture(error);
        return;
    }
    accept();
}

} // namespace trelvanto::catalogue::ui
