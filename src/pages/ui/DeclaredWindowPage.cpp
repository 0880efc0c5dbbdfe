/*
 * Hosts a DeclaredPage built from a PageSpec inside the main window. The constructor gives the
 * page callbacks into the window context, and install registers the page under the inner page its
 * spec names. Loaded representative codes are passed on to it.
 */
#include "pages/ui/DeclaredWindowPage.h"

#include "common/Clock.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"

namespace trelvanto::pages::ui {

DeclaredWindowPage::DeclaredWindowPage(shell::WindowContext& context, PageSpec spec)
    : context_(context) {
    shell::PageHost& host = context.host;
    // The site is fetched on each call, while today's date is fixed at construction.
    DeclaredPageServices services{[&context]() { return context.site(); }, context.user,
                                  [&host](const std::exception& error) { host.reportError(error); },
                                  context.clock.today(), &context.interaction,
                                  [&host](bool busy) { host.setBusy(busy); }};
    page_ = new DeclaredPage(std::move(spec), std::move(services));
}

void DeclaredWindowPage::install() {
    context_.pages.install(page_->spec().page, page_);
}

void DeclaredWindowPage::representativeCodesLoaded(const QStringList& codes) {
    page_->setRepresentativeCodes(codes);
}

} // namespace trelvanto::pages::ui
