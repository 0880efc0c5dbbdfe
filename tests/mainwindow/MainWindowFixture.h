#pragma once
// A main window over a migrated SQLite site, offscreen, with scripted messages and questions and
// its control state in a temporary file. The start-up does not run on show; tests call FormShow.
#include "signin/SignInFixture.h"

#include "shell/DataModule.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainBars.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/MainWindow.h"
#include "signin_ui/TestWindowOptions.h"
#include "support/ScriptedInteraction.h"

#include <QSettings>

namespace trelvanto::mainwindow_test {

inline const QString kVersion = QStringLiteral("3.4.0.17");

class MainWindowTest : public signin_test::SignInSiteTest {
protected:
    void SetUp() override {
        SignInSiteTest::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(QStringLiteral("INSERT INTO TB_AYARLAR (AYAR_ID, VERSIYON, PRG_BASLIK) "
                                "VALUES (1, :V, 'Kolvex B2B')"),
                 {{QStringLiteral("V"), kVersion}});
        statePath = folder.filePath(QStringLiteral("state.ini"));
        data = std::make_unique<shell::TDataListeModul>(*properties, user, ports());
        createWindow();
    }

    void TearDown() override {
        window.reset();
        data.reset();
        SignInSiteTest::TearDown();
    }

    void createWindow() {
        window.reset();
        shell::MainWindowOptions options =
            window_test::testWindowOptions(interaction, statePath, kVersion, addPages);
        if (onlyAddedPages)
            options.registerPages = addPages;
        window =
            std::make_unique<shell::TfrmListeMain>(*properties, user, session, std::move(options));
        window->attach(*data, nullptr, nullptr);
    }

    void setting(const QString& column, const QVariant& value) {
        db->exec(QStringLiteral("UPDATE TB_AYARLAR SET %1 = :V").arg(column),
                 {{QStringLiteral("V"), value}});
    }

    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    bool buttonShown(const char* name) const {
        return window->toolbar().isButtonVisible(QString::fromLatin1(name));
    }

    shell::TProgramUser user;
    shell::SessionFlags session;
    ScriptedInteraction interaction;
    QString statePath;
    // Pages a test adds after the window's own (set before createWindow).
    window_test::AddPages addPages;
    // The window gets only the added pages, not its own.
    bool onlyAddedPages = false;
    std::unique_ptr<shell::TDataListeModul> data;
    std::unique_ptr<shell::TfrmListeMain> window;
};

} // namespace trelvanto::mainwindow_test
