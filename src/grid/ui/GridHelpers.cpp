/*
 * Helpers that fill QComboBox items from string lists or record sets and add columns and footer
 * summaries to a GridView. Each combo fill runs inside an UpdateBracket, so the combo repaints
 * once at the end instead of once per item. The column helpers build a ColumnSpec or FooterSummary
 * and pass it to the GridView.
 */
#include "grid/ui/GridHelpers.h"

#include "grid/CellFormat.h"
#include "grid/ui/GridView.h"

#include <QComboBox>

namespace trelvanto::grid::ui {

namespace {

// Keeps the combo from repainting while items are added.
class UpdateBracket {
public:
    // The previous updates state is kept so nested brackets work: FillImageCombo opens one bracket
    // and appendImageComboItems opens another, and the inner destructor restores false rather than
    // turning repaints back on early.
    explicit UpdateBracket(QComboBox* combo) : combo_(combo), wasEnabled_(combo->updatesEnabled()) {
        combo_->setUpdatesEnabled(false);
    }
    ~UpdateBracket() { combo_->setUpdatesEnabled(wasEnabled_); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    QComboBox* combo_;
    bool wasEnabled_;
};

// A column past the record set's width gives an empty string, so a one-column set yields items
// with empty descriptions.
QString cellText(const db::RecordSet& rows, int row, int column) {
    return column < rows.columnCount() ? valueText(rows.at(row, column)) : QString();
}

} // namespace

void fillTextCombo(QComboBox* combo, const QStringList& items) {
    const UpdateBracket bracket(combo);
    combo->clear();
    combo->addItems(items);
}

void appendImageComboItems(QComboBox* combo, const db::RecordSet& rows, int fromRow) {
    const UpdateBracket bracket(combo);
    // A negative fromRow is clamped to 0, and a fromRow past the last row adds nothing.
    for (int row = std::max(fromRow, 0); row < rows.size(); ++row)
        combo->addItem(cellText(rows, row, 1), cellText(rows, row, 0));
}

void FillCombo(QComboBox* aRow, const QStringList& aList) {
    fillTextCombo(aRow, aList);
}

void FillImageCombo(QComboBox* aICombo, const db::RecordSet& aList) {
    const UpdateBracket bracket(aICombo);
    aICombo->clear();
    appendImageComboItems(aICombo, aList, 0);
}

QString imageComboValue(const QComboBox* combo) {
    // With no chosen item (currentIndex -1), this returns an empty string rather than the data of
    // some item.
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

int addColumn(GridView& view, const QString& caption, const QString& field, int width) {
    return view.addColumn(ColumnSpec(field, caption, width));
}

int addColumnWithEditor(GridView& view, const QString& caption, const QString& field,
                        const ColumnEditor& editor, int width) {
    ColumnSpec column(field, caption, width);
    column.apply(editor);
    return view.addColumn(column);
}

void addFooterTotal(GridView& view, const QString& field, const QString& displayText,
                    SummaryKind kind, const QString& format) {
    view.addFooter(FooterSummary{field, kind, format, displayText});
}

} // namespace trelvanto::grid::ui
