#pragma once
// The SQL behind a lookup dialog: the select of its filter columns from its view, one
// Turkish-letter-insensitive substring condition per filled filter box (in the boxes' order),
// the caller's restriction lines and the ordering.
//
// A filter text is bound as a parameter, never spliced: it goes through ToLegacyTurkish, is
// wrapped in '%' on both sides, and is compared as af_EngChange(column,'') LIKE
// af_EngChange(:Fn,''). '%' and '_' typed by the user stay wildcards; a backslash matches
// itself on every server (ESCAPE '\'). Empty values sort alike everywhere. Column and table
// names come from the kind's configuration; restriction lines are SQL fragments of the caller,
// appended as they stand.
#include "db/Database.h"
#include "lookup/LookupKinds.h"

#include <QStringList>
#include <optional>

namespace trelvanto::lookup {

struct LookupStatement {
    QString sql; // lines joined by '\n'
    db::Params params;

    QStringList lines() const { return sql.split(u'\n'); }
};

// The configured search of one dialog. Plain data; any thread.
class RehberSearch {
public:
    RehberSearch() = default;
    // Takes the kind's TableName, ReturnField, SortField, FocusControlName and filter fields.
    explicit RehberSearch(const LookupKind& kind);

    QString TableName;
    QString ReturnField;
    QString SortField;
    QString FocusControlName;
    QString fKisit; // the caller's restriction lines, concatenated

    // One more filter field, after the others.
    void addField(const QString& name) { fields_.append(name); }
    const QStringList& fieldNames() const { return fields_; }

    // Appends every line in order with no separator; a caller passing several lines supplies
    // its own spacing.
    void addRestrictions(const QStringList& lines);

    // "select " + the filter columns joined by "," + " from " + TableName.
    QString BuildSelect() const;

    // The whole statement for the boxes' texts, one per filter field in creation order (missing
    // texts count as empty). Parameters are named F1, F2, ... after the box's position.
    LookupStatement buildSearch(const QStringList& boxTexts) const;

    // Runs buildSearch on `db`. Database errors propagate as db::DbError.
    db::RecordSet RunSearch(db::Database& db, const QStringList& boxTexts) const;

private:
    QStringList fields_;
};

// SortField as written after " ORDER BY ": each term gets the site's placement of empty values
// (NULL the smallest: "NULLS FIRST" ascending, "NULLS LAST" descending) so that every server
// lists alike. "TARIH DESC" -> "TARIH DESC NULLS LAST".
QString orderTerms(const QString& sortField);

// The LIKE pattern bound for a filter text.
QString filterPattern(const QString& boxText);

// The row's ReturnField as text (whole numbers without decimals), as handed back to callers.
QString returnValueOf(const db::Row& row, const QString& returnField);

// Confirming a row: the value to return when the list is open and `currentRow` is one of its
// rows; nothing otherwise (the dialog then stays open).
std::optional<QString> confirmedValue(const std::optional<db::RecordSet>& rows, int currentRow,
                                      const QString& returnField);

} // namespace trelvanto::lookup
