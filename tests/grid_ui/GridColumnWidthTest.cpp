// Column widths of the grid: a column starts at least as wide as its caption, and widths set
// afterwards (by the user, or restored by a page) survive new rows.
#include "grid/ui/GridView.h"

#include <QDir>
#include <QHeaderView>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::grid;
using namespace trelvanto::grid::ui;

namespace {

// Catalogue columns declared narrower than their captions, and two that are wide enough.
std::vector<ColumnSpec> catalogueColumns() {
    ColumnSpec hidden(QStringLiteral("KUR"), QStringLiteral("DÖVİZ KURU GÖSTERİMİ"), 30);
    hidden.visible = false;
    return {ColumnSpec(QStringLiteral("STOK_KODU"), QStringLiteral("STOK KODU"), 120),
            ColumnSpec(QStringLiteral("STOK_DURUMU"), QStringLiteral("STOK DURUMU"), 50),
            ColumnSpec(QStringLiteral("ORJINAL_KODU"), QStringLiteral("ORJİNAL KODU"), 40),
            ColumnSpec(QStringLiteral("MARKA"), QStringLiteral("TEDARİKÇİ MARKASI VE ÜLKESİ")),
            ColumnSpec(QStringLiteral("STOK_ADI"), QStringLiteral("Ad"), 280),
            hidden};
}

db::RecordSet catalogueRows() {
    db::RecordSet rows({"STOK_KODU", "STOK_DURUMU", "ORJINAL_KODU", "MARKA", "STOK_ADI", "KUR"});
    rows.appendRow({"S1", "1VAR", "0986-4B", "BOSCH", "BALATA", 1.0});
    return rows;
}

// The width the header needs for a caption: its text, margins and the sort indicator.
int captionNeeds(const GridView& grid, int section) {
    QHeaderView* header = grid.tableView()->horizontalHeader();
    const bool hidden = header->isSectionHidden(section);
    header->setSectionHidden(section, false);
    const int needed = header->sectionSizeHint(section);
    header->setSectionHidden(section, hidden);
    return needed;
}

} // namespace

TEST(GridColumnWidth, AColumnIsAtLeastAsWideAsItsCaption) {
    GridView grid;
    grid.resize(1200, 300);
    grid.setColumns(catalogueColumns());
    grid.setRecordSet(catalogueRows());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    grid.grab().save(QStringLiteral("/tmp/shots/grid-captions.png"));

    const QTableView* table = grid.tableView();
    const int fallback = table->horizontalHeader()->defaultSectionSize();
    const struct {
        const char* caption;
        int section;
        int declared;
    } cases[] = {
        {"wide enough: as declared", 0, 120},
        {"STOK DURUMU", 1, 50},
        {"ORJİNAL KODU", 2, 40},
        {"no width declared: the grid's default or the caption", 3, fallback},
        {"short caption: as declared", 4, 280},
        {"hidden: when shown", 5, 30},
    };
    for (const auto& c : cases) {
        const int needs = captionNeeds(grid, c.section);
        EXPECT_EQ(grid.designWidth(c.section), std::max(c.declared, needs)) << c.caption;
        if (table->isColumnHidden(c.section))
            continue;
        EXPECT_EQ(table->columnWidth(c.section), grid.designWidth(c.section)) << c.caption;
        const QString caption = grid.columns()[std::size_t(c.section)].caption;
        EXPECT_GT(table->columnWidth(c.section),
                  table->horizontalHeader()->fontMetrics().horizontalAdvance(caption))
            << c.caption;
    }
    EXPECT_GT(grid.designWidth(1), 50) << "the fault: the caption was cut at 50 pixels";
    EXPECT_EQ(grid.designWidth(0), 120);
    EXPECT_EQ(grid.designWidth(4), 280);
    EXPECT_EQ(grid.designWidth(99), -1);

    grid.setColumnVisible(QStringLiteral("KUR"), true);
    EXPECT_EQ(table->columnWidth(5), grid.designWidth(5));
    EXPECT_GT(table->columnWidth(5), 30);
}

TEST(GridColumnWidth, WidthsSetLaterWinUntilTheColumnsAreSetAgain) {
    GridView grid;
    grid.setColumns(catalogueColumns());
    QTableView* table = grid.tableView();
    // A width the user dragged, and one a page restored from the user's settings.
    table->horizontalHeader()->resizeSection(1, 30);
    table->setColumnWidth(2, 260);

    grid.setRecordSet(catalogueRows());
    grid.clear();
    grid.setRecordSet(catalogueRows());
    EXPECT_EQ(table->columnWidth(1), 30);
    EXPECT_EQ(table->columnWidth(2), 260);

    // A changed caption takes its own design width; the others keep theirs.
    std::optional<ColumnSpec> state = grid.column(QStringLiteral("STOK_DURUMU"));
    ASSERT_TRUE(state);
    state->caption = QStringLiteral("STOK DURUMU (MERKEZ DEPO)");
    state->width = 0;
    grid.updateColumn(QStringLiteral("STOK_DURUMU"), *state);
    EXPECT_EQ(table->columnWidth(1), grid.designWidth(1));
    EXPECT_GT(table->columnWidth(1), 30);
    EXPECT_EQ(table->columnWidth(2), 260);

    grid.setColumns(catalogueColumns());
    EXPECT_EQ(table->columnWidth(2), grid.designWidth(2)) << "new columns start at design widths";
}
