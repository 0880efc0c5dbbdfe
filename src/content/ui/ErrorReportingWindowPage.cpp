/*
 * Attaches error capture, error reports, the approval list's error explanation and the version
 * checks to the main window. The constructor builds an ErrorCapture over the log file, with this
 * page as its host. install() fills the start-up hooks, connects the VersiyonKontrol timer to
 * versionCheck and sends process-wide Qt warnings to the capture. A captured error reaches the
 * ErrorCaptureHost overrides, which show TfrmHata; its mail and save buttons go through the
 * private Ports. A version mismatch, found by the timer or at sign-in, opens TfrmGuncelleme, and a
 * successful update arranges a restart after this process ends. Every modal dialog passes through
 * run(), so a test runner can answer it.
 */
#include "content/ui/ErrorReportingWindowPage.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "content/ContentMessages.h"
#include "content/ErrorExplanation.h"
#include "content/MailSender.h"
#include "content/ReportSettings.h"
#include "content/UpdateRestart.h"
#include "content/VersionCheck.h"
#include "content/ui/TfrmGuncelleme.h"
#include "content/ui/TfrmHata.h"
#include "content/ui/TfrmHataAciklama.h"
#include "shell/ConnectionFactory.h"
#include "shell/DataModule.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainTimers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace trelvanto::content::ui {

namespace {

// The log beside the program when its folder is writable, else in the user's data folder.
QString logFilePath() {
    // The log goes beside the program when possible. Only the folder's write access is tested, so
    // a log file that does not exist yet still counts as writable there.
    const QString beside = logFilePathFor(QCoreApplication::applicationFilePath());
    if (QFileInfo(QFileInfo(beside).absolutePath()).isWritable())
        return beside;
    // The fallback keeps the same file name and puts it under the per-user data folder. mkpath
    // creates that folder and any missing parents, and leaves an existing one as it is.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QFileInfo(beside).fileName());
}

// Warnings that logic can only write (qWarning) go to the log: nobody reads the standard error
// of a desktop program. The handler is process-wide; the page that installed it is its target.
ErrorCapture* warningTarget = nullptr;
// The handler that was installed before logWarnings. Every message is passed on to it, and the
// destructor puts it back.
QtMessageHandler previousHandler = nullptr;

// Debug and info messages are not logged; warnings, critical and fatal messages are logged under
// their logging category, which is empty when Qt gives none.
void logWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (warningTarget && type != QtDebugMsg && type != QtInfoMsg)
        warningTarget->logWarning(QString::fromLatin1(context.category ? context.category : ""),
                                  message);
    // Every message still reaches the earlier handler, whether it was logged or not, so its usual
    // output continues.
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

// The outside reach of TfrmHata: mailing uses the mail settings from the properties, and saving
// uses a file dialog.
class ErrorReportingWindowPage::Ports final : public ErrorWindowPorts {
public:
    explicit Ports(shell::WindowContext& context) : context_(context) {}

    bool sendReport(const QStringList& lines) override {
        // A new sender is built from the settings for each report, so changed mail settings apply
        // to the next send. A failure is only written as a warning, which reaches the log through
        // logWarnings once install() has run. Returning false keeps TfrmHata open.
        const MailSettings mail = mailSettings(context_.properties);
        TMailSend sender(mail.host, mail.displayName, mail.password, mail.user, mail.port);
        const bool sent = sender.SendMesaj(mail.to, text::mailSubject(), lines);
        if (!sent)
            qWarning().noquote() << "Hata raporu gönderilemedi:" << sender.lastError();
        return sent;
    }

    QString chooseReportFile(QWidget* parent) override {
        QFileDialog dialog(parent, QStringLiteral("Kaydet"), QString(),
                           QStringLiteral("*.html (*.html)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("html"));
        // Only an accepted dialog with a selected file gives a path. setDefaultSuffix adds .html
        // to a name typed without a suffix. Cancelling gives an empty string, which kaydet treats
        // as staying open.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

private:
    shell::WindowContext& context_;
};

// An empty programVersion falls back to shell::programVersionText(). programVersion_ is
// initialised before the body runs, so the capture built there receives the resolved value.
ErrorReportingWindowPage::ErrorReportingWindowPage(shell::WindowContext& context,
                                                   QString programVersion)
    : context_(context),
      programVersion_(programVersion.isEmpty() ? shell::programVersionText() : programVersion),
      ports_(std::make_unique<Ports>(context)) {
    // ErrorCaptureHost is a private base, so the conversion to it is only possible inside the
    // class. Binding this reference is how the capture receives this page as its host.
    ErrorCaptureHost& host = *this;
    capture_ = std::make_unique<ErrorCapture>(ErrorLog(logFilePath()), context_.clock, host,
                                              context_.properties, context_.user,
                                              programVersion_);
}

ErrorReportingWindowPage::~ErrorReportingWindowPage() {
    // Only the page whose capture is the warning target removes the handler, and it puts back the
    // earlier one. The capture dies with this page, so leaving the pointer set would let later
    // warnings reach a destroyed object.
    if (warningTarget == capture_.get()) {
        warningTarget = nullptr;
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
}

void ErrorReportingWindowPage::install() {
    // These hooks capture this, so they must not be called after the page has been destroyed.
    context_.startupHooks.errorCapture = [this](const std::exception& error) { capture(error); };
    // Updated: the new copy starts once this process has ended; the start-up ends the session
    // as for any version mismatch.
    context_.startupHooks.runUpdateWizard = [this] {
        // Properties::Versiyon is read each time the hook runs, not when it is set.
        return runUpdateWizard(context_.properties.Versiyon);
    };
    context_.startupHooks.signInUpdateCheck = [this] { return signInUpdateCheck(); };
    // Each timeout runs versionCheck, which stops this timer while it works.
    QTimer* timer = context_.timers.provide(shell::MainTimer::VersiyonKontrol);
    connect(timer, &QTimer::timeout, this, &ErrorReportingWindowPage::versionCheck);
    // Only the first page to install becomes the warning target. A later page leaves the handler
    // alone, and so does its destructor.
    if (!warningTarget) {
        warningTarget = capture_.get();
        previousHandler = qInstallMessageHandler(&logWarnings);
    }
}

int ErrorReportingWindowPage::run(QDialog& dialog) {
    // Without a runner set by setDialogRunner, the dialog runs modally with exec(). Callers
    // compare the returned code with QDialog::Accepted.
    return runDialog_ ? runDialog_(dialog) : dialog.exec();
}

void ErrorReportingWindowPage::capture(const std::exception& error) {
    capture_->capture(error);
}

// --- ErrorCaptureHost ---

void ErrorReportingWindowPage::closeWaitWindow() {
    // The wait window is closed by clearing the host's busy state.
    context_.host.setBusy(false);
}

ActiveWindow ErrorReportingWindowPage::activeWindow() {
    // The application's active window is used first and the host's dialog parent second; with
    // neither, an empty ActiveWindow is returned. The class name comes from the meta-object, so it
    // is the most-derived class that declares Q_OBJECT.
    QWidget* active = QApplication::activeWindow();
    if (!active)
        active = context_.host.dialogParent();
    if (!active)
        return {};
    return ActiveWindow{active->objectName(), QString::fromLatin1(active->metaObject()->className())};
}

void ErrorReportingWindowPage::reconnect() {
    // A false result from the connection check ends the session; a true result leaves it running.
    if (!context_.data.BaglantiKontrol(context_.interaction))
        context_.host.endSession();
}

void ErrorReportingWindowPage::showErrorWindow(const ErrorWindowFields& fields) {
    // Without a customer code, the customer name is left empty in the report as well.
    const bool noCustomer = context_.user.CariKodu.isEmpty();
    ReportWho who{context_.properties.Company, context_.user.CariKodu,
                  noCustomer ? QString() : context_.user.Cariisim};
    // The window lives on the stack for one modal run. ports_ and the interaction outlive it, as
    // TfrmHata requires.
    TfrmHata window(fields, who, logTime(context_.clock.now()), context_.interaction, *ports_,
                    context_.host.dialogParent());
    QApplication::beep();
    run(window);
    // Only Çıkış sets exitRequested. Devam, a sent mail and a saved file just close the window,
    // and the program goes on.
    if (window.exitRequested())
        context_.host.endSession();
}

// --- the error explanation of the approval list ---

void ErrorReportingWindowPage::showErrorExplanation(const db::Row& row) {
    // Rows that canExplain refuses open nothing.
    if (!canExplain(row))
        return;
    TfrmHataAciklama dialog(row.text(QStringLiteral("HATAACK")), context_.host.dialogParent());
    // Only Tekrar Dene accepts the dialog; İptal or closing it leaves the order untouched.
    if (run(dialog) != QDialog::Accepted)
        return;
    db::Database* site = context_.site();
    // With no site database open, an accepted retry is dropped without a message.
    if (!site)
        return;
    try {
        TekrarDene(*site, row.toInt(QStringLiteral("SIPARIS_NO")));
    } catch (const std::exception& error) {
        context_.host.reportError(error);
        return;
    }
    Q_EMIT orderRetried();
}

// --- version check and update ---

bool ErrorReportingWindowPage::runUpdateWizard(const QString& requiredVersion) {
    // With newerOnly false, runUpdate takes the offered version even when it is not newer than the
    // program's, while install() refuses a version older than requiredVersion.
    UpdateRequest request{updateSource(context_.properties),
                          QCoreApplication::applicationDirPath(), programVersion(),
                          requiredVersion, false};
    TfrmGuncelleme wizard(std::move(request));
    run(wizard);
    const std::optional<UpdateOutcome>& outcome = wizard.outcome();
    // An empty outcome, NoNewVersion and Failed all count as not updated.
    if (!outcome || outcome->kind != UpdateOutcome::Kind::Updated)
        return false;
    // The same arguments are kept, minus the program path at index 0. The new copy starts only
    // after this process ends, so true tells the caller to stop.
    restartAfterExit(QCoreApplication::applicationFilePath(),
                     QCoreApplication::arguments().mid(1));
    return true;
}

bool ErrorReportingWindowPage::signInUpdateCheck() {
    const UpdateSource source = updateSource(context_.properties);
    // With no update server configured, sign-in goes on with no check at all.
    if (source.server.trimmed().isEmpty())
        return false;
    // The updater's own test first: without a newer version the sign-in goes on unhindered.
    try {
        CurlFetcher fetcher;
        Updater updater(source, fetcher, QCoreApplication::applicationDirPath());
        const UpdateDescription offered = updater.check();
        if (compareVersions(offered.version, programVersion()) <= 0)
            return false;
    } catch (const UpdateError& error) {
        capture_->logWarning(QStringLiteral("Güncelleme"), error.message());
        return false;
    }
    // The wizard runs its own check again on its thread, with newerOnly true and no required
    // version, and runUpdate decides afresh.
    UpdateRequest request{source, QCoreApplication::applicationDirPath(), programVersion(),
                          QString(), true};
    TfrmGuncelleme wizard(std::move(request));
    run(wizard);
    const std::optional<UpdateOutcome>& outcome = wizard.outcome();
    if (!outcome || outcome->kind != UpdateOutcome::Kind::Updated)
        return false;
    restartAfterExit(QCoreApplication::applicationFilePath(),
                     QCoreApplication::arguments().mid(1));
    return true;
}

void ErrorReportingWindowPage::versionCheck() {
    // The timer is stopped while the check runs, so a slow query or a modal dialog cannot pile up
    // more timeouts. Each path that should keep checking starts it again.
    QTimer* timer = context_.timers.timer(shell::MainTimer::VersiyonKontrol);
    timer->stop();
    db::Database* site = context_.site();
    // Before sign-in, or without a site database, nothing is read and the timer simply runs again.
    if (!context_.session.GirisYapildi || !site) {
        timer->start();
        return;
    }
    QString required;
    try {
        required = readRequiredVersion(*site);
    } catch (const std::exception& error) {
        // After reporting, the session flag is read again, so checking resumes only while the user
        // is still signed in.
        context_.host.reportError(error);
        if (context_.session.GirisYapildi)
            timer->start();
        return;
    }
    if (!versionDiffers(required, programVersion())) {
        timer->start();
        return;
    }
    // The user is told first, then the wizard runs for the site's version. Its result is not used,
    // because the window is asked to close either way.
    context_.interaction.inform(MessageKind::Caution, text::newVersionComing());
    runUpdateWizard(required);
    // The usual close question applies; refused, the program goes on with the timer off.
    if (QWidget* window = context_.host.dialogParent())
        window->close();
}

} // namespace trelvanto::content::ui
