#include "presence/IdentityLine.h"

#include <QRegularExpression>

namespace trelvanto::presence {

bool isKeepAlive(const QString& line) {
    return line == QLatin1String("PNG");
}

std::optional<Identity> parseIdentity(const QString& text) {
    // The token follows the identity after a blank; the version holds no blank, so the split is
    // unambiguous.
    static const QRegularExpression withToken(QStringLiteral("^(.+) ([0-9a-f]{32,64})$"));
    QString line = text;
    QString token;
    if (const QRegularExpressionMatch t = withToken.match(text); t.hasMatch()) {
        line = t.captured(1);
        token = t.captured(2);
    }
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
    return Identity{m.captured(1), terminal, m.captured(3), line, token};
}

} // namespace trelvanto::presence
