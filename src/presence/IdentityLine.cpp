#include "presence/IdentityLine.h"

#include <QRegularExpression>

namespace trelvanto::presence {

bool isKeepAlive(const QString& line) {
    return line == QLatin1String("PNG");
}

std::optional<Identity> parseIdentity(const QString& line) {
    // The code is greedy, so a code that itself contains ".t" keeps it: the terminal and version
    // are the last ".t<digits>.v" part of the line.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\S(?:.{0,33}\\S)?)\\.t(\\d{1,9})\\.v(\\S{0,30})$"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int terminal = m.captured(2).toInt();
    if (terminal < 1) {
        return std::nullopt;
    }
    return Identity{m.captured(1), terminal, m.captured(3), line};
}

} // namespace trelvanto::presence
