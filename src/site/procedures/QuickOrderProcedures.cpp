/*
 * Resolves the codes of an uploaded file to active products and prices them for one customer. Step
 * 1 finds exact stock codes in one bound-list query. Codes left over are reduced to a folded key,
 * and the whole active card list and its OEM numbers are read once and matched here. Stock-code
 * keys take precedence over maker codes and OEM numbers. Every stock found goes to
 * `pricedProducts` in one call. The output is then built in the file's code order, sorted by stock
 * code, from the shared `matches` table keyed by the code as given.
 */
#include "site/procedures/QuickOrderProcedures.h"

#include "common/TurkishText.h"
#include "db/Database.h"
#include "site/procedures/BasketProcedures.h"
#include "site/procedures/CatalogueMatcher.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace trelvanto::site {

namespace {

// `kind` is the step that matched; `stocks` holds each matched stock code once.
struct Match {
    QString kind; // STOK, URETICI, OEM
    QStringList stocks;
};

db::ProcResult dosyadanSiparis(db::Database& db, const db::Params& params) {
    const QString cariKod = params.text(QStringLiteral("CARIKOD"));
    QStringList codes;
    QSet<QString> seen;
    // Lines are trimmed and repeats dropped, keeping the first position. Example: "A\n a \nA"
    // gives codes "A" and "a", since case is kept here.
    for (const QString& line : params.text(QStringLiteral("KODLAR")).split(u'\n')) {
        const QString code = line.trimmed();
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes.append(code);
        }
    }
    QHash<QString, Match> matches; // by code as given

    // 1. Stock codes as written, or in capitals.
    QStringList exact;
    QHash<QString, QStringList> byExact; // candidate -> codes given
    for (const QString& code : codes) {
        // Each candidate maps back to every code that produced it. Example: "ab1" and "AB1" both
        // give candidate "AB1", which is queried once, and both codes are marked when it is found.
        QStringList candidates{code};
        if (code.toUpper() != code)
            candidates.append(code.toUpper());
        for (const QString& candidate : candidates) {
            if (!byExact.contains(candidate))
                exact.append(candidate);
            byExact[candidate].append(code);
        }
    }
    const db::RecordSet found =
        db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE AKTIF = 1 AND ") +
                     inTextList(db, QStringLiteral("STOK_KODU"), QStringLiteral("KODLAR")),
                 {{QStringLiteral("KODLAR"), listParam(exact)}});
    for (const db::Row row : found) {
        const QString stock = row.text(QStringLiteral("STOK_KODU"));
        for (const QString& code : byExact.value(stock)) {
            Match& m = matches[code];
            m.kind = QStringLiteral("STOK");
            if (!m.stocks.contains(stock))
                m.stocks.append(stock);
        }
    }

    // 2. and 3. The rest by their key.
    QHash<QString, QStringList> byKey; // key -> codes given
    QStringList keys;
    // Codes found in step 1 are skipped. A code whose key is empty, such as one made only of
    // punctuation, can never match.
    for (const QString& code : codes) {
        if (matches.contains(code))
            continue;
        const QString key = codeKey(code);
        if (key.isEmpty())
            continue;
        if (!byKey.contains(key))
            keys.append(key);
        byKey[key].append(code);
    }
    // The cards and OEM numbers are read once and compared here, with the same folding as
    // af_EngChange: a statement per table, whatever the number of codes.
    QHash<QString, Match> keyMatches;
    // With every code matched exactly, the full card and OEM reads are skipped.
    if (!keys.isEmpty()) {
        const QSet<QString> wanted(keys.cbegin(), keys.cend());
        QHash<QString, QStringList> byMaker;
        const db::RecordSet cards = db.query(
            QStringLiteral("SELECT STOK_KODU, URETICI_KODU FROM TB_STOKSABIT WHERE AKTIF = 1 "
                           "ORDER BY STOK_KODU"));
        for (const db::Row card : cards) {
            const QString stock = card.text(QStringLiteral("STOK_KODU"));
            // Several cards folding to the same key are all kept for it.
            if (const QString key = codeKey(stock); wanted.contains(key)) {
                Match& m = keyMatches[key];
                m.kind = QStringLiteral("STOK");
                m.stocks.append(stock);
            }
            if (const QString key = codeKey(card.text(QStringLiteral("URETICI_KODU")));
                !key.isEmpty() && wanted.contains(key))
                byMaker[key].append(stock);
        }
        // The makers' codes only for keys no stock code has.
        for (auto it = byMaker.cbegin(); it != byMaker.cend(); ++it)
            if (!keyMatches.contains(it.key()))
                keyMatches.insert(it.key(), Match{QStringLiteral("URETICI"), it.value()});
        const db::RecordSet oems =
            db.query(QStringLiteral("SELECT o.STOK_KODU, o.OEM_KODU FROM TB_STOKOEM o INNER JOIN "
                                    "TB_STOKSABIT s ON s.STOK_KODU = o.STOK_KODU WHERE s.AKTIF = 1 "
                                    "ORDER BY o.STOK_KODU"));
        QHash<QString, QStringList> byOem;
        for (const db::Row oem : oems) {
            const QString key = codeKey(oem.text(QStringLiteral("OEM_KODU")));
            if (key.isEmpty() || !wanted.contains(key))
                continue;
            // A key already matched by a stock code ignores OEM numbers, so step 2 wins over step
            // 3.
            const auto known = keyMatches.constFind(key);
            if (known != keyMatches.cend() && known->kind == QLatin1String("STOK"))
                continue;
            QStringList& stocks = byOem[key];
            const QString stock = oem.text(QStringLiteral("STOK_KODU"));
            if (!stocks.contains(stock))
                stocks.append(stock);
        }
        // OEM numbers join the makers' codes of the same key.
        for (auto it = byOem.cbegin(); it != byOem.cend(); ++it) {
            // A key matched by maker codes keeps the kind URETICI and gains the OEM stocks;
            // otherwise it becomes OEM.
            Match& m = keyMatches[it.key()];
            if (m.kind.isEmpty())
                m.kind = QStringLiteral("OEM");
            for (const QString& stock : it.value())
                if (!m.stocks.contains(stock))
                    m.stocks.append(stock);
        }
        // Each code given for a key receives a copy of that key's match.
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (keyMatches.contains(it.key()))
                for (const QString& code : it.value())
                    matches.insert(code, keyMatches.value(it.key()));
    }

    // Prices of every product found, in bulk.
    QStringList stocks;
    // Stocks shared by several codes are priced once.
    QSet<QString> stockSeen;
    for (const Match& m : std::as_const(matches))
        for (const QString& stock : m.stocks)
            if (!stockSeen.contains(stock)) {
                stockSeen.insert(stock);
                stocks.append(stock);
            }
    const db::RecordSet priced = pricedProducts(db, cariKod, stocks);
    QHash<QString, int> rowOf;
    for (int r = 0; r < priced.size(); ++r)
        rowOf.insert(priced.row(r).text(QStringLiteral("STOK_KODU")), r);

    db::ProcResult result;
    // The result columns are ARANAN, ESLESME, then the priced columns in the order pricedProducts
    // gives them.
    result.rows = db::RecordSet(QStringList{QStringLiteral("ARANAN"), QStringLiteral("ESLESME")} +
                                priced.columns());
    for (const QString& code : codes) {
        const auto found = matches.constFind(code);
        if (found == matches.cend())
            continue;
        QStringList sorted = found->stocks;
        // Sorting makes the row order independent of hash iteration.
        std::sort(sorted.begin(), sorted.end());
        for (const QString& stock : sorted) {
            const auto r = rowOf.constFind(stock);
            // A matched stock that pricedProducts returns no row for gives no output row.
            if (r == rowOf.cend())
                continue;
            QVariantList values{code, found->kind};
            values += priced.row(*r).values();
            result.rows.appendRow(std::move(values));
        }
    }
    return result;
}

} // namespace

QString inTextList(const db::Database& db, const QString& column, const QString& param) {
    // Column and parameter names are written into the text, so callers pass fixed names; only the
    // list values are bound.
    if (db.backend() == db::Backend::PostgreSQL)
        return QStringLiteral("%1 IN (SELECT json_array_elements_text(CAST(:%2 AS json)))")
            .arg(column, param);
    return QStringLiteral("%1 IN (SELECT value FROM json_each(:%2))").arg(column, param);
}

QVariant listParam(const QStringList& texts) {
    // One compact JSON array, e.g. ["A1","B 2"]; an empty list gives [] and matches no row.
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

QString codeKey(const QString& code) {
    // Folding comes first and punctuation stripping second; step 2 and step 3 use this same key.
    return CatalogueMatcher::stripCodePunctuation(text::searchFold(code));
}

void addQuickOrderProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_DosyadanSiparis"), dosyadanSiparis);
}

} // namespace trelvanto::site
