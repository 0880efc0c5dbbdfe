/*
 * Turns catalogue search criteria into one SQL condition plus its bound values.
 * MatchCriteria::fromParams reads the procedure parameters. filter() then passes each given
 * criterion through a FilterBuilder, which names every bound value M_0, M_1, … in the order bind
 * is called and joins the collected conditions with AND. Typed words first go through the tb_robot
 * correction table, which is read once per filter call and only when METIN has words. The parsing
 * and lookup helpers are static and keep no state, so each can be called on its own.
 */
#include "site/procedures/CatalogueMatcher.h"

#include "common/TurkishText.h"
#include "db/Database.h"
#include "db/Dialect.h"

#include <QRegularExpression>

namespace trelvanto::site {

namespace {

// The same character set drives stripCodePunctuation on the C++ side and strippedSql on the SQL
// side, so a typed code and a stored code lose the same characters before they are compared.
const QString kCodePunctuation = QStringLiteral(" -./\\_,()+*#:;");

// The legacy stand-ins of the ERP's non-Unicode columns back to the Turkish letters.
QString fromLegacyTurkish(const QString& text) {
    // Characters are replaced in place. Any character outside the six listed code points is kept,
    // so a text without legacy letters comes back equal to its input.
    QString out = text;
    for (QChar& ch : out) {
        switch (ch.unicode()) {
        case 0x00DE:
            ch = QChar(0x015E);
            break; // Þ -> Ş
        case 0x00FE:
            ch = QChar(0x015F);
            break; // þ -> ş
        case 0x00DD:
            ch = QChar(0x0130);
            break; // Ý -> İ
        case 0x00FD:
            ch = QChar(0x0131);
            break; // ý -> ı
        case 0x00D0:
            ch = QChar(0x011E);
            break; // Ð -> Ğ
        case 0x00F0:
            ch = QChar(0x011F);
            break; // ð -> ğ
        default:
            break;
        }
    }
    return out;
}

// SQL that leaves the code punctuation out of expr; built from fixed text only.
QString strippedSql(const QString& expr) {
    // Wraps the expression in one REPLACE per punctuation character, with the first character
    // innermost. The 14 characters of kCodePunctuation give 14 nested REPLACE calls. Only those
    // fixed characters are spliced into the SQL text.
    QString out = expr;
    for (QChar ch : kCodePunctuation) {
        out = QStringLiteral("REPLACE(%1, '%2', '')").arg(out, QString(ch));
    }
    return out;
}

// Words are folded on the C++ side with text::searchFold, and columns are folded in SQL by this
// call, so both sides are compared in the same folded form.
QString folded(const QString& column) {
    return QStringLiteral("af_EngChange(%1, '')").arg(column);
}

// Collects conditions and their bound values (M_0, M_1, ...).
class FilterBuilder {
public:
    // Stores the value under the next free name and returns that name with a leading colon; the
    // third call, for example, returns ":M_2". Every call makes a new parameter, so a value needed
    // in several places is bound once and its placeholder is reused.
    QString bind(const QVariant& value) {
        const QString name = QStringLiteral("M_%1").arg(next_++);
        filter_.params.set(name, value);
        return QLatin1Char(':') + name;
    }
    void add(const QString& condition) { conditions_.append(condition); }
    // Moves the filter out, so the builder must not be used afterwards. Conditions are joined
    // without added parentheses, which is why any condition containing OR must already be wrapped
    // by whoever adds it.
    MatchFilter finish() {
        filter_.where = conditions_.join(QStringLiteral(" AND "));
        return std::move(filter_);
    }

private:
    // Receives parameters as they are bound; its where text is set only in finish.
    MatchFilter filter_;
    QStringList conditions_;
    // Counter behind the M_n names, starting at 0.
    int next_ = 0;
};

QString containsPattern(const QString& text) {
    // Puts % on both sides of the escaped text so LIKE finds it anywhere in the column. The
    // callers add ESCAPE '\' so the escaped characters are read as written.
    return QLatin1Char('%') + db::Dialect::escapeLike(text) + QLatin1Char('%');
}

// One word of METIN (already corrected and folded): found in a code, the name, the brand or an
// OEM number; a code-like word also in the codes without their punctuation.
QString wordCondition(FilterBuilder& b, const QString& word) {
    // One bound pattern serves the four card columns and the OEM subquery, so each word adds one
    // parameter, or two when it is code-like.
    const QString like = QStringLiteral(" LIKE %1 ESCAPE '\\'").arg(b.bind(containsPattern(word)));
    QStringList any{
        folded(QStringLiteral("s.STOK_KODU")) + like, folded(QStringLiteral("s.STOK_ADI")) + like,
        folded(QStringLiteral("s.URETICI_KODU")) + like, folded(QStringLiteral("s.MARKA")) + like};
    QString oem = folded(QStringLiteral("o.OEM_KODU")) + like;
    // Example: the folded word "ABC-12" holds a digit, so its bare form "ABC12" is also searched
    // in the stripped stock code, manufacturer code and OEM number. The name and brand are never
    // compared without punctuation.
    if (CatalogueMatcher::isCodeLike(word)) {
        const QString bare =
            QStringLiteral(" LIKE %1 ESCAPE '\\'")
                .arg(b.bind(containsPattern(CatalogueMatcher::stripCodePunctuation(word))));
        any.append(strippedSql(folded(QStringLiteral("s.STOK_KODU"))) + bare);
        any.append(strippedSql(folded(QStringLiteral("s.URETICI_KODU"))) + bare);
        // Both OEM forms are ORed inside the one EXISTS, so a single OEM row may match either
        // form.
        oem = QStringLiteral("(%1 OR %2)")
                  .arg(oem, strippedSql(folded(QStringLiteral("o.OEM_KODU"))) + bare);
    }
    any.append(
        QStringLiteral("EXISTS (SELECT 1 FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU AND %1)")
            .arg(oem));
    // The parentheses matter because the caller ANDs this group with other conditions; without
    // them the ORs would absorb the neighbouring ANDs.
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

// today comes from the caller rather than the clock, so the campaign check can be pinned to a
// given day.
MatchCriteria MatchCriteria::fromParams(const db::Params& p, const QDate& today) {
    MatchCriteria c;
    c.metin = p.text(QStringLiteral("METIN"));
    c.marka = p.text(QStringLiteral("MARKA"));
    c.anaGrup = p.text(QStringLiteral("ANAGRUP"));
    c.altGrup1 = p.text(QStringLiteral("ALTGRUP1"));
    c.altGrup2 = p.text(QStringLiteral("ALTGRUP2"));
    c.aracMarka = p.text(QStringLiteral("ARACMARKA"));
    c.aracModel = p.text(QStringLiteral("ARACMODEL"));
    c.muadil = p.text(QStringLiteral("MUADIL"));
    c.tamamlayici = p.text(QStringLiteral("TAMAMLAYICI"));
    c.stokDurum = p.text(QStringLiteral("STOKDURUM"));
    c.kampanya = p.toBool(QStringLiteral("KMP"));
    c.yeni = p.toBool(QStringLiteral("YENI"));
    c.today = today;
    return c;
}

QStringList CatalogueMatcher::words(const QString& metin) {
    // The regex is compiled once. Runs of whitespace split the text and empty parts are dropped,
    // so "  a   b " gives ["a", "b"] and a blank text gives an empty list.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return metin.split(blanks, Qt::SkipEmptyParts);
}

bool CatalogueMatcher::isCodeLike(const QString& word) {
    // A digit anywhere counts: "X5" is code-like and "ABC-DEF" is not.
    return std::any_of(word.begin(), word.end(), [](QChar ch) { return ch.isDigit(); });
}

QString CatalogueMatcher::stripCodePunctuation(const QString& text) {
    QString out;
    // Example: "ABC-123.45" and "ABC 12345" both become "ABC12345".
    out.reserve(text.size());
    for (QChar ch : text) {
        if (!kCodePunctuation.contains(ch)) {
            out.append(ch);
        }
    }
    return out;
}

const QString& CatalogueMatcher::codePunctuation() {
    return kCodePunctuation;
}

QString CatalogueMatcher::correctedWord(const QHash<QString, QString>& corrections,
                                        const QString& word) {
    // The folded word is the lookup key because corrections() stores folded keys. A word with no
    // entry comes back folded but otherwise unchanged.
    const QString key = text::searchFold(word);
    return corrections.value(key, key);
}

int CatalogueMatcher::equivalenceGroup(const QString& muadil) {
    bool ok = false;
    // Example: " 12 " gives 12, while "0", "-3", "12a" and "" give 0, because either the parse
    // fails or the number is not positive.
    const int group = muadil.trimmed().toInt(&ok);
    return ok && group > 0 ? group : 0;
}

QStringList CatalogueMatcher::complementaryCodes(const QString& tamamlayici) {
    // A text that is not a list, or an empty list, yields no candidates, and filter() then adds a
    // condition that matches nothing.
    const std::optional<QStringList> codes = parseCodeList(tamamlayici);
    QStringList candidates;
    for (const QString& code : codes.value_or(QStringList())) {
        // Each code is tried as written and with its legacy letters mapped. When a code has no
        // legacy letters the two spellings are equal and the duplicate check keeps only one. Codes
        // keep the order in which they first appear.
        for (const QString& spelling : {code, fromLegacyTurkish(code)}) {
            if (!candidates.contains(spelling)) {
                candidates.append(spelling);
            }
        }
    }
    return candidates;
}

bool CatalogueMatcher::isBlank(const QString& text) {
    return blank(text);
}

QHash<QString, QString> CatalogueMatcher::corrections(db::Database& db) {
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    QHash<QString, QString> table;
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot ORDER BY inckeyno"));
    for (const db::Row row : rows) {
        const QString correct = text::searchFold(row.text(QStringLiteral("d_kelime")).trimmed());
        // A row whose correct word is blank gives no corrections at all.
        if (correct.isEmpty()) {
            continue;
        }
        const QStringList wrong =
            row.text(QStringLiteral("y_kelime")).split(separators, Qt::SkipEmptyParts);
        for (const QString& spelling : wrong) {
            const QString key = text::searchFold(spelling);
            // A spelling that folds to its own correct word is skipped, since mapping a word to
            // itself would change nothing.
            if (key != correct && !table.contains(key)) {
                table.insert(key, correct);
            }
        }
    }
    return table;
}

std::optional<QStringList> CatalogueMatcher::parseCodeList(const QString& text) {
    // The outer parentheses are removed only when both are present. "('A'" keeps its "(" and then
    // fails, because its first non-blank character is not a quote.
    QString body = text.trimmed();
    if (body.startsWith(QLatin1Char('(')) && body.endsWith(QLatin1Char(')'))) {
        body = body.mid(1, body.size() - 2);
    }
    QStringList codes;
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < body.size() && body.at(at).isSpace()) {
            ++at;
        }
    };
    skipBlanks();
    // An empty or blank text also returns an empty list here, not nullopt.
    if (at == body.size()) {
        return codes; // "()": a group without members
    }
    // Each round reads one quoted code and then expects either the end or a comma followed by
    // another quoted code. A trailing comma fails at the quote check. Example: "('A', 'B''C')"
    // gives A and B'C.
    while (true) {
        if (at >= body.size() || body.at(at) != QLatin1Char('\'')) {
            return std::nullopt;
        }
        ++at;
        QString code;
        bool closed = false;
        while (at < body.size()) {
            const QChar ch = body.at(at++);
            if (ch != QLatin1Char('\'')) {
                code.append(ch);
            } else if (at < body.size() && body.at(at) == QLatin1Char('\'')) {
                code.append(ch); // a doubled quote stands for one
                ++at;
            } else {
                closed = true;
                break;
            }
        }
        // Reaching the end inside a quote means the code was never closed.
        if (!closed) {
            return std::nullopt;
        }
        codes.append(code);
        skipBlanks();
        if (at == body.size()) {
            return codes;
        }
        if (body.at(at) != QLatin1Char(',')) {
            return std::nullopt;
        }
        ++at;
        skipBlanks();
    }
}

QString CatalogueMatcher::stockStateFor(const QString& stokDurum) {
    static const QHash<QString, QString> states{{QStringLiteral("S1"), QStringLiteral("1VAR")},
                                                {QStringLiteral("S2"), QStringLiteral("2KRT")},
                                                {QStringLiteral("S3"), QStringLiteral("3YOL")},
                                                {QStringLiteral("S4"), QStringLiteral("4SU")},
                                                {QStringLiteral("S5"), QStringLiteral("5YOK")},
                                                {QStringLiteral("S6"), QStringLiteral("3ARA")},
                                                {QStringLiteral("S7"), QStringLiteral("3MAL")}};
    // The value is trimmed and uppercased, so " s3 " finds "3YOL". An unknown key yields an empty
    // QString, which filter() treats as no restriction.
    return states.value(stokDurum.trimmed().toUpper());
}

MatchFilter CatalogueMatcher::filter(db::Database& db, const MatchCriteria& c) {
    FilterBuilder b;
    // This condition is always added first, so the joined text is never empty and every later
    // condition can simply be ANDed on.
    b.add(QStringLiteral("s.AKTIF = 1"));

    const QStringList typed = words(c.metin);
    if (!typed.isEmpty()) {
        // The correction table is read only when there are words, and one table serves every word.
        const QHash<QString, QString> fixes = corrections(db);
        for (const QString& word : typed) {
            b.add(wordCondition(b, correctedWord(fixes, word)));
        }
    }
    if (!blank(c.marka)) {
        b.add(QStringLiteral("s.MARKA = %1").arg(b.bind(c.marka)));
    }
    // The value is bound as given, so its own % acts as the pattern, as in "10%".
    if (!c.anaGrup.isEmpty()) {
        b.add(QStringLiteral("s.KATEGORI_KODU LIKE %1").arg(b.bind(c.anaGrup)));
    }
    if (!blank(c.altGrup1)) {
        // The value is escaped and followed by %, so "10" matches the code "10" itself and every
        // code starting with "10", with any wildcard in the value taken literally.
        b.add(QStringLiteral("s.KATEGORI_KODU LIKE %1 ESCAPE '\\'")
                  .arg(b.bind(QString(db::Dialect::escapeLike(c.altGrup1) + QLatin1Char('%')))));
    }
    if (!blank(c.altGrup2)) {
        b.add(QStringLiteral("s.ALTGRUP2_KODU = %1").arg(b.bind(c.altGrup2)));
    }
    // Both restrictions sit in one EXISTS, so make and model must hold on the same TB_STOKARAC
    // row.
    if (!blank(c.aracMarka) || !blank(c.aracModel)) {
        QString vehicle =
            QStringLiteral("EXISTS (SELECT 1 FROM TB_STOKARAC a WHERE a.STOK_KODU = s.STOK_KODU");
        if (!blank(c.aracMarka)) {
            vehicle += QStringLiteral(" AND a.ARAC_MARKA = %1").arg(b.bind(c.aracMarka));
        }
        if (!blank(c.aracModel)) {
            vehicle += QStringLiteral(" AND a.ARAC_MODEL = %1").arg(b.bind(c.aracModel));
        }
        b.add(vehicle + QLatin1Char(')'));
    }
    if (!blank(c.muadil)) {
        const int group = equivalenceGroup(c.muadil);
        // A MUADIL that is given but is not a positive number adds "1 = 0", so the search finds
        // nothing instead of ignoring the criterion.
        b.add(group > 0 ? QStringLiteral("s.MUADILID = %1").arg(b.bind(group))
                        : QStringLiteral("1 = 0"));
    }
    if (!blank(c.tamamlayici)) {
        const QStringList candidates = complementaryCodes(c.tamamlayici);
        if (candidates.isEmpty()) {
            b.add(QStringLiteral("1 = 0"));
        } else {
            QStringList placeholders;
            for (const QString& code : candidates) {
                // Each candidate gets its own placeholder, so no code text enters the SQL.
                placeholders.append(b.bind(code));
            }
            b.add(
                QStringLiteral("s.STOK_KODU IN (%1)").arg(placeholders.join(QStringLiteral(", "))));
        }
    }
    const QString state = stockStateFor(c.stokDurum);
    if (!state.isEmpty()) {
        // This compares against alias v, so the caller's FROM must name VW_LISTE as v.
        b.add(QStringLiteral("v.STOK_DURUM = %1").arg(b.bind(state)));
    }
    if (c.kampanya) {
        // The date is bound once and used in both comparisons, so a campaign that starts or ends
        // today counts.
        const QString today = b.bind(c.today);
        b.add(QStringLiteral("EXISTS (SELECT 1 FROM TB_KAMPANYA k WHERE k.STOK_KODU = s.STOK_KODU "
                             "AND k.BASLAMA_TARIHI <= %1 AND k.BITIS_TARIHI >= %1)")
                  .arg(today));
    }
    if (c.yeni) {
        b.add(QStringLiteral("s.YENI = 'E'"));
    }
    return b.finish();
}

} // namespace trelvanto::site
