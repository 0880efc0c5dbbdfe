#pragma once
// The page "Yaşlandırma Hesaplama" (tabYaslandirma): the note, the header boxes of the special
// aging report and the grid grdYaslandirma with its flagged rows in red. GUI thread only.
#include "accounts/AgingScreen.h"

#include <QWidget>

class QFormLayout;
class QLineEdit;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::accounts::ui {

class AgingScreenPage : public QWidget {
    Q_OBJECT
public:
    explicit AgingScreenPage(QWidget* parent = nullptr);

    void show(const AgingScreen& screen);
    grid::ui::GridView* grid() const { return grid_; }
    // The value box of a header label ("Kod:", "Ünvanı :", ...); nullptr when unknown.
    QLineEdit* headerBox(const QString& label) const;

private:
    grid::ui::GridView* grid_;
    std::vector<std::pair<QString, QLineEdit*>> boxes_;
};

} // namespace trelvanto::accounts::ui
