/*
 * Params keeps its entries in a vector in the order they were first set, and `set` keeps names
 * unique without regard to letter case. Every lookup is a linear, case-insensitive scan through
 * `indexOf`. The typed readers all go through `value()`, so an absent name reads as an invalid
 * QVariant: 0 for the numbers, an empty string for `text`, false for `toBool`.
 */
#include "db/Params.h"

namespace trelvanto::db {

// A null or invalid value is false before its type is looked at. Texts are trimmed first, so "
// true " is true, but "2" is false because only "1" counts among digits.
bool variantToBool(const QVariant& value) {
    if (value.isNull()) {
        return false;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
               text == QLatin1String("1");
    }
    default:
        // Numbers and other types count as true when their double value is non-zero, e.g. int 2 or
        // 0.5.
        return value.toDouble() != 0.0;
    }
}

// Goes through `set`, so {"A", 1}, {"a", 2} leaves one entry named "A" with value 2: the first
// spelling stays and the last value wins.
Params::Params(std::initializer_list<Param> params) {
    for (const Param& p : params) {
        set(p.name, p.value);
    }
}

int Params::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Params& Params::set(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i >= 0) {
        entries_[static_cast<std::size_t>(i)].value = value;
    } else {
        entries_.push_back(Param{name, value});
    }
    return *this;
}

QVariant Params::value(const QString& name) const {
    const int i = indexOf(name);
    return i >= 0 ? entries_[static_cast<std::size_t>(i)].value : QVariant();
}

bool Params::contains(const QString& name) const {
    return indexOf(name) >= 0;
}

QString Params::text(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

int Params::toInt(const QString& name) const {
    return value(name).toInt();
}

double Params::toDouble(const QString& name) const {
    return value(name).toDouble();
}

bool Params::toBool(const QString& name) const {
    return variantToBool(value(name));
}

} // namespace trelvanto::db
