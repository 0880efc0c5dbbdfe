/*
 * Shows the rows of a RecordSetModel as cards in a wrapping list. CardView owns the model, which
 * also holds the column list, and keeps the multi-line field set and the card width. CardDelegate
 * reads these back from the view to size and paint each card. Changing either setting relays out
 * the items, so the delegate's size is asked for again. cardLines builds the same
 * caption-and-value text without painting it.
 */
#include "grid/ui/CardView.h"

#include "grid/CellFormat.h"
#include "grid/ui/RecordSetModel.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace trelvanto::grid::ui {

namespace {

constexpr int kPadding = 6;
constexpr int kLineGap = 2;

class CardDelegate : public QStyledItemDelegate {
public:
    explicit CardDelegate(CardView* view) : QStyledItemDelegate(view), view_(view) {}

    // The index is ignored, so every card gets the same size. For example, 4 visible columns with
    // one multi-line field and a font height of 14 give 5 lines × 16 + 12 = 92 pixels high, and
    // cardWidth() wide.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        int lines = 0;
        for (const ColumnSpec& column : view_->columns())
            if (column.visible)
                lines += view_->isMultiLine(column.field) ? 2 : 1;
        const int lineHeight = option.fontMetrics.height() + kLineGap;
        return {view_->cardWidth(), lines * lineHeight + 2 * kPadding};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        // The 3-pixel inset on each side leaves a visible gap between neighbouring cards.
        const QRect card = option.rect.adjusted(3, 3, -3, -3);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(card, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(option.palette.color(QPalette::Mid));
        // The -1 keeps the right and bottom border lines inside the card rectangle.
        painter->drawRect(card.adjusted(0, 0, -1, -1));
        const QFontMetrics& fm = option.fontMetrics;
        const int lineHeight = fm.height() + kLineGap;
        const RecordSetModel* model = view_->recordModel();
        const QColor text = selected ? option.palette.color(QPalette::HighlightedText)
                                     : option.palette.color(QPalette::Text);
        int y = card.top() + kPadding;
        const int left = card.left() + kPadding;
        const int width = card.width() - 2 * kPadding;
        const std::vector<ColumnSpec>& columns = view_->columns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const ColumnSpec& column = columns[c];
            if (!column.visible)
                continue;
            const QString caption = column.caption + QStringLiteral(": ");
            // The caption takes at most half the width, so a long caption is elided instead of
            // crowding out the value.
            const int captionWidth = std::min(fm.horizontalAdvance(caption), width / 2);
            painter->setPen(selected ? text : option.palette.color(QPalette::PlaceholderText));
            painter->drawText(QRect(left, y, captionWidth, lineHeight), Qt::AlignLeft,
                              fm.elidedText(caption, Qt::ElideRight, captionWidth));
            // The model column is c itself, hidden columns included, because the model holds the
            // same column list the view returns.
            const QVariant value = model->value(index.row(), static_cast<int>(c));
            const QRect valueRect(left + captionWidth, y, width - captionWidth,
                                  lineHeight * (view_->isMultiLine(column.field) ? 2 : 1));
            painter->setPen(text);
            const QString shown = grid::displayText(column, value);
            // A multi-line value wraps inside a rectangle two lines high, and any overflow is cut
            // off. Other values are elided to one line.
            if (view_->isMultiLine(column.field))
                painter->drawText(valueRect, Qt::AlignLeft | Qt::TextWordWrap, shown);
            else
                painter->drawText(valueRect, Qt::AlignLeft,
                                  fm.elidedText(shown, Qt::ElideRight, valueRect.width()));
            // Moves down by one or two lines, matching the line count sizeHint reserved for this
            // column.
            y += valueRect.height();
        }
        painter->restore();
    }

private:
    CardView* view_;
};

} // namespace

CardView::CardView(QWidget* parent) : QListView(parent), model_(new RecordSetModel(this)) {
    setModel(model_);
    setItemDelegate(new CardDelegate(this));
    setViewMode(QListView::ListMode);
    // Top-to-bottom flow with wrapping fills one column of cards and then starts the next to the
    // right. That is why the vertical scroll bar is off and the horizontal one appears as needed.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Uniform item sizes hold because sizeHint gives every card the same size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT rowDoubleClicked(index.row());
    });
}

void CardView::setColumns(std::vector<ColumnSpec> columns) {
    model_->setColumns(std::move(columns));
}

const std::vector<ColumnSpec>& CardView::columns() const {
    return model_->columns();
}

void CardView::setMultiLine(const QString& field, bool on) {
    if (on)
        multiLine_.insert(field.toUpper());
    else
        multiLine_.remove(field.toUpper());
    // Relayout makes the delegate's sizeHint run again, so card heights follow the new line count.
    doItemsLayout();
}

bool CardView::isMultiLine(const QString& field) const {
    return multiLine_.contains(field.toUpper());
}

void CardView::setCardWidth(int pixels) {
    cardWidth_ = pixels;
    doItemsLayout();
}

void CardView::setRecordSet(db::RecordSet rows) {
    model_->setRecordSet(std::move(rows));
    // With no rows, the current index is left as the model reset left it.
    if (model_->rowCount() > 0)
        setCurrentRow(0);
}

void CardView::clear() {
    model_->clear();
}

int CardView::rowCount() const {
    return model_->rowCount();
}

int CardView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CardView::setCurrentRow(int row) {
    // An out-of-range row, such as -1, clears the current index, so currentRow() then returns -1.
    if (row < 0 || row >= model_->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(model_->index(row, 0));
}

std::optional<db::Row> CardView::currentRecord() const {
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return model_->row(row);
}

QStringList CardView::cardLines(int row) const {
    QStringList lines;
    const std::vector<ColumnSpec>& columns = model_->columns();
    // Uses the same caption and display text as paint, but with no elision or wrapping.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].visible)
            lines.append(columns[c].caption + QStringLiteral(": ") +
                         displayText(columns[c], model_->value(row, static_cast<int>(c))));
    return lines;
}

} // namespace trelvanto::grid::ui
