/*
 * Helpers find a main window's page part by type and return the page object inside it, or null
 * when the window holds no part of that type. RecordingPage is a page a test adds: it installs a
 * label named lblKayit into its named page and appends one line to a shared log for each call the
 * window makes. A test can then compare that log with the calls and their order.
 */
#pragma once
// The registered pages of a main window, for the suites that drive the whole window, and a page
// that records what the window asks of it (a page added in a test).
#include "basket/ui/BasketWindowPage.h"
#include "catalogue/ui/SearchWindowPage.h"
#include "customer/ui/CustomerWindowPart.h"
#include "orders/ui/ApprovalWindowPage.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainWindow.h"

#include <QLabel>

#include <QStringList>

namespace trelvanto::window_test {

// Each helper returns null when window.page<T>() finds no part of that type, so a test should
// check the result before using it.
inline catalogue::ui::SearchPage* searchPageOf(const shell::TfrmListeMain& window) {
    auto* part = window.page<catalogue::ui::SearchWindowPage>();
    return part ? &part->page() : nullptr;
}
inline basket::ui::BasketPage* basketPageOf(const shell::TfrmListeMain& window) {
    auto* part = window.page<basket::ui::BasketWindowPage>();
    return part ? &part->page() : nullptr;
}
// The adder comes from the same basket part as basketPageOf.
inline basket::ui::AddToBasket* addToBasketOf(const shell::TfrmListeMain& window) {
    auto* part = window.page<basket::ui::BasketWindowPage>();
    return part ? &part->adder() : nullptr;
}
inline customer::ui::QuickCustomerPanel* quickPanelOf(const shell::TfrmListeMain& window) {
    auto* part = window.page<customer::ui::CustomerWindowPart>();
    return part ? &part->quickPanel() : nullptr;
}
inline orders::ui::ApprovalPage* approvalPageOf(const shell::TfrmListeMain& window) {
    auto* part = window.page<orders::ui::ApprovalWindowPage>();
    return part ? &part->page() : nullptr;
}

// Records every event of the window as a line of `log`; installs a label into `pageName`.
class RecordingPage final : public shell::WindowPage {
public:
    RecordingPage(shell::WindowContext& context, QString pageName, QStringList& log)
        : context_(context), pageName_(std::move(pageName)), log_(log) {}

    void install() override {
        auto* label = new QLabel(QStringLiteral("Kayıt"));
        label->setObjectName(QStringLiteral("lblKayit"));
        context_.pages.install(pageName_, label);
        log_ << "install";
    }
    void runStartupStep(shell::FeatureStep step) override { log_ << shell::featureStepName(step); }
    // It logs the question's name and declines every question.
    bool answer(shell::FeatureQuestion question) override {
        log_ << shell::featureQuestionName(question);
        return false;
    }
    void applySiteSettings(const shell::MainWindowSettings&) override { log_ << "settings"; }
    // The log shows only whether rights were given, not what they were.
    void applyRights(const std::optional<shell::CustomerRights>& rights) override {
        log_ << (rights ? "rights" : "no rights");
    }
    // It claims the refresh only for its own page. Built with "x" and asked about "x", it logs
    // "customer:x" and returns true; for any other page name it returns false.
    bool refreshForCustomer(const QString& pageInView) override {
        log_ << "customer:" + pageInView;
        return pageInView == pageName_;
    }
    void pageShown(const QString& pageName) override { log_ << "shown:" + pageName; }
    void closing() override { log_ << "closing"; }

private:
    shell::WindowContext& context_;
    QString pageName_;
    // The log is held by reference, so the list must outlive the page.
    QStringList& log_;
};

} // namespace trelvanto::window_test
