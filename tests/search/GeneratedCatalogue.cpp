/*
 * Builds a reproducible random catalogue from one seed, writes it into the site's tables, and
 * derives the texts a user might type to find a product. Every helper draws from the std::mt19937
 * passed in by reference. The number and order of draws therefore fix every field, and adding or
 * moving a single draw changes the whole catalogue for a given seed. generateCatalogue takes its
 * values from fixed tables of words, code prefixes, separators, brands, categories and vehicles.
 * insertCatalogue then bulk-writes cards, OEM numbers, vehicle fits, campaigns and corrections in
 * one transaction and refreshes statistics. typedVariants is called per search by the reference
 * test, sharing that test's own generator.
 */
#include "GeneratedCatalogue.h"

#include "common/TurkishText.h"
#include "db/Transaction.h"
#include "site/demo/BulkInserter.h"

#include <QRegularExpression>

namespace trelvanto::search_test {

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// from must not be empty, since the upper bound is size() - 1.
template <class T> const T& pick(const std::vector<T>& from, std::mt19937& r) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(r)];
}

// Both ends are included, so between(1, 3, r) returns 1, 2 or 3.
int between(int low, int high, std::mt19937& r) {
    return std::uniform_int_distribution<int>(low, high)(r);
}

bool chance(int percent, std::mt19937& r) {
    return between(1, 100, r) <= percent;
}

// Each character is an independent digit 0-9. A count of 0 gives an empty string and consumes no
// draws.
QString digits(int count, std::mt19937& r) {
    QString out;
    for (int i = 0; i < count; ++i) {
        out += QChar(u'0' + between(0, 9, r));
    }
    return out;
}

// Built once on first use. The words mix cases, Turkish and legacy letters, digits with
// punctuation, '%', '_' and a non-Turkish accented word, and some contain blanks, so a name can
// hold more words than were picked.
const std::vector<QString>& nameWords() {
    static const std::vector<QString> words = [] {
        std::vector<QString> out;
        for (const char* w :
             {"YAĞ",     "yağ",    "FİLTRESİ", "filtresi",  "Filtre",    "HAVA",  "ŞAFT",  "şaft",
              "KAVRAMA", "FREN",   "Balata",   "BALATASI",  "ÖN",        "ön",    "ARKA",  "SAĞ",
              "sol",     "İĞNE",   "ığne",     "ÇUBUK",     "Çubuk",     "DİŞLİ", "dişli", "Ölçer",
              "ISIK",    "ışık",   "RULMAN",   "AMORTİSÖR", "amortisör", "conta", "CONTA", "KAYIŞ",
              "kayış",   "10W-40", "1.6",      "2.0 TDI",   "H7",        "café",  "ÐIÞLI", "Þaft",
              "100%",    "A_B",    "TAKIM",    "set",       "(SAĞ/SOL)"}) {
            out.push_back(u(w));
        }
        return out;
    }();
    return words;
}

// Includes a quote, both LIKE wildcards, a legacy letter and an empty prefix. With the empty
// prefix, a code begins with its separator or its number.
const std::vector<QString>& codePrefixes() {
    static const std::vector<QString> prefixes = [] {
        std::vector<QString> out;
        for (const char* p : {"ABC", "FLT", "ŞFT", "çık", "ÖZP", "krt", "AB'C", "Þ", "X_", "Y%",
                              "İGN", "ign", "BLT", "10", ""}) {
            out.push_back(u(p));
        }
        return out;
    }();
    return prefixes;
}

// The empty separator glues the prefix straight onto the number, as in ABC00042.
const std::vector<QString>& separators() {
    static const std::vector<QString> seps{u("-"),   u("."), u(" "), u("/"), u(""),
                                           u(" - "), u("_"), u("#"), u("(")};
    return seps;
}

// Four shapes, 25% each. Case 0 gives texts like "0 123 456 789", whose blanks typedVariants later
// removes.
QString makerCode(std::mt19937& r) {
    switch (between(0, 3, r)) {
    case 0:
        return QStringLiteral("0 %1 %2 %3").arg(digits(3, r), digits(3, r), digits(3, r));
    case 1:
        return QStringLiteral("C %1").arg(digits(4, r));
    case 2:
        return QStringLiteral("KR-%1%2").arg(digits(5, r), chance(30, r) ? u("A") : u(""));
    default:
        return u("ş") + digits(2, r) + u(".") + digits(2, r);
    }
}

// Three shapes, a third each, for example "1234.TK", "12-345678" and "A 123 456 78".
QString oemCode(std::mt19937& r) {
    switch (between(0, 2, r)) {
    case 0:
        return digits(4, r) + u(".") + (chance(50, r) ? u("TK") : u("tk"));
    case 1:
        return digits(2, r) + u("-") + digits(6, r);
    default:
        return QStringLiteral("A %1 %2 %3").arg(digits(3, r), digits(3, r), digits(2, r));
    }
}

// The same text as another user might type it: other letter cases, plain letters for
// Turkish ones, the legacy letters.
QString retyped(const QString& text, std::mt19937& r) {
    // roll is drawn for every character, even those left unchanged, so each call consumes exactly
    // text.size() draws.
    QString out;
    for (QChar ch : text) {
        const int roll = between(0, 3, r);
        switch (ch.unicode()) {
        // Each of the four forms comes with probability 1/4.
        case u'Ş':
        case u'ş':
            out += roll == 0 ? u("s") : roll == 1 ? u("S") : roll == 2 ? u("Þ") : u("ş");
            break;
        case u'İ':
        case u'I':
        case u'ı':
        case u'i':
            out += roll == 0 ? u("i") : roll == 1 ? u("I") : roll == 2 ? u("ı") : u("İ");
            break;
        case u'Ğ':
        case u'ğ':
            // g and Ð each come with probability 1/4, and ğ with 1/2.
            out += roll == 0 ? u("g") : roll == 1 ? u("Ð") : u("ğ");
            break;
        case u'Ü':
        case u'ü':
            // For Ü, Ö and Ç below: rolls 0-1 give the plain letter and rolls 2-3 the Turkish
            // capital, whatever the case of the input.
            out += roll < 2 ? u("u") : u("Ü");
            break;
        case u'Ö':
        case u'ö':
            out += roll < 2 ? u("o") : u("Ö");
            break;
        case u'Ç':
        case u'ç':
            out += roll < 2 ? u("c") : u("Ç");
            break;
        default:
            // Only ASCII characters are lowercased, on roll 0. Other letters such as the legacy
            // ones pass through unchanged.
            out += roll == 0 && ch.unicode() < 128 ? ch.toLower() : ch;
        }
    }
    return out;
}

QString substringOf(const QString& text, std::mt19937& r) {
    if (text.isEmpty()) {
        return text;
    }
    // from lies in [0, size-1] and length in [1, min(8, size-from)], so a non-empty text always
    // yields 1 to 8 characters. For example, size 5 with from 3 gives a length of 1 or 2.
    const int from = between(0, static_cast<int>(text.size()) - 1, r);
    const int length = between(1, std::min(8, static_cast<int>(text.size()) - from), r);
    return text.mid(from, length);
}

} // namespace

// right is the correct word in plain capitals. wrong holds one or two misspellings, joined by a
// comma with a blank, a semicolon or a blank.
const std::vector<Correction>& generatedCorrections() {
    static const std::vector<Correction> list{
        {u("FILTRE"), u("FILITRE, FLTRE")},
        {u("BALATA"), u("BLATA;BALTA")},
        {u("AMORTISOR"), u("AMORTISÖR AMORTOSÖR")},
        {u("SAFT"), u("ŞAVT")},
    };
    return list;
}

std::vector<GeneratedProduct> generateCatalogue(int count, unsigned seed) {
    std::mt19937 r(seed);
    static const std::vector<QString> brands{u("BOSCH"),   u("MANN"),     u("SKF"),
                                             u("ELRING"),  u("GÜNÇELİK"), u("ÖZPAR"),
                                             u("ışıkoto"), u("Şahin"),    u("EGE-FİLTRE")};
    static const std::vector<QString> categories{u("10"), u("1010"), u("1020"), u("20"),  u("2010"),
                                                 u("30"), u("AG"),   u("A_1"),  u("1%0"), u("")};
    static const std::vector<std::pair<QString, QString>> vehicles{
        {u("FORD"), u("FOCUS")}, {u("FORD"), u("FIESTA")}, {u("RENAULT"), u("CLIO")},
        {u("FİAT"), u("DOBLO")}, {u("FORD"), u("")},       {u("RENAULT"), u("FOCUS")}};
    static const std::vector<QString> states{u("3ARA"), u("4SU"), u("3MAL")};

    std::vector<GeneratedProduct> out;
    out.reserve(static_cast<std::size_t>(count));
    // The loop tests the output size, not i, because twins add entries. i counts only the
    // generated originals, and a twin shares its original's i.
    for (int i = 0; out.size() < static_cast<std::size_t>(count); ++i) {
        GeneratedProduct p;
        const QString prefix = pick(codePrefixes(), r);
        // The number is i zero-padded to five digits. For example, i = 42 with prefix ABC and
        // separator "-" gives ABC-00042, and 30% of codes then get another separator and 1 to 3
        // digits.
        p.code = prefix + pick(separators(), r) + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        if (chance(30, r)) {
            p.code += pick(separators(), r) + digits(between(1, 3, r), r);
        }
        const int words = between(1, 4, r);
        QStringList name;
        for (int w = 0; w < words; ++w) {
            name.append(pick(nameWords(), r));
        }
        p.name = name.join(u' ');
        if (chance(80, r)) {
            p.maker = makerCode(r);
        }
        if (chance(95, r)) {
            p.brand = pick(brands, r);
        }
        if (chance(90, r)) {
            p.category = pick(categories, r);
        }
        if (chance(70, r)) {
            p.altGroup2 = QStringLiteral("AG%1").arg(between(1, 3, r));
        }
        // 40% of products join a group in 1..count/8+1, which is 1..3001 for 24000 products. The
        // rest keep 0.
        p.equivalence = chance(40, r) ? between(1, count / 8 + 1, r) : 0;
        p.isNew = chance(10, r);
        p.active = chance(95, r);
        p.fixedState = chance(10, r) ? pick(states, r) : QString();
        // A repeated OEM code or vehicle is skipped, so a product has 0 to 3 distinct OEM codes
        // and 0 to 2 distinct vehicles.
        for (int k = between(0, 3, r); k > 0; --k) {
            const QString oem = oemCode(r);
            if (!p.oemCodes.contains(oem)) {
                p.oemCodes.append(oem);
            }
        }
        for (int k = between(0, 2, r); k > 0; --k) {
            const auto& v = pick(vehicles, r);
            if (std::find(p.vehicles.begin(), p.vehicles.end(), v) == p.vehicles.end()) {
                p.vehicles.push_back(v);
            }
        }
        p.campaignRunning = chance(5, r);
        // Only drawn when no campaign is running, so a product never has both and gets at most one
        // campaign row.
        p.campaignOver = !p.campaignRunning && chance(3, r);
        out.push_back(p);
        // Now and then a twin whose code folds to the same text as this one's.
        const QString folded = text::searchFold(p.code);
        // Only on every seventh i, only when folding changes the code, and only while room
        // remains. The twin copies every field, OEM codes and vehicles included, so two cards
        // share all their details.
        if (i % 7 == 0 && folded != p.code && out.size() < static_cast<std::size_t>(count)) {
            GeneratedProduct twin = p;
            twin.code = folded;
            out.push_back(twin);
        }
    }
    return out;
}

void insertCatalogue(db::Database& db, const std::vector<GeneratedProduct>& products,
                     const QDate& today) {
    // An empty optional becomes an invalid QVariant, which is written as NULL. An optional holding
    // "" (one of the categories) stays an empty string, so both cases reach the table.
    const auto orNull = [](const std::optional<QString>& v) {
        return v ? QVariant(*v) : QVariant();
    };
    // Nothing is committed unless every insert succeeds. All four inserters are finished before
    // the corrections are written and the transaction commits.
    db::Transaction transaction(db);
    site::demo::BulkInserter cards(db, QStringLiteral("TB_STOKSABIT"),
                                   {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "MARKA",
                                    "KATEGORI_KODU", "ALTGRUP2_KODU", "MUADILID", "YENI", "AKTIF",
                                    "DURUM_KODU", "SATIS_FIAT1", "KDV_ORANI"});
    site::demo::BulkInserter oems(db, QStringLiteral("TB_STOKOEM"), {"STOK_KODU", "OEM_KODU"});
    site::demo::BulkInserter fits(db, QStringLiteral("TB_STOKARAC"),
                                  {"STOK_KODU", "ARAC_MARKA", "ARAC_MODEL"});
    site::demo::BulkInserter campaigns(db, QStringLiteral("TB_KAMPANYA"),
                                       {"STOK_KODU", "KAMPANYA_TIPI", "KAMPANYA_FIAT",
                                        "KAMPANYA_ORAN", "BASLAMA_TARIHI", "BITIS_TARIHI"});
    for (const GeneratedProduct& p : products) {
        // YENI is written as E or H and AKTIF as 1 or 0, and an empty fixedState becomes NULL.
        // Every card gets the same price and tax rate.
        cards.add({p.code, p.name, orNull(p.maker), orNull(p.brand), orNull(p.category),
                   orNull(p.altGroup2), p.equivalence, p.isNew ? u("E") : u("H"), p.active ? 1 : 0,
                   p.fixedState.isEmpty() ? QVariant() : QVariant(p.fixedState), 100.0, 20.0});
        for (const QString& oem : p.oemCodes) {
            oems.add({p.code, oem});
        }
        for (const auto& [make, model] : p.vehicles) {
            fits.add({p.code, make, model});
        }
        if (p.campaignRunning || p.campaignOver) {
            // Every campaign starts 20 days before today. A running one ends 10 days after and a
            // finished one the day before, so only running ones cover today.
            const QDate end = p.campaignRunning ? today.addDays(10) : today.addDays(-1);
            campaigns.add({p.code, 2, 0.0, 10.0, today.addDays(-20), end});
        }
    }
    cards.finish();
    oems.finish();
    fits.finish();
    campaigns.finish();
    for (const Correction& c : generatedCorrections()) {
        // The correct word goes to d_kelime and its misspellings to y_kelime.
        db.exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:D, :Y)"),
                {{QStringLiteral("D"), c.right}, {QStringLiteral("Y"), c.wrong}});
    }
    transaction.commit();
    // Statistics for every filled table before the searches run: left to autovacuum they arrive
    // table by table while the test runs, and PostgreSQL has been seen to spend minutes on a
    // search planned in between.
    db.execScript(QStringLiteral("ANALYZE TB_STOKSABIT; ANALYZE TB_STOKOEM; ANALYZE TB_STOKARAC; "
                                 "ANALYZE TB_KAMPANYA; ANALYZE tb_robot; ANALYZE TB_STOKDEGISIM;"));
}

QStringList typedVariants(const GeneratedProduct& p, std::mt19937& r) {
    QStringList out;
    // The name is split on blanks, so a picked word can be a piece of a multi-word entry such as
    // "2.0 TDI".
    const QStringList nameWordsOfP = p.name.split(u' ', Qt::SkipEmptyParts);
    if (!nameWordsOfP.isEmpty()) {
        out.append(retyped(
            substringOf(nameWordsOfP.at(between(0, static_cast<int>(nameWordsOfP.size()) - 1, r)),
                        r),
            r));
    }
    // Order of entries: a name piece, the code, the bare code, a piece of the bare code, the maker
    // code and a piece of it, an OEM number and a piece of it, then a piece of the brand. The last
    // four entries appear only when the product has those values.
    out.append(retyped(p.code, r));
    QString bare = p.code;
    bare.remove(QRegularExpression(QStringLiteral("[ \\-./\\\\_,()+*#:;]")));
    out.append(retyped(bare, r));
    out.append(retyped(substringOf(bare, r), r));
    if (p.maker) {
        QString maker = *p.maker;
        // Removes the blanks in a copy and is not retyped, so "0 123 456 789" becomes "0123456789"
        // exactly.
        out.append(maker.remove(u' '));
        out.append(retyped(substringOf(*p.maker, r), r));
    }
    if (!p.oemCodes.isEmpty()) {
        const QString oem = p.oemCodes.at(between(0, static_cast<int>(p.oemCodes.size()) - 1, r));
        QString spaced = oem;
        // Dots become blanks and hyphens become slashes, so 1234.TK reads 1234 TK and 12-345678
        // reads 12/345678. The letters are not retyped.
        spaced.replace(u'.', u' ').replace(u'-', u'/');
        out.append(spaced);
        out.append(retyped(substringOf(oem, r), r));
    }
    if (p.brand) {
        out.append(retyped(substringOf(*p.brand, r), r));
    }
    return out;
}

} // namespace trelvanto::search_test
