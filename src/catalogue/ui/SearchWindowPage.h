#pragma once
// The catalogue search page as a part of the main window: its panel at the top of tabArama
// (under the customer-name bar), its result area on the inner page tabStokListesi, its start-up
// steps, the shared menu items of its grid, the brand profile's buttons and menu items, the
// refresh after a customer change, Ctrl+F (ackHizliArama), ProgramAktifMi when the page comes
// into view, and the column widths kept in the persisted control state. The first page of the
// window's list: it refreshes for a customer change when no other page in view did. GUI thread
// only.
#include "shell/ui/WindowPage.h"

#include <memory>

class QSettings;

namespace trelvanto::catalogue::ui {

class SearchPage;

class SearchWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit SearchWindowPage(shell::WindowContext& context);
    ~SearchWindowPage() override;

    SearchPage& page() const { return *page_; }

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    void applySiteSettings(const shell::MainWindowSettings& settings) override;
    bool refreshForCustomer(const QString& pageInView) override;
    void pageShown(const QString& pageName) override;
    void closing() override;

private:
    void shareActions();
    void applyProfile();
    // The catalogue grid's column widths and the persisted control state: the widths in the
    // header go into columnWidths before the grid's columns or rows are replaced and at close;
    // after a replacement the kept widths go back (at once where this page replaced them, else
    // from the event loop).
    void captureColumnWidths();
    void restoreColumnWidths();
    void scheduleColumnWidthRestore();

    shell::WindowContext& context_;
    // The user's own search options on this computer ("Yazarken Ara").
    std::unique_ptr<QSettings> userSettings_;
    SearchPage* page_;
    bool columnWidthsPending_ = false;
};

} // namespace trelvanto::catalogue::ui
