#pragma once
// Reads an XLSX file back with an independent reader (Python's zipfile and XML parser) and gives
// every cell of the first sheet: its type attribute ("s" shared text, "n" number, ...), its value
// (shared strings resolved) and its number format code (built-in ids resolved).
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace trelvanto::testing {

struct XlsxCell {
    QString type;
    QString value;
    QString format;
};

inline const char* const kXlsxReaderScript = R"py(
import json, sys, zipfile
import xml.etree.ElementTree as ET
M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
BUILTIN = {0: 'General', 1: '0', 2: '0.00', 3: '#,##0', 4: '#,##0.00', 9: '0%', 10: '0.00%',
           14: 'm/d/yy', 15: 'd-mmm-yy', 16: 'd-mmm', 17: 'mmm-yy', 18: 'h:mm AM/PM',
           19: 'h:mm:ss AM/PM', 20: 'h:mm', 21: 'h:mm:ss', 22: 'm/d/yy h:mm', 49: '@'}
book = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in book.namelist():
    for si in ET.fromstring(book.read('xl/sharedStrings.xml')).findall(M + 'si'):
        shared.append(''.join(t.text or '' for t in si.iter(M + 't')))
styles = ET.fromstring(book.read('xl/styles.xml'))
formats = dict(BUILTIN)
numFmts = styles.find(M + 'numFmts')
if numFmts is not None:
    for f in numFmts.findall(M + 'numFmt'):
        formats[int(f.get('numFmtId'))] = f.get('formatCode')
xfs = [int(x.get('numFmtId', '0')) for x in styles.find(M + 'cellXfs').findall(M + 'xf')]
cells = {}
for c in ET.fromstring(book.read('xl/worksheets/sheet1.xml')).iter(M + 'c'):
    kind = c.get('t', 'n')
    v = c.find(M + 'v')
    raw = v.text if v is not None else ''
    value = shared[int(raw)] if kind == 's' else raw
    fmt = xfs[int(c.get('s', '0'))]
    cells[c.get('r')] = {'t': kind, 'v': value, 'fmt': formats.get(fmt, str(fmt))}
sys.stdout.write(json.dumps(cells, ensure_ascii=True))
)py";

// Cells by reference ("A1"); a failed read fails the test and gives no cells.
inline QHash<QString, XlsxCell> readXlsx(const QString& fileName) {
    QHash<QString, XlsxCell> cells;
    QTemporaryFile script;
    if (!script.open()) {
        ADD_FAILURE() << "cannot write the reader script";
        return cells;
    }
    script.write(kXlsxReaderScript);
    script.flush();
    QProcess python;
    python.start(QStringLiteral("python3"), {script.fileName(), fileName});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 could not read " << fileName.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return cells;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QJsonObject cell = it.value().toObject();
        cells.insert(it.key(), {cell.value(QStringLiteral("t")).toString(),
                                cell.value(QStringLiteral("v")).toString(),
                                cell.value(QStringLiteral("fmt")).toString()});
    }
    return cells;
}

} // namespace trelvanto::testing
