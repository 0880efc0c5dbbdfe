/*
 * Presents a QuickOrder as an editable preview table and drives its file loading and basket write.
 * QuickOrderModel reads lines and products from the QuickOrder on every data call and passes each
 * edit to its setters, emitting linesChanged after every change. TfrmDosyadanSiparis owns the
 * model, shows it in grid_, and recomputes the summary label and the enabled state of "Sepete
 * Ekle" on each linesChanged. Loading a file, dropping problem lines and adding to the basket all
 * go through the QuickOrder first; the model is then reset or refreshed. Errors from the model or
 * the QuickOrder go through report, which prefers errorCapture over a warning message.
 */
#include "basket/ui/QuickOrderDialog.h"

#include "basket/AddToBasketForm.h"
#include "common/Interaction.h"
#include "common/NumberFormat.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

// The literals below hold Turkish characters, so they are decoded as UTF-8.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Quantity format, the same ",0.##" pattern the other grids use.
QString whole(double value) {
    return format::formatFloat(QStringLiteral(",0.##"), value);
}

// Money format with two sections separated by ";", the second used for negative values.
QString money(double value) {
    return format::formatFloat(QStringLiteral(",0.00;-,0.00"), value);
}

} // namespace

QString chooseOrderFile(QWidget* parent) {
    // QFileDialog returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(parent, s("Sipariş Dosyası"), QString(),
                                        s("Sipariş dosyaları (*.xlsx *.csv *.txt);;"
                                          "Tüm dosyalar (*)"));
}

// --- the model ---

QuickOrderModel::QuickOrderModel(QuickOrder& order, QObject* parent)
    : QAbstractTableModel(parent), order_(order) {}

int QuickOrderModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children, one per line.
    return parent.isValid() ? 0 : static_cast<int>(order_.lines().size());
}

int QuickOrderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuickOrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Captions are listed in the Column enum's order; the array is sized by ColumnCount, so an
    // added column needs both an enum entry and a caption here.
    static const char* const captions[ColumnCount] = {
        "Al",          "Satır",     "Kod",        "Miktar",       "Sorun",          "Stok Kodu",
        "Stok Adı",    "Marka",     "Min.Sip.",   "Koli",         "Koliye Tamamla", "Eklenecek",
        "Stok Durumu", "Net Fiyat", "Net Toplam", "Liste Fiyatı", "Sepette"};
    return section >= 0 && section < ColumnCount ? s(captions[section]) : QVariant();
}

Qt::ItemFlags QuickOrderModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid())
        return f;
    // at() throws for a row beyond the lines, which can only come from a stale index.
    const QuickOrderLine& line = order_.lines().at(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case Al:
        return f | Qt::ItemIsUserCheckable;
    case Kod:
    case Miktar:
        return f | Qt::ItemIsEditable;
    case KoliyeTamamla:
        // Box completion is checkable only on lines where boxOffered() is true; elsewhere the cell
        // is plain.
        return line.boxOffered() ? f | Qt::ItemIsUserCheckable : f;
    default:
        return f;
    }
}

QVariant QuickOrderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QuickOrderLine& line = order_.lines().at(static_cast<std::size_t>(index.row()));
    const QuickOrderProduct* p = line.product();
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        if (column == Al)
            return line.included ? Qt::Checked : Qt::Unchecked;
        if (column == KoliyeTamamla && line.boxOffered())
            return line.completeBox ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::BackgroundRole) {
        // Colours are chosen in order: an excluded line is grey whatever its state, a line with a
        // problem is red across the row, and only then does the stock-state cell get its own
        // colour for code "5YOK".
        if (!line.included)
            return QBrush(QColor(230, 230, 230));
        if (line.problem() != LineProblem::None)
            return QBrush(QColor(255, 205, 205));
        if (column == StokDurum && p && p->stokDurum == QLatin1String("5YOK"))
            return QBrush(QColor(255, 91, 91));
        return {};
    }
    // Excluded lines also get grey text so they read as inactive.
    if (role == Qt::ForegroundRole && !line.included)
        return QBrush(QColor(120, 120, 120));
    // Numeric columns align right; every other column keeps the view's default alignment.
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case Satir:
        case Miktar:
        case MinSiparis:
        case Koli:
        case Eklenecek:
        case ListeFiyat:
        case NetFiyat:
        case NetToplam:
        case Sepette:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // The problem text is also the tooltip, for when the column is too narrow to show it.
    if (role == Qt::ToolTipRole && column == Sorun)
        return line.problemText();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A line with no product, or whose quantity is missing or bad, has no amount or total to show.
    const bool priced = p && line.problem() != LineProblem::BadQuantity &&
                        line.problem() != LineProblem::NoQuantity;
    switch (column) {
    case Satir:
        return line.row;
    case Kod:
        return line.code;
    case Miktar:
        return line.quantityText;
    case StokKodu:
        return p ? p->stokKodu : QString();
    case StokAdi:
        return p ? p->stokAdi : QString();
    case Marka:
        return p ? p->marka : QString();
    case MinSiparis:
        return p ? whole(p->minimum) : QString();
    case Koli:
        return p ? whole(p->koliAdedi) : QString();
    case Eklenecek:
        return priced ? whole(line.storedQuantity()) : QString();
    case ListeFiyat:
        return p ? money(p->listeFiat) : QString();
    case NetFiyat:
        return p ? money(p->netFiat) : QString();
    case NetToplam:
        // Net total is the stored quantity times the net price, e.g. 12 × 3.50 = 42.00.
        return priced ? money(line.storedQuantity() * p->netFiat) : QString();
    case StokDurum:
        // Falls back to the raw state code when stockStateCaption has no caption for it.
        return p ? (stockStateCaption(p->stokDurum).isEmpty() ? p->stokDurum
                                                              : stockStateCaption(p->stokDurum))
                 : QString();
    case Sepette:
        // A zero basket quantity shows as an empty cell.
        return line.inBasket > 0 ? whole(line.inBasket) : QString();
    case Sorun:
        return line.problemText();
    default:
        return {};
    }
}

bool QuickOrderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const int row = index.row();
    try {
        // Check states come only for Al and KoliyeTamamla, text edits only for Kod and Miktar; any
        // other column or role is refused.
        if (index.column() == Al && role == Qt::CheckStateRole)
            order_.setIncluded(row, value.toInt() == Qt::Checked);
        else if (index.column() == KoliyeTamamla && role == Qt::CheckStateRole)
            order_.setCompleteBox(row, value.toInt() == Qt::Checked);
        else if (index.column() == Kod && role == Qt::EditRole)
            order_.setCode(row, value.toString());
        else if (index.column() == Miktar && role == Qt::EditRole)
            order_.setQuantity(row, value.toString());
        else
            return false;
    } catch (const std::exception& error) {
        Q_EMIT errorOccurred(error);
        // A failed edit emits no change signals, so the view and summary keep the previous state.
        return false;
    }
    // The whole row is refreshed because a new code or quantity can change the match, prices,
    // problem and totals in other columns.
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    Q_EMIT linesChanged();
    return true;
}

void QuickOrderModel::reload() {
    // Nothing happens between begin and end because the QuickOrder was already changed by the
    // caller; the reset makes views reread every row and column.
    beginResetModel();
    endResetModel();
    Q_EMIT linesChanged();
}

// --- the dialog ---

TfrmDosyadanSiparis::TfrmDosyadanSiparis(QuickOrder& order, Interaction& interaction,
                                         OrderFileChooser chooseFile, QWidget* parent)
    : QDialog(parent), order_(order), interaction_(interaction), chooseFile_(std::move(chooseFile)),
      model_(order) {
    setObjectName(QStringLiteral("frmDosyadanSiparis"));
    setWindowTitle(s("Dosyadan Sipariş"));
    setModal(true);
    resize(1100, 560);

    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* fileLabel = new QLabel(s("Dosya:"), this);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("edtDosya"));
    file_->setReadOnly(true);
    auto* choose = new QPushButton(s("Dosya Seç..."), this);
    choose->setObjectName(QStringLiteral("btnDosyaSec"));
    choose->setAutoDefault(false);
    top->addWidget(fileLabel);
    top->addWidget(file_, 1);
    top->addWidget(choose);
    page->addLayout(top);
    auto* help = new QLabel(s("Her satırda stok kodu (ya da üretici / OEM kodu) ve miktar; "
                              "ayraç \";\", \",\" ya da sekme; başlık satırı olabilir. "
                              "Kod ve miktar tabloda düzeltilebilir, \"Al\" işareti "
                              "kaldırılan satır eklenmez."),
                            this);
    help->setObjectName(QStringLiteral("lblDosyaBilgi"));
    help->setWordWrap(true);
    page->addWidget(help);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdDosyaSiparis"));
    grid_->setModel(&model_);
    grid_->setAlternatingRowColors(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed starts editing as soon as the user types on an editable cell.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    // Widths follow the Column enum's order, one per column.
    const int widths[QuickOrderModel::ColumnCount] = {34, 45,  110, 60, 230, 100, 180, 80, 60,
                                                      45, 115, 75,  90, 85,  90,  85,  60};
    for (int c = 0; c < QuickOrderModel::ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    page->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout();
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblOzet"));
    auto* drop = new QPushButton(s("Sorunlu Satırları Çıkar"), this);
    drop->setObjectName(QStringLiteral("btnSorunlulariCikar"));
    drop->setAutoDefault(false);
    confirm_ = new QPushButton(s("Sepete Ekle"), this);
    confirm_->setObjectName(QStringLiteral("btnSepeteEkle"));
    confirm_->setDefault(true);
    auto* cancel = new QPushButton(s("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    cancel->setAutoDefault(false);
    bottom->addWidget(summary_, 1);
    bottom->addWidget(drop);
    bottom->addWidget(confirm_);
    bottom->addWidget(cancel);
    page->addLayout(bottom);

    // A direct connection keeps report running inside the emit, while the referenced exception
    // still exists.
    connect(&model_, &QuickOrderModel::errorOccurred, this, &TfrmDosyadanSiparis::report,
            Qt::DirectConnection);
    connect(choose, &QPushButton::clicked, this, &TfrmDosyadanSiparis::chooseFile);
    connect(drop, &QPushButton::clicked, this, [this] {
        // The QuickOrder drops the lines first; the reset then shows the remaining ones and
        // updates the summary.
        order_.dropProblemLines();
        model_.reload();
    });
    connect(confirm_, &QPushButton::clicked, this, &TfrmDosyadanSiparis::addToBasket);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&model_, &QuickOrderModel::linesChanged, this, &TfrmDosyadanSiparis::showSummary);
    // Called once at construction so the label and the disabled confirm button match an empty
    // preview before any file is read.
    showSummary();
}

void TfrmDosyadanSiparis::report(const std::exception& error) {
    // When errorCapture is set it receives the error instead of the warning message.
    if (errorCapture) {
        errorCapture(error);
        return;
    }
    interaction_.inform(MessageKind::Warning, s("Hata : ") + QString::fromUtf8(error.what()));
}

void TfrmDosyadanSiparis::chooseFile() {
    // Without a chooser the path is empty and nothing is loaded.
    const QString path = chooseFile_ ? chooseFile_(this) : QString();
    if (!path.isEmpty())
        loadFile(path);
}

void TfrmDosyadanSiparis::loadFile(const QString& path) {
    // The wait cursor is restored on both the error path and the normal path, so it never stays
    // on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool loaded = false;
    try {
        loaded = order_.load(path);
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        report(error);
        // On an exception the preview and the file box keep their previous content.
        return;
    }
    QApplication::restoreOverrideCursor();
    // When load returns false the file box and the preview stay unchanged.
    if (loaded) {
        file_->setText(path);
        model_.reload();
    }
}

void TfrmDosyadanSiparis::showSummary() {
    const int lines = static_cast<int>(order_.lines().size());
    const int included = order_.includedCount();
    const int problems = order_.problemCount();
    double total = 0;
    // Only included lines with no problem count toward the total, e.g. 3 lines with 1 problem and
    // 2 included give "3 satır, 2 eklenecek, 1 sorunlu".
    for (const QuickOrderLine& line : order_.lines())
        if (line.included && line.problem() == LineProblem::None)
            total += line.storedQuantity() * line.product()->netFiat;
    summary_->setText(s("%1 satır, %2 eklenecek, %3 sorunlu. Net toplam: %4")
                          .arg(lines)
                          .arg(included)
                          .arg(problems)
                          .arg(money(total)));
    // Red text marks a summary with problems; an empty sheet returns the label to its default
    // look.
    summary_->setStyleSheet(problems > 0 ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
    // With nothing included the confirm button stays disabled.
    confirm_->setEnabled(included > 0);
}

void TfrmDosyadanSiparis::addToBasket() {
    // Disabled first so a second click cannot start another write while this one runs.
    confirm_->setEnabled(false);
    std::optional<QuickOrder::Added> added;
    try {
        added = order_.addToBasket();
    } catch (const std::exception& error) {
        report(error);
    }
    // The summary runs again whatever happened, re-enabling the button according to the included
    // count.
    showSummary();
    // The dialog closes only when addToBasket returned a result; after an error or an empty result
    // it stays open.
    if (added)
        accept();
}

} // namespace trelvanto::basket::ui
