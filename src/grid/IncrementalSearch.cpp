/*
 * Matches typed text against the start of grid cell text, with both sides folded by
 * text::searchFold.
 */
#include "grid/IncrementalSearch.h"

#include "common/TurkishText.h"

namespace trelvanto::grid {

bool incrementalMatch(const QString& cellText, const QString& typed) {
    return !typed.isEmpty() && text::searchFold(cellText).startsWith(text::searchFold(typed));
}

int findIncremental(int rowCount, int start, const std::function<QString(int)>& textAt,
                    const QString& typed) {
    if (typed.isEmpty() || rowCount <= 0)
        return -1;
    if (start < 0 || start >= rowCount)
        start = 0;
    const QString folded = text::searchFold(typed);
    // Visits each row once, wrapping round: with 5 rows and start 3, the order is 3, 4, 0, 1, 2.
    for (int i = 0; i < rowCount; ++i) {
        const int row = (start + i) % rowCount;
        if (text::searchFold(textAt(row)).startsWith(folded))
            return row;
    }
    return -1;
}

} // namespace trelvanto::grid
