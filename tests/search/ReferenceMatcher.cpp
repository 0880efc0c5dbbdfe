/*
 * Answers catalogue search criteria by checking every generated product in memory, one rule after
 * another, so tests can compare the engine's result with it. The constructor folds each product's
 * name, brand and codes once into folded_, which stays index-aligned with products_. search folds
 * and corrects each typed word, tests every product against every criterion, and sorts the codes
 * found by folded stock code, then by raw code. The correction table is built on the first search
 * and shared by later calls. The catalogue keeps a reference to the product vector it was given,
 * so that vector must outlive it.
 */
#include "ReferenceMatcher.h"

#include "common/TurkishText.h"

#include <QHash>
#include <QRegularExpression>

namespace trelvanto::search_test {

namespace {

using text::searchFold;

// Characters strip removes, the space included, so that once stripped "ABC-123.45" and "ABC12345"
// hold the same text.
const QString kPunctuation = QStringLiteral(" -./\\_,()+*#:;");

QString strip(QString s) {
    s.removeIf([](QChar ch) { return kPunctuation.contains(ch); });
    return s;
}

// Only a to z are raised and every other character stays as it is, Turkish letters included, so
// the category comparisons below do not depend on locale casing.
QString asciiUpper(QString s) {
    for (QChar& ch : s) {
        if (ch >= u'a' && ch <= u'z') {
            ch = QChar(ch.unicode() - u'a' + u'A');
        }
    }
    return s;
}

// SQL LIKE without escape, ASCII letters in either case, as a regular expression.
QRegularExpression likeExpression(const QString& pattern) {
    // Each % becomes .* and each _ one character, and all else is escaped. Pattern and subject
    // both pass through asciiUpper, so "fil%" matches a category "FILTRE". anchoredPattern makes
    // the whole value match, not just a part of it.
    QString rx;
    for (QChar ch : asciiUpper(pattern)) {
        rx += ch == u'%'   ? QStringLiteral(".*")
              : ch == u'_' ? QStringLiteral(".")
                           : QRegularExpression::escape(ch);
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::DotMatchesEverythingOption);
}

// Maps each folded misspelling to its folded correction. One entry may list several spellings,
// separated by whitespace, commas or semicolons. A spelling equal to its own correction is
// skipped. When two entries claim the same spelling, the first one read wins.
QHash<QString, QString> corrections() {
    QHash<QString, QString> table;
    for (const Correction& c : generatedCorrections()) {
        const QString right = searchFold(c.right.trimmed());
        for (const QString& wrong :
             c.wrong.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
            const QString key = searchFold(wrong);
            if (key != right && !table.contains(key)) {
                table.insert(key, right);
            }
        }
    }
    return table;
}

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

struct Word {
    QString folded; // corrected, folded
    QString bare;   // without punctuation, for a word holding a digit; empty otherwise
};

} // namespace

// codes always starts with the stock code, which search uses as its sort key; stripped holds the
// same codes in the same order.
ReferenceCatalogue::ReferenceCatalogue(const std::vector<GeneratedProduct>& products)
    : products_(products) {
    for (const GeneratedProduct& p : products) {
        Folded f;
        f.name = searchFold(p.name);
        f.brand = p.brand ? searchFold(*p.brand) : QString();
        f.codes.append(searchFold(p.code));
        if (p.maker) {
            f.codes.append(searchFold(*p.maker));
        }
        for (const QString& oem : p.oemCodes) {
            f.codes.append(searchFold(oem));
        }
        for (const QString& code : f.codes) {
            f.stripped.append(strip(code));
        }
        folded_.push_back(std::move(f));
    }
}

QStringList ReferenceCatalogue::search(const site::MatchCriteria& c) const {
    // Built on the first call only and reused by every later search on any catalogue.
    static const QHash<QString, QString> fixes = corrections();
    std::vector<Word> words;
    for (const QString& typed :
         c.metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString folded = searchFold(typed);
        Word w;
        // A word found in the table is replaced by its correction; any other word stays as folded.
        w.folded = fixes.value(folded, folded);
        // Only a word holding a digit is also compared without punctuation, so typing 12345 finds
        // ABC-123.45, while a plain word is never matched against stripped codes.
        if (std::any_of(w.folded.begin(), w.folded.end(), [](QChar ch) { return ch.isDigit(); })) {
            w.bare = strip(w.folded);
        }
        words.push_back(w);
    }
    // Built once per search rather than once per product; an empty anaGrup skips the category
    // check below.
    const QRegularExpression category = likeExpression(c.anaGrup);
    // An empty state means no stock-state filter.
    const QString state = site::CatalogueMatcher::stockStateFor(c.stokDurum);
    const QStringList listed = site::CatalogueMatcher::complementaryCodes(c.tamamlayici);

    std::vector<std::pair<QString, QString>> found; // (folded code, code)
    for (std::size_t i = 0; i < products_.size(); ++i) {
        const GeneratedProduct& p = products_[i];
        const Folded& f = folded_[i];
        // A word matches when it is a substring of the folded name, brand or any folded code or,
        // for a word with a digit, of any stripped code.
        const auto wordFound = [&f](const Word& w) {
            if (f.name.contains(w.folded) || f.brand.contains(w.folded)) {
                return true;
            }
            for (const QString& code : f.codes) {
                if (code.contains(w.folded)) {
                    return true;
                }
            }
            if (!w.bare.isEmpty()) {
                for (const QString& code : f.stripped) {
                    if (code.contains(w.bare)) {
                        return true;
                    }
                }
            }
            return false;
        };
        // Compares a vehicle's first value with aracMarka and its second with aracModel; a blank
        // criterion accepts any value.
        const auto fits = [&](const auto& v) {
            return (blank(c.aracMarka) || v.first == c.aracMarka) &&
                   (blank(c.aracModel) || v.second == c.aracModel);
        };
        // An empty search text leaves words empty, and all_of over nothing passes, so every active
        // product survives this step.
        bool ok = p.active && std::all_of(words.begin(), words.end(), wordFound);
        ok = ok && (blank(c.marka) || (p.brand && *p.brand == c.marka));
        ok = ok && (c.anaGrup.isEmpty() ||
                    (p.category && category.match(asciiUpper(*p.category)).hasMatch()));
        ok = ok && (blank(c.altGrup1) ||
                    (p.category && asciiUpper(*p.category).startsWith(asciiUpper(c.altGrup1))));
        ok = ok && (blank(c.altGrup2) || (p.altGroup2 && *p.altGroup2 == c.altGrup2));
        ok = ok && ((blank(c.aracMarka) && blank(c.aracModel)) ||
                    std::any_of(p.vehicles.begin(), p.vehicles.end(), fits));
        // A non-blank equivalence criterion must read as a positive integer after trimming; "0",
        // "-3" or "x" find nothing instead of dropping the filter.
        if (ok && !blank(c.muadil)) {
            bool number = false;
            const int group = c.muadil.trimmed().toInt(&number);
            ok = number && group > 0 && p.equivalence == group;
        }
        ok = ok && (blank(c.tamamlayici) || listed.contains(p.code));
        // A product without a fixed state counts as 5YOK.
        ok = ok && (state.isEmpty() ||
                    (p.fixedState.isEmpty() ? QStringLiteral("5YOK") : p.fixedState) == state);
        ok = ok && (!c.kampanya || p.campaignRunning);
        ok = ok && (!c.yeni || p.isNew);
        if (ok) {
            found.emplace_back(f.codes.first(), p.code);
        }
    }
    // Equal folded codes, such as two that differ only in letter case, fall back to the raw code,
    // so the order is total and does not depend on catalogue order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int folded = a.first.compare(b.first);
        return folded != 0 ? folded < 0 : a.second < b.second;
    });
    QStringList codes;
    for (const auto& [folded, code] : found) {
        codes.append(code);
    }
    return codes;
}

} // namespace trelvanto::search_test
