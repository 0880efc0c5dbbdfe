/*
 * Decides how a grid cell presents a value. An Auto column is resolved by the value's runtime type
 * into Number, Date or Text, and displayText then formats by that kind with the column's pattern
 * or the default one. valueText is the unformatted rendering that the other paths fall back on. It
 * is also the key text for captions, icons, hints and the check-box comparison, so equal values of
 * different types find the same entry.
 */
#include "grid/CellFormat.h"

#include "common/NumberFormat.h"
#include "grid/DateFormat.h"

namespace trelvanto::grid {

namespace {

// A date-time whose time is exactly 00:00:00.000 is shown without its time part.
bool midnight(const QDateTime& value) {
    return value.time() == QTime(0, 0);
}

// A number held as text ("12.5" from a computed column) read the C way.
std::optional<double> numberOf(const QVariant& value) {
    if (isNumberValue(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

} // namespace

bool isNumberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return !value.isNull();
    default:
        return false;
    }
}

bool isDateValue(const QVariant& value) {
    return !value.isNull() &&
           (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime);
}

bool isDateText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString || value.isNull())
        return false;
    const QString text = value.toString();
    // The dash tests at positions 4 and 7 reject text such as "12345678901" before the full date
    // parse; "2024-01-05" passes both.
    return text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' &&
           db::variantToDateTime(value).isValid();
}

DisplayKind effectiveKind(const ColumnSpec& column, const QVariant& value) {
    if (column.display != DisplayKind::Auto)
        return column.display;
    if (isNumberValue(value))
        return DisplayKind::Number;
    if (isDateValue(value) || isDateText(value))
        return DisplayKind::Date;
    return DisplayKind::Text;
}

QDateTime dateValue(const QVariant& value) {
    if (value.isNull())
        return {};
    // A QDate becomes a date-time at the start of its day, so valueText's midnight test treats it
    // as date only.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return db::variantToDateTime(value);
}

QString valueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (isNumberValue(value))
        return format::formatFloat(QString(), value.toDouble());
    if (isDateValue(value)) {
        const QDateTime dt = dateValue(value);
        const bool dateOnly = value.typeId() == QMetaType::QDate || midnight(dt);
        return formatDateTime(
            QString::fromLatin1(dateOnly ? kDefaultDatePattern : kDefaultDateTimePattern), dt);
    }
    // Byte arrays, such as picture data, render as empty text rather than as raw bytes.
    if (value.typeId() == QMetaType::QByteArray)
        return {};
    return value.toString();
}

QString displayText(const ColumnSpec& column, const QVariant& value) {
    if (value.isNull())
        return {};
    switch (effectiveKind(column, value)) {
    case DisplayKind::CheckBox:
    case DisplayKind::IconByValue:
    case DisplayKind::Picture:
        return {};
    case DisplayKind::Number:
        // A Number column may hold numeric text. When that text does not parse, the raw text is
        // shown rather than an empty cell.
        if (const std::optional<double> d = numberOf(value))
            return format::formatFloat(column.format.isEmpty()
                                           ? QString::fromLatin1(kDefaultNumberPattern)
                                           : column.format,
                                       *d);
        return valueText(value);
    case DisplayKind::Date: {
        const QDateTime dt = dateValue(value);
        if (!dt.isValid())
            return valueText(value);
        if (!column.format.isEmpty())
            return formatDateTime(column.format, dt);
        // Date text is converted to a date-time first, so it gets the same default date or
        // date-time pattern as a real date value.
        return valueText(isDateValue(value) ? value : QVariant(dt));
    }
    case DisplayKind::Auto:
    case DisplayKind::Text:
        break;
    }
    const QString text = valueText(value);
    // Captions are looked up only for values resolved to Text; an Auto column holding a number
    // took the Number branch and never gets here. The key is the trimmed text, so " N" matches the
    // entry "N".
    if (!column.captions.isEmpty())
        if (const auto entry = column.captions.constFind(text.trimmed());
            entry != column.captions.cend())
            return *entry;
    return text;
}

bool isChecked(const ColumnSpec& column, const QVariant& value) {
    // Both sides go through valueText, so with the default checkedValue 1 the values 1 and " 1"
    // both tick. A null value never does.
    return !value.isNull() && valueText(value).trimmed() == valueText(column.checkedValue);
}

QString iconFor(const ColumnSpec& column, const QVariant& value) {
    return column.icons.value(valueText(value).trimmed());
}

QString hintFor(const ColumnSpec& column, const QVariant& value) {
    return column.hints.value(valueText(value).trimmed());
}

Qt::Alignment alignmentFor(const ColumnSpec& column, const QVariant& value) {
    if (column.alignment)
        return *column.alignment;
    switch (effectiveKind(column, value)) {
    case DisplayKind::Number:
        return Qt::AlignRight | Qt::AlignVCenter;
    case DisplayKind::CheckBox:
    case DisplayKind::IconByValue:
    case DisplayKind::Picture:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace trelvanto::grid
