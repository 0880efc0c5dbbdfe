/*
 * Converts the grids' Delphi-style number patterns into spreadsheet number formats.
 * excelNumberFormat sends '%' directives to formatDirective. Any other pattern is split by
 * sections on ';' outside quotes, and each part is rebuilt by section from its digit placeholders,
 * grouping flag and literal text.
 */
#include "grid/ExcelFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace trelvanto::grid {

namespace {

const QString kGeneral = QStringLiteral("General");

// Characters a spreadsheet format shows as they are; any other literal text is quoted.
bool isPlainLiteral(const QString& text) {
    for (const QChar c : text)
        if (!QStringLiteral(" -+()$:").contains(c))
            return false;
    return true;
}

QString literal(const QString& text) {
    // For example " TL" contains letters, so it becomes "\" TL\"". Double quotes inside the text
    // are dropped because they would end the quoted run early.
    if (text.isEmpty() || isPlainLiteral(text))
        return text;
    return u'"' + QString(text).remove(u'"') + u'"';
}

// Splits on ';' outside quoted text.
QStringList sections(const QString& pattern) {
    // Starts with one empty section, so a pattern without ';' still yields exactly one. Quote
    // characters are kept, so section() can recognise the quoted text.
    QStringList out{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out.append(QString());
            continue;
        }
        out.last() += c;
    }
    return out;
}

QString section(const QString& s) {
    QString prefix;
    QString suffix;
    QString integer;
    QString decimals;
    bool grouping = false;
    bool seenDigit = false;
    bool inDecimals = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        QString text;
        // Quoted text runs to the matching quote, or to the end when the quote is never closed. It
        // becomes prefix or suffix like any other literal.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            text = s.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            (inDecimals ? decimals : integer) += c;
            continue;
        } else if (c == u',') {
            grouping = true;
            continue;
        } else if (c == u'.') {
            // The first '.' starts the decimals and also ends the prefix. A later '.' is literal
            // text.
            if (!inDecimals) {
                inDecimals = true;
                seenDigit = true;
                continue;
            }
            text = c;
        } else {
            text = c;
        }
        (seenDigit ? suffix : prefix) += text;
    }
    // ",0.00" has integer "0", padded to "###0", which gives "#,##0". "###,##0.00" collects
    // "#####0", which gives "###,##0".
    if (grouping) {
        if (integer.isEmpty())
            integer = QStringLiteral("#");
        while (integer.size() < 4)
            integer.prepend(u'#');
        integer.insert(integer.size() - 3, u',');
    }
    QString out = literal(prefix) + integer;
    // "#,##0." collects no decimal digits, so no point is written.
    if (!decimals.isEmpty())
        out += u'.' + decimals;
    return out + literal(suffix);
}

// "%[width][.precision]type" for the types d, f, n and g.
std::optional<QString> formatDirective(const QString& pattern) {
    static const QRegularExpression re(QStringLiteral("^%\\d*(?:\\.(\\d+))?([dDfFnNgG])$"));
    const QRegularExpressionMatch m = re.match(pattern);
    if (!m.hasMatch())
        return std::nullopt;
    const QChar type = m.captured(2).at(0).toLower();
    // The width is ignored and the precision defaults to 2: "%n" gives "#,##0.00" and "%.0f" gives
    // "0".
    const int precision = m.captured(1).isEmpty() ? 2 : m.captured(1).toInt();
    const QString decimals = precision > 0 ? u'.' + QString(precision, u'0') : QString();
    if (type == u'd')
        return QStringLiteral("0");
    if (type == u'f')
        return QStringLiteral("0") + decimals;
    if (type == u'n')
        return QStringLiteral("#,##0") + decimals;
    return kGeneral;
}

} // namespace

QString excelNumberFormat(const QString& pattern) {
    if (pattern.trimmed().isEmpty())
        return kGeneral;
    // A '%' pattern the directive syntax does not match falls back to General.
    if (pattern.startsWith(u'%'))
        return formatDirective(pattern).value_or(kGeneral);
    const QStringList parts = sections(pattern);
    const QString positive = section(parts.at(0));
    QStringList out{positive};
    // An empty negative section becomes the positive one with a leading minus. Sections beyond the
    // third are dropped.
    if (parts.size() >= 2)
        out.append(parts.at(1).isEmpty() ? u'-' + positive : section(parts.at(1)));
    if (parts.size() >= 3)
        out.append(parts.at(2).isEmpty() ? positive : section(parts.at(2)));
    return out.join(u';');
}

} // namespace trelvanto::grid
