#pragma once
// The due dates as a part of the main window: the overdue-debt warning of the start-up and of
// every customer choice (it only informs), and "Ortalama Vade Hesabı", the average due-date
// calculator. GUI thread only.
#include "shell/ui/WindowPage.h"

namespace trelvanto::accounts::ui {

class DueDatesWindowPart final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit DueDatesWindowPart(shell::WindowContext& context) : context_(context) {}

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;

private:
    shell::WindowContext& context_;
};

} // namespace trelvanto::accounts::ui
