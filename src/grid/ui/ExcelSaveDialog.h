#pragma once
// "Excel'e Aktar": the save dialog (filter "Excel  (*.xls)|*.xls") in front of the spreadsheet
// export. Cancelling does nothing; a chosen name is written with the extension ".xlsx".
#include <QString>
#include <functional>

class QWidget;

namespace trelvanto::grid::ui {

class GridView;

// Asks for a file name with the given Qt filter; empty when the user cancels.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& filter)>;

// The system's save dialog.
QString chooseSaveFile(QWidget* parent, const QString& filter);

// Exports the whole grid (every row in the order shown, visible columns, footer) to the chosen
// file. Returns the file written, empty when cancelled or when writing failed (the failure is
// shown as a warning). GUI thread only.
QString SaveToExcel(QWidget* parent, const GridView& grdMain,
                    const SaveFileChooser& choose = chooseSaveFile);

} // namespace trelvanto::grid::ui
