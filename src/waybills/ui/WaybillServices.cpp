/*
 * Helpers shared by the order-line windows: the selectable grid look, the branch combo filled from
 * the site, and an event filter that turns Enter into a focus move. The filter is owned by the box
 * it watches and is deleted with that box.
 */
#include "waybills/ui/WaybillServices.h"

#include "grid/ui/GridView.h"
#include "shell/Properties.h"
#include "waybills/OpenOrderLines.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>

namespace trelvanto::waybills::ui {

namespace {

class EnterMovesOn final : public QObject {
public:
    using QObject::QObject;
    // Only Return and the keypad Enter are taken. Returning true keeps the key from the box and
    // from the dialog's default button. Every other event passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    widget->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

void styleOrderLineGrid(grid::ui::GridView& grid) {
    grid.setMultiSelect(true);
    QTableView* table = grid.tableView();
    table->setAlternatingRowColors(true);
    QPalette palette = table->palette();
    palette.setColor(QPalette::AlternateBase, QColor(204, 204, 255));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The Inactive colours repeat the active ones, so selected rows stay navy when the table loses
    // focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    table->setPalette(palette);
}

void fillBranches(QComboBox& combo, db::Database& site, const shell::TProperties& properties) {
    combo.clear();
    // The branch choices depend on properties.IsCokluSube. A non-editable combo with the first
    // item chosen means currentText() is always one of the listed choices, whenever the list is
    // not empty.
    combo.addItems(branchChoices(site, properties.IsCokluSube));
    combo.setEditable(false);
    combo.setCurrentIndex(0);
}

void enterMovesOn(QWidget& box) {
    box.installEventFilter(new EnterMovesOn(&box));
}

} // namespace trelvanto::waybills::ui
