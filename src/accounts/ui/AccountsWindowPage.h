#pragma once
// The customer account pages as a part of the main window: "Cari Hareket" with its password
// gate and reports, "Yaşlandırma Hesaplama" (the special aging screen), "Bölge Yaşlandırma
// Listesi", the due cheque and note warning of the start-up (and of every customer choice, which
// runs the same step) and the special-aging question. Other parts reach the reports through the
// public slots. GUI thread only.
#include "shell/ui/WindowPage.h"

#include <QString>

class QWidget;

namespace trelvanto::pages::ui {
class DeclaredPage;
}

namespace trelvanto::accounts::ui {

class AgingScreenPage;
class StatementPage;

class AccountsWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit AccountsWindowPage(shell::WindowContext& context);

    StatementPage& statementPage() const { return *statement_; }
    AgingScreenPage& agingScreen() const { return *aging_; }
    pages::ui::DeclaredPage& regionalAging() const { return *regional_; }

    void install() override;
    void runStartupStep(shell::FeatureStep step) override;
    bool answer(shell::FeatureQuestion question) override;
    void applyRights(const std::optional<shell::CustomerRights>& rights) override;
    void pageShown(const QString& pageName) override;

public Q_SLOTS:
    // Empties the statement page (the customer choice's follow-up).
    void clearStatement();
    // YaslandirmaRaporu: the aging report of a customer in the print preview, or "Müşterinin
    // borcu bulunmamaktadır." (order detail, visit form, approval list, the pages here).
    void showAgingReport(const QString& cariKod);
    // The account statement of a customer in the print preview; nothing without rows.
    void showStatementReport(const QString& cariKod);
    // The previous-year statement of the customer acted for.
    void showPreviousYear();

private:
    void innerPageShown();
    void passGate();
    bool refreshAgingScreen();
    template <typename Work> void guarded(Work work);

    shell::WindowContext& context_;
    StatementPage* statement_;
    AgingScreenPage* aging_;
    pages::ui::DeclaredPage* regional_;
    QString pageInView_;
    bool gatePassed_ = false;
    bool asking_ = false;
};

// YaslandirmaRaporu for a customer in the print preview over the main window, messages through
// the window's interaction port, errors to its error capture: what the order detail's finance
// button and the check before approval call (AccountsWindowPage::showAgingReport is the same as
// a slot).
void showAgingReport(shell::WindowContext& context, const QString& cariKod);

} // namespace trelvanto::accounts::ui
