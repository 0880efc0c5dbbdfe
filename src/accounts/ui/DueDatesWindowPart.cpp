/*
 * Connects the toolbar command to the modal average due-date calculator, and on the due-date
 * warning step runs VadeKontrol when a site is available. It ignores every other step.
 */
#include "accounts/ui/DueDatesWindowPart.h"

#include "accounts/VadeKontrol.h"
#include "accounts/ui/DueDateDialog.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>

namespace trelvanto::accounts::ui {

void DueDatesWindowPart::install() {
    connect(context_.toolbar.provide(shell::Command::OrtalamaVade), &QAction::triggered, this,
            [this] { TFrmVade::run(context_.clock, context_.host.dialogParent()); });
}

void DueDatesWindowPart::runStartupStep(shell::FeatureStep step) {
    if (step != shell::FeatureStep::DueDateWarning)
        return;
    if (db::Database* site = context_.site())
        VadeKontrol(*site, context_.properties, context_.user, context_.interaction);
}

} // namespace trelvanto::accounts::ui
