#pragma once
// Turkish letters in text that meets the ERP's non-Unicode columns, stored search words and
// case-insensitive searches. Every mapping here is a fixed character table: no locale is consulted.
#include <QString>

namespace trelvanto::text {

// Ş ş İ ı Ğ ğ become the Latin-1 characters that share their Windows-1254 codes
// (Þ þ Ý ý Ð ð), case kept; every other character stays. Used before text is compared with the
// ERP's non-Unicode columns.
QString ToLegacyTurkish(const QString& s);

// İ Ğ Ş ı Ç Ö Ü become I G S I C O U; every other character stays (the edit boxes force capitals,
// so lower-case letters other than ı do not reach the stored words).
QString foldForStorage(const QString& s);

// The folding of af_EngChange, the same on SQLite and PostgreSQL: each Turkish letter in both
// cases, and the legacy stand-ins Þ þ Ý ý Ð ð, become their plain ASCII capital
// (Ç ç→C, Ğ ğ Ð ð→G, I ı i İ Ý ý→I, Ö ö→O, Ş ş Þ þ→S, Ü ü→U), a-z become A-Z, everything else
// stays. A pure character-by-character mapping, so the length never changes.
QString searchFold(const QString& s);

// Two strings of equal length such that SQL translate(x, searchFoldFrom(), searchFoldTo()) gives
// exactly searchFold(x); they define the function on PostgreSQL.
QString searchFoldFrom();
QString searchFoldTo();

// Upper and lower case with the Turkish dotted and dotless i (i↔İ, ı↔I); every other letter
// takes its ordinary Unicode case.
QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);

} // namespace trelvanto::text
