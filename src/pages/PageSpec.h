#pragma once
// Declared list pages: "inputs (date range, combos, check boxes) → one site procedure with bound
// parameters → a grid with declared columns, footers and colours → row actions → spreadsheet
// export". A page is a PageSpec plus, where it needs one, a little code of its own; the widget
// pages/ui/DeclaredPage shows any spec. Everything here is plain data and logic.
#include "db/Params.h"
#include "db/RecordSet.h"
#include "grid/ColumnSpec.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace trelvanto::shell {
class TProgramUser;
}
namespace trelvanto::db {
class Database;
}

namespace trelvanto::pages {

enum class InputKind {
    Date,  // a date box; its value is a QDate
    Check, // a check box; its value is a bool
    Combo, // a pick list; its value is the chosen item's value
};

struct ComboChoice {
    QString text;
    QVariant value;
};

struct InputSpec {
    QString name;    // object name of the control (dtSorguBas)
    QString caption; // the label before it; a check box's own text
    InputKind kind = InputKind::Date;
    QString parameter; // the procedure's parameter the value is bound to
    // Date: days from today (0: today); Check: checked; Combo: the index chosen first.
    int initial = 0;
    std::vector<ComboChoice> choices; // Combo only
};

// A menu entry over the grid's focused row; the page's own code does the work.
struct RowActionSpec {
    QString name; // object name of the entry (mm...)
    QString caption;
    bool onDoubleClick = false; // a double-click on a row runs it too
};

// The values of the inputs, by parameter name.
using InputValues = QHash<QString, QVariant>;

// A second grid under the first, showing the detail of its focused row: its own procedure with
// parameters taken from fields of that row (and the user's parameters).
struct DetailSpec {
    QString grid; // object name of the detail grid
    QString procedure;
    // Parameter name -> field of the master row whose value it gets.
    std::vector<std::pair<QString, QString>> keys;
    std::vector<grid::ColumnSpec> columns;
    std::vector<grid::FooterSummary> footers;
    grid::GridHooks hooks;
    QString excelMenuItem; // the detail grid's own "Excel'e Aktar"; empty: none
};

struct PageSpec {
    QString page;    // object name of the (inner) page it fills
    QString caption; // what the page is called (for messages and the export's sheet)
    std::vector<InputSpec> inputs;
    QString runButton = QStringLiteral("btnGetir");
    QString runCaption = QStringLiteral("Getir");
    QString procedure;
    // Parameters beyond the inputs, from the signed-in user (a representative code, say).
    std::function<db::Params(const shell::TProgramUser& user)> userParameters;
    QString grid; // object name of the grid
    std::vector<grid::ColumnSpec> columns;
    std::vector<grid::FooterSummary> footers;
    grid::GridHooks hooks;
    QString excelMenuItem; // object name of the grid menu's "Excel'e Aktar"; empty: no export
    std::vector<RowActionSpec> rowActions;
    std::optional<DetailSpec> detail; // a master/detail page
};

// The inputs' first values on `today`.
InputValues initialValues(const PageSpec& spec, const QDate& today);

// The procedure's parameters: the user's, then each input's value under its parameter name.
db::Params pageParameters(const PageSpec& spec, const InputValues& values,
                          const shell::TProgramUser& user);

// Runs the page's procedure with every value bound. Throws db::DbError.
db::RecordSet runPage(db::Database& site, const PageSpec& spec, const InputValues& values,
                      const shell::TProgramUser& user);

// The detail's parameters for a master row: the user's, then each key from the row's field.
db::Params detailParameters(const PageSpec& spec, const db::Row& master,
                            const shell::TProgramUser& user);

// Runs the detail procedure for a master row, every value bound. Throws db::DbError.
db::RecordSet runDetail(db::Database& site, const PageSpec& spec, const db::Row& master,
                        const shell::TProgramUser& user);

} // namespace trelvanto::pages
