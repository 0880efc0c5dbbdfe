/*
 * Small operations on the grid's plain data: laying one cell style over another, copying a shared
 * editor's presentation into a column, and finding a column by its field name.
 */
#include "grid/ColumnSpec.h"

namespace trelvanto::grid {

CellStyle CellStyle::overlaidWith(const CellStyle& over) const {
    CellStyle result = *this;
    if (over.background)
        result.background = over.background;
    if (over.foreground)
        result.foreground = over.foreground;
    if (over.bold)
        result.bold = over.bold;
    return result;
}

// display, format, icons and hints are always replaced, even by empty values. alignment is
// replaced only when the editor sets one, so otherwise the column keeps its own.
void ColumnSpec::apply(const ColumnEditor& editor) {
    display = editor.display;
    format = editor.format;
    icons = editor.icons;
    hints = editor.hints;
    if (editor.alignment)
        alignment = editor.alignment;
}

// When two columns bind the same field, the first one in the vector wins.
const ColumnSpec* findColumn(const std::vector<ColumnSpec>& columns, const QString& field) {
    if (field.isEmpty())
        return nullptr;
    for (const ColumnSpec& column : columns)
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

ColumnSpec* findColumn(std::vector<ColumnSpec>& columns, const QString& field) {
    if (field.isEmpty())
        return nullptr;
    for (ColumnSpec& column : columns)
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

} // namespace trelvanto::grid
