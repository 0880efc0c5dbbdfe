/*
 * Turns Delphi-style date patterns into text or into an Excel number format. A Tokenizer splits
 * the pattern into Part tokens, expands the short forms (ddddd, dddddd, c, t, tt) into the locale
 * patterns they stand for, and merges adjacent literal text. formatDateTime then renders each
 * token from a QDateTime with Turkish month and day names, and excelDateFormat maps each token to
 * the matching Excel code. Pattern letters match regardless of case, and an 'm' right after an
 * hour part means minutes.
 */
#include "grid/DateFormat.h"

#include <vector>

namespace trelvanto::grid {

namespace {

enum class Part {
    Literal,
    Day,
    Day2,
    DayShortName,
    DayName,
    Month,
    Month2,
    MonthShortName,
    MonthName,
    Year2,
    Year4,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    Milli,
    Milli3,
    AmPm,
    AP,
};

struct Token {
    Part part;
    QString text; // Literal only
};

// The Turkish locale's own patterns, which the short forms stand for.
const char* const kShortDate = "dd/mm/yyyy";
const char* const kLongDate = "d mmmm yyyy dddd";
const char* const kShortTime = "hh:nn";
const char* const kLongTime = "hh:nn:ss";

const char* const kMonthNames[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
const char* const kMonthShortNames[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                        "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
// Monday first, as QDate::dayOfWeek counts (1 = Monday).
const char* const kDayNames[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                 "Cuma",      "Cumartesi", "Pazar"};
const char* const kDayShortNames[] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};

class Tokenizer {
public:
    std::vector<Token> run(const QString& pattern) {
        parse(pattern);
        return std::move(tokens_);
    }

private:
    // Consecutive literal pieces merge into one token, so excelDateFormat judges and quotes a
    // whole run such as " de " at once rather than letter by letter.
    void literal(const QString& text) {
        if (!tokens_.empty() && tokens_.back().part == Part::Literal)
            tokens_.back().text += text;
        else
            tokens_.push_back({Part::Literal, text});
    }
    // Only add changes lastWasHour_, so literals between an hour and an 'm' (the ':' in "hh:mm")
    // keep the minute reading. Any other part clears it.
    void add(Part part) {
        tokens_.push_back({part, {}});
        lastWasHour_ = part == Part::Hour || part == Part::Hour2;
    }

    // Counts how many times the letter at i repeats, ignoring case, so "Dd" is a run of 2.
    static int runLength(const QString& p, qsizetype i) {
        const QChar c = p.at(i).toLower();
        int n = 0;
        while (i + n < p.size() && p.at(i + n).toLower() == c)
            ++n;
        return n;
    }

    void parse(const QString& p) {
        qsizetype i = 0;
        while (i < p.size()) {
            const QChar c = p.at(i);
            const QChar lower = c.toLower();
            // Quoted text is copied as a literal without its quotes. An unclosed quote takes the
            // rest of the pattern, so "dd 'x" gives Day2 and the literal " x".
            if (c == u'\'' || c == u'"') {
                const qsizetype end = p.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? p.size() : end;
                literal(p.mid(i + 1, stop - i - 1));
                i = end < 0 ? p.size() : end + 1;
                continue;
            }
            // Only am/pm, ampm and a/p, in any case, are markers. An 'a' that starts anything else
            // stays literal text with its case kept.
            if (lower == u'a') {
                const QString rest = p.mid(i, 5).toLower();
                if (rest.startsWith(QLatin1String("am/pm"))) {
                    add(Part::AmPm);
                    i += 5;
                } else if (rest.startsWith(QLatin1String("ampm"))) {
                    add(Part::AmPm);
                    i += 4;
                } else if (rest.startsWith(QLatin1String("a/p"))) {
                    add(Part::AP);
                    i += 3;
                } else {
                    literal(QString(c));
                    ++i;
                }
                continue;
            }
            const int n = runLength(p, i);
            if (lower == u'd') {
                // Six or more d's stand for the long date and five for the short date. Both are
                // parsed recursively into the same token list, and the whole run is consumed, so
                // "ddddddd" is one long date.
                if (n >= 6)
                    parse(QString::fromLatin1(kLongDate));
                else if (n == 5)
                    parse(QString::fromLatin1(kShortDate));
                else
                    add(n == 1   ? Part::Day
                        : n == 2 ? Part::Day2
                        : n == 3 ? Part::DayShortName
                                 : Part::DayName);
                i += n;
            } else if (lower == u'm') {
                // At most four m's are taken per run, so "mmmmm" gives MonthName followed by Month
                // for the fifth. One or two m's right after an hour part give minutes: "hh:mm"
                // becomes Hour2, ":" and Minute2, while "dd.mm" stays Month2.
                const int used = std::min(n, 4);
                if (lastWasHour_ && used <= 2)
                    add(used == 1 ? Part::Minute : Part::Minute2);
                else
                    add(used == 1   ? Part::Month
                        : used == 2 ? Part::Month2
                        : used == 3 ? Part::MonthShortName
                                    : Part::MonthName);
                i += used;
            } else if (lower == u'y') {
                add(n <= 2 ? Part::Year2 : Part::Year4);
                i += n;
            } else if (lower == u'h') {
                add(n == 1 ? Part::Hour : Part::Hour2);
                i += n;
            } else if (lower == u'n') {
                add(n == 1 ? Part::Minute : Part::Minute2);
                i += n;
            } else if (lower == u's') {
                add(n == 1 ? Part::Second : Part::Second2);
                i += n;
            } else if (lower == u'z') {
                add(n < 3 ? Part::Milli : Part::Milli3);
                i += n;
            } else if (lower == u'c') {
                parse(QString::fromLatin1(kShortDate) + u' ' + QString::fromLatin1(kLongTime));
                ++i;
            } else if (lower == u't') {
                // A single t is the short time and tt the long time. Only two letters are
                // consumed, so "ttt" becomes the long time followed by the short time.
                parse(QString::fromLatin1(n >= 2 ? kLongTime : kShortTime));
                i += std::min(n, 2);
            } else if (c == u'/') {
                // A '/' in a pattern prints '.', so kShortDate renders 5 January 2024 as
                // "05.01.2024".
                literal(QStringLiteral("."));
                ++i;
            } else {
                literal(QString(c));
                ++i;
            }
        }
    }

    std::vector<Token> tokens_;
    bool lastWasHour_ = false;
};

QString twoDigits(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Literals made only of space, '.', ':', '-', ',', '(' and ')' go into the Excel format bare;
// anything else needs quoting.
bool isPlainExcelLiteral(const QString& text) {
    for (const QChar c : text)
        if (!QStringLiteral(" .:-,()").contains(c))
            return false;
    return true;
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value) {
    // An invalid date-time renders as empty text, whatever the pattern.
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    const bool pm = time.hour() >= 12;
    // The 12-hour value: hour 0 gives 12, hour 13 gives 1, and hour 12 stays 12.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    bool twelveHour = false;
    const std::vector<Token> tokens = Tokenizer().run(pattern);
    // A single AM/PM or A/P token anywhere switches every hour part to the 12-hour clock, so
    // "hh:nn am/pm" at 15:30 prints "03:30 PM".
    for (const Token& t : tokens)
        twelveHour = twelveHour || t.part == Part::AmPm || t.part == Part::AP;
    const int hour = twelveHour ? hour12 : time.hour();

    QString out;
    for (const Token& t : tokens) {
        switch (t.part) {
        case Part::Literal:
            out += t.text;
            break;
        case Part::Day:
            out += QString::number(date.day());
            break;
        case Part::Day2:
            out += twoDigits(date.day());
            break;
        case Part::DayShortName:
            out += QString::fromUtf8(kDayShortNames[date.dayOfWeek() - 1]);
            break;
        case Part::DayName:
            out += QString::fromUtf8(kDayNames[date.dayOfWeek() - 1]);
            break;
        case Part::Month:
            out += QString::number(date.month());
            break;
        case Part::Month2:
            out += twoDigits(date.month());
            break;
        case Part::MonthShortName:
            out += QString::fromUtf8(kMonthShortNames[date.month() - 1]);
            break;
        case Part::MonthName:
            out += QString::fromUtf8(kMonthNames[date.month() - 1]);
            break;
        case Part::Year2:
            // Year2 takes the year modulo 100, so 2005 prints "05".
            out += twoDigits(date.year() % 100);
            break;
        case Part::Year4:
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case Part::Hour:
            out += QString::number(hour);
            break;
        case Part::Hour2:
            out += twoDigits(hour);
            break;
        case Part::Minute:
            out += QString::number(time.minute());
            break;
        case Part::Minute2:
            out += twoDigits(time.minute());
            break;
        case Part::Second:
            out += QString::number(time.second());
            break;
        case Part::Second2:
            out += twoDigits(time.second());
            break;
        case Part::Milli:
            out += QString::number(time.msec());
            break;
        case Part::Milli3:
            out += QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            break;
        case Part::AmPm:
            out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            break;
        case Part::AP:
            out += pm ? QStringLiteral("P") : QStringLiteral("A");
            break;
        }
    }
    return out;
}

QString excelDateFormat(const QString& pattern) {
    QString out;
    for (const Token& t : Tokenizer().run(pattern)) {
        switch (t.part) {
        case Part::Literal:
            // A literal with any other character is wrapped in double quotes. Double quotes inside
            // it are dropped, since they would end the quoted section.
            if (isPlainExcelLiteral(t.text))
                out += t.text;
            else
                out += u'"' + QString(t.text).remove(u'"') + u'"';
            break;
        case Part::Day:
            out += QLatin1String("d");
            break;
        case Part::Day2:
            out += QLatin1String("dd");
            break;
        case Part::DayShortName:
            out += QLatin1String("ddd");
            break;
        case Part::DayName:
            out += QLatin1String("dddd");
            break;
        case Part::Month:
            out += QLatin1String("m");
            break;
        case Part::Month2:
            out += QLatin1String("mm");
            break;
        case Part::MonthShortName:
            out += QLatin1String("mmm");
            break;
        case Part::MonthName:
            out += QLatin1String("mmmm");
            break;
        case Part::Year2:
            out += QLatin1String("yy");
            break;
        case Part::Year4:
            out += QLatin1String("yyyy");
            break;
        case Part::Hour:
            out += QLatin1String("h");
            break;
        case Part::Hour2:
            out += QLatin1String("hh");
            break;
        case Part::Minute:
            out += QLatin1String("m");
            break;
        case Part::Minute2:
            out += QLatin1String("mm");
            break;
        case Part::Second:
            out += QLatin1String("s");
            break;
        case Part::Second2:
            out += QLatin1String("ss");
            break;
        case Part::Milli:
            out += QLatin1String("0");
            break;
        case Part::Milli3:
            out += QLatin1String("000");
            break;
        case Part::AmPm:
            // Excel shows hours in 12-hour form whenever AM/PM or A/P appears, which matches
            // formatDateTime.
            out += QLatin1String("AM/PM");
            break;
        case Part::AP:
            out += QLatin1String("A/P");
            break;
        }
    }
    return out;
}

} // namespace trelvanto::grid
