#pragma once
// What the waybill, closing and balance-request windows work with. The references outlive the
// window (one modal command); the site connection is the one of the moment the window opened.
#include <exception>
#include <functional>

class QComboBox;
class QWidget;

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::erp {
class ErpLibrary;
}
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::waybills {
class ErpConnection;
class WaybillPrinting;
} // namespace trelvanto::waybills

namespace trelvanto::waybills::ui {

struct WaybillServices {
    db::Database& site;
    ErpConnection& erpConnection; // the ERP company's database (the waybill's listings)
    erp::ErpLibrary& erp;
    const shell::TProperties& properties;
    const shell::TProgramUser& user;
    Interaction& interaction;
    const Clock& clock;
    WaybillPrinting& printing; // the control sheet
    // An error a command did not handle (the error capture).
    std::function<void(const std::exception&)> reportError;
};

// The order-line grids of the waybill and closing windows: read-only, several rows selectable,
// even rows light blue, selected rows navy with white text.
void styleOrderLineGrid(grid::ui::GridView& grid);

// Fills the branch combo "Şube Kodu" (fixed list, first item chosen).
void fillBranches(QComboBox& combo, db::Database& site, const shell::TProperties& properties);

// Enter in a box moves the focus on to the next control.
void enterMovesOn(QWidget& box);

} // namespace trelvanto::waybills::ui
