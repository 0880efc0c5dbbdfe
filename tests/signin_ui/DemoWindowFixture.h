#pragma once
// A small demo site (60 products, 10 customers) with the data module and the main window over
// it, not yet shown: the start of every test that drives the whole window. A test signs in
// through startupHooks().signIn and shows the window itself.
#include "shell/DataModule.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainWindow.h"
#include "signin/SignInFixture.h"
#include "signin_ui/TestWindowOptions.h"
#include "site/demo/DemoSeeder.h"
#include "support/ScriptedInteraction.h"

#include <QSettings>

namespace trelvanto::signin_test {

class DemoWindowTest : public SignInSiteTest {
protected:
    void SetUp() override {
        SignInSiteTest::SetUp();
        if (HasFatalFailure())
            return;
        site::demo::DemoOptions options;
        options.products = 60;
        options.customers = 10;
        site::demo::seedDemoSite(*db, options);
        statePath = folder.filePath(QStringLiteral("state.ini"));
        data = std::make_unique<shell::TDataListeModul>(*properties, user, ports());
        createWindow();
    }

    void TearDown() override {
        window.reset();
        data.reset();
        SignInSiteTest::TearDown();
    }

    // Options a suite adds to the window's (the ERP, say); called by createWindow().
    virtual void addWindowOptions(shell::MainWindowOptions&) {}

    // The start-up's sign-in through the sign-in dialog's logic, on an installation of `mode`
    // and `terminal`.
    void signInWith(const QString& code, const QString& password, int mode, int terminal = 1) {
        window->startupHooks().signIn = [this, code, password, mode, terminal] {
            shell::InstallationValues installation;
            installation.girisModu = mode;
            installation.terminalNo = terminal;
            data->signIn().setInstallationTerminal(terminal);
            shell::SignInForm form(data->signIn(), *properties, user, session, secrets,
                                   installation);
            form.attempt(code, password, false);
        };
    }

    // A new main window over the same data module and control state file.
    void createWindow() {
        window.reset();
        shell::MainWindowOptions options = window_test::testWindowOptions(
            interaction, statePath, QStringLiteral(TRELVANTO_VERSION), addPages);
        addWindowOptions(options);
        window =
            std::make_unique<shell::TfrmListeMain>(*properties, user, session, std::move(options));
        window->attach(*data, nullptr, nullptr);
    }

    shell::TProgramUser user;
    shell::SessionFlags session;
    ScriptedInteraction interaction;
    shell::MemorySecretStore secrets;
    QString statePath;
    // Pages a test adds after the window's own (set before createWindow).
    window_test::AddPages addPages;
    std::unique_ptr<shell::TDataListeModul> data;
    std::unique_ptr<shell::TfrmListeMain> window;
};

} // namespace trelvanto::signin_test
