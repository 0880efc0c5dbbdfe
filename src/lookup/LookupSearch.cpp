/*
 * Builds and runs the parameterized SQL of a lookup dialog from a RehberSearch. The search is
 * filled either from a LookupKind or field by field. buildSearch puts together, in order, the
 * select, one bound LIKE condition per filled box, the caller's restriction text and the ordering.
 * The helpers at the end turn a chosen row into the text value that is handed back.
 */
#include "lookup/LookupSearch.h"

#include "common/TurkishText.h"
#include "grid/CellFormat.h"

namespace trelvanto::lookup {

RehberSearch::RehberSearch(const LookupKind& kind)
    : TableName(kind.tableName), ReturnField(kind.returnField), SortField(kind.sortField),
      FocusControlName(kind.focusField) {
    // Filter fields keep the kind's order, which fixes both the select's column order and the box
    // positions used by buildSearch.
    for (const LookupField& field : kind.fields)
        addField(field.name);
}

void RehberSearch::addRestrictions(const QStringList& lines) {
    for (const QString& line : lines)
        fKisit += line;
}

QString RehberSearch::BuildSelect() const {
    return QStringLiteral("select ") + fields_.join(u',') + QStringLiteral(" from ") + TableName;
}

// The ordering with the site's placement of empty values made explicit: a NULL sorts as the
// smallest value (first ascending, last descending), on every server alike.
QString orderTerms(const QString& sortField) {
    QStringList terms;
    // Each comma-separated term is trimmed and handled on its own. "TARIH DESC" becomes "TARIH
    // DESC NULLS LAST", "cari_kod" becomes "cari_kod NULLS FIRST", and a term that already names
    // NULLS is kept as written.
    for (const QString& part : sortField.split(u',')) {
        QString term = part.trimmed();
        if (!term.contains(QLatin1String("NULLS"), Qt::CaseInsensitive))
            term += term.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)
                        ? QStringLiteral(" NULLS LAST")
                        : QStringLiteral(" NULLS FIRST");
        terms.append(term);
    }
    return terms.join(QStringLiteral(", "));
}

QString filterPattern(const QString& boxText) {
    QString text = text::ToLegacyTurkish(boxText);
    // The backslash is doubled because it is the ESCAPE character of the condition. Without this,
    // a typed "a\b" would escape the "b". '%' and '_' are left alone and stay wildcards. For
    // example, "a\b" becomes "%a\\b%".
    text.replace(u'\\', QStringLiteral("\\\\"));
    return u'%' + text + u'%';
}

LookupStatement RehberSearch::buildSearch(const QStringList& boxTexts) const {
    LookupStatement statement;
    QStringList lines{BuildSelect()};
    // Parameter names follow the box's position and not the count of filled boxes. With texts ""
    // and "x", only F2 is bound, for the second field. Each condition starts with " and", which
    // relies on the always-true where clause that tableName carries.
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const QString text = boxTexts.value(i);
        if (text.isEmpty())
            continue;
        const QString param = QStringLiteral("F%1").arg(i + 1);
        lines.append(QStringLiteral(" and af_EngChange(%1,'') LIKE af_EngChange(:%2,'') "
                                    "ESCAPE '\\'")
                         .arg(fields_.at(i), param));
        statement.params.set(param, filterPattern(text));
    }
    // The restriction text goes in as one line after the filter conditions and before the
    // ordering.
    if (!fKisit.isEmpty())
        lines.append(fKisit);
    if (!SortField.isEmpty())
        lines.append(QStringLiteral(" ORDER BY ") + orderTerms(SortField));
    statement.sql = lines.join(u'\n');
    return statement;
}

db::RecordSet RehberSearch::RunSearch(db::Database& db, const QStringList& boxTexts) const {
    const LookupStatement statement = buildSearch(boxTexts);
    return db.query(statement.sql, statement.params);
}

QString returnValueOf(const db::Row& row, const QString& returnField) {
    const QVariant value = row.value(returnField);
    // Whole-number types become digits without decimals, so 42 becomes "42". Strings are returned
    // as they stand, and any other type goes through the grid's cell text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::QString:
        return value.toString();
    default:
        return grid::valueText(value);
    }
}

std::optional<QString> confirmedValue(const std::optional<db::RecordSet>& rows, int currentRow,
                                      const QString& returnField) {
    // Returns nothing when there is no list, when no row is current (-1), or when the row is past
    // the end. The dialog then stays open.
    if (!rows || currentRow < 0 || currentRow >= rows->size())
        return std::nullopt;
    return returnValueOf(rows->row(currentRow), returnField);
}

} // namespace trelvanto::lookup
