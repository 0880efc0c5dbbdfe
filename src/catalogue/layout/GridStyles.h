#pragma once
// The colours of the result grid: the grid's own colours from the build's appearance, the
// campaign and highlight row styles, the cost column, and the balance colours.
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <array>
#include <cstdint>
#include <optional>

namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::catalogue::layout {

// Windows colour values (blue in the high byte) as RGB.
grid::Colour fromWindowsColour(std::uint32_t colour);

struct ResultStyles {
    grid::Colour firstRow;      // P_GridFirstColor
    grid::Colour nextRow;       // P_GridNextColor (every second row)
    grid::Colour selection;     // P_GridActiveColor
    grid::Colour selectionText; // P_GridActiveTextColor
    grid::Colour gridLines{235, 235, 235};
    grid::CellStyle costColumn; // KDVNETMALIYET: P_GridCostCoulmn
    grid::CellStyle campaign;   // StyleKampanya: P_GridKmpColor
    // StyleRenk1..StyleRenk3 from the site's RENK1..RENK3; an unset colour leaves the style
    // default (empty).
    std::array<grid::CellStyle, 3> renk;

    // renk1..3 are the site's colours as Windows values (SiteColumnEffects).
    static ResultStyles from(const shell::TProperties& properties,
                             std::optional<std::uint32_t> renk1 = {},
                             std::optional<std::uint32_t> renk2 = {},
                             std::optional<std::uint32_t> renk3 = {});
};

// The row style of a cell: KAMPANYA above 0 gives the campaign style; RENK1 1, 2 or 3 then gives
// StyleRenk1..3, the later rule winning. Values that cannot be read leave the default.
grid::CellStyle rowStyle(const db::Row& row, const ResultStyles& styles);

// A balance cell: above 0 RGB(121, 255, 121) with black text; 0, negative or empty RGB(255, 91,
// 91) with white text; a value that is not a number leaves the cell as it is.
grid::CellStyle balanceStyle(const QVariant& value);

// The style of a cell in the column `columnKey`: the cost column's style, the row style over it,
// and on the balance columns the balance colours over everything.
grid::CellStyle resultCellStyle(const db::Row& row, const QString& columnKey,
                                const ResultStyles& styles);

} // namespace trelvanto::catalogue::layout
