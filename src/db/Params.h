#pragma once
// Named statement parameters: an ordered list of (name, value), looked up without regard to
// letter case. Params{{"METIN", text}, {"ADET", 3}}.
#include <QString>
#include <QStringBuilder>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace trelvanto::db {

struct Param {
    Param(QString n, QVariant v) : name(std::move(n)), value(std::move(v)) {}
    // Concatenated text (a QStringBuilder under QT_USE_QSTRINGBUILDER) binds as QString.
    template <class A, class B>
    Param(QString n, const QStringBuilder<A, B>& v) : name(std::move(n)), value(QString(v)) {}

    QString name;
    QVariant value;
};

// The flag reading used across the site: true for a true bool, a non-zero number, or the texts
// "E"/"e", "True"/"true", "1"; everything else ("H", null, 0, "") is false.
bool variantToBool(const QVariant& value);

class Params {
public:
    Params() = default;
    Params(std::initializer_list<Param> params);

    // Replaces the value of an existing name (any letter case) or appends a new entry.
    Params& set(const QString& name, const QVariant& value);
    // Invalid QVariant when absent.
    QVariant value(const QString& name) const;
    bool contains(const QString& name) const;
    QString text(const QString& name) const; // null -> ""
    int toInt(const QString& name) const;
    double toDouble(const QString& name) const;
    bool toBool(const QString& name) const;

    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    std::vector<Param>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Param>::const_iterator end() const { return entries_.end(); }

private:
    int indexOf(const QString& name) const; // -1 when absent
    std::vector<Param> entries_;
};

} // namespace trelvanto::db
