/*
 * Converts a value for the driver. Nulls pass through, booleans become 0/1, and date-times become
 * local text whose milliseconds appear only when nonzero. Dates become ISO text on SQLite only.
 */
#include "db/Binding.h"

#include <QDate>
#include <QDateTime>

namespace trelvanto::db {

QVariant bindableValue(const QVariant& value, Backend backend) {
    if (value.isNull()) {
        return value;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime().toLocalTime();
        // A time with 250 ms is written with its .zzz part; one with 0 ms has no fraction at all.
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate:
        return backend == Backend::SQLite ? QVariant(value.toDate().toString(Qt::ISODate)) : value;
    default:
        return value;
    }
}

} // namespace trelvanto::db
