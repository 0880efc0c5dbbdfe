// The spreadsheet export, read back with an independent XLSX reader: captions first, every row
// in the order shown, visible columns only, numbers and dates typed with the grid's formats,
// Turkish text intact, the footer under its column.
#include "grid/ExcelExport.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::grid;
using trelvanto::testing::readXlsx;
using trelvanto::testing::XlsxCell;

namespace {

const QString kTurkish = QStringLiteral("ŞAFT MİLİ ığüçö ĞÜŞİÖÇ");

ExcelSheet sampleSheet() {
    ExcelSheet sheet;
    ColumnSpec hidden(QStringLiteral("gizli"), QStringLiteral("Gizli"));
    hidden.visible = false;
    sheet.columns = {
        ColumnSpec(QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 110),
        ColumnSpec(QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), 280),
        hidden,
        ColumnSpec(QStringLiteral("miktar"), QStringLiteral("Miktar"), 60, QStringLiteral("#,##0."),
                   DisplayKind::Number),
        ColumnSpec(QStringLiteral("tutar"), QStringLiteral("Tutar"), 80,
                   QStringLiteral(",0.00;-,0.00")),
        ColumnSpec(QStringLiteral("tarih"), QStringLiteral("Tarih"), 80,
                   QStringLiteral("dd.mm.yyyy"), DisplayKind::Date),
        ColumnSpec(QStringLiteral("sp_onay"), QStringLiteral("Onay"), 40, {},
                   DisplayKind::CheckBox),
        ColumnSpec(QStringLiteral("IMG"), QStringLiteral("Resim"), 40, {}, DisplayKind::Picture),
        ColumnSpec(QStringLiteral("kod"), QStringLiteral("Kod"), 60, {}, DisplayKind::Text),
    };
    sheet.rows = db::RecordSet(
        {"stok_kodu", "stok_adi", "gizli", "miktar", "tutar", "tarih", "sp_onay", "IMG", "kod"});
    sheet.rows.appendRow(
        {"S1", "BALATA", "x", 1, 10.0, QDate(2024, 1, 3), 0, QByteArray("png"), "001"});
    sheet.rows.appendRow({"S2", kTurkish, "y", 2, 20.25, QVariant(), 1, QVariant(), "002"});
    sheet.rows.appendRow({"S3", "O'NEIL %_", "z", 5, -1234.5, QStringLiteral("2024-01-05 09:07:03"),
                          1, QVariant(), "00123"});
    sheet.rowOrder = {2, 0, 1};
    sheet.footers = {{QStringLiteral("tutar"), SummaryKind::Sum, QStringLiteral("###,##0.00"),
                      QStringLiteral("Toplam")},
                     {QStringLiteral("stok_kodu"), SummaryKind::Count, QString(), QString()},
                     {QStringLiteral("gizli"), SummaryKind::Count, QString(), QString()}};
    return sheet;
}

TEST(ExcelExport, WritesTheWholeGridTypedAndFormatted) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    saveToExcel(sampleSheet(), file);
    const QHash<QString, XlsxCell> cells = readXlsx(file);
    ASSERT_FALSE(cells.isEmpty());

    // Caption row, visible columns only: A Stok Kodu, B Ürün Adı, C Miktar, D Tutar, E Tarih,
    // F Onay, G Resim, H Kod.
    const QStringList captions = {"Stok Kodu", "Ürün Adı", "Miktar", "Tutar",
                                  "Tarih",     "Onay",     "Resim",  "Kod"};
    for (int c = 0; c < captions.size(); ++c) {
        const QString ref = QChar(u'A' + c) + QStringLiteral("1");
        EXPECT_EQ(cells.value(ref).type, QStringLiteral("s")) << ref.toStdString();
        EXPECT_EQ(cells.value(ref).value, captions.at(c)) << ref.toStdString();
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("I1")));
    for (const XlsxCell& cell : cells)
        EXPECT_NE(cell.value, QStringLiteral("Gizli"));

    // Rows in the order shown: S3, S1, S2.
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("S3"));
    EXPECT_EQ(cells.value(QStringLiteral("A3")).value, QStringLiteral("S1"));
    EXPECT_EQ(cells.value(QStringLiteral("A4")).value, QStringLiteral("S2"));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).value, kTurkish);
    EXPECT_EQ(cells.value(QStringLiteral("B2")).value, QStringLiteral("O'NEIL %_"));

    // Numbers stay numbers with the grid's format.
    const XlsxCell amount = cells.value(QStringLiteral("D2"));
    EXPECT_EQ(amount.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(amount.value.toDouble(), -1234.5);
    EXPECT_EQ(amount.format, QStringLiteral("#,##0.00;-#,##0.00"));
    const XlsxCell quantity = cells.value(QStringLiteral("C2"));
    EXPECT_EQ(quantity.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(quantity.value.toDouble(), 5);
    EXPECT_EQ(quantity.format, QStringLiteral("#,##0"));

    // Dates are date serials with the date format; ISO text from the database reads as a date.
    const XlsxCell date = cells.value(QStringLiteral("E3"));
    EXPECT_EQ(date.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(date.value.toDouble(), 45294); // 2024-01-03
    EXPECT_EQ(date.format, QStringLiteral("dd.mm.yyyy"));
    EXPECT_NEAR(cells.value(QStringLiteral("E2")).value.toDouble(), 45296.37990, 1e-4);
    EXPECT_FALSE(cells.contains(QStringLiteral("E4"))); // null writes nothing

    // A check box writes its value, a picture nothing, a text column its text even when it
    // looks like a number.
    EXPECT_EQ(cells.value(QStringLiteral("F2")).type, QStringLiteral("n"));
    EXPECT_EQ(cells.value(QStringLiteral("F2")).value, QStringLiteral("1"));
    EXPECT_FALSE(cells.contains(QStringLiteral("G3")));
    EXPECT_EQ(cells.value(QStringLiteral("H2")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("H2")).value, QStringLiteral("00123"));

    // Footer row under the data: the sum under Tutar and the count under Stok Kodu; the hidden
    // column's summary is left out.
    const XlsxCell total = cells.value(QStringLiteral("D5"));
    EXPECT_EQ(total.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(total.value.toDouble(), -1204.25);
    EXPECT_EQ(total.format, QStringLiteral("###,##0.00"));
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("A5")).value.toDouble(), 3);
    EXPECT_FALSE(cells.contains(QStringLiteral("A6")));
}

TEST(ExcelExport, AnEmptyGridWritesTheCaptionsAlone) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bos.xlsx"));
    ExcelSheet sheet = sampleSheet();
    sheet.rows = db::RecordSet(sheet.rows.columns());
    sheet.rowOrder.clear();
    sheet.footers.clear();
    saveToExcel(sheet, file);
    const QHash<QString, XlsxCell> cells = readXlsx(file);
    EXPECT_EQ(cells.size(), 8);
    EXPECT_EQ(cells.value(QStringLiteral("B1")).value, QStringLiteral("Ürün Adı"));
}

TEST(ExcelExport, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("yok/liste.xlsx"));
    try {
        saveToExcel(sampleSheet(), file);
        ADD_FAILURE() << "no error";
    } catch (const ExportError& error) {
        EXPECT_TRUE(error.text().contains(file)) << error.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ExcelExport, TheChosenNameEndsInXlsx) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/rapor.xls", "/tmp/rapor.xlsx"},     {"/tmp/rapor.xlsx", "/tmp/rapor.xlsx"},
        {"/tmp/rapor", "/tmp/rapor.xlsx"},         {"/tmp/rapor.2024.xls", "/tmp/rapor.2024.xlsx"},
        {"/tmp/a.b/rapor", "/tmp/a.b/rapor.xlsx"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(excelFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written));
    EXPECT_EQ(qtFileFilter(QString::fromLatin1(kExcelSaveFilter)),
              QStringLiteral("Excel  (*.xls)"));
}

} // namespace
