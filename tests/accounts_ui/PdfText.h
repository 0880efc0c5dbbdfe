/*
 * Splits the file into numbered objects with pdfObjects, turns each font's ToUnicode stream into a
 * glyph-to-text table with toUnicodeMap, then has pdfText scan every stream that holds text
 * operators. pdfText tracks only three operators: Tf picks the current table, Tj appends its
 * glyphs, and ET ends a line. Font tables are keyed by the font's own object number, so a content
 * stream's "/F<n>" must name that object directly. Nothing is shared between calls except the
 * static regular expressions.
 */
#pragma once
// Reads the text back out of a PDF file written by Qt's PDF writer: each text run is a run of
// "<glyph> Tj" operators in the font set by "/F<object> <size> Tf", and each embedded font's
// ToUnicode map turns its glyph numbers into characters. Compressed streams are inflated. Good
// for the files this program writes, not for PDF files in general. One line per BT..ET block.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

namespace trelvanto::pdf_test {

// One parsed object. The dictionary holds everything before the "stream" keyword, or the whole
// body when the object has no stream. In that case stream stays empty.
struct PdfObject {
    QByteArray dictionary;
    QByteArray stream; // inflated
};

// qUncompress expects a four-byte big-endian size hint before the zlib data, so one is prepended
// here. The hint is a guess of forty times the input plus 64 KiB: 1000 compressed bytes give
// 105536.
inline QByteArray inflate(const QByteArray& data) {
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size() * 40 + 65536), sized.data());
    return qUncompress(sized + data);
}

// Later objects with the same number replace earlier ones, since QMap::insert overwrites.
inline QMap<int, PdfObject> pdfObjects(const QByteArray& file) {
    QMap<int, PdfObject> objects;
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 maps each byte to one character, so the match offsets on the text are also valid
    // byte offsets into the file.
    const QString text = QString::fromLatin1(file);
    auto it = start.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const qsizetype begin = match.capturedEnd();
        const qsizetype end = file.indexOf("endobj", begin);
        // With no closing "endobj" the rest of the file is ignored, and the objects found so far
        // are returned.
        if (end < 0)
            break;
        const QByteArray body = file.mid(begin, end - begin);
        PdfObject object;
        const qsizetype streamAt = body.indexOf("stream");
        // The keyword only counts as a stream start when a closing ">>" comes before it.
        if (streamAt >= 0 && body.left(streamAt).contains(">>")) {
            object.dictionary = body.left(streamAt);
            // Six is the length of "stream". The end-of-line that follows it, CRLF or a bare LF,
            // is not part of the data.
            qsizetype dataAt = streamAt + 6;
            if (body.mid(dataAt, 2) == "\r\n")
                dataAt += 2;
            else if (body.at(dataAt) == '\n')
                dataAt += 1;
            // The last "endstream" is used, so the same bytes occurring inside the data don't cut
            // it short.
            const qsizetype dataEnd = body.lastIndexOf("endstream");
            QByteArray raw = body.mid(dataAt, dataEnd - dataAt);
            // Only FlateDecode streams are inflated. Any other filter leaves the bytes as they
            // were.
            object.stream = object.dictionary.contains("/FlateDecode") ? inflate(raw) : raw;
        } else {
            object.dictionary = body;
        }
        objects.insert(match.captured(1).toInt(), object);
    }
    return objects;
}

// Reads both bfchar pairs and bfrange entries into one table, from source code to text.
inline QHash<uint, QString> toUnicodeMap(const QByteArray& cmap) {
    QHash<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    // Each four hex digits become one UTF-16 unit, and trailing digits short of four are dropped.
    // For example, "00410042" gives "AB".
    const auto utf16 = [](const QString& hex) {
        QString out;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            out.append(QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16))));
        return out;
    };
    // The lazy match with the back-reference ends each section at its own end keyword, so a bfchar
    // section never runs into a following bfrange.
    static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression charPair(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression hexItem(QStringLiteral("<([0-9A-Fa-f]+)>"));
    auto sections = section.globalMatch(text);
    while (sections.hasNext()) {
        const auto s = sections.next();
        if (s.captured(1) == QLatin1String("bfchar")) {
            auto pairs = charPair.globalMatch(s.captured(2));
            while (pairs.hasNext()) {
                const auto p = pairs.next();
                map.insert(p.captured(1).toUInt(nullptr, 16), utf16(p.captured(2)));
            }
            continue;
        }
        auto ranges = range.globalMatch(s.captured(2));
        while (ranges.hasNext()) {
            const auto r = ranges.next();
            const uint from = r.captured(1).toUInt(nullptr, 16);
            const uint to = r.captured(2).toUInt(nullptr, 16);
            const QString target = r.captured(3);
            if (target.startsWith(u'[')) {
                auto items = hexItem.globalMatch(target);
                // In the array form each code takes the next array item. The loop stops at the end
                // of the range or of the array, whichever comes first.
                for (uint code = from; code <= to && items.hasNext(); ++code)
                    map.insert(code, utf16(items.next().captured(1)));
            } else {
                // In the single-target form only the last UTF-16 unit is stepped: <0003> <0005>
                // <0041> gives 3→A, 4→B, 5→C. An empty target maps nothing.
                const QString first = utf16(target.mid(1, target.size() - 2));
                for (uint code = from; code <= to && !first.isEmpty(); ++code) {
                    QString value = first;
                    value[value.size() - 1] =
                        QChar(static_cast<char16_t>(first.back().unicode() + (code - from)));
                    map.insert(code, value);
                }
            }
        }
    }
    return map;
}

// The text of every page, one line per text block, in the order drawn.
inline QString pdfText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QMap<int, PdfObject> objects = pdfObjects(file.readAll());
    static const QRegularExpression toUnicodeRef(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    QHash<int, QHash<uint, QString>> fonts;
    // Any object whose dictionary has a /ToUnicode reference counts as a font. If the referenced
    // object is absent, its empty stream yields an empty table.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto ref = toUnicodeRef.match(QString::fromLatin1(it.value().dictionary));
        if (ref.hasMatch())
            fonts.insert(it.key(), toUnicodeMap(objects.value(ref.captured(1).toInt()).stream));
    }
    static const QRegularExpression op(
        QStringLiteral("/F(\\d+) [-0-9.]+ Tf|<([0-9A-Fa-f]+)> Tj|\\bET\\b"));
    QString out;
    // Streams are visited in ascending object number, which is QMap order.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QByteArray& content = it.value().stream;
        // Only streams with a Tj are read as page content. Font programs, images and ToUnicode
        // maps are skipped.
        if (!content.contains(" Tj"))
            continue;
        // The font resets for each stream. Glyphs shown before any Tf, or in a font without a
        // table, come out as "?".
        const QHash<uint, QString>* font = nullptr;
        auto ops = op.globalMatch(QString::fromLatin1(content));
        while (ops.hasNext()) {
            const auto o = ops.next();
            if (!o.captured(1).isEmpty()) {
                auto found = fonts.constFind(o.captured(1).toInt());
                font = found == fonts.cend() ? nullptr : &found.value();
            } else if (!o.captured(2).isEmpty()) {
                const QString hex = o.captured(2);
                // Glyph codes are read as two bytes, or four hex digits, each. A glyph missing
                // from the table becomes "?".
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                    const uint glyph = hex.mid(i, 4).toUInt(nullptr, 16);
                    out.append(font ? font->value(glyph, QStringLiteral("?"))
                                    : QStringLiteral("?"));
                }
            } else {
                out.append(u'\n');
            }
        }
    }
    return out;
}

} // namespace trelvanto::pdf_test
