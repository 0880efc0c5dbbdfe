#pragma once
// Incremental search in a grid column: typing finds the next row whose text begins with what
// was typed, without regard to letter case or Turkish letters (ş finds S, I finds ı).
#include <QString>
#include <functional>

namespace trelvanto::grid {

bool incrementalMatch(const QString& cellText, const QString& typed);

// The first row from `start` on, wrapping round to the top, whose text matches; -1 when none
// does or nothing was typed. `start` outside the rows starts at row 0.
int findIncremental(int rowCount, int start, const std::function<QString(int)>& textAt,
                    const QString& typed);

} // namespace trelvanto::grid
