#include "common/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trelvanto::format {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandsSeparator = u'.';
constexpr int kSignificantDigits = 15;

// A non-negative decimal number: value = 0.<digits> * 10^exponent. digits has no leading or
// trailing zeros and is empty for zero; exponent is then the count of digits before the point.
struct Decimal {
    QString digits;
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
    int integerDigitCount() const { return isZero() ? 0 : std::max(exponent, 0); }
    int decimalDigitCount() const { return std::max<int>(int(digits.size()) - exponent, 0); }

    // The digit at a place: 1 the units, 2 the tens, ...; 0 the first decimal, -1 the second, ...
    QChar digitAt(int place) const {
        const int index = exponent - place;
        return index >= 0 && index < digits.size() ? digits.at(index) : QChar(u'0');
    }
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.isEmpty() && d.digits.back() == u'0')
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.exponent = 0;
}

// |value| with 15 significant digits. value must be finite.
Decimal toDecimal(double value) {
    Decimal d;
    if (value == 0.0)
        return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer)); // d.dddde+XX
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.append(QChar(char16_t(text[i])));
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    d.exponent = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero (the number is a magnitude).
Decimal roundToDigits(Decimal d, int keep) {
    if (keep >= d.digits.size())
        return d;
    if (keep < 0)
        return {};
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits.at(i) == u'9'; --i)
            d.digits[i] = u'0';
        if (i >= 0) {
            d.digits[i] = QChar(char16_t(d.digits.at(i).unicode() + 1));
        } else {
            d.digits.prepend(u'1');
            ++d.exponent;
        }
    }
    stripTrailingZeros(d);
    return d;
}

Decimal roundToDecimals(const Decimal& d, int decimals) {
    return roundToDigits(d, d.exponent + decimals);
}

// Integer digits with optional grouping; "0" when there are none.
QString integerPart(const Decimal& d, bool grouping) {
    const int count = d.integerDigitCount();
    if (count == 0)
        return QStringLiteral("0");
    QString out;
    for (int place = count; place >= 1; --place) {
        out.append(d.digitAt(place));
        if (grouping && place > 1 && place % 3 == 1)
            out.append(kThousandsSeparator);
    }
    return out;
}

// Fixed notation with exactly `decimals` decimals (the "%f" and "%n" forms).
QString fixedText(double value, int decimals, bool grouping) {
    const Decimal d = roundToDecimals(toDecimal(value), decimals);
    QString out = (value < 0 && !d.isZero()) ? QStringLiteral("-") : QString();
    out.append(integerPart(d, grouping));
    if (decimals > 0) {
        out.append(kDecimalSeparator);
        for (int place = 0; place > -decimals; --place)
            out.append(d.digitAt(place));
    }
    return out;
}

// The shortest form with up to `precision` significant digits (the "%g" form); scientific
// notation for very small values and for values with more integer digits than the precision.
QString generalText(double value, int precision) {
    precision = std::clamp(precision, 1, kSignificantDigits);
    const Decimal d = roundToDigits(toDecimal(value), precision);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (d.exponent > precision || d.exponent < -4) {
        out.append(d.digits.at(0));
        if (d.digits.size() > 1)
            out.append(kDecimalSeparator).append(d.digits.mid(1));
        out.append(u'E').append(QString::number(d.exponent - 1));
        return out;
    }
    out.append(integerPart(d, false));
    if (d.decimalDigitCount() > 0) {
        out.append(kDecimalSeparator);
        for (int place = 0; place > -d.decimalDigitCount(); --place)
            out.append(d.digitAt(place));
    }
    return out;
}

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---- FormatFloat patterns ----

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// The pattern's sections, split at ';' outside quoted text.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// What a section asks for, read before it is written out.
struct SectionLayout {
    int integerPlaces = 0; // digit placeholders before the decimal point
    int decimalPlaces = 0; // digit placeholders after it
    int zeroPadPlaces = 0; // integer places that always show a digit (from the leftmost '0')
    int fixedDecimals = 0; // decimal places that always show a digit (up to the rightmost '0')
    bool grouping = false;
};

SectionLayout scanSection(const QString& section) {
    SectionLayout layout;
    int count = 0;         // placeholders so far
    int pointIndex = -1;   // placeholders before the decimal point
    int firstZero = -1;    // placeholders before the leftmost '0'
    int afterLastZero = 0; // placeholders up to and including the rightmost '0'
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u'#') {
            ++count;
        } else if (c == u'0') {
            if (firstZero < 0)
                firstZero = count;
            ++count;
            afterLastZero = count;
        } else if (c == u'.') {
            if (pointIndex < 0)
                pointIndex = count;
        } else if (c == u',') {
            layout.grouping = true;
        }
    }
    if (pointIndex < 0)
        pointIndex = count;
    layout.integerPlaces = pointIndex;
    layout.decimalPlaces = count - pointIndex;
    layout.zeroPadPlaces = firstZero < 0 ? 0 : std::max(pointIndex - firstZero, 0);
    layout.fixedDecimals = std::max(afterLastZero - pointIndex, 0);
    return layout;
}

// Writes `d` (already rounded to the section's decimals) through the section.
QString renderSection(const QString& section, const SectionLayout& layout, const Decimal& d) {
    QString out;
    const int integerDigits = d.integerDigitCount();
    const int shownDecimals = std::max(layout.fixedDecimals, d.decimalDigitCount());
    bool pointWritten = false;
    bool firstPlaceholder = true;
    int place = layout.integerPlaces; // 1 the units, 0 the first decimal, -1 the second, ...

    auto writeInteger = [&](int p) {
        if (p > integerDigits && p > layout.zeroPadPlaces)
            return;
        out.append(d.digitAt(p));
        if (layout.grouping && p > 1 && p % 3 == 1)
            out.append(kThousandsSeparator);
    };

    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u'#' || c == u'0') {
            if (firstPlaceholder) {
                // Integer digits the placeholders have no room for come before the first one.
                firstPlaceholder = false;
                for (int p = integerDigits; p > std::max(place, 0); --p)
                    writeInteger(p);
            }
            if (place > 0) {
                writeInteger(place);
            } else if (1 - place <= shownDecimals) {
                if (!pointWritten) {
                    out.append(kDecimalSeparator);
                    pointWritten = true;
                }
                out.append(d.digitAt(place));
            }
            --place;
        } else if (c != u'.' && c != u',') {
            out.append(c);
        }
    }
    return out;
}

} // namespace

QString formatFloat(const QString& pattern, double value) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const QStringList sections = splitSections(pattern);
    const Decimal magnitude = toDecimal(value);
    const bool negative = value < 0;

    auto usable = [&](int index) {
        return index < sections.size() && !sections.at(index).isEmpty() ? index : 0;
    };
    const int wanted = magnitude.isZero() ? 2 : (negative ? 1 : 0);
    int index = usable(wanted);
    if (sections.at(index).isEmpty())
        return generalText(value, kSignificantDigits);

    SectionLayout layout = scanSection(sections.at(index));
    Decimal rounded = roundToDecimals(magnitude, layout.decimalPlaces);
    if (rounded.isZero() && wanted != 2) {
        // What shows as zero is written by the zero section, without a sign.
        const int zeroIndex = usable(2);
        if (zeroIndex != index) {
            index = zeroIndex;
            layout = scanSection(sections.at(index));
            rounded = roundToDecimals(magnitude, layout.decimalPlaces);
        }
    }
    const QString body = renderSection(sections.at(index), layout, rounded);
    return negative && !rounded.isZero() && index == 0 ? QStringLiteral("-") + body : body;
}

QString formatMoney(double value) {
    return formatFloat(QStringLiteral(",0.00;-,0.00"), value);
}

QString formatString(const QString& pattern, const QVariantList& args) {
    QString out;
    qsizetype argIndex = 0;
    qsizetype i = 0;
    const qsizetype n = pattern.size();

    // Reads a number or '*' (taken from the arguments); -1 when neither is there.
    auto readCount = [&](bool& failed) -> int {
        if (i < n && pattern.at(i) == u'*') {
            ++i;
            if (argIndex >= args.size()) {
                failed = true;
                return -1;
            }
            return args.at(argIndex++).toInt();
        }
        if (i >= n || !pattern.at(i).isDigit())
            return -1;
        int value = 0;
        while (i < n && pattern.at(i).isDigit())
            value = value * 10 + pattern.at(i++).digitValue();
        return value;
    };

    while (i < n) {
        const QChar c = pattern.at(i);
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && pattern.at(i) == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        bool failed = false;
        int width = readCount(failed);
        if (i < n && pattern.at(i) == u':') { // that number was an argument index
            ++i;
            argIndex = std::max(width, 0);
            width = -1;
        }
        bool leftAlign = false;
        if (i < n && pattern.at(i) == u'-') {
            leftAlign = true;
            ++i;
        }
        if (width < 0)
            width = readCount(failed);
        int precision = -1;
        if (i < n && pattern.at(i) == u'.') {
            ++i;
            precision = std::max(readCount(failed), 0);
        }
        const QChar type = i < n ? pattern.at(i++).toLower() : QChar();
        if (failed || argIndex >= args.size() || !QStringLiteral("dusxfgn").contains(type)) {
            out.append(pattern.mid(start, i - start));
            continue;
        }
        const QVariant& arg = args.at(argIndex++);
        QString text;
        switch (type.unicode()) {
        case u'd':
        case u'u':
        case u'x': {
            const qlonglong v = arg.toLongLong();
            const bool minus = type == u'd' && v < 0;
            const qulonglong magnitude = minus ? 0 - qulonglong(v) : qulonglong(v);
            text = QString::number(magnitude, type == u'x' ? 16 : 10).toUpper();
            if (precision > text.size())
                text.prepend(QString(precision - text.size(), u'0'));
            if (minus)
                text.prepend(u'-');
            break;
        }
        case u's':
            text = arg.toString();
            if (precision >= 0)
                text.truncate(precision);
            break;
        case u'f':
        case u'n': {
            const double v = arg.toDouble();
            text = std::isfinite(v) ? fixedText(v, precision < 0 ? 2 : precision, type == u'n')
                                    : nonFiniteText(v);
            break;
        }
        case u'g': {
            const double v = arg.toDouble();
            text = std::isfinite(v) ? generalText(v, precision < 0 ? kSignificantDigits : precision)
                                    : nonFiniteText(v);
            break;
        }
        }
        if (width > text.size()) {
            const QString padding(width - text.size(), u' ');
            text = leftAlign ? text + padding : padding + text;
        }
        out.append(text);
    }
    return out;
}

double parseTurkishNumber(const QString& text, bool* ok) {
    if (ok)
        *ok = false;
    const QString s = text.trimmed();
    qsizetype i = 0;
    QString plain; // the number in C notation
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) {
        if (s.at(i) == u'-')
            plain.append(u'-');
        ++i;
    }
    int digits = 0;
    int groupLength = 0;  // digits since the last thousands separator
    bool grouped = false; // a thousands separator was seen
    for (; i < s.size() && s.at(i) != kDecimalSeparator; ++i) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 0x80) {
            plain.append(c);
            ++digits;
            ++groupLength;
        } else if (c == kThousandsSeparator) {
            // Every group before a separator holds 1-3 digits (the first) or exactly 3.
            if (groupLength == 0 || groupLength > 3 || (grouped && groupLength != 3))
                return 0.0;
            grouped = true;
            groupLength = 0;
        } else {
            return 0.0;
        }
    }
    if (grouped && groupLength != 3)
        return 0.0;
    if (i < s.size()) { // at the decimal separator
        plain.append(u'.');
        for (++i; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (!c.isDigit() || c.unicode() >= 0x80)
                return 0.0;
            plain.append(c);
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    bool converted = false;
    const double value = plain.toDouble(&converted);
    if (!converted)
        return 0.0;
    if (ok)
        *ok = true;
    return value;
}

} // namespace trelvanto::format
