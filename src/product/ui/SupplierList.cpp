/*
 * Shows brands as fixed-size cards in a wrapping icon view. setBrands fills the cards and keeps a
 * copy of the names. A key release jumps to a matching card through that copy, and a click records
 * the card's text and accepts the dialog. The list stays empty until setBrands runs.
 */
#include "product/ui/SupplierList.h"

#include "product/Suppliers.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {
constexpr int kCardWidth = 120;
constexpr int kCardHeight = 34;
} // namespace

TfrmTedarikci::TfrmTedarikci(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(760, 480);
    grdTedarikci_ = new QListWidget(this);
    grdTedarikci_->setObjectName(QStringLiteral("grdTedarikci"));
    grdTedarikci_->setViewMode(QListView::IconMode);
    grdTedarikci_->setFlow(QListView::LeftToRight);
    grdTedarikci_->setWrapping(true);
    // Adjust lays the cards out again when the window is resized, so a row of cards follows the
    // width.
    grdTedarikci_->setResizeMode(QListView::Adjust);
    // Static keeps the cards from being dragged.
    grdTedarikci_->setMovement(QListView::Static);
    grdTedarikci_->setUniformItemSizes(true);
    // The grid cell is 4 px larger than the card each way, leaving a gap between cards.
    grdTedarikci_->setGridSize(QSize(kCardWidth + 4, kCardHeight + 4));
    grdTedarikci_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTedarikci_->setStyleSheet(
        QStringLiteral("QListWidget#grdTedarikci::item { border: 1px solid #9aa7b8; "
                       "background: #f4f6fa; }"
                       "QListWidget#grdTedarikci::item:selected { background: #c9d8f0; "
                       "color: black; }"));
    grdTedarikci_->installEventFilter(this);
    connect(grdTedarikci_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // chosen_ keeps the card text; closing without a click leaves it unchanged.
        chosen_ = item->text();
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTedarikci_);
}

void TfrmTedarikci::setBrands(const QStringList& brands) {
    // brands_ is kept for the key search in eventFilter, whose index must match the row order
    // built below.
    brands_ = brands;
    grdTedarikci_->clear();
    for (const QString& brand : brands) {
        auto* item = new QListWidgetItem(brand, grdTedarikci_);
        item->setSizeHint(QSize(kCardWidth, kCardHeight));
        item->setTextAlignment(Qt::AlignCenter);
        // Leaving out ItemIsEditable keeps the card text fixed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // An empty list has no row 0 to make current.
    if (!brands.isEmpty())
        grdTedarikci_->setCurrentRow(0);
}

bool TfrmTedarikci::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdTedarikci_ && event->type() == QEvent::KeyRelease) {
        const int index = firstBrandStartingWith(
            brands_, keyCodeCharacter(static_cast<QKeyEvent*>(event)->key()));
        // A negative index, meaning no brand starts with that character, leaves the current card
        // as it is.
        if (index >= 0)
            grdTedarikci_->setCurrentRow(index);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trelvanto::product::ui
