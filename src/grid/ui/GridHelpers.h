#pragma once
// The small helpers many windows share to fill combo boxes and to add grid columns and footer
// totals at run time. An "image combo" is a QComboBox whose items carry a value (item data) and
// show a description (item text). GUI thread only.
#include "grid/ColumnSpec.h"

#include <QStringList>

class QComboBox;

namespace trelvanto::grid::ui {

class GridView;

// The combo's items become a copy of the list.
void fillTextCombo(QComboBox* combo, const QStringList& items);

// Adds, for each row from `fromRow` to the end, an item with value = first column as text and
// description = second column as text, in one update; existing items are kept.
void appendImageComboItems(QComboBox* combo, const db::RecordSet& rows, int fromRow = 0);

// The main window's variants: FillCombo as fillTextCombo; FillImageCombo first clears the items
// and takes every row.
void FillCombo(QComboBox* aRow, const QStringList& aList);
void FillImageCombo(QComboBox* aICombo, const db::RecordSet& aList);

// The value (item data) of the chosen item of an image combo, empty when none is chosen.
QString imageComboValue(const QComboBox* combo);

// A new column bound to `field` with that caption and width (header centred, no edit buttons).
// Returns its index.
int addColumn(GridView& view, const QString& caption, const QString& field, int width);

// As addColumn, presenting its values with the shared editor item (a money format, a picture).
int addColumnWithEditor(GridView& view, const QString& caption, const QString& field,
                        const ColumnEditor& editor, int width);

// A new footer summary under the column bound to `field`.
void addFooterTotal(GridView& view, const QString& field, const QString& displayText,
                    SummaryKind kind, const QString& format);

} // namespace trelvanto::grid::ui
