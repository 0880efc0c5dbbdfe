/*
 * Builds the control sheet for one waybill number and customer over the ERP database, which is
 * reached through the site connection of the moment. It writes the sheet as a PDF into the folder,
 * remembers that path and then shows the modal preview. The constructor only stores the getter and
 * the references. Each call asks the getter again, so every sheet uses the site connection current
 * at that call.
 */
#include "waybills/ui/ControlSheetPrinter.h"

#include "accounts/ui/ReportPrinter.h"
#include "common/Clock.h"
#include "db/DbError.h"
#include "waybills/ControlSheet.h"
#include "waybills/ErpConnection.h"

#include <QDir>
#include <QRegularExpression>
#include <stdexcept>

namespace trelvanto::waybills::ui {

ControlSheetPrinter::ControlSheetPrinter(std::function<db::Database*()> site, ErpConnection& erp,
                                         Interaction& interaction, const Clock& clock,
                                         QString folder, QWidget* parent)
    : site_(std::move(site)), erp_(erp), interaction_(interaction), clock_(clock),
      folder_(std::move(folder)), parent_(parent) {}

void ControlSheetPrinter::controlSheet(const QString& number, const QString& customer) {
    // An empty getter and a getter that returns null both end in the error below, before any ERP
    // work is done.
    db::Database* site = site_ ? site_() : nullptr;
    if (!site)
        throw std::runtime_error("Veritabanı bağlantısı yok.");
    const std::optional<accounts::ReportDocument> sheet = waybills::controlSheet(
        erp_.database(*site, interaction_), number, customer, clock_.now(), interaction_);
    // An empty sheet returns here, so no file is written, lastPdf_ keeps its old value and no
    // preview opens.
    if (!sheet)
        return;
    QDir().mkpath(folder_);
    QString safe = number;
    // Every character other than an ASCII letter, a digit, '_' or '-' becomes '_'. For example,
    // number "A/12 3" gives "KONTROL_A_12_3.pdf", so a slash in the number cannot point the path
    // outside the folder.
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString file = QDir(folder_).filePath(QStringLiteral("KONTROL_%1.pdf").arg(safe));
    if (!accounts::ui::writeReportPdf(*sheet, file))
        throw std::runtime_error(
            QStringLiteral("Dosya yazılamadı: %1").arg(file).toUtf8().toStdString());
    // The path is recorded only after a successful write, and before the preview is shown.
    lastPdf_ = file;
    preview(*sheet);
}

void ControlSheetPrinter::preview(const accounts::ReportDocument& sheet) {
    accounts::ui::showReportPreview(sheet, parent_);
}

} // namespace trelvanto::waybills::ui
