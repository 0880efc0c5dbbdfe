// The Trelvanto client: one process, one main window. The process-wide objects are created here,
// in this order, and handed to whoever needs them: the settings, the signed-in user and the
// session flags; the current-item record; the main window; the data module (the site connection);
// the wait window; the dimmer. Showing the main window runs its start-up sequence.
#include "basket/StokBilgi.h"
#include "common/Interaction.h"
#include "common/ui/Dimmer.h"
#include "common/ui/MessageDialog.h"
#include "common/ui/WaitWindow.h"
#include "shell/DataModule.h"
#include "shell/InstallationValues.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/SingleInstance.h"
#include "shell/ui/KeychainSecretStore.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

using namespace trelvanto;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvanto"));
    QApplication::setApplicationVersion(QStringLiteral(TRELVANTO_VERSION));

    // One running copy per executable: a second start brings the first one forward.
    shell::SingleInstance guard(QCoreApplication::applicationFilePath());
    if (!guard.tryRun()) {
        ui::MessageDialog::show(nullptr, MessageKind::Caution,
                                shell::SingleInstance::alreadyRunningMessage());
        return 0;
    }

    shell::LocalSettings localSettings(shell::LocalSettings::defaultFilePath());
    if (!localSettings.readable()) {
        QMessageBox::critical(nullptr, QStringLiteral("Hata"),
                              shell::LocalSettings::readErrorMessage());
    }
    const shell::InstallationResult installation = shell::loadInstallationValues(
        shell::installationFilePath(localSettings.folder()), QCoreApplication::arguments());
    if (!installation.ok()) {
        ui::MessageDialog::show(nullptr, MessageKind::Warning, installation.error);
        return 1;
    }

    shell::TProperties properties(localSettings);
    shell::TProgramUser user;
    shell::SessionFlags session;
    shell::KeychainSecretStore secrets;

    // The current-item record every add-to-basket call fills.
    basket::TStokBilgi stokBilgi;

    shell::MainWindowOptions options;
    options.stokBilgi = &stokBilgi;
    // The catalogue index is kept in the user's data folder, so a sign-in loads it instead of
    // reading the whole catalogue.
    options.indexCacheFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .filePath(QStringLiteral("katalog"));
    shell::TfrmListeMain window(properties, user, session, std::move(options));
    shell::TDataListeModul data(properties, user);
    ui::TfrmPreloader waitWindow(&window);
    ui::TFormArkaplan dimmer(&window);
    window.attach(data, &waitWindow, &dimmer);
    window.useSignIn(installation.values, secrets);

    QObject::connect(&guard, &shell::SingleInstance::raiseRequested, &window, [&window] {
        if (window.isMinimized())
            window.showMaximized();
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&window, &shell::TfrmListeMain::programClosed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    window.showWithKeptGeometry();
    return QApplication::exec();
}
