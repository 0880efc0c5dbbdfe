/*
 * Builds the Stok Güncelleme dialog from one order line: read-only facts, a whole-number quantity
 * box and six rate boxes. When Güncelle is pressed, it sends the boxes' values through
 * placement::guncelle. edit collects the current values together with the line key kept from
 * construction. guncelle closes the dialog as accepted or rejected according to that call's
 * result.
 */
#include "placement/ui/OrderLineCorrectionDialog.h"

#include "common/NumberFormat.h"
#include "common/ui/DialogButtons.h"
#include "db/RecordSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace trelvanto::placement::ui {

namespace {

QLineEdit* readOnlyBox(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

QSpinBox* wholeNumberBox(const QString& name, int maximum, double value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    // The stored quantity is rounded to the nearest whole number, with halves going away from zero
    // (2.5 becomes 3), and the spin box clamps a value outside 0 … maximum.
    box->setValue(static_cast<int>(std::lround(value)));
    return box;
}

// A discount rate as the order line keeps it: 0 … 100 with up to 4 decimals.
QDoubleSpinBox* rateBox(const QString& name, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // setDecimals comes before setValue so that a rate such as 14.9999 is not cut to the default
    // two decimals; out-of-range values are clamped to 0 … 100.
    box->setDecimals(4);
    box->setRange(0, 100);
    box->setValue(value);
    return box;
}

} // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(db::Database& site, Interaction& interaction,
                                         const db::Row& line, bool discountsLocked, QWidget* parent)
    : QDialog(parent), site_(site), interaction_(interaction),
      inckeyno_(line.toInt(QStringLiteral("inckeyno"))) {
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Stok Kodu"),
                  readOnlyBox("edtStokKodu", line.text(QStringLiteral("stok_kodu")), this));
    facts->addRow(QStringLiteral("Ürün Adı"),
                  readOnlyBox("edtStokAdi", line.text(QStringLiteral("stok_adi")), this));
    facts->addRow(QStringLiteral("Brüt Fiyatı"),
                  readOnlyBox("edtBrutFiyat",
                              format::formatMoney(line.toDouble(QStringLiteral("brutfiyat"))),
                              this));
    facts->addRow(QStringLiteral("Stok Bakiye"),
                  readOnlyBox("edtStokBakiye",
                              format::formatFloat(QStringLiteral(",0.##"),
                                                  line.toDouble(QStringLiteral("stok_bakiye"))),
                              this));
    facts->addRow(QStringLiteral("Koli Adedi"),
                  readOnlyBox("edtKoliAdedi",
                              format::formatFloat(QStringLiteral(",0.##"),
                                                  line.toDouble(QStringLiteral("br1_payda"))),
                              this));
    miktar_ = wholeNumberBox(QStringLiteral("edtMiktar"), 9999999,
                             line.toDouble(QStringLiteral("miktar")), this);
    facts->addRow(QStringLiteral("Miktar"), miktar_);

    auto* discounts = new QGridLayout;
    for (int k = 0; k < 6; ++k) {
        const QString n = QString::number(k + 1);
        QDoubleSpinBox* box =
            rateBox(QStringLiteral("edtIsk") + n, line.toDouble(QStringLiteral("isk") + n), this);
        // Locked discounts are shown but disabled; edit still reads their loaded values, so
        // guncelle writes them back unchanged.
        box->setEnabled(!discountsLocked);
        isk_[std::size_t(k)] = box;
        discounts->addWidget(new QLabel(QStringLiteral("İsk ") + n, this), 0, k);
        discounts->addWidget(box, 1, k);
    }

    const trelvanto::ui::DialogButtons buttons = trelvanto::ui::dialogButtons(
        this, QStringLiteral("Güncelle"), QStringLiteral("btnGuncelle"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addLayout(discounts);
    layout->addLayout(buttons.row);

    // Pressing Güncelle runs guncelle, which decides how the dialog closes.
    connect(buttons.accept, &QPushButton::clicked, this, &TfrmSepetStokGuncel::guncelle);
}

OrderLineEdit TfrmSepetStokGuncel::edit() const {
    OrderLineEdit edit;
    edit.inckeyno = inckeyno_;
    edit.miktar = miktar_->value();
    // isk_ and edit.isk both have six entries, so k indexes both in step.
    for (std::size_t k = 0; k < isk_.size(); ++k)
        edit.isk[k] = isk_[k]->value();
    return edit;
}

void TfrmSepetStokGuncel::guncelle() {
    // The dialog closes either way; a failure has shown its caution already.
    if (placement::guncelle(site_, edit(), interaction_))
        accept();
    else
        reject();
}

} // namespace trelvanto::placement::ui
