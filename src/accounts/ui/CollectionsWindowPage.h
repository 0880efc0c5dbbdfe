#pragma once
// Visits and collections as a part of the main window (representative page): "Tahsilat Listesi"
// with "Tahsilat Kaydet" (the visit form for the customer acted for and today) and a
// double-click that opens the form of a row's customer and day, and "Tahsilat ve İade Analizi".
// GUI thread only.
#include "shell/ui/WindowPage.h"

#include <QDate>

class QWidget;

namespace trelvanto::pages::ui {
class DeclaredPage;
}

namespace trelvanto::accounts::ui {

class CollectionsWindowPage final : public shell::WindowPage {
    Q_OBJECT
public:
    explicit CollectionsWindowPage(shell::WindowContext& context);

    pages::ui::DeclaredPage& collectionList() const { return *list_; }
    pages::ui::DeclaredPage& analysis() const { return *analysis_; }

    void install() override;

public Q_SLOTS:
    // The visit form of a customer and day, modal; the list is run again afterwards.
    void openVisitForm(const QString& cariKod, const QString& cariIsim, const QDate& day);

private:
    shell::WindowContext& context_;
    QWidget* listPage_;
    pages::ui::DeclaredPage* list_;
    pages::ui::DeclaredPage* analysis_;
};

} // namespace trelvanto::accounts::ui
