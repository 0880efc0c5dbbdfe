#pragma once
// A representative's customer restriction (PLSKISIT): a stored line such as
// "AND PLASIYER_KODU IN ('P02','P03')" that the customer lists append to their statements. It is
// site data the client appends to SQL, so it is checked before use: one boolean condition over
// the customer view's columns (comparisons, IN lists, LIKE, IS [NOT] NULL, BETWEEN, joined by
// AND/OR/NOT and parentheses) with literal values, optionally led by "AND". Anything else — a
// statement separator, a comment, a function call, a sub-query, an unknown name — is refused.
#include <QSet>
#include <QString>

namespace trelvanto::customer {

// Whether `restriction` is such a condition over `columns` (upper-case names). An empty
// restriction is fine (no restriction).
bool isSafeRestriction(const QString& restriction, const QSet<QString>& columns);

// The restriction to use instead of a refused one: it matches no customer.
QString noCustomersRestriction();

// "Plasiyer müşteri kısıtı (PLSKISIT) geçersiz; müşteri listeleri boş gelecek. ..."
QString unsafeRestrictionMessage();

} // namespace trelvanto::customer
