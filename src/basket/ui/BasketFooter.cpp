/*
 * Builds the panel under the basket grid. It holds read-only total boxes filled from a
 * BasketTotals, a rich-text note editor cut to kOrderNoteLength characters, a radio group of
 * shipping places rebuilt on each setShippingPlaces call, and the send and delete buttons, which
 * the owner wires through the accessors. The last totals and places passed in are kept, so
 * totals() and shippingPlace() answer from that state.
 */
#include "basket/ui/BasketFooter.h"

#include "common/NumberFormat.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every total box is read-only and right-aligned. The object name lets the box be found by name.
QLineEdit* totalBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QString amount(double value) {
    return format::formatFloat(QStringLiteral(",0.00"), value);
}

} // namespace

BasketFooter::BasketFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSepetAlt"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto* totals = new QGroupBox(s("Alt Toplamlar"), this);
    totals->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* form = new QFormLayout(totals);
    brut_ = totalBox("edtBrutTutar", totals);
    iskonto_ = totalBox("edtIskonto", totals);
    ara_ = totalBox("edtAraToplam", totals);
    kdv_ = totalBox("edtKdv", totals);
    genel_ = totalBox("edtGenelToplam", totals);
    satirIsk_ = totalBox("edtSatirIsk", totals);
    // The line-discount box is filled on every setTotals but kept out of the form.
    satirIsk_->setVisible(false);
    form->addRow(s("Brüt Tutar"), brut_);
    form->addRow(s("İskonto"), iskonto_);
    form->addRow(s("Ara Toplam"), ara_);
    form->addRow(s("KDV"), kdv_);
    form->addRow(s("Genel Toplam"), genel_);
    row->addWidget(totals);

    auto* noteBox = new QGroupBox(s("Notlar"), this);
    auto* noteLayout = new QVBoxLayout(noteBox);
    notes_ = new QTextEdit(noteBox);
    notes_->setObjectName(QStringLiteral("memNotlar"));
    notes_->setAcceptRichText(true);
    noteLayout->addWidget(notes_);
    // Calling setPlainText inside this handler fires textChanged again. The second call finds at
    // most 280 characters and returns, so the handler does not loop. Pasting 300 characters keeps
    // the first 280.
    connect(notes_, &QTextEdit::textChanged, this, [this] {
        const QString text = notes_->toPlainText();
        if (text.size() <= kOrderNoteLength)
            return;
        notes_->setPlainText(text.left(kOrderNoteLength));
        // setPlainText moves the cursor to the start, so it is put back at the end, where typing
        // goes on.
        QTextCursor cursor = notes_->textCursor();
        cursor.movePosition(QTextCursor::End);
        notes_->setTextCursor(cursor);
    });
    row->addWidget(noteBox, 1);

    shipping_ = new QGroupBox(s("Sevkiyat Yeri"), this);
    shipping_->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    // The layout is owned by the group box. The radio buttons are added to it later through
    // shipping_->layout().
    new QVBoxLayout(shipping_);
    shippingButtons_ = new QButtonGroup(shipping_);
    shipping_->setVisible(false);
    row->addWidget(shipping_);

    auto* commands = new QGroupBox(s("İşlem"), this);
    commands->setObjectName(QStringLiteral("grpIslem"));
    auto* commandLayout = new QVBoxLayout(commands);
    send_ = new QPushButton(s("Sipariş Gönder"), commands);
    send_->setObjectName(QStringLiteral("btnSiparisGonder"));
    delete_ = new QPushButton(s("Tüm Sepeti Sil"), commands);
    delete_->setObjectName(QStringLiteral("btnSepetSil"));
    commandLayout->addWidget(send_);
    commandLayout->addWidget(delete_);
    row->addWidget(commands);

    // Default-constructed totals, so the boxes show formatted values before the first basket is
    // loaded.
    setTotals({});
}

void BasketFooter::setTotals(const BasketTotals& totals) {
    totals_ = totals;
    brut_->setText(amount(totals.brutTutar));
    iskonto_->setText(amount(totals.toplamIsk));
    // The subtotal and grand total come from BasketTotals' own methods, not from the stored
    // fields.
    ara_->setText(amount(totals.araToplam()));
    kdv_->setText(amount(totals.kdv));
    genel_->setText(amount(totals.genelToplam()));
    satirIsk_->setText(amount(totals.satirIsk));
}

QString BasketFooter::notes() const {
    return notes_->toPlainText();
}

void BasketFooter::clearNotes() {
    notes_->clear();
}

void BasketFooter::setShippingPlaces(const std::vector<shell::ShippingPlace>& places, int selected,
                                     bool visible) {
    // Each old button leaves the group before it is deleted, so the group never holds a dangling
    // pointer.
    for (QAbstractButton* button : shippingButtons_->buttons()) {
        shippingButtons_->removeButton(button);
        delete button;
    }
    places_ = places;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        auto* button = new QRadioButton(places_[i].caption, shipping_);
        button->setObjectName(QStringLiteral("rdoSevkiyatYeri%1").arg(i));
        // The button id is the index into places_, which is how shippingPlace() maps the checked
        // button back to its place.
        shippingButtons_->addButton(button, static_cast<int>(i));
        shipping_->layout()->addWidget(button);
        // A `selected` outside 0..size-1, such as -1, leaves no button checked.
        button->setChecked(static_cast<int>(i) == selected);
    }
    shipping_->setVisible(visible);
}

const shell::ShippingPlace* BasketFooter::shippingPlace() const {
    // checkedId() is -1 when no button is checked. The range test also covers an id without a
    // matching place.
    const int id = shippingButtons_->checkedId();
    if (id < 0 || std::size_t(id) >= places_.size())
        return nullptr;
    return &places_[std::size_t(id)];
}

} // namespace trelvanto::basket::ui
