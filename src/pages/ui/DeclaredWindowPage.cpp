#include "pages/ui/DeclaredWindowPage.h"

#include "common/Clock.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"

namespace trelvanto::pages::ui {

DeclaredWindowPage::DeclaredWindowPage(shell::WindowContext& context, PageSpec spec)
    : context_(context) {
    shell::PageHost& host = context.host;
    DeclaredPageServices services{[&context]() { return context.site(); }, context.user,
                                  [&host](const std::exception& error) { host.reportError(error); },
                                  context.clock.today()};
    page_ = new DeclaredPage(std::move(spec), std::move(services));
}

void DeclaredWindowPage::install() {
    context_.pages.install(page_->spec().page, page_);
}

} // namespace trelvanto::pages::ui
