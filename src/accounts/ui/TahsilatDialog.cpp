/*
 * Shows the collection form for one visit over a TahsilatForm that does the storing. The dialog
 * has the visit fields at the top, an entry row for a new collection, the list of saved
 * collections and a status bar summing them up. Saving or deleting goes through the form, and then
 * showList reloads the list and the summary from it. resetEntry refills the entry row from the
 * form's fresh entry after each save. When the dialog closes, done hands the departure time and
 * the notes back to the form and closes it, once.
 */
#include "accounts/ui/TahsilatDialog.h"

#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "grid/ui/GridView.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::accounts::ui {

TfrmTahsilat::TfrmTahsilat(TahsilatForm& form, Interaction& interaction, QWidget* parent)
    : QDialog(parent), form_(form), interaction_(interaction) {
    setObjectName(QStringLiteral("TfrmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    resize(860, 560);
    auto* layout = new QVBoxLayout(this);

    auto* visit = new QGroupBox(QStringLiteral("Ziyaret"), this);
    auto* visitForm = new QFormLayout(visit);
    // Code, name and arrival are shown read only. Departure and notes are kept as members because
    // done writes them back to the form.
    auto* code = new QLineEdit(form.cariKod(), visit);
    code->setObjectName(QStringLiteral("edtCariKod"));
    code->setReadOnly(true);
    auto* name = new QLineEdit(form.cariIsim(), visit);
    name->setObjectName(QStringLiteral("edtCariIsim"));
    name->setReadOnly(true);
    auto* arrival = new QDateTimeEdit(form.visit().giris, visit);
    arrival->setObjectName(QStringLiteral("dtGirisTarih"));
    arrival->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    arrival->setReadOnly(true);
    departure_ = new QDateTimeEdit(form.visit().cikis, visit);
    departure_->setObjectName(QStringLiteral("dtCikisTarih"));
    departure_->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    notes_ = new QPlainTextEdit(form.visit().notlar, visit);
    notes_->setObjectName(QStringLiteral("memNotlar"));
    notes_->setMaximumHeight(60);
    visitForm->addRow(QStringLiteral("Cari Kod"), code);
    visitForm->addRow(QStringLiteral("Cari İsim"), name);
    visitForm->addRow(QStringLiteral("Giriş Tarih"), arrival);
    visitForm->addRow(QStringLiteral("Çıkış Tarih"), departure_);
    visitForm->addRow(QStringLiteral("Notlar"), notes_);
    layout->addWidget(visit);

    auto* entry = new QHBoxLayout;
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cmbTahsilatSekli"));
    type_->addItems(collectionTypes());
    due_ = new QDateEdit(this);
    due_->setObjectName(QStringLiteral("dtVade"));
    due_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    due_->setCalendarPopup(true);
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("edtMiktar"));
    amount_->setAlignment(Qt::AlignRight);
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("edtNot"));
    note_->setMaxLength(200);
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("btnKaydet"));
    // None of the buttons is auto-default, so Enter in a field does not press Kaydet or Tamam.
    save->setAutoDefault(false);
    entry->addWidget(new QLabel(QStringLiteral("Tahsilat Şekli"), this));
    entry->addWidget(type_);
    entry->addWidget(new QLabel(QStringLiteral("Vade"), this));
    entry->addWidget(due_);
    entry->addWidget(new QLabel(QStringLiteral("Miktar"), this));
    entry->addWidget(amount_);
    entry->addWidget(new QLabel(QStringLiteral("Not"), this));
    entry->addWidget(note_, 1);
    entry->addWidget(save);
    layout->addLayout(entry);
    // Changing the collection type recomputes the due date and whether it can be edited.
    connect(type_, &QComboBox::currentTextChanged, this, &TfrmTahsilat::typeChanged);
    connect(save, &QPushButton::clicked, this, &TfrmTahsilat::saveEntry);

    list_ = new grid::ui::GridView(this);
    list_->setObjectName(QStringLiteral("grdTahsilat"));
    list_->setColumns({{QStringLiteral("TL_TAHSILATSEKLI"), QStringLiteral("Tahsilat Şekli"), 130},
                       {QStringLiteral("TL_VADE"), QStringLiteral("Vade"), 90,
                        QStringLiteral("dd.mm.yyyy"), grid::DisplayKind::Date},
                       {QStringLiteral("TL_MIKTAR"), QStringLiteral("Miktar"), 110,
                        QStringLiteral(",0.00;-,0.00"), grid::DisplayKind::Number},
                       {QStringLiteral("TL_NOT"), QStringLiteral("Not"), 300}});
    layout->addWidget(list_, 1);
    auto* menu = new QMenu(this);
    QAction* remove = menu->addAction(QStringLiteral("Kayıt Sil"));
    remove->setObjectName(QStringLiteral("mmKayitSil"));
    // Kayıt Sil acts on the list's current record through deleteFocused.
    connect(remove, &QAction::triggered, this, &TfrmTahsilat::deleteFocused);
    QTableView* table = list_->tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates and is mapped to the screen for the popup.
    connect(table, &QWidget::customContextMenuRequested, this,
            [menu, table](const QPoint& at) { menu->popup(table->viewport()->mapToGlobal(at)); });

    auto* bottom = new QHBoxLayout;
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbTahsilat"));
    status->setSizeGripEnabled(false);
    average_ = new QLabel(this);
    average_->setObjectName(QStringLiteral("lblOrtalamaVade"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblToplam"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblBelgeAdedi"));
    for (QLabel* label : {average_, total_, count_})
        status->addWidget(label, 1);
    bottom->addWidget(status, 1);
    auto* aging = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    aging->setObjectName(QStringLiteral("btnYaslandirma"));
    aging->setAutoDefault(false);
    // Yaşlandirma only emits the customer code; the dialog stays open.
    connect(aging, &QPushButton::clicked, this, [this] { Q_EMIT agingRequested(form_.cariKod()); });
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setAutoDefault(false);
    // Tamam accepts, and every way of closing passes through done.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(aging);
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    // The entry row gets its starting values before the list and the summary are loaded.
    resetEntry();
    showList();
}

void TfrmTahsilat::typeChanged() {
    // A type without its own due date locks the date field and takes the date from
    // form_.dueDateFor, given the type and the date currently shown. A type with its own due date
    // leaves the field editable as it is.
    const bool own = hasOwnDueDate(type_->currentText());
    due_->setReadOnly(!own);
    if (!own)
        due_->setDate(form_.dueDateFor(type_->currentText(), due_->date()));
}

void TfrmTahsilat::resetEntry() {
    const CollectionEntry fresh = form_.freshEntry();
    type_->setCurrentText(fresh.type);
    due_->setDate(fresh.due);
    // Called directly because setCurrentText emits currentTextChanged only when the text differs,
    // so keeping the same type would otherwise leave the date lock as it was.
    typeChanged();
    // The amount restarts at a formatted zero.
    amount_->setText(format::formatMoney(0));
    note_->clear();
    type_->setFocus();
}

void TfrmTahsilat::saveEntry() {
    CollectionEntry entry;
    entry.type = type_->currentText();
    entry.due = due_->date();
    bool ok = false;
    entry.amount = format::parseTurkishNumber(amount_->text(), &ok);
    entry.note = note_->text();
    // An amount that parseTurkishNumber rejects stops here with a caution, and nothing reaches the
    // form.
    if (!ok) {
        interaction_.inform(MessageKind::Caution, invalidAmountMessage());
        amount_->setFocus();
        return;
    }
    // When the form refuses the entry, the amount is selected for retyping and the entry row keeps
    // its values.
    if (!form_.save(entry)) {
        amount_->setFocus();
        amount_->selectAll();
        return;
    }
    // After a successful save the row is reset and both the list and the summary are reloaded.
    resetEntry();
    showList();
}

void TfrmTahsilat::deleteFocused() {
    // Nothing happens without a current record. The row is removed by its TL_INCKEYNO key, and the
    // list reloads only when the form reports success.
    const std::optional<db::Row> row = list_->currentRecord();
    if (!row)
        return;
    if (form_.remove(row->toLongLong(QStringLiteral("TL_INCKEYNO"))))
        showList();
}

void TfrmTahsilat::showList() {
    list_->setRecordSet(form_.collections());
    const CollectionSummary summary = form_.summary();
    // With no collections the three labels show only their captions, not zeros.
    const bool any = summary.count > 0;
    average_->setText(QStringLiteral("Ortalama Vade : ") +
                      (any ? averageDueText(summary) : QString()));
    total_->setText(
        QStringLiteral("Toplam : ") +
        (any ? format::formatString(QStringLiteral("%g"), {summary.total}) : QString()));
    count_->setText(QStringLiteral("Belge Adedi : ") +
                    (any ? QString::number(summary.count) : QString()));
}

void TfrmTahsilat::done(int result) {
    // closing_ makes the write-back run once even when done is called more than once. The
    // departure and the notes reach the form before it is closed, and QDialog::done runs every
    // time.
    if (!closing_) {
        closing_ = true;
        form_.setDeparture(departure_->dateTime());
        form_.setNotes(notes_->toPlainText());
        form_.close();
    }
    QDialog::done(result);
}

} // namespace trelvanto::accounts::ui
