/*
 * Turns a quick-order file into FileContents along one of two paths that meet in linesOf. CSV
 * bytes are decoded, split into physical lines and then into fields, with the separator guessed
 * from the first non-blank line. An XLSX workbook is opened with minizip: the shared strings and
 * the first worksheet (found through the workbook's relationships) are read into memory, and the
 * cells of columns A and B are streamed into RawRows. linesOf drops empty rows and one leading
 * header, and it parses quantities with parseQuantity unless a cell already gave a number.
 * Failures come back as Turkish text in FileContents.error and are never thrown.
 */
#include "basket/QuickOrderFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace trelvanto::basket {

namespace {

// Builds a QString from a UTF-8 literal, which is how every Turkish message in this file is
// written.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One message serves every way a workbook fails (no zip, no sheet, broken XML), so the user gets
// the same hint to choose a CSV or XLSX file.
QString unreadable() {
    return s("Dosya okunamadı. CSV (; , veya sekme ile ayrılmış) ya da XLSX dosyası seçiniz.");
}

// Windows-1254: Latin-1 but for the six Turkish letters (and the euro sign).
QString fromWindows1254(const QByteArray& bytes) {
    // Each input byte gives exactly one character, so the reservation is exact; a byte not listed
    // in the switch keeps its value as the code point.
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (b) {
        case 0x80:
            out.append(QChar(0x20AC));
            break;
        case 0xD0:
            out.append(QChar(0x011E));
            break;
        case 0xDD:
            out.append(QChar(0x0130));
            break;
        case 0xDE:
            out.append(QChar(0x015E));
            break;
        case 0xF0:
            out.append(QChar(0x011F));
            break;
        case 0xFD:
            out.append(QChar(0x0131));
            break;
        case 0xFE:
            out.append(QChar(0x015F));
            break;
        default:
            out.append(QChar(b));
            break;
        }
    }
    return out;
}

QString decodeText(const QByteArray& bytes) {
    // The stateless decoder reads the whole buffer, and any invalid UTF-8 sequence sets hasError;
    // then all of the text is read again as Windows-1254, so the two encodings are never mixed. A
    // leading U+FEFF is dropped afterwards so that it does not stick to the first code.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = fromWindows1254(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// One line of delimited text into fields; quotes as in CSV.
QStringList splitFields(const QString& line, QChar separator) {
    // With ';' the line a;"b;c";"x""y" gives a, b;c and x"y. A quote opens quoting only at the
    // start of a field (leading whitespace is discarded); elsewhere it is kept as text. Characters
    // after a closing quote join the same field. Every line gives at least one field, and an empty
    // line gives one empty field.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(ch);
            }
        } else if (ch == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
        } else if (ch == separator) {
            fields.append(field);
            field.clear();
        } else {
            field.append(ch);
        }
    }
    fields.append(field);
    return fields;
}

// Rows (code, quantity text, quantity number when the cell was numeric) into lines: the header
// and the empty rows left out.
struct RawRow {
    int row = 0;
    QString code;
    QString quantityText;
    std::optional<double> number;
};

FileContents linesOf(const std::vector<RawRow>& rows) {
    // The first non-empty row clears first, so only that row can be a header; it is dropped when
    // its quantity is written but is no number. "Kod;Miktar" is skipped. If the first row is
    // "ABC;", it stays as a line, and a later "Kod;Miktar" becomes a line with an unreadable
    // quantity.
    FileContents out;
    bool first = true;
    for (const RawRow& raw : rows) {
        const QString code = raw.code.trimmed();
        const QString quantity = raw.quantityText.trimmed();
        if (code.isEmpty() && quantity.isEmpty())
            continue;
        // A numeric XLSX cell already carries its number; CSV text and string cells go through
        // parseQuantity, so "12,5" stored as text in a sheet still reads as 12.5.
        const std::optional<double> value = raw.number ? raw.number : parseQuantity(quantity);
        if (first && !value && !quantity.isEmpty()) {
            first = false;
            continue; // a header
        }
        first = false;
        out.lines.push_back({raw.row, code, quantity, value});
    }
    return out;
}

// --- XLSX ---

constexpr qint64 kMaxEntry = 256LL * 1024 * 1024;

std::optional<QByteArray> entry(unzFile zip, const char* name) {
    // Mode 2 makes minizip match the entry name without regard to case. A missing entry gives
    // nullopt, which callers treat as absent (shared strings) or as unreadable (the sheet).
    if (unzLocateFile(zip, name, 2) != UNZ_OK)
        return std::nullopt;
    unz_file_info info;
    // The size declared in the zip directory is checked here, and the read loop checks it again
    // against what actually inflates; more than 256 MiB on either count gives nullopt.
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        static_cast<qint64>(info.uncompressed_size) > kMaxEntry)
        return std::nullopt;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(info.uncompressed_size));
    char buffer[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        data.append(buffer, got);
        if (data.size() > kMaxEntry)
            break;
    }
    // The entry is closed on every path after it was opened; a CRC error reported on closing, a
    // negative read result or an oversized entry each give nullopt.
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    if (got < 0 || !crcOk || data.size() > kMaxEntry)
        return std::nullopt;
    return data;
}

QStringList sharedStrings(const QByteArray& xml) {
    // Strings are appended in <si> order because cells refer to them by that index. Rich text
    // spreads one string over several <t> runs, which are joined; the <t> inside a phonetic <rPh>
    // block is skipped so it does not join them.
    QStringList out;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (inItem && reader.name() == QLatin1String("t")) {
                current += reader.readElementText();
            } else if (reader.name() == QLatin1String("rPh")) {
                reader.skipCurrentElement(); // phonetic hints are no part of the text
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("si")) {
            out.append(current);
            inItem = false;
        }
    }
    return out;
}

// The path of the first worksheet: workbook.xml's first sheet through its relationships.
QString firstSheetPath(unzFile zip) {
    // The first <sheet> gives its relationship id (an attribute whose local name is "id"), and the
    // relationship with that Id gives the Target. A Target is taken relative to xl/ unless it
    // starts with "/": "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
    // "/xl/worksheets/a.xml" becomes "xl/worksheets/a.xml". A missing part or an unmatched id
    // falls back to the sheet1 path.
    const std::optional<QByteArray> workbook = entry(zip, "xl/workbook.xml");
    const std::optional<QByteArray> rels = entry(zip, "xl/_rels/workbook.xml.rels");
    if (workbook && rels) {
        QString id;
        QXmlStreamReader wb(*workbook);
        while (!wb.atEnd() && id.isEmpty())
            if (wb.readNext() == QXmlStreamReader::StartElement &&
                wb.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute& a : wb.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
        QXmlStreamReader rs(*rels);
        while (!id.isEmpty() && !rs.atEnd())
            if (rs.readNext() == QXmlStreamReader::StartElement &&
                rs.attributes().value(QLatin1String("Id")) == id) {
                QString target = rs.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(u'/'))
                    return target.mid(1);
                return QStringLiteral("xl/") + target;
            }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "B12" -> 1 (the column from 0); -1 when there are no letters.
int columnOf(QStringView ref) {
    // Letters count in base 26 with A as 1, and the first digit ends them: "B12" gives 2, so 1;
    // "AA3" gives 27, so 26. With no letters the result is -1, which matches neither column kept
    // below, so such a cell is ignored.
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        column = column * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

QString numberText(double value) {
    // Fifteen significant digits drop binary noise: a stored 0.30000000000000004 shows as "0.3",
    // and 12 shows as "12".
    return QString::number(value, 'g', 15);
}

std::vector<RawRow> sheetRows(const QByteArray& xml, const QStringList& strings, bool& ok) {
    std::vector<RawRow> rows;
    QXmlStreamReader reader(xml);
    RawRow row;
    // rowNumber follows each row's r attribute, or counts on from the previous row when r is
    // missing, so RawRow.row keeps the sheet's own numbering.
    int rowNumber = 0;
    int nextColumn = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("row")) {
            const QStringView r = reader.attributes().value(QLatin1String("r"));
            rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
            row = RawRow{rowNumber, {}, {}, std::nullopt};
            nextColumn = 0;
        } else if (reader.isEndElement() && reader.name() == QLatin1String("row")) {
            // Every row element is pushed, even one whose cells all lie outside A and B; linesOf
            // drops such rows as empty.
            rows.push_back(row);
        } else if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            // A cell without r takes the column after the previous cell; the count starts at 0 in
            // each row.
            const int column = ref.isEmpty() ? nextColumn : columnOf(ref);
            nextColumn = column + 1;
            const QString type = attributes.value(QLatin1String("t")).toString();
            QString value;
            bool isNumber = false;
            // Reads up to the cell's end tag and gathers <v> and <t> text; only the cached <v> of
            // a formula is read, not the formula itself. A self-closing <c/> ends at once with an
            // empty value.
            while (!reader.atEnd() &&
                   !(reader.isEndElement() && reader.name() == QLatin1String("c"))) {
                reader.readNext();
                if (reader.isStartElement() &&
                    (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")))
                    value += reader.readElementText();
            }
            // An "s" cell holds a shared-string index; a non-numeric or out-of-range index gives
            // an empty cell instead of an error. Untyped and "n" cells are numbers. Other types,
            // such as inline strings, formula strings and booleans, keep their text.
            if (type == QLatin1String("s")) {
                bool valid = false;
                const int index = value.toInt(&valid);
                value =
                    valid && index >= 0 && index < strings.size() ? strings.at(index) : QString();
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                isNumber = !value.isEmpty();
            }
            std::optional<double> number;
            // A value that does not parse keeps its text and has no number, so linesOf tries
            // parseQuantity on it.
            if (isNumber) {
                bool valid = false;
                const double v = value.toDouble(&valid);
                if (valid) {
                    number = v;
                    value = numberText(v);
                }
            }
            // Only column A (the code) and column B (the quantity) are kept; a later cell in the
            // same column overwrites an earlier one.
            if (column == 0) {
                row.code = value;
            } else if (column == 1) {
                row.quantityText = value;
                row.number = number;
            }
        }
    }
    // Only XML errors fail the sheet, a document cut short included. An empty sheet is fine here;
    // the caller reports it as having no order lines.
    ok = !reader.hasError();
    return rows;
}

} // namespace

std::optional<double> parseQuantity(const QString& text) {
    // Spaces and no-break spaces are removed first, so "1 000" reads as 1000.
    QString t = text.trimmed();
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    // Dots that are followed by groups of three digits are thousands separators: "1.250" gives
    // 1250, not 1.25, and "1.250,5" gives 1250.5. Otherwise a comma is the decimal sign ("12,5"
    // gives 12.5), and a text with a comma and a dot in any other pattern, such as "1,250.5", is
    // refused. A leading minus is accepted: "-5" gives -5.
    static const QRegularExpression thousands(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (thousands.match(t).hasMatch()) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (t.contains(u',')) {
        if (t.contains(u'.'))
            return std::nullopt;
        t.replace(u',', u'.');
    }
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

FileContents readCsvText(const QByteArray& bytes) {
    const QString text = decodeText(bytes);
    // All three kinds of line ending split lines. A trailing newline leaves an empty last line,
    // which linesOf drops. Row numbers count every physical line from 1, blank lines included.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QChar separator = u',';
    // Only the first non-blank line chooses the separator, with ";" before tab and tab before ",";
    // if that line has neither, "," is used for the whole file.
    for (const QString& line : std::as_const(lines)) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.contains(u';'))
            separator = u';';
        else if (line.contains(u'\t'))
            separator = u'\t';
        break;
    }
    std::vector<RawRow> rows;
    rows.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = splitFields(lines.at(i), separator);
        // fields.value gives an empty string for a missing field, so a line with one field becomes
        // a code without a quantity.
        rows.push_back({static_cast<int>(i + 1), fields.value(0), fields.value(1), std::nullopt});
    }
    FileContents out = linesOf(rows);
    if (out.lines.empty())
        out.error = s("Dosyada sipariş satırı bulunamadı.");
    return out;
}

FileContents readXlsxFile(const QString& path) {
    FileContents out;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip) {
        out.error = unreadable();
        return out;
    }
    // Shared strings are optional: a workbook holding only numbers or inline strings has none, and
    // any "s" cell then reads as empty. The zip is closed before any XML is parsed, because
    // everything needed is already in memory.
    const std::optional<QByteArray> strings = entry(zip, "xl/sharedStrings.xml");
    const QString sheetPath = firstSheetPath(zip);
    const std::optional<QByteArray> sheet = entry(zip, sheetPath.toUtf8().constData());
    unzClose(zip);
    if (!sheet) {
        out.error = unreadable();
        return out;
    }
    bool ok = false;
    const std::vector<RawRow> rows =
        sheetRows(*sheet, strings ? sharedStrings(*strings) : QStringList(), ok);
    if (!ok) {
        out.error = unreadable();
        return out;
    }
    out = linesOf(rows);
    if (out.lines.empty())
        out.error = s("Dosyada sipariş satırı bulunamadı.");
    return out;
}

FileContents readQuickOrderFile(const QString& path) {
    // The extension alone decides, without regard to case: "x.XLSX" is read as a workbook, and a
    // workbook renamed to ".csv" goes through the text reader, which reads the whole file into
    // memory.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return readXlsxFile(path);
    QFile file(path);
    // The error message names only the file name, not the full path.
    if (!file.open(QIODevice::ReadOnly)) {
        FileContents out;
        out.error = s("Dosya açılamadı: ") + QFileInfo(path).fileName();
        return out;
    }
    return readCsvText(file.readAll());
}

} // namespace trelvanto::basket
