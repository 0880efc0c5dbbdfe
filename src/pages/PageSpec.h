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
    Date,   // a date box; its value is a QDate
    Check,  // a check box; its value is a bool
    Combo,  // a pick list; its value is the chosen item's value
    Number, // a spin box of whole numbers; its value is an int (`initial` the first value)
};

// What a date box's first value counts from; `initial` days are added to it.
enum class DateAnchor {
    Today,
    YearStart,     // 1 January of this year
    YearEnd,       // 31 December of this year
    LastYearStart, // 1 January of last year
};

// Where a pick list's items come from.
enum class ChoiceSource {
    Fixed,           // the InputSpec's choices
    Representatives, // the representative codes the window loaded (each code key and text)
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
    // Date: days from the anchor (0: the anchor itself); Check: checked; Combo: the index
    // chosen first; Number: the first value.
    int initial = 0;
    std::vector<ComboChoice> choices; // Combo only
    DateAnchor anchor = DateAnchor::Today;
    ChoiceSource source = ChoiceSource::Fixed;
    // A value must be chosen: without one "Getir" does nothing.
    bool required = false;
    int minimum = 0, maximum = 9999; // Number only
};

// The months "Ocak" ... "Aralık" with the values 1 ... 12.
std::vector<ComboChoice> monthChoices();
// The first value of a date box on `today`.
QDate initialDate(const InputSpec& input, const QDate& today);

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
    // Linked detail: when set, the procedure runs once with the page's parameters (only when
    // the master has rows) and the grid shows the rows whose `link.second` field equals the
    // focused master row's `link.first` field; `keys` are not used then.
    std::optional<std::pair<QString, QString>> link;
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
    // A check of the inputs before running: a caution text refuses the run, empty lets it go.
    std::function<QString(const InputValues& values)> check;
    // The wait window shows while the page runs.
    bool longRunning = false;
    // "Excel'e Aktar" writes every field of the data (one column per field, captioned as the
    // grid captions it, else by its name), hidden columns included: the export of a level.
    bool exportAllFields = false;
};

// The inputs that have no value although they must; empty when the run may go.
QStringList missingInputs(const PageSpec& spec, const InputValues& values);

// The rows of `rows` whose `field` equals `value` (as text).
db::RecordSet rowsWhere(const db::RecordSet& rows, const QString& field, const QVariant& value);

// Runs a linked detail's procedure with the page's parameters. Throws db::DbError.
db::RecordSet runLinkedDetail(db::Database& site, const PageSpec& spec, const InputValues& values,
                              const shell::TProgramUser& user);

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
