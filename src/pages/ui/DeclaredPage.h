#pragma once
// The widget of a declared list page (pages/PageSpec.h): the inputs in a row with the run button
// ("Getir"), the grid with its columns, footers and colours, and the grid's menu with the row
// actions and "Excel'e Aktar". Running binds every value; an error goes to the page's error
// report and leaves the grid as it was. GUI thread only.
#include "grid/ui/ExcelSaveDialog.h"
#include "pages/PageSpec.h"

#include <QWidget>
#include <exception>
#include <functional>

class QMenu;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::shell {
class TProgramUser;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::pages::ui {

struct DeclaredPageServices {
    // The site connection of the moment; null while there is none.
    std::function<db::Database*()> site;
    const shell::TProgramUser& user;
    // Where errors of running the page go (required).
    std::function<void(const std::exception&)> reportError;
    QDate today;
    // Where the cautions of the PageSpec's check go; null: a refused run is silent.
    Interaction* interaction = nullptr;
    // The wait window around a long-running page; empty: none.
    std::function<void(bool busy)> setBusy = {};
};

class DeclaredPage : public QWidget {
    Q_OBJECT
public:
    DeclaredPage(PageSpec spec, DeclaredPageServices services, QWidget* parent = nullptr);

    const PageSpec& spec() const { return spec_; }
    grid::ui::GridView* grid() const { return grid_; }
    QMenu* contextMenu() const { return menu_; }
    // The detail grid and its menu of a master/detail page; null otherwise.
    grid::ui::GridView* detailGrid() const { return detail_; }
    QMenu* detailMenu() const { return detailMenu_; }

    // The values the inputs hold now, by parameter name.
    InputValues values() const;
    // Runs the procedure with the inputs' values and shows its rows ("Getir"); a master/detail
    // page then shows the detail of the first row.
    void run();
    // Shows the detail of the focused master row (empty without one).
    void showDetail();
    // "Excel'e Aktar" of the master grid.
    void exportToExcel();
    // The pick lists of representatives (ChoiceSource::Representatives) get these codes, each
    // key and text; nothing is chosen at first.
    void setRepresentativeCodes(const QStringList& codes);
    // The control of an input by its object name; null for none.
    QWidget* input(const QString& name) const;

    // The file chooser of "Excel'e Aktar".
    grid::ui::SaveFileChooser chooseExcelFile = grid::ui::chooseSaveFile;

Q_SIGNALS:
    // A row action (its entry or a double-click) on the focused row.
    void rowAction(const QString& name, const db::Row& row);

private:
    void buildInputs();
    QMenu* buildMenu(grid::ui::GridView* grid, const QString& excelMenuItem,
                     const std::vector<RowActionSpec>& rowActions);
    void runRowAction(const QString& name);
    void exportGrid(const grid::ui::GridView& grid);
    void showLinkedDetail();

    PageSpec spec_;
    DeclaredPageServices services_;
    std::vector<QWidget*> inputs_; // in the order of the PageSpec's inputs
    grid::ui::GridView* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    grid::ui::GridView* detail_ = nullptr;
    QMenu* detailMenu_ = nullptr;
    db::RecordSet linkedDetail_; // every row of a linked detail, as last read
};

} // namespace trelvanto::pages::ui
