#pragma once
// An ordered list of grid columns, each with a stable key that survives a change of caption or
// of the result field it is bound to (a brand profile may bind the product-name column to
// another field). Layout steps change the list; specs() hands the grid its ColumnSpecs.
#include "grid/ColumnSpec.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace trelvanto::catalogue::layout {

struct LayoutColumn {
    QString key; // the column's own name; the standard field it is bound to where it has one
    grid::ColumnSpec spec;
};

class ColumnLayout {
public:
    ColumnLayout() = default;
    explicit ColumnLayout(std::vector<LayoutColumn> columns) : columns_(std::move(columns)) {}

    const std::vector<LayoutColumn>& columns() const { return columns_; }
    std::vector<grid::ColumnSpec> specs() const;

    // The column with that key (letter case ignored); nullptr when there is none.
    grid::ColumnSpec* find(const QString& key);
    const grid::ColumnSpec* find(const QString& key) const;
    int indexOf(const QString& key) const; // -1 when absent

    // Changing a key that is not in the layout does nothing.
    void setVisible(const QString& key, bool visible);
    bool isVisible(const QString& key) const;
    void setCaption(const QString& key, const QString& caption);
    // Takes the column out and puts it at `index` of what remains (the grid's column index).
    void move(const QString& key, int index);
    // Puts the column right after `anchor`.
    void moveAfter(const QString& key, const QString& anchor);

    // The keys of the visible columns in their order.
    QStringList visibleKeys() const;
    // The key of a grid column handed out by specs(): the first column with the same field and
    // caption; empty when none matches.
    QString keyOf(const grid::ColumnSpec& spec) const;
    // The column just before `key` in the column order (shown or not); nullptr for the first.
    const grid::ColumnSpec* precedingColumn(const QString& key) const;

private:
    std::vector<LayoutColumn> columns_;
};

} // namespace trelvanto::catalogue::layout
