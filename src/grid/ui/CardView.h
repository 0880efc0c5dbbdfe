#pragma once
// The card view: one card per row, each visible column a line "Caption: value" (the value as
// the grid shows it, in the column's format). Cards run top to bottom and wrap into further
// columns, so the view scrolls horizontally. Read-only. GUI thread only.
#include "grid/ColumnSpec.h"

#include <QListView>
#include <QSet>
#include <optional>

namespace trelvanto::grid::ui {

class RecordSetModel;

class CardView : public QListView {
    Q_OBJECT
public:
    explicit CardView(QWidget* parent = nullptr);

    void setColumns(std::vector<ColumnSpec> columns);
    const std::vector<ColumnSpec>& columns() const;
    // Values of these fields may take two lines on the card.
    void setMultiLine(const QString& field, bool on = true);
    bool isMultiLine(const QString& field) const;
    void setCardWidth(int pixels);
    int cardWidth() const { return cardWidth_; }

    // New rows; the first becomes current.
    void setRecordSet(db::RecordSet rows);
    void clear();
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    std::optional<db::Row> currentRecord() const;

    RecordSetModel* recordModel() const { return model_; }
    // The lines of a card as "Caption: value", for the rows of visible columns.
    QStringList cardLines(int row) const;

Q_SIGNALS:
    void rowDoubleClicked(int row);

private:
    RecordSetModel* model_;
    QSet<QString> multiLine_; // upper-case field names
    int cardWidth_ = 220;
};

} // namespace trelvanto::grid::ui
