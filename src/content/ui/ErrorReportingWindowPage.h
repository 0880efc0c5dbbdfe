#pragma once
// The error capture, the error report, the error explanation of the approval list and the
// version check as a part of the main window. install() fills the start-up hooks errorCapture
// and runUpdateWizard, takes TimerVersiyonKontrol and sends the warnings that logic can only
// write (qWarning) to the log file. GUI thread only.
//
// What the window's owner may call besides the hooks:
//  * signInUpdateCheck() as the sign-in dialog's update check (SignInForm::UpdateCheck);
//  * showErrorExplanation(row) for "Hata  Göster" of the approval list.
#include "content/ErrorCapture.h"
#include "db/RecordSet.h"
#include "shell/ui/WindowPage.h"

#include <memory>

class QDialog;

namespace trelvanto::content::ui {

class ErrorReportingWindowPage final : public shell::WindowPage, private ErrorCaptureHost {
    Q_OBJECT
public:
    // programVersion: the version the site's VERSIYON is compared with; empty: this program's.
    explicit ErrorReportingWindowPage(shell::WindowContext& context, QString programVersion = {});
    ~ErrorReportingWindowPage() override;

    void install() override;

    // The application's error capture (lost connection: reconnection; else log and TfrmHata).
    void capture(const std::exception& error);
    const ErrorLog& log() const { return capture_->log(); }

    // "Hata  Göster": for an order whose transfer failed ("X"), the explanation dialog; "Tekrar
    // Dene" puts the order back to waiting and emits orderRetried.
    void showErrorExplanation(const db::Row& row);

    // The sign-in's check: true when the update server offers a newer version, the wizard ran
    // and the program was updated (the dialog then closes and the session does not start).
    bool signInUpdateCheck();

    // The update wizard for the version the site requires; true when the program was updated
    // (it restarts once this process has ended).
    bool runUpdateWizard(const QString& requiredVersion);

    // TimerVersiyonKontrol: the site's VERSIYON read afresh against the program's version.
    void versionCheck();

    // Runs the window's modal dialogs; tests replace it to answer them.
    void setDialogRunner(std::function<int(QDialog&)> runner) { runDialog_ = std::move(runner); }

Q_SIGNALS:
    // "Tekrar Dene" put an order back to waiting: the approval list reads again.
    void orderRetried();

private:
    // ErrorCaptureHost
    void closeWaitWindow() override;
    ActiveWindow activeWindow() override;
    void reconnect() override;
    void showErrorWindow(const ErrorWindowFields& fields) override;

    const QString& programVersion() const { return programVersion_; }
    int run(QDialog& dialog);

    shell::WindowContext& context_;
    QString programVersion_;
    std::unique_ptr<ErrorCapture> capture_;
    std::function<int(QDialog&)> runDialog_;
    class Ports;
    std::unique_ptr<Ports> ports_;
};

} // namespace trelvanto::content::ui
