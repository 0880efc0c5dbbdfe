// The grid widgets on the offscreen platform: the model's roles by column and hooks, the footer,
// sorting and selection in source rows, incremental search, ticks, the card view, the helpers
// and "Excel'e Aktar" in front of the export.
#include "grid/ui/GridView.h"
#include "grid/XlsxReader.h"
#include "grid/ui/CardView.h"
#include "grid/ui/ExcelSaveDialog.h"
#include "grid/ui/GridHelpers.h"
#include "grid/ui/RecordSetModel.h"

#include <QBuffer>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::grid;
using namespace trelvanto::grid::ui;

namespace {

// Three rows built to hit edge cases. Row 2 has a null list price, which must show as empty text.
// Row 1 has KAMPANYA 1 and RENK1 2, so both row-style rules fire and the later one wins.
// Quantities 9, 10, 2 sort by value as 2, 9, 10, where text order would give 10, 2, 9.
db::RecordSet basketRows() {
    db::RecordSet rows({"sp_onay", "stok_kodu", "stok_adi", "miktar", "Liste_fiat", "stok_durum",
                        "KAMPANYA", "RENK1"});
    rows.appendRow({1, "S10", "BALATA", 9, 1234.5, "1VAR", 0, 0});
    rows.appendRow({0, "S2", "ŞAFT MİLİ", 10, 99.0, "5YOK", 1, 2});
    rows.appendRow({1, "S3", "SAFT KEÇESİ", 2, QVariant(), "2KRT", 0, 0});
    return rows;
}

// Column positions are used directly by index in the tests: sp_onay 0, stok_kodu 1, stok_adi 2,
// miktar 3, Liste_fiat 4, stok_durum 5, RENK1 6. sortByColumn(3), isColumnHidden(6) and header
// section 5 all rely on this order.
std::vector<ColumnSpec> basketColumns(const QString& iconFile = {}) {
    ColumnSpec onay(QStringLiteral("sp_onay"), QStringLiteral("Onay"), 40, {},
                    DisplayKind::CheckBox);
    onay.editable = true;
    ColumnSpec state(QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 50, {},
                     DisplayKind::IconByValue);
    // Only "1VAR" has an icon, so rows 1 ("5YOK") and 2 ("2KRT") are expected to give no
    // decoration. The hint table covers "5YOK" as well.
    state.icons = {{QStringLiteral("1VAR"), iconFile}};
    state.hints = {{QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
                   {QStringLiteral("5YOK"), QStringLiteral("Stok Yok")}};
    // Lets the footer test check that clicking this header leaves the view order unchanged.
    state.sortable = false;
    ColumnSpec colour(QStringLiteral("RENK1"), QStringLiteral("RENK"));
    colour.visible = false;
    ColumnSpec name(QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), 280);
    // Expected back as the header's tooltip, while the display text stays the caption.
    name.alternateCaption = QStringLiteral("Ürünün adı");
    return {onay,
            ColumnSpec(QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 110),
            name,
            ColumnSpec(QStringLiteral("miktar"), QStringLiteral("Miktar"), 60),
            ColumnSpec(QStringLiteral("Liste_fiat"), QStringLiteral("Liste Fiyatı"), 70,
                       QStringLiteral(",0.00;-,0.00")),
            state,
            colour};
}

// The image file lives inside dir, so dir must outlive the model that loads the icon from it.
QString writePng(const QTemporaryDir& dir) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString file = dir.filePath(QStringLiteral("var.png"));
    image.save(file);
    return file;
}

// Types text as key presses; letters outside ASCII (ş, İ) come as key events carrying their text.
void typeText(QWidget* widget, const QString& text) {
    // QTest::keyClick takes a single char, so only ASCII goes that way. Letters such as ş are sent
    // as key events with Qt::Key_unknown that carry the character as their text.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Looks the column up by field name, so the checks below do not hard-code column positions.
QModelIndex cell(const RecordSetModel& model, int row, const QString& field) {
    return model.index(row, model.columnOf(field));
}

TEST(RecordSetModel, RolesFollowTheColumnsAndTheHooks) {
    QTemporaryDir dir;
    RecordSetModel model;
    model.setColumns(basketColumns(writePng(dir)));
    model.setRecordSet(basketRows());

    // The format ",0.00;-,0.00" shows 1234.5 as "1.234,50", with dot grouping and a comma decimal.
    // EditRole still gives the raw double back.
    EXPECT_EQ(cell(model, 0, "Liste_fiat").data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(cell(model, 0, "Liste_fiat").data(Qt::EditRole).toDouble(), 1234.5);
    EXPECT_EQ(cell(model, 2, "Liste_fiat").data().toString(), QString());
    EXPECT_EQ(cell(model, 0, "miktar").data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // A CheckBox column maps 1 to Checked and 0 to Unchecked. Columns of any other kind give no
    // check state at all.
    EXPECT_EQ(cell(model, 0, "sp_onay").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(model, 1, "sp_onay").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(cell(model, 0, "stok_kodu").data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(
        qvariant_cast<QIcon>(cell(model, 0, "stok_durum").data(Qt::DecorationRole)).isNull());
    EXPECT_FALSE(cell(model, 1, "stok_durum").data(Qt::DecorationRole).isValid());
    // An IconByValue cell shows only the icon, with empty display text.
    EXPECT_EQ(cell(model, 0, "stok_durum").data().toString(), QString());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ürün Adı"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Ürünün adı"));

    // Hints: the column's hint by value until a hook gives one.
    EXPECT_EQ(cell(model, 1, "stok_durum").data(Qt::ToolTipRole).toString(),
              QStringLiteral("Stok Yok"));
    // An empty string from cellHint falls back to the column's hint by value, so row 1 still shows
    // "Stok Yok". A hook that throws, as for miktar, leaves the cell with no tooltip at all.
    GridHooks hooks;
    hooks.cellHint = [](const db::Row& row, const ColumnSpec& column) {
        if (column.field == QLatin1String("stok_durum") && row.text("stok_kodu") == "S10")
            return QStringLiteral("Siparis Tarihi: bugün");
        if (column.field == QLatin1String("miktar"))
            throw std::runtime_error("hint failed");
        return QString();
    };
    // Row style: campaign rows yellow, then RENK1 wins; the balance rule colours one cell.
    hooks.rowStyle = [](const db::Row& row) {
        CellStyle style;
        // Row 1 matches both rules: yellow is set first, then blue overwrites it. Row 0 matches
        // neither, so its cells have no background.
        if (row.toInt("KAMPANYA") > 0)
            style.background = Colour{255, 255, 0};
        if (row.toInt("RENK1") == 2)
            style.background = Colour{0, 0, 255};
        return style;
    };
    // Quantity above 5 gives green on black, otherwise red on white: row 2's quantity 2 gets a
    // white foreground. Row 1's quantity 10 turns green over the row's blue, and the throw for
    // stok_adi leaves that cell blue.
    hooks.cellStyle = [](const db::Row& row, const ColumnSpec& column) {
        CellStyle style;
        if (column.field == QLatin1String("miktar")) {
            const bool positive = row.toDouble("miktar") > 5;
            style.background = positive ? Colour{121, 255, 121} : Colour{255, 91, 91};
            style.foreground = positive ? Colour{0, 0, 0} : Colour{255, 255, 255};
        }
        if (column.field == QLatin1String("stok_adi"))
            throw std::runtime_error("colour failed");
        return style;
    };
    model.setHooks(hooks);
    EXPECT_EQ(cell(model, 0, "stok_durum").data(Qt::ToolTipRole).toString(),
              QStringLiteral("Siparis Tarihi: bugün"));
    EXPECT_EQ(cell(model, 1, "stok_durum").data(Qt::ToolTipRole).toString(),
              QStringLiteral("Stok Yok"));
    EXPECT_FALSE(cell(model, 0, "miktar").data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(cell(model, 1, "stok_kodu").data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 0, 255));
    EXPECT_FALSE(cell(model, 0, "stok_kodu").data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(model, 0, "miktar").data(Qt::BackgroundRole).value<QColor>(),
              QColor(121, 255, 121));
    EXPECT_EQ(cell(model, 2, "miktar").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(cell(model, 1, "miktar").data(Qt::BackgroundRole).value<QColor>(),
              QColor(121, 255, 121)); // the cell's rule laid over the row's
    // A failing cell rule keeps the row's style.
    EXPECT_EQ(cell(model, 1, "stok_adi").data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 0, 255));
}

// A 300×150 image in a 200-pixel column keeps its 2:1 ratio and comes out 200×100. Bytes that are
// not an image give no decoration rather than an empty pixmap.
TEST(RecordSetModel, PicturesComeFromTheBytes) {
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    db::RecordSet rows({"STOK_IMG"});
    rows.appendRow({png});
    rows.appendRow({QByteArray("bozuk")});
    RecordSetModel model;
    model.setColumns(
        {ColumnSpec(QStringLiteral("STOK_IMG"), QString(), 200, {}, DisplayKind::Picture)});
    model.setRecordSet(rows);
    const QPixmap shown = qvariant_cast<QPixmap>(model.index(0, 0).data(Qt::DecorationRole));
    EXPECT_EQ(shown.size(), QSize(200, 100)); // fitted to the column's width
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).isValid());
}

// Row 1 starts unticked (0), so ticking it changes the value. checkToggled carries (source row,
// field, new state) and the record set gets 1.
TEST(GridView, TicksAreKeptAndReported) {
    GridView grid;
    grid.setColumns(basketColumns());
    grid.setRecordSet(basketRows());
    QSignalSpy toggled(&grid, &GridView::checkToggled);
    RecordSetModel* model = grid.model();
    const QModelIndex onay = cell(*model, 1, "sp_onay");
    EXPECT_TRUE(model->flags(onay) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model->flags(cell(*model, 1, "stok_kodu")) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(model->setData(onay, Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 1);
    EXPECT_EQ(toggled.at(0).at(1).toString(), QStringLiteral("sp_onay"));
    EXPECT_TRUE(toggled.at(0).at(2).toBool());
    EXPECT_EQ(grid.recordSet().value(1, QStringLiteral("sp_onay")).toInt(), 1);
    // setData returns false when the state is unchanged and then emits nothing. It also returns
    // false on a column that is not a check box.
    EXPECT_FALSE(model->setData(onay, Qt::Checked, Qt::CheckStateRole)); // no change, no signal
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_FALSE(model->setData(cell(*model, 1, "stok_kodu"), Qt::Checked, Qt::CheckStateRole));
}

// The Count footer on stok_kodu counts the rows: 3. The Sum on miktar adds 9 + 10 + 2 = 21,
// written with format "#,##0." after the "T.Miktar: " caption. A column without a footer total
// gives empty text.
TEST(GridView, FooterSortingAndSelectionSpeakInSourceRows) {
    GridView grid;
    grid.setColumns(basketColumns());
    grid.setMultiSelect(true);
    addFooterTotal(grid, QStringLiteral("stok_kodu"), QString(), SummaryKind::Count, QString());
    addFooterTotal(grid, QStringLiteral("miktar"), QStringLiteral("T.Miktar"), SummaryKind::Sum,
                   QStringLiteral("#,##0."));
    grid.setRecordSet(basketRows());
    grid.resize(800, 300);
    grid.show();
    EXPECT_EQ(grid.footerText(QStringLiteral("stok_kodu")), QStringLiteral("3"));
    EXPECT_EQ(grid.footerText(QStringLiteral("miktar")), QStringLiteral("T.Miktar: 21"));
    EXPECT_EQ(grid.footerText(QStringLiteral("stok_adi")), QString());
    EXPECT_TRUE(grid.tableView()->isColumnHidden(6)); // RENK1
    EXPECT_EQ(grid.tableView()->columnWidth(2), 280);
    EXPECT_EQ(grid.currentRow(), 0);

    // Sorting compares the values, not their texts: 2, 9, 10.
    QHeaderView* header = grid.tableView()->horizontalHeader();
    // A click on section 3 (miktar) sorts ascending. Quantities 9, 10, 2 in source rows 0, 1, 2
    // give the view order 2, 0, 1.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(grid.rowsInViewOrder(), (std::vector<int>{2, 0, 1}));
    // An unsortable column ignores the click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
    EXPECT_EQ(grid.rowsInViewOrder(), (std::vector<int>{2, 0, 1}));

    // Rows picked in the view are source rows, in the order picked.
    QTableView* table = grid.tableView();
    // A point 5 pixels inside column 1 of the given view row, away from the tick column so the
    // click selects rather than toggles.
    const auto rowCentre = [table](int viewRow) {
        return QPoint(table->columnViewportPosition(1) + 5,
                      table->rowViewportPosition(viewRow) + 5);
    };
    // View row 2 is source row 1 and view row 0 is source row 2, so the selection is {1, 2}. The
    // current row is the last clicked, source row 2, whose stok_kodu is S3.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.selectedRows(), (QList<int>{1, 2}));
    EXPECT_EQ(grid.currentValue(QStringLiteral("stok_kodu")).toString(), QStringLiteral("S3"));

    // The single click first makes view row 1 current. That row is source row 0 after the sort, so
    // the signal reports 0.
    QSignalSpy doubleClicked(&grid, &GridView::rowDoubleClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rowCentre(1));
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.at(0).at(0).toInt(), 0);

    // Reloading with columns but no rows resets the count to 0, the current row to -1 and the
    // selection to empty.
    grid.setRecordSet(db::RecordSet(basketRows().columns()));
    EXPECT_EQ(grid.footerText(QStringLiteral("stok_kodu")), QStringLiteral("0"));
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_TRUE(grid.selectedRows().isEmpty());
}

TEST(GridView, IncrementalSearchJumpsToTheTypedBeginning) {
    GridView grid;
    grid.setColumns(basketColumns());
    grid.setRecordSet(basketRows());
    grid.show();
    grid.setCurrentRow(0);
    QTableView* table = grid.tableView();
    // Puts the current cell in the product-name column, whose texts the typed letters are expected
    // to match.
    table->setCurrentIndex(table->model()->index(0, 2)); // the product name column
    table->setFocus();

    typeText(table, QStringLiteral("saft k"));
    EXPECT_EQ(grid.currentRow(), 0) << "without incremental search the grid does not move";

    grid.setIncrementalSearch(true);
    table->setCurrentIndex(table->model()->index(0, 2));
    // Typed text accumulates across calls. "şa" lands on "ŞAFT MİLİ" (row 1), then "şaft k" on
    // "SAFT KEÇESİ" (row 2), so the test expects ş to match both Ş and S. Appending "x" matches
    // nothing and the row stays.
    typeText(table, QStringLiteral("şa"));
    EXPECT_EQ(grid.currentRow(), 1);
    typeText(table, QStringLiteral("ft k"));
    EXPECT_EQ(grid.currentRow(), 2);
    typeText(table, QStringLiteral("x")); // finds nothing: stays
    EXPECT_EQ(grid.currentRow(), 2);
}

TEST(CardView, OneCardPerRowWithCaptionedLines) {
    CardView cards;
    ColumnSpec amount(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 0,
                      QStringLiteral(",0.00;-,0.00"));
    ColumnSpec hidden(QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls"));
    hidden.visible = false;
    cards.setColumns({ColumnSpec(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod")),
                      ColumnSpec(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")), amount,
                      hidden});
    // Given in lower case while the field is CARI_ISIM. The height check below still expects this
    // line to take two lines.
    cards.setMultiLine(QStringLiteral("cari_isim"));
    db::RecordSet rows({"CARI_KOD", "CARI_ISIM", "BAKIYE", "PLASIYER_KODU"});
    rows.appendRow({"C1", "ŞAHİN OTO YEDEK PARÇA SANAYİ VE TİCARET", -1234.5, "P1"});
    rows.appendRow({"C2", "ÇAĞ MOTOR", 10, "P1"});
    cards.setRecordSet(rows);
    cards.show();
    // Too low for two cards above each other.
    cards.resize(600, cards.sizeHintForRow(0) * 3 / 2 + 2 * cards.frameWidth());
    // Forces the layout now, so visualRect below reflects the new size.
    cards.doItemsLayout();
    EXPECT_EQ(cards.rowCount(), 2);
    EXPECT_EQ(cards.currentRow(), 0);
    // The hidden PLASIYER_KODU gives no line. The amount uses the column's format: -1234.5 becomes
    // "-1.234,50".
    EXPECT_EQ(cards.cardLines(0),
              QStringList({"Cari Kod: C1", "Cari İsim: ŞAHİN OTO YEDEK PARÇA SANAYİ VE TİCARET",
                           "Bakiye: -1.234,50"}));
    // Cards wrap into columns side by side: the second card sits to the right of the first
    // when the view is too low for both.
    const QRect first = cards.visualRect(cards.model()->index(0, 0));
    const QRect second = cards.visualRect(cards.model()->index(1, 0));
    EXPECT_EQ(first.width(), cards.cardWidth());
    EXPECT_GT(first.height(), 4 * cards.fontMetrics().height()); // four lines, one of them double
    EXPECT_GE(second.left(), first.right());
    cards.setCurrentRow(1);
    ASSERT_TRUE(cards.currentRecord().has_value());
    EXPECT_EQ(cards.currentRecord()->text("CARI_KOD"), QStringLiteral("C2"));
}

// fillTextCombo and FillCombo replace what the combo held: two items after the second fill, and
// "Z" first after FillCombo.
TEST(GridHelpers, CombosAndRunTimeColumns) {
    QComboBox combo;
    fillTextCombo(&combo, {"", "A", "B"});
    fillTextCombo(&combo, {"X", "Y"});
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Y"));

    db::RecordSet rows({"KOD", "ACIKLAMA"});
    rows.appendRow({1, "Birinci"});
    rows.appendRow({"2", "İkinci"});
    rows.appendRow({3, QVariant()});
    QComboBox images;
    images.addItem(QStringLiteral("Eski"), QStringLiteral("0"));
    // Keeps "Eski" and appends rows from index 1 on. The text comes from ACIKLAMA and the data
    // from KOD as text, so the int or string 2 becomes "2", and a null ACIKLAMA gives an empty
    // text.
    appendImageComboItems(&images, rows, 1);
    ASSERT_EQ(images.count(), 3); // existing item kept, rows from the given one on
    EXPECT_EQ(images.itemText(1), QStringLiteral("İkinci"));
    EXPECT_EQ(images.itemData(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(images.itemText(2), QString());
    // Clears first, then adds every row, so the count is 3 again with row 0's KOD "1" first.
    FillImageCombo(&images, rows);
    ASSERT_EQ(images.count(), 3); // cleared, every row
    EXPECT_EQ(images.itemData(0).toString(), QStringLiteral("1"));
    images.setCurrentIndex(1);
    EXPECT_EQ(imageComboValue(&images), QStringLiteral("2"));
    FillCombo(&combo, {"Z"});
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Z"));

    GridView grid;
    // Both helpers return the new column's index: 0, then 1.
    EXPECT_EQ(addColumn(grid, QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120), 0);
    ColumnEditor money;
    money.display = DisplayKind::Number;
    money.format = QStringLiteral(",0.00 TL;-,0.00 TL");
    EXPECT_EQ(addColumnWithEditor(grid, QStringLiteral("Satış Fiyat1"), QStringLiteral("SATIS1"),
                                  money, 100),
              1);
    // The Sum footer adds 1500 + 0.25 = 1500.25, shown with format "#,###.##" after the "Toplam: "
    // caption.
    addFooterTotal(grid, QStringLiteral("SATIS1"), QStringLiteral("Toplam"), SummaryKind::Sum,
                   QStringLiteral("#,###.##"));
    db::RecordSet stock({"STOK_KODU", "SATIS1"});
    stock.appendRow({"S1", 1500.0});
    stock.appendRow({"S2", 0.25});
    grid.setRecordSet(stock);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("1.500,00 TL"));
    // The header of a column added through addColumnWithEditor is centred.
    EXPECT_EQ(
        grid.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::Alignment(Qt::AlignCenter));
    // As declared, or wider where the caption needs it.
    EXPECT_EQ(grid.tableView()->columnWidth(1), grid.designWidth(1));
    // The declared 100 is a floor: the column may be wider when its caption needs it.
    EXPECT_GE(grid.tableView()->columnWidth(1), 100);
    EXPECT_EQ(grid.footerText(QStringLiteral("SATIS1")), QStringLiteral("Toplam: 1.500,25"));
}

// Sorting by miktar gives the view order 2, 0, 1, and the export is expected to follow it. Sheet
// row 2 is source row 2 (S3, tick 1) and sheet row 4 is source row 1.
TEST(SaveToExcel, TheSaveDialogDecidesTheFile) {
    QTemporaryDir dir;
    GridView grid;
    grid.setColumns(basketColumns());
    grid.setRecordSet(basketRows());
    grid.tableView()->sortByColumn(3, Qt::AscendingOrder);

    QString askedFilter;
    // The chooser gets the file filter and returns a path ending in .xls. The written file takes
    // .xlsx instead, and nothing is created at the .xls path.
    const QString written = SaveToExcel(nullptr, grid, [&](QWidget*, const QString& filter) {
        askedFilter = filter;
        return dir.filePath(QStringLiteral("sepet.xls"));
    });
    EXPECT_EQ(askedFilter, QStringLiteral("Excel  (*.xls)"));
    EXPECT_EQ(written, dir.filePath(QStringLiteral("sepet.xlsx")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sepet.xls"))));
    const auto cells = trelvanto::testing::readXlsx(written);
    EXPECT_EQ(cells.value(QStringLiteral("C1")).value, QStringLiteral("Ürün Adı"));
    // Rows in the order the grid shows them (by quantity), the tick as a value.
    EXPECT_EQ(cells.value(QStringLiteral("B2")).value, QStringLiteral("S3"));
    EXPECT_EQ(cells.value(QStringLiteral("C4")).value, QStringLiteral("ŞAFT MİLİ"));
    // Quantities are written as numbers, with type "n", not as shared text.
    EXPECT_EQ(cells.value(QStringLiteral("D4")).type, QStringLiteral("n"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("1"));

    // Cancelling writes nothing.
    const QString cancelled =
        SaveToExcel(nullptr, grid, [](QWidget*, const QString&) { return QString(); });
    // An empty path from the chooser returns an empty string, and the directory still holds only
    // the first export.
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"sepet.xlsx"}));
}

} // namespace
