/*
 * Turns the site's Windows colour settings into grid colours and computes per-cell styles for the
 * result grid. ResultStyles::from builds the palette once. resultCellStyle layers the styles for
 * each cell in a fixed order: the cost column first, then the row style (campaign, then RENK1),
 * then the balance colours on top.
 */
#include "catalogue/layout/GridStyles.h"

#include "catalogue/layout/ResultColumns.h"
#include "shell/Properties.h"

namespace trelvanto::catalogue::layout {

namespace {

grid::CellStyle background(const grid::Colour& colour) {
    grid::CellStyle style;
    style.background = colour;
    return style;
}

// A whole number read from a cell; nullopt for null and anything that is not a number.
std::optional<double> numberIn(const QVariant& value) {
    // Parses the trimmed text as a double. Both null and invalid variants count as unreadable.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (ok)
        return number;
    return std::nullopt;
}

std::optional<double> fieldNumber(const db::Row& row, const char* field) {
    const QString name = QString::fromLatin1(field);
    // A row without the column gives nullopt, just like an unreadable value.
    if (!row.contains(name))
        return std::nullopt;
    return numberIn(row.value(name));
}

} // namespace

grid::Colour fromWindowsColour(std::uint32_t colour) {
    const std::uint32_t rgb = shell::windowsColourToRgb(colour);
    // After conversion, red sits in bits 16–23. For example, rgb 0x0012AB34 gives (18, 171, 52).
    return {int((rgb >> 16) & 0xFFu), int((rgb >> 8) & 0xFFu), int(rgb & 0xFFu)};
}

ResultStyles ResultStyles::from(const shell::TProperties& p, std::optional<std::uint32_t> renk1,
                                std::optional<std::uint32_t> renk2,
                                std::optional<std::uint32_t> renk3) {
    ResultStyles styles;
    styles.firstRow = fromWindowsColour(p.P_GridFirstColor);
    styles.nextRow = fromWindowsColour(p.P_GridNextColor);
    styles.selection = fromWindowsColour(p.P_GridActiveColor);
    styles.selectionText = fromWindowsColour(p.P_GridActiveTextColor);
    styles.costColumn = background(fromWindowsColour(p.P_GridCostCoulmn));
    styles.campaign = background(fromWindowsColour(p.P_GridKmpColor));
    const std::optional<std::uint32_t> renk[] = {renk1, renk2, renk3};
    // An unset site colour leaves that renk style empty, so rowStyle returns an empty style for
    // that RENK1 value.
    for (std::size_t i = 0; i < 3; ++i)
        if (renk[i])
            styles.renk[i] = background(fromWindowsColour(*renk[i]));
    return styles;
}

grid::CellStyle rowStyle(const db::Row& row, const ResultStyles& styles) {
    grid::CellStyle style;
    if (const std::optional<double> kampanya = fieldNumber(row, key::Kampanya);
        kampanya && *kampanya > 0)
        style = styles.campaign;
    // This runs after the campaign check, so a valid RENK1 replaces the campaign style. Only
    // exactly 1, 2 or 3 match; 2.5 or 4 keeps what was there.
    if (const std::optional<double> renk = fieldNumber(row, key::Renk1)) {
        if (*renk == 1 || *renk == 2 || *renk == 3)
            style = styles.renk[std::size_t(*renk) - 1];
    }
    return style;
}

grid::CellStyle balanceStyle(const QVariant& value) {
    grid::CellStyle style;
    // Null, invalid and blank values are caught before parsing and get the same red style as 0 or
    // a negative number.
    if (value.isNull() || !value.isValid() || value.toString().trimmed().isEmpty()) {
        style.background = grid::Colour{255, 91, 91};
        style.foreground = grid::Colour{255, 255, 255};
        return style;
    }
    const std::optional<double> number = numberIn(value);
    // Text that is not a number returns an empty style, so the overlay leaves the cell unchanged.
    if (!number)
        return style;
    // Exactly 0 goes to the red branch: only values strictly above 0 turn green.
    if (*number > 0) {
        style.background = grid::Colour{121, 255, 121};
        style.foreground = grid::Colour{0, 0, 0};
    } else {
        style.background = grid::Colour{255, 91, 91};
        style.foreground = grid::Colour{255, 255, 255};
    }
    return style;
}

grid::CellStyle resultCellStyle(const db::Row& row, const QString& columnKey,
                                const ResultStyles& styles) {
    grid::CellStyle style;
    if (columnKey.compare(QLatin1String(key::KdvNetMaliyet), Qt::CaseInsensitive) == 0)
        style = styles.costColumn;
    const grid::CellStyle byRow = rowStyle(row, styles);
    // A non-empty row style replaces the cost-column style completely rather than merging with it.
    if (!byRow.isEmpty())
        style = byRow;
    for (const QString& balance : balanceKeys())
        if (columnKey.compare(balance, Qt::CaseInsensitive) == 0) {
            // If the balance column is missing from the row, an invalid QVariant is passed, which
            // balanceStyle paints red.
            const QVariant value = row.contains(balance) ? row.value(balance) : QVariant();
            return style.overlaidWith(balanceStyle(value));
        }
    return style;
}

} // namespace trelvanto::catalogue::layout
