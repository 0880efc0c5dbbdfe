/*
 * Shows the add-to-basket dialog for one product and binds its fields to an AddToBasketForm. The
 * constructor calls build to create every control from the form's view and stock info, then fill
 * to load the form's current values into the editable boxes. On confirm, readValues copies the
 * boxes back into the form and the form decides the outcome: the dialog accepts once the line is
 * written, or moves focus to the field the form names. Editing the discount or the price hands the
 * new value to the form, which recomputes both, and the two boxes are refreshed from it. Choosing
 * an in-stock equivalent records its stock code and rejects the dialog, so nothing is written.
 */
#include "basket/ui/SiparisEkleDialog.h"

#include "catalogue/ui/CatalogueIcons.h"
#include "common/Interaction.h"
#include "common/NumberFormat.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A read-only box showing a value.
QLineEdit* shownValue(const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QString money(double value) {
    return format::formatFloat(QStringLiteral(",0.00 TL"), value);
}

QDoubleSpinBox* moneyBox(const char* name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLocale(turkish());
    box->setDecimals(2);
    box->setRange(0, 1e9);
    box->setGroupSeparatorShown(true);
    box->setSuffix(QStringLiteral(" TL"));
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// An image box of the seven stock states, showing the entry of `code` (none for an unknown
// code). It only shows: the user cannot open or change it.
QComboBox* stateBox(const char* name, const QString& code, catalogue::ui::CatalogueIcons& icons,
                    QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The seven codes are added in this fixed order, each with its icon under "status/" and its
    // caption from stockStateCaption; the code itself is stored as the item data that findData
    // searches below.
    for (const char* state : {"1VAR", "2KRT", "3YOL", "4SU", "3ARA", "3MAL", "5YOK"}) {
        const QString value = QString::fromLatin1(state);
        box->addItem(icons.icon(QStringLiteral("status/") + value), stockStateCaption(value),
                     value);
    }
    // findData returns -1 for a code not in the list, so the box then shows no entry rather than
    // the first state.
    box->setCurrentIndex(box->findData(code));
    box->setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to the widget beneath, so the list never opens and a click cannot
    // change the state.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

void paintRed(QWidget* widget) {
    widget->setStyleSheet(
        QStringLiteral("background-color: rgb(255, 0, 0); color: rgb(255, 255, 255);"));
}

} // namespace

// The window is frameless, so it has no title bar to drag; mousePressEvent and mouseMoveEvent move
// it instead. build must run before fill, because fill writes into the spin boxes and note field
// that build creates.
TfrmSiparisEkle::TfrmSiparisEkle(AddToBasketForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), form_(form),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(s("Sipariş Ekle"));
    setModal(true);
    build();
    fill();
}

TfrmSiparisEkle::~TfrmSiparisEkle() = default;

void TfrmSiparisEkle::build() {
    // The icon set is owned by the dialog through icons_ and lives as long as the dialog does.
    catalogue::ui::CatalogueIcons* const icons = icons_.get();
    const AddToBasketView& view = form_.view();
    const TStokBilgi& info = form_.info();

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* page = new QVBoxLayout(frame);

    heading_ = label("lblBaslik", view.heading, frame);
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading_->setFont(bold);
    page->addWidget(heading_);

    auto* grid = new QGridLayout();
    page->addLayout(grid);
    int row = 0;
    // Each call puts the caption in column 0 and the field across columns 1 to 3, then takes the
    // next grid row whether the pair is visible or not.
    const auto pair = [&](QLabel* caption, QWidget* field, bool visible) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        caption->setVisible(visible);
        field->setVisible(visible);
        ++row;
    };
    stockCodeLabel_ = label("lblStokKodu", view.stockCodeLabel, frame);
    pair(stockCodeLabel_, shownValue("edtStokKodu", info.StokKodu, frame), true);
    pair(label("lblStokAdi", s("Ürün Adı"), frame), shownValue("edtStokAdi", info.StokAdi, frame),
         true);
    pair(label("lblListeFiat", s("Liste Fiyatı"), frame),
         shownValue("edtListeFiat", money(info.ListeFiat), frame), view.listPriceVisible);
    pair(label("lblNetFiat", s("Net Fiyat"), frame),
         shownValue("edtNetFiat", money(info.NetFiat), frame), view.netPriceVisible);
    pair(label("lblKdvliNetFiyat", s("KDV'li Net Fiyat"), frame),
         shownValue("edtKdvliNetFiyat", money(info.KdvliNetFiyat), frame), view.vatNetPriceVisible);

    const char* const storeLabels[] = {"lblDepo1", "lblDepo2", "lblDepo3"};
    const char* const stateBoxes[] = {"cmbStokDurum", "cmbStokDurum1", "cmbStokDurum2"};
    // The three store rows pair label names, state-box names, codes, captions and visibility by
    // the same index; only the first state box can be painted red.
    for (std::size_t i = 0; i < 3; ++i) {
        QComboBox* box = stateBox(stateBoxes[i], view.stockStates[i], *icons, frame);
        if (i == 0 && view.mainStateRed)
            paintRed(box);
        pair(label(storeLabels[i], view.storeCaptions[i], frame), box, view.storeVisible[i]);
    }
    auto* factory = new QComboBox(frame);
    factory->setObjectName(QStringLiteral("cmbFabrika"));
    factory->addItem(icons->icon(QStringLiteral("factory/on")), s("Fabrikada var"), 1);
    // Index -1 leaves the single-entry box empty when the view did not select the factory.
    factory->setCurrentIndex(view.factorySelected ? 0 : -1);
    factory->setFocusPolicy(Qt::NoFocus);
    factory->setAttribute(Qt::WA_TransparentForMouseEvents);
    pair(label("lblFabrika", view.factoryCaption, frame), factory, view.factoryVisible);

    pair(label("lblMinSiparis", s("Min.Sip. Adedi"), frame),
         shownValue("edtMinSiparis", QString::number(info.MinSiparis), frame), true);
    auto* boxPanel = new QWidget(frame);
    boxPanel->setObjectName(QStringLiteral("pnlKoli"));
    auto* boxRow = new QHBoxLayout(boxPanel);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(shownValue("edtKoliAdedi", QString::number(info.KoliAdedi), boxPanel));
    pair(label("lblKoliAdedi", s("Koli Adedi"), frame), boxPanel, view.boxPanelVisible);

    miktar_ = new QSpinBox(frame);
    miktar_->setObjectName(QStringLiteral("edtMiktar"));
    miktar_->setLocale(turkish());
    // The upper bound comes from kMaxQuantity cast to int, and the lower bound of 0 lets the box
    // hold zero.
    miktar_->setRange(0, static_cast<int>(kMaxQuantity));
    miktar_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (view.quantityRed)
        paintRed(miktar_);
    pair(label("lblMiktar", s("Miktar"), frame), miktar_, true);

    cepIsk_ = new QDoubleSpinBox(frame);
    cepIsk_->setObjectName(QStringLiteral("edtCepIsk"));
    cepIsk_->setLocale(turkish());
    cepIsk_->setDecimals(2);
    // The discount is held as a value from 0 to 100 with two decimals.
    cepIsk_->setRange(0, 100);
    cepIsk_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pair(label("lblCepIsk", s("Cep İskonto"), frame), cepIsk_, view.discountVisible);
    fiyat_ = moneyBox("edtFiyat", frame);
    pair(label("lblFiyat", s("Fiyat"), frame), fiyat_, view.discountVisible);
    ozelFiyat_ = moneyBox("edtOzelFiyat", frame);
    pair(label("lblOzelFiyat", s("Özel Fiyat"), frame), ozelFiyat_, view.ozelFiyatVisible);
    note_ = new QLineEdit(frame);
    note_->setObjectName(QStringLiteral("edtNot"));
    note_->setMaxLength(kNoteLength);
    pair(label("lblNot", s("Not"), frame), note_, view.noteVisible);
    pair(label("lblPuan", s("Puan"), frame), shownValue("edtPuan", QString(), frame),
         view.puanVisible);
    pair(label("lblPuanDeger", s("Puan Degeri"), frame),
         shownValue("edtPuanDeger", QString(), frame), view.puanDegerVisible);

    buildEquivalents(frame, page);

    auto* buttons = new QHBoxLayout();
    page->addLayout(buttons);
    auto* picture = new QPushButton(s("Resim"), frame);
    picture->setObjectName(QStringLiteral("btnResim"));
    picture->setAutoDefault(false);
    picture->setVisible(view.pictureVisible);
    picture_ = picture;
    // pictureWanted_ keeps the view's wish because openPictures is a public field that can be
    // assigned after construction; showEvent combines the two.
    pictureWanted_ = view.pictureVisible;
    buttons->addWidget(picture);
    buttons->addStretch(1);
    confirm_ = new QPushButton(view.confirmCaption, frame);
    confirm_->setObjectName(QStringLiteral("btnSepeteEkle"));
    // As the default button, Enter confirms; the other buttons have autoDefault off so focusing
    // them does not take Enter away.
    confirm_->setDefault(true);
    buttons->addWidget(confirm_);
    auto* cancel = new QPushButton(s("İptal"), frame);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);

    connect(confirm_, &QPushButton::clicked, this, &TfrmSiparisEkle::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(picture, &QPushButton::clicked, this, [this] {
        if (openPictures)
            openPictures(form_.info().StokKodu, form_.info().StokAdi);
    });
    // The form recomputes from the edited discount and may change both values, so the discount and
    // the price boxes are each set back from the form afterwards.
    connect(cepIsk_, &QAbstractSpinBox::editingFinished, this, [this] {
        form_.values.cepIsk = cepIsk_->value();
        form_.discountEdited();
        cepIsk_->setValue(form_.values.cepIsk);
        fiyat_->setValue(form_.values.fiyat);
    });
    // The same round trip as for the discount, started from the price box.
    connect(fiyat_, &QAbstractSpinBox::editingFinished, this, [this] {
        form_.values.fiyat = fiyat_->value();
        form_.priceEdited();
        cepIsk_->setValue(form_.values.cepIsk);
        fiyat_->setValue(form_.values.fiyat);
    });
}

void TfrmSiparisEkle::buildEquivalents(QWidget* frame, QVBoxLayout* page) {
    const db::RecordSet& rows = form_.view().inStockEquivalents;
    // Without equivalent rows no panel is added and the page keeps only the grid and the buttons.
    if (rows.isEmpty())
        return;
    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("pnlStoktakiMuadiller"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(panel);
    box->addWidget(
        label("lblStoktakiMuadiller", s("Bu ürün stokta yok. Stokta olan muadilleri:"), panel));
    // One table row per record and five columns, filled read-only below.
    auto* table = new QTableWidget(rows.size(), 5, panel);
    table->setObjectName(QStringLiteral("grdStoktakiMuadiller"));
    table->setHorizontalHeaderLabels(
        {s("Stok Kodu"), s("Stok Adı"), s("Marka"), s("Net Fiyat"), s("Bakiye")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->setVisible(false);
    for (int r = 0; r < rows.size(); ++r) {
        const db::Row row = rows.row(r);
        const QStringList cells{row.text(QStringLiteral("STOK_KODU")),
                                row.text(QStringLiteral("STOK_ADI")),
                                row.text(QStringLiteral("MARKA")),
                                format::formatFloat(QStringLiteral(",0.00"),
                                                    row.toDouble(QStringLiteral("NETMALIYET"))),
                                format::formatFloat(QStringLiteral(",0;-,0"),
                                                    row.toDouble(QStringLiteral("STOK_BAKIYE")))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Columns 3 and 4 hold the formatted net price and balance, so they are right-aligned.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    // The name column keeps its content width but no more than 200 pixels.
    table->setColumnWidth(1, std::min(table->columnWidth(1), 200));
    // The minimum width is 4 plus every column's width; for columns of 80, 200, 60, 70 and 50 it
    // is 464, so the horizontal scroll bar, which is turned off, is never needed.
    int width = 4;
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    table->setMinimumWidth(width);
    table->selectRow(0);
    // The height allows the header, 6 extra pixels and at most four rows; with ten rows only four
    // show and the rest scroll.
    table->setMaximumHeight(table->horizontalHeader()->height() + 6 +
                            table->verticalHeader()->defaultSectionSize() *
                                std::min(rows.size(), 4));
    box->addWidget(table);
    auto* choose = new QPushButton(s("Muadili Sepete Ekle"), panel);
    choose->setObjectName(QStringLiteral("btnMuadilEkle"));
    choose->setAutoDefault(false);
    box->addWidget(choose, 0, Qt::AlignRight);
    page->addWidget(panel);
    // The button and a double-click share this handler; with no current row, currentRow is -1 and
    // std::max picks row 0. reject closes the dialog without writing, and the caller reads
    // chosenEquivalent.
    const auto chooseRow = [this, table, rows] {
        const int r = std::max(0, table->currentRow());
        chosenEquivalent_ = rows.row(r).text(QStringLiteral("STOK_KODU"));
        reject();
    };
    connect(choose, &QPushButton::clicked, this, chooseRow);
    connect(table, &QTableWidget::cellDoubleClicked, this, chooseRow);
}

void TfrmSiparisEkle::fill() {
    // The quantity box holds an int, so the form's quantity is cast to fit it.
    miktar_->setValue(static_cast<int>(form_.values.miktar));
    cepIsk_->setValue(form_.values.cepIsk);
    fiyat_->setValue(form_.values.fiyat);
    ozelFiyat_->setValue(form_.values.ozelFiyat);
    note_->setText(form_.values.note);
}

void TfrmSiparisEkle::readValues() {
    // interpretText commits text still being typed, so a value entered without leaving the box
    // (Enter on the default button) reaches the form; this does not run the discount and price
    // recomputation tied to editingFinished.
    miktar_->interpretText();
    cepIsk_->interpretText();
    fiyat_->interpretText();
    ozelFiyat_->interpretText();
    form_.values.miktar = miktar_->value();
    form_.values.cepIsk = cepIsk_->value();
    form_.values.fiyat = fiyat_->value();
    form_.values.ozelFiyat = ozelFiyat_->value();
    form_.values.note = note_->text();
}

void TfrmSiparisEkle::focusField(FormField field) {
    switch (field) {
    case FormField::Quantity:
        miktar_->setFocus();
        miktar_->selectAll();
        break;
    case FormField::Discount:
        cepIsk_->setFocus();
        cepIsk_->selectAll();
        break;
    // Unlike quantity and discount, the price and special-price boxes get focus without selecting
    // their text.
    case FormField::Price:
        fiyat_->setFocus();
        break;
    case FormField::SpecialPrice:
        ozelFiyat_->setFocus();
        break;
    case FormField::Note:
        note_->setFocus();
        break;
    }
}

void TfrmSiparisEkle::confirm() {
    // The button stays disabled while the form checks and writes, so a second click cannot start
    // another confirm; every path below enables it again.
    confirm_->setEnabled(false);
    readValues();
    AddToBasketForm::Outcome outcome;
    try {
        outcome = form_.confirm();
    } catch (const std::exception& error) {
        confirm_->setEnabled(true);
        if (errorCapture)
            errorCapture(error);
        else
            QMessageBox::warning(this, windowTitle(),
                                 s("Hata : ") + QString::fromUtf8(error.what()));
        return;
    }
    confirm_->setEnabled(true);
    // Accepted is returned only for a written line; otherwise the dialog stays open, focusing the
    // field the form points to when it names one.
    if (outcome.written) {
        accept();
        return;
    }
    if (outcome.focus)
        focusField(*outcome.focus);
}

void TfrmSiparisEkle::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The picture button is shown only when the view wants it and a viewer is set by the time the
    // dialog appears. Focus starts in the quantity box with its text selected, so typing replaces
    // it.
    picture_->setVisible(pictureWanted_ && openPictures);
    miktar_->setFocus();
    miktar_->selectAll();
}

void TfrmSiparisEkle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // The offset between the cursor and the window's top-left corner is kept, so the move
        // below keeps that point under the cursor.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent* event) {
    // The window moves only while the left button is held after a press on the dialog itself.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

} // namespace trelvanto::basket::ui
