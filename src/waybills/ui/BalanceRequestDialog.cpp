/*
 * Shows the balance rows in a QTableWidget with read-only data cells, an editable explanation cell
 * and an operation combo on each row. The rows are converted once into RequestLine values
 * (source_). lines() copies those values and lays each row's combo choice and explanation over the
 * copy, so table row r must stay matched with source_[r]. Every combo change or cell edit
 * recomputes the footer label from shipTotal of those lines. Kaydet hands the lines to
 * saveRequests and closes the dialog only when that returns true.
 */
#include "waybills/ui/BalanceRequestDialog.h"

#include "common/NumberFormat.h"
#include "common/ui/DialogButtons.h"
#include "waybills/WaybillMessages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trelvanto::waybills::ui {

namespace {

// Column indices of the table. ColumnCount sizes the table, and the order must match the header
// labels set in the constructor.
enum Column {
    Tarih,
    SiparisNo,
    StokKodu,
    StokAdi,
    UreticiKodu,
    Marka,
    Durumu,
    Bakiye,
    KalanMiktar,
    Islem,
    NetTutar,
    Aciklama,
    ColumnCount
};

// The explanation is at most 200 characters.
class ExplanationDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // For a text cell Qt's default editor is a QLineEdit, which gets the 200-character limit that
    // setOperation also applies. Any other editor type is returned as Qt made it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(200);
        return editor;
    }
};

// Clears only the editable flag, so the cell can still be selected while AllEditTriggers opens no
// editor on it.
QTableWidgetItem* readOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Quantities are printed with the %g pattern through format::formatString.
QString number(double value) {
    return format::formatString(QStringLiteral("%g"), {value});
}

} // namespace

// source_ is built from balances in the initializer list, before any widget exists. lines() later
// relies on it holding one entry per table row.
TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(db::Database& site, const shell::TProgramUser& user,
                                               Interaction& interaction, const Clock& clock,
                                               const db::RecordSet& balances, bool showBalance,
                                               ErrorReport reportError, QWidget* parent)
    : QDialog(parent), site_(site), user_(user), interaction_(interaction), clock_(clock),
      reportError_(std::move(reportError)), source_(requestLines(balances)) {
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1100, 520);

    // Creates all rows up front so each setItem and setCellWidget call below can address its row.
    table_ = new QTableWidget(balances.size(), ColumnCount, this);
    table_->setObjectName(QStringLiteral("grdBakiyeIslem"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Tarih"), QStringLiteral("Sipariş No"), QStringLiteral("Stok Kodu"),
         QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
         QStringLiteral("Durumu"), QStringLiteral("Bakiye"), QStringLiteral("Kalan Miktar"),
         QStringLiteral("İşlem"), QStringLiteral("Net Tutar"), QStringLiteral("Açıklama")});
    table_->verticalHeader()->hide();
    // Net Tutar is always filled but never shown. The Bakiye column is shown only when the list it
    // came from shows its stock balance.
    table_->setColumnHidden(NetTutar, true);
    table_->setColumnHidden(Bakiye, !showBalance);
    table_->setItemDelegateForColumn(Aciklama, new ExplanationDelegate(table_));
    // Any trigger opens an editor. The data cells are kept unchanged by readOnly, so in practice
    // only the explanation cells can be edited.
    table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < balances.size(); ++r) {
        const db::Row row = balances.row(r);
        table_->setItem(
            r, Tarih,
            readOnly(
                row.date(QStringLiteral("sthar_tarih")).toString(QStringLiteral("dd.MM.yyyy"))));
        table_->setItem(r, SiparisNo, readOnly(row.text(QStringLiteral("fisno"))));
        table_->setItem(r, StokKodu, readOnly(row.text(QStringLiteral("stok_kodu"))));
        table_->setItem(r, StokAdi, readOnly(row.text(QStringLiteral("stok_adi"))));
        table_->setItem(r, UreticiKodu, readOnly(row.text(QStringLiteral("URETICI_KODU"))));
        table_->setItem(r, Marka, readOnly(row.text(QStringLiteral("MARKA"))));
        table_->setItem(r, Durumu, readOnly(row.text(QStringLiteral("stok_durum"))));
        table_->setItem(r, Bakiye, readOnly(number(row.toDouble(QStringLiteral("STOK_BAKIYE")))));
        table_->setItem(r, KalanMiktar, readOnly(number(row.toDouble(QStringLiteral("kalanmik")))));
        table_->setItem(r, NetTutar,
                        readOnly(format::formatMoney(row.toDouble(QStringLiteral("NETTUTAR")))));
        // An empty item is created so that table_->item(r, Aciklama) is never null for
        // setOperation and lines().
        table_->setItem(r, Aciklama, new QTableWidgetItem());
        auto* islem = new QComboBox(table_);
        islem->setObjectName(QStringLiteral("cmbIslem%1").arg(r));
        // The first entry has empty text and empty data, meaning no operation. After it come the
        // IPTAL entry and then the SEVK entry, each with its stored code as item data.
        islem->addItem(QString(), QString());
        islem->addItem(text::operationCaption(QString::fromLatin1(text::kCancel)),
                       QString::fromLatin1(text::kCancel));
        islem->addItem(text::operationCaption(QString::fromLatin1(text::kShip)),
                       QString::fromLatin1(text::kShip));
        table_->setCellWidget(r, Islem, islem);
        // Connected after the items are added, so filling the combo fires no update. Later, each
        // choice refreshes the total.
        connect(islem, &QComboBox::currentIndexChanged, this, [this] { updateTotal(); });
    }
    table_->resizeColumnsToContents();
    table_->setColumnWidth(Aciklama, 260);
    table_->setColumnWidth(Islem, 90);
    // Connected only after the loop, so creating items during filling does not recompute the total
    // once per cell.
    connect(table_, &QTableWidget::itemChanged, this, [this] { updateTotal(); });

    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblSecilenTutar"));
    total_->setMinimumWidth(260);
    const trelvanto::ui::DialogButtons buttons =
        trelvanto::ui::dialogButtons(this, QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    // Index 0 places the total label to the left of the buttons in the same row.
    buttons.row->insertWidget(0, total_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons.row);
    connect(buttons.accept, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::kaydet);
    // Sets the label once with every operation blank, so it has text before the first change.
    updateTotal();
}

// findData returns -1 for a code that is none of the three. The combo is then cleared, and lines()
// reads the row's operation as an empty string. The explanation is cut to 200 characters to match
// the editor's limit.
void TfrmSiparisBakiyeIslem::setOperation(int row, const QString& islem, const QString& aciklama) {
    auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(row, Islem));
    combo->setCurrentIndex(combo->findData(islem));
    table_->item(row, Aciklama)->setText(aciklama.left(200));
}

// Starts from the values of source_ and overrides the operation and explanation of each row from
// the table. A missing combo gives an empty operation, and a missing explanation item leaves the
// source's explanation in place.
std::vector<RequestLine> TfrmSiparisBakiyeIslem::lines() const {
    std::vector<RequestLine> out = source_;
    for (int r = 0; r < static_cast<int>(out.size()); ++r) {
        auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(r, Islem));
        out[static_cast<std::size_t>(r)].islem =
            combo ? combo->currentData().toString() : QString();
        if (QTableWidgetItem* item = table_->item(r, Aciklama))
            out[static_cast<std::size_t>(r)].aciklama = item->text();
    }
    return out;
}

// Recomputes from lines() on every change rather than keeping a running sum, so the label always
// matches the current marks.
void TfrmSiparisBakiyeIslem::updateTotal() {
    total_->setText(text::selectionTotal(shipTotal(lines())));
}

// When saveRequests returns false the dialog stays open with the user's marks intact. A thrown
// std::exception goes to reportError_ if one was given, and the dialog also stays open.
void TfrmSiparisBakiyeIslem::kaydet() {
    try {
        if (saveRequests(site_, user_, clock_, interaction_, lines()))
            accept();
    } catch (const std::exception& error) {
        if (reportError_)
            reportError_(error);
    }
}

} // namespace trelvanto::waybills::ui
