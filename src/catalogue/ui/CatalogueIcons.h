#pragma once
// The small pictures of the catalogue grid and the search panel (stock states, equivalents,
// campaigns, purchase marks, notes, the picture mark). They are drawn, not shipped: each one is
// painted once into a PNG file of a temporary folder that lives as long as this object, because
// the grid loads its icons by file name. GUI thread only.
#include "grid/ColumnSpec.h"

#include <QIcon>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace trelvanto::catalogue::ui {

class CatalogueIcons {
public:
    CatalogueIcons();

    // The file of a named icon ("status/1VAR", "equivalent/common", ...), drawn on first use;
    // an unknown name gets a neutral mark.
    QString file(const QString& name);
    QIcon icon(const QString& name) { return QIcon(file(name)); }

    // Replaces the icon names of the columns (value icons and header icons) by their files.
    void resolve(std::vector<grid::ColumnSpec>& columns);

private:
    QTemporaryDir dir_;
};

} // namespace trelvanto::catalogue::ui
