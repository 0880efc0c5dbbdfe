/*
 * Asks the user for a file name and exports a GridView's sheet to it as XLSX, showing a warning
 * dialog on failure.
 */
#include "grid/ui/ExcelSaveDialog.h"

#include "common/ui/MessageDialog.h"
#include "grid/ExcelExport.h"
#include "grid/ui/GridView.h"

#include <QFileDialog>

namespace trelvanto::grid::ui {

QString chooseSaveFile(QWidget* parent, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

QString SaveToExcel(QWidget* parent, const GridView& grdMain, const SaveFileChooser& choose) {
    // The chooser is passed in, and chooseSaveFile is the file-dialog one. An empty name means the
    // user cancelled, and the result is then empty.
    const QString chosen = choose(parent, qtFileFilter(QString::fromLatin1(kExcelSaveFilter)));
    if (chosen.isEmpty())
        return {};
    // The returned name is the .xlsx one actually written, which can differ from the name chosen.
    const QString fileName = excelFileName(chosen);
    try {
        saveToExcel(grdMain.exportSheet(), fileName);
    } catch (const ExportError& error) {
        trelvanto::ui::MessageDialog::show(parent, MessageKind::Warning, error.text());
        return {};
    }
    return fileName;
}

} // namespace trelvanto::grid::ui
