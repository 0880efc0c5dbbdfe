#pragma once
// The content of the page "Online Müşteri" (tabOnline): the button "Yenile" (btnUpdate) and the
// grid grdOnlineView of the customers on line (customer/OnlineCustomers.h), with the count
// "Adet". The list loads only on "Yenile" (or refresh()). GUI thread only.
#include "customer/CommandErrors.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::customer::ui {

class OnlineCustomersPage : public QWidget {
    Q_OBJECT
public:
    // Every reference must outlive the page. dbSirket is read afresh on every load.
    OnlineCustomersPage(std::unique_ptr<db::Database>& dbSirket, const shell::TProgramUser& user,
                        const shell::TProperties& properties, Interaction& interaction,
                        ErrorCapture errorCapture = {}, QWidget* parent = nullptr);

    grid::ui::GridView* grid() const { return grdOnlineView_; }

public Q_SLOTS:
    // "Yenile": runs ap_OnlineMusteri again. Errors go to the error capture and leave the list
    // as it was.
    void refresh();

private:
    std::unique_ptr<db::Database>& dbSirket_;
    const shell::TProgramUser& user_;
    const shell::TProperties& properties_;
    Interaction& interaction_;
    ErrorCapture errorCapture_;
    QPushButton* btnUpdate_;
    grid::ui::GridView* grdOnlineView_;
};

} // namespace trelvanto::customer::ui
