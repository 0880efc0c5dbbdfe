/*
 * Date readers for values of either backend, plus the column index that a RecordSet shares through
 * a shared_ptr with every Row it hands out. Each name lookup goes through `ColumnIndex::require`,
 * which throws DbError for an unknown column. `appendRow` enforces one value per column, so
 * positional reads stay within the column count.
 */
#include "db/RecordSet.h"

#include "db/DbError.h"
#include "db/Params.h"

namespace trelvanto::db {

QDate variantToDate(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        // Only the first ten characters are parsed, so "2024-01-31 10:20:30" gives 2024-01-31.
        return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
    }
}

QDateTime variantToDateTime(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default: {
        const QString text = value.toString().trimmed();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid()) {
            return {};
        }
        // A date alone means midnight.
        if (text.size() == 10) {
            return date.startOfDay();
        }
        // At least "yyyy-MM-dd HH:mm" (16 characters) with a space or 'T' at position 10.
        if (text.size() < 16 || (text.at(10) != u' ' && text.at(10) != u'T')) {
            return {};
        }
        // Time of day with optional seconds and fraction; an offset or 'Z' is not expected.
        QString timeText = text.mid(11);
        const qsizetype dot = timeText.indexOf(u'.');
        int msec = 0;
        if (dot >= 0) {
            // The fraction is padded and cut to three digits: ".5" gives 500 ms and ".123456"
            // gives 123 ms.
            const QString fraction = QString(timeText.mid(dot + 1) + QStringLiteral("000")).left(3);
            msec = fraction.toInt();
            timeText.truncate(dot);
        }
        // Five characters are read as "HH:mm", anything else as "HH:mm:ss".
        QTime time = QTime::fromString(timeText, timeText.size() == 5 ? QStringLiteral("HH:mm")
                                                                      : QStringLiteral("HH:mm:ss"));
        if (!time.isValid()) {
            return {};
        }
        return QDateTime(date, time.addMSecs(msec));
    }
    }
}

ColumnIndex::ColumnIndex(QStringList columns) : columns_(std::move(columns)) {
    // The first of two equally named columns wins (a SELECT over a join may repeat a name).
    for (int i = static_cast<int>(columns_.size()) - 1; i >= 0; --i) {
        byUpperName_.insert(columns_.at(i).toUpper(), i);
    }
}

int ColumnIndex::indexOf(const QString& name) const {
    return byUpperName_.value(name.toUpper(), -1);
}

int ColumnIndex::require(const QString& name) const {
    const int index = indexOf(name);
    if (index < 0) {
        throw DbError(QStringLiteral("Sonuçta \"%1\" adlı sütun yok.").arg(name));
    }
    return index;
}

Row::Row(std::shared_ptr<const ColumnIndex> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

QVariant Row::value(const QString& name) const {
    // An unknown name throws; a known index past this row's values gives an invalid QVariant.
    return values_.value(columns_->require(name));
}

QString Row::text(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

bool Row::toBool(const QString& name) const {
    return variantToBool(value(name));
}

RecordSet::RecordSet(QStringList columns)
    : columns_(std::make_shared<const ColumnIndex>(std::move(columns))) {}

void RecordSet::appendRow(QVariantList values) {
    if (values.size() != columns_->columns().size()) {
        throw DbError(QStringLiteral("Satırdaki değer sayısı (%1) sütun sayısına (%2) uymuyor.")
                          .arg(values.size())
                          .arg(columns_->columns().size()));
    }
    rows_.append(std::move(values));
}

QVariant RecordSet::value(int row, const QString& column) const {
    // `row` must be in range; only the column is checked by name.
    return rows_.at(row).at(columns_->require(column));
}

} // namespace trelvanto::db
