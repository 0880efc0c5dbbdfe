#pragma once
// The control sheet's output: the sheet of waybills/ControlSheet.h is written as an A4 PDF file
// ("KONTROL_<number>.pdf") into a folder and shown in the print preview, from which it is
// printed. GUI thread only.
#include "waybills/WaybillBuilder.h"

#include <QString>

class QWidget;

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::accounts {
struct ReportDocument;
}

namespace trelvanto::waybills {
class ErpConnection;
}

namespace trelvanto::waybills::ui {

class ControlSheetPrinter : public WaybillPrinting {
public:
    // `site` gives the site connection of the moment; everything must outlive the printer.
    ControlSheetPrinter(std::function<db::Database*()> site, ErpConnection& erp,
                        Interaction& interaction, const Clock& clock, QString folder,
                        QWidget* parent);

    // Throws db::DbError, or std::runtime_error when the file cannot be written.
    void controlSheet(const QString& number, const QString& customer) override;
    // The file of the last sheet; empty before the first.
    const QString& lastPdf() const { return lastPdf_; }

protected:
    // Shows the print preview, modal.
    virtual void preview(const accounts::ReportDocument& sheet);

private:
    std::function<db::Database*()> site_;
    ErpConnection& erp_;
    Interaction& interaction_;
    const Clock& clock_;
    QString folder_;
    QWidget* parent_;
    QString lastPdf_;
};

} // namespace trelvanto::waybills::ui
