#pragma once
// A declared list page as a part of the main window: the DeclaredPage of a PageSpec on the inner
// page the PageSpec names. Pages with row actions connect to page().rowAction in the window's
// list. GUI thread only.
#include "pages/PageSpec.h"
#include "shell/ui/WindowPage.h"

namespace trelvanto::pages::ui {

class DeclaredPage;

class DeclaredWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    DeclaredWindowPage(shell::WindowContext& context, PageSpec spec);

    DeclaredPage& page() const { return *page_; }

    void install() override;
    void representativeCodesLoaded(const QStringList& codes) override;

private:
    shell::WindowContext& context_;
    DeclaredPage* page_;
};

} // namespace trelvanto::pages::ui
