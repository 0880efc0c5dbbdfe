#pragma once
// The office's order approval as a part of the main window: the page "Sipariş Onay" on
// tabSiparisOnay, reloaded by the timer tmrSiparisOnay while the session is open, its three boxes
// kept in the persisted control state, and the ERP its transfers write into with the window's
// wait window, the dimmer's modal handlers and the refresh timer around them. GUI thread only.
#include "shell/ui/WindowPage.h"

namespace trelvanto::orders::ui {

class ApprovalPage;

class ApprovalWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit ApprovalWindowPage(shell::WindowContext& context);

    ApprovalPage& page() const { return *page_; }

    void install() override;
    void closing() override;

private:
    shell::WindowContext& context_;
    ApprovalPage* page_;
};

} // namespace trelvanto::orders::ui
