#pragma once
// The options every suite that drives the whole main window starts from: scripted messages, the
// control state and window size in one temporary file, no start-up on show, the window's own
// pages followed by those a test adds.
#include "shell/ui/MainWindow.h"
#include "support/ScriptedInteraction.h"

#include <QSettings>
#include <functional>

namespace trelvanto::window_test {

using AddPages = std::function<void(shell::PageRegistry&, shell::WindowContext&)>;

// `addPages` is read when the window builds its pages; it must outlive that.
inline shell::MainWindowOptions testWindowOptions(ScriptedInteraction& interaction,
                                                  const QString& statePath,
                                                  const QString& programVersion,
                                                  const AddPages& addPages) {
    shell::MainWindowOptions options;
    options.interaction = &interaction;
    options.controlStore = std::make_unique<QSettings>(statePath, QSettings::IniFormat);
    options.geometryStore = std::make_unique<QSettings>(statePath, QSettings::IniFormat);
    options.startOnShow = false;
    options.programVersion = programVersion;
    options.registerPages = [&addPages](shell::PageRegistry& registry,
                                        shell::WindowContext& context) {
        shell::registerWindowPages(registry, context);
        if (addPages)
            addPages(registry, context);
    };
    return options;
}

} // namespace trelvanto::window_test
