#pragma once
// Which products a catalogue search finds. All matching of ap_Liste / ap_ListeNew lives here, so
// that a faster engine can replace it behind the same function: filter() turns the criteria into
// a condition over the product view (alias v, VW_LISTE) and the stock card (alias s,
// TB_STOKSABIT), built from fixed SQL text with every value bound.
//
// Rules:
//  * METIN: split into words at blanks; each word is read through the search-word corrections
//    (tb_robot: a word found among a row's wrong spellings is read as its correct word) and
//    folded like af_EngChange (Turkish letters to plain capitals). Every word must be found, as a
//    part of the text, in the stock code, the name, the manufacturer code, an OEM number
//    (TB_STOKOEM) or the brand. A code-like word (one holding a digit) is also compared with the
//    codes without blanks and punctuation, so "ABC-123.45", "ABC 12345" and "abc12345" find
//    the code "ABC-123.45". '%' and '_' in a word match themselves.
//  * MARKA: the brand, exactly. ANAGRUP: a LIKE pattern over the category code ("10%").
//    ALTGRUP1: the category code or a code below it. ALTGRUP2: the second sub-group code.
//  * ARACMARKA / ARACMODEL: the product fits that vehicle make / model (TB_STOKARAC).
//  * MUADIL: the products of that equivalence group; a key that is not a group number finds none.
//  * TAMAMLAYICI: a parenthesised list of quoted codes (" ('A','B''C')"), read as data and never
//    put into the statement; codes in the ERP's legacy letters (Ð Ý Þ ð ý þ) also find the
//    Turkish spelling. Text that is not such a list finds nothing.
//  * STOKDURUM "S1".."S7": the first warehouse's state "1VAR", "2KRT", "3YOL", "4SU", "5YOK",
//    "3ARA", "3MAL"; blank or unknown values restrict nothing.
//  * KMP: a campaign runs today. YENI: the card is marked new.
//  * Only active cards (AKTIF 1). Criteria combine: a product must meet all that are given.
#include "db/Params.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

struct MatchCriteria {
    QString metin;
    QString marka;
    QString anaGrup;
    QString altGrup1;
    QString altGrup2;
    QString aracMarka;
    QString aracModel;
    QString muadil;
    QString tamamlayici;
    QString stokDurum;
    bool kampanya = false;
    bool yeni = false;
    QDate today; // the day campaigns are judged on

    // Reads the named parameters of ap_Liste (missing ones are empty or false).
    static MatchCriteria fromParams(const db::Params& params, const QDate& today);
};

// A condition to AND into "FROM VW_LISTE v INNER JOIN TB_STOKSABIT s ON s.STOK_KODU =
// v.STOK_KODU WHERE ...", and the values it binds (names start with "M_").
struct MatchFilter {
    QString where;
    db::Params params;
};

class CatalogueMatcher {
public:
    // Reads tb_robot when METIN has words. Throws db::DbError.
    static MatchFilter filter(db::Database& db, const MatchCriteria& criteria);

    // The pieces, for tests and for the engine that replaces this one.
    // Words of METIN, split at blanks, empty ones dropped.
    static QStringList words(const QString& metin);
    // A word holding a digit.
    static bool isCodeLike(const QString& word);
    // The characters left out when codes are compared: blank - . / \ _ , ( ) + * # : ;
    static const QString& codePunctuation();
    static QString stripCodePunctuation(const QString& text);
    // A word of METIN as it is searched: folded, then read through the corrections.
    static QString correctedWord(const QHash<QString, QString>& corrections, const QString& word);
    // The group a MUADIL text names (blanks around it ignored); 0 when it names none.
    static int equivalenceGroup(const QString& muadil);
    // The stock codes a TAMAMLAYICI text stands for, each also in the Turkish spelling of the
    // ERP's legacy letters; empty when the text is not a code list (so it finds nothing).
    static QStringList complementaryCodes(const QString& tamamlayici);
    // A criterion text that counts as not given (empty or only blanks).
    static bool isBlank(const QString& text);
    // The wrong spelling -> correct word table of tb_robot, both folded; wrong spellings are the
    // y_kelime entries separated by blanks, commas or semicolons.
    static QHash<QString, QString> corrections(db::Database& db);
    // The codes of a complementary list text; nullopt when the text is not such a list.
    static std::optional<QStringList> parseCodeList(const QString& text);
    // The state code a STOKDURUM value stands for; empty when it restricts nothing.
    static QString stockStateFor(const QString& stokDurum);
};

} // namespace trelvanto::site
