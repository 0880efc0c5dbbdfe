/*
 * Computes footer summary values over a grid's rows and formats them for the footer. The RecordSet
 * overload and the spreadsheet export both go through the callback form of summaryValue, and
 * footerText turns its result into text.
 */
#include "grid/Summary.h"

#include "common/NumberFormat.h"
#include "grid/CellFormat.h"

#include <algorithm>

namespace trelvanto::grid {

QVariant summaryValue(SummaryKind kind, int rowCount, const std::function<QVariant(int)>& valueAt) {
    // Count is the row count whatever the rows hold, so null values count too.
    if (kind == SummaryKind::Count)
        return rowCount;
    double sum = 0;
    double low = 0;
    double high = 0;
    int numbers = 0;
    for (int row = 0; row < rowCount; ++row) {
        const QVariant value = valueAt(row);
        if (!isNumberValue(value))
            continue;
        const double d = value.toDouble();
        sum += d;
        // The first number seeds low and high, so Min and Max are not pulled toward the initial 0.
        low = numbers == 0 ? d : std::min(low, d);
        high = numbers == 0 ? d : std::max(high, d);
        ++numbers;
    }
    switch (kind) {
    case SummaryKind::Sum:
        return sum;
    case SummaryKind::Min:
        return numbers ? QVariant(low) : QVariant();
    case SummaryKind::Max:
        return numbers ? QVariant(high) : QVariant();
    case SummaryKind::Average:
        return numbers ? QVariant(sum / numbers) : QVariant();
    case SummaryKind::Count:
        break;
    }
    return {};
}

QVariant summaryValue(SummaryKind kind, const db::RecordSet& rows, const QString& field) {
    const int column = rows.columnIndex(field);
    return summaryValue(kind, rows.size(), [&rows, column](int row) {
        return column < 0 ? QVariant() : rows.at(row, column);
    });
}

QString footerText(const FooterSummary& summary, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    QString text;
    // A Count without a pattern shows as a plain integer rather than in the default number
    // pattern.
    if (summary.kind == SummaryKind::Count && summary.format.isEmpty())
        text = QString::number(value.toLongLong());
    else
        text = format::formatFloat(
            summary.format.isEmpty() ? QString::fromLatin1(kDefaultNumberPattern) : summary.format,
            value.toDouble());
    if (summary.displayText.isEmpty())
        return text;
    const QString label = summary.displayText.trimmed();
    // "Toplam:" gets a space and "Toplam" gets ": ", so both read "Toplam: 12".
    const QString separator = label.endsWith(u':') ? QStringLiteral(" ") : QStringLiteral(": ");
    return label + separator + text;
}

} // namespace trelvanto::grid
