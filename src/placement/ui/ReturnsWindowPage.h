#pragma once
// The page "İade" (TabIade) as a part of the main window: every showing records a return
// request and opens the site's returns web page for it in the system's browser. GUI thread only.
#include "shell/ui/WindowPage.h"

namespace trelvanto::placement::ui {

class ReturnsWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit ReturnsWindowPage(shell::WindowContext& context) : context_(context) {}

    void install() override;
    void pageShown(const QString& pageName) override;

private:
    shell::WindowContext& context_;
};

} // namespace trelvanto::placement::ui
