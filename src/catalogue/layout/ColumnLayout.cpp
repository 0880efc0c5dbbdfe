/*
 * Holds the result columns as an ordered list of keys with grid specs. Every look-up goes through
 * indexOf's case-insensitive key match. Setters given an unknown key do nothing, and specs()
 * copies the specs out in the current order for the grid.
 */
#include "catalogue/layout/ColumnLayout.h"

#include <algorithm>

namespace trelvanto::catalogue::layout {

std::vector<grid::ColumnSpec> ColumnLayout::specs() const {
    std::vector<grid::ColumnSpec> out;
    out.reserve(columns_.size());
    for (const LayoutColumn& column : columns_)
        out.push_back(column.spec);
    return out;
}

int ColumnLayout::indexOf(const QString& key) const {
    // A linear scan returns the first match, so a later column with the same key is never found.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

grid::ColumnSpec* ColumnLayout::find(const QString& key) {
    const int i = indexOf(key);
    // The pointer points into columns_. Any move, moveAfter or insertion can invalidate it.
    return i < 0 ? nullptr : &columns_[std::size_t(i)].spec;
}

const grid::ColumnSpec* ColumnLayout::find(const QString& key) const {
    const int i = indexOf(key);
    return i < 0 ? nullptr : &columns_[std::size_t(i)].spec;
}

void ColumnLayout::setVisible(const QString& key, bool visible) {
    if (grid::ColumnSpec* column = find(key))
        column->visible = visible;
}

bool ColumnLayout::isVisible(const QString& key) const {
    const grid::ColumnSpec* column = find(key);
    return column && column->visible;
}

void ColumnLayout::setCaption(const QString& key, const QString& caption) {
    if (grid::ColumnSpec* column = find(key))
        column->caption = caption;
}

void ColumnLayout::move(const QString& key, int index) {
    const int from = indexOf(key);
    if (from < 0)
        return;
    LayoutColumn column = std::move(columns_[std::size_t(from)]);
    columns_.erase(columns_.begin() + from);
    // The index is clamped after the erase, so it counts positions without the moved column. With
    // 5 columns, moving one to 10 puts it last, at index 4.
    index = std::clamp(index, 0, static_cast<int>(columns_.size()));
    columns_.insert(columns_.begin() + index, std::move(column));
}

void ColumnLayout::moveAfter(const QString& key, const QString& anchor) {
    // Unknown keys, or a key equal to its anchor, leave the order unchanged.
    if (indexOf(key) < 0 || indexOf(anchor) < 0 || key.compare(anchor, Qt::CaseInsensitive) == 0)
        return;
    const int from = indexOf(key);
    LayoutColumn column = std::move(columns_[std::size_t(from)]);
    columns_.erase(columns_.begin() + from);
    // The anchor's index is looked up again after the erase, because it drops by one when the
    // anchor came after the key. Key at 1 and anchor at 3: after the erase the anchor is at 2, and
    // the key goes in at 3, right behind it.
    columns_.insert(columns_.begin() + indexOf(anchor) + 1, std::move(column));
}

QStringList ColumnLayout::visibleKeys() const {
    QStringList keys;
    for (const LayoutColumn& column : columns_)
        if (column.spec.visible)
            keys.append(column.key);
    return keys;
}

QString ColumnLayout::keyOf(const grid::ColumnSpec& spec) const {
    // Matches the field case-insensitively and the caption exactly. It returns the first match's
    // key, or empty when none matches.
    for (const LayoutColumn& column : columns_)
        if (column.spec.field.compare(spec.field, Qt::CaseInsensitive) == 0 &&
            column.spec.caption == spec.caption)
            return column.key;
    return {};
}

const grid::ColumnSpec* ColumnLayout::precedingColumn(const QString& key) const {
    const int i = indexOf(key);
    // Index 0 or an unknown key gives nullptr.
    return i <= 0 ? nullptr : &columns_[std::size_t(i - 1)].spec;
}

} // namespace trelvanto::catalogue::layout
