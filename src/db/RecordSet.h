#pragma once
// Materialised query results. Column lookup ignores letter case (PostgreSQL returns
// lower-case names, SQLite the names as written).
//
// Values come back alike on both servers:
//  * booleans arrive as int 0/1 (SQLite has no boolean; read them with toBool()),
//  * NUMERIC/DECIMAL/REAL columns arrive as double,
//  * whole numbers as int when they fit in 32 bits, else qlonglong, whatever the column width,
//  * DATE columns as QDate and DATETIME/TIMESTAMP columns as local QDateTime; computed date
//    expressions may arrive as ISO text on SQLite, so read them with date()/dateTime().
// An unknown column name is a programming error and throws DbError naming the column.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace trelvanto::db {

// Parses the ISO texts SQLite gives back ("2024-01-31", "2024-01-31 10:20:30[.zzz]", with 'T'
// too) as well as native QDate/QDateTime values. Invalid results for anything else.
QDate variantToDate(const QVariant& value);
QDateTime variantToDateTime(const QVariant& value);

class ColumnIndex {
public:
    explicit ColumnIndex(QStringList columns);
    const QStringList& columns() const { return columns_; }
    int indexOf(const QString& name) const; // -1 when absent
    int require(const QString& name) const; // throws DbError when absent

private:
    QStringList columns_;
    QHash<QString, int> byUpperName_;
};

// One row; holds its own (implicitly shared) values, so it outlives the RecordSet it came from.
class Row {
public:
    Row(std::shared_ptr<const ColumnIndex> columns, QVariantList values);

    const QStringList& columns() const { return columns_->columns(); }
    const QVariantList& values() const { return values_; }
    bool contains(const QString& name) const { return columns_->indexOf(name) >= 0; }
    QVariant value(int column) const { return values_.value(column); }
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const; // null -> ""
    int toInt(const QString& name) const { return value(name).toInt(); }
    qlonglong toLongLong(const QString& name) const { return value(name).toLongLong(); }
    double toDouble(const QString& name) const { return value(name).toDouble(); }
    bool toBool(const QString& name) const; // as Params::toBool: "H", null, 0 are false
    QDate date(const QString& name) const { return variantToDate(value(name)); }
    QDateTime dateTime(const QString& name) const { return variantToDateTime(value(name)); }

private:
    std::shared_ptr<const ColumnIndex> columns_;
    QVariantList values_;
};

class RecordSet {
public:
    explicit RecordSet(QStringList columns = {});

    const QStringList& columns() const { return columns_->columns(); }
    int columnCount() const { return static_cast<int>(columns_->columns().size()); }
    int columnIndex(const QString& name) const { return columns_->indexOf(name); }
    int size() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }

    // The row must have one value per column.
    void appendRow(QVariantList values);
    Row row(int index) const { return Row(columns_, rows_.at(index)); }
    const QVariant& at(int row, int column) const { return rows_.at(row).at(column); }
    QVariant value(int row, const QString& column) const;

    class const_iterator {
    public:
        const_iterator(const RecordSet* set, int index) : set_(set), index_(index) {}
        Row operator*() const { return set_->row(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const RecordSet* set_;
        int index_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    std::shared_ptr<const ColumnIndex> columns_;
    QList<QVariantList> rows_;
};

} // namespace trelvanto::db
