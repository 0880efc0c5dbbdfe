/*
 * Shows a refresh button above a grid whose columns and footers are set once at construction. Rows
 * appear only when refresh() runs. refresh() loads the customers who are online over the
 * connection current at that moment and hands the record set to the grid. A failed load goes to
 * the error capture and leaves the grid showing its previous rows.
 */
#include "customer/ui/OnlineCustomersPage.h"

#include "customer/OnlineCustomers.h"
#include "grid/ui/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::customer::ui {

OnlineCustomersPage::OnlineCustomersPage(std::unique_ptr<db::Database>& dbSirket,
                                         const shell::TProgramUser& user,
                                         const shell::TProperties& properties,
                                         Interaction& interaction, ErrorCapture errorCapture,
                                         QWidget* parent)
    : QWidget(parent), dbSirket_(dbSirket), user_(user), properties_(properties),
      interaction_(interaction), errorCapture_(std::move(errorCapture)) {
    setObjectName(QStringLiteral("pnlOnlineMusteri"));

    btnUpdate_ = new QPushButton(QStringLiteral("Yenile"), this);
    btnUpdate_->setObjectName(QStringLiteral("btnUpdate"));
    grdOnlineView_ = new grid::ui::GridView(this);
    grdOnlineView_->setObjectName(QStringLiteral("grdOnlineView"));
    // Columns and footers are set before any record set arrives, so the empty grid already has its
    // layout.
    grdOnlineView_->setColumns(onlineColumns());
    grdOnlineView_->setFooters(onlineFooters());
    // The button is the only caller of refresh() inside this page; nothing loads on construction.
    connect(btnUpdate_, &QPushButton::clicked, this, &OnlineCustomersPage::refresh);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUpdate_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grdOnlineView_, 1);
}

void OnlineCustomersPage::refresh() {
    // With no connection, refresh does nothing: no error is reported and the grid keeps its rows.
    if (!dbSirket_)
        return;
    try {
        // setRecordSet is only reached when loading returned; an exception skips it, so the old
        // rows stay.
        grdOnlineView_->setRecordSet(loadOnlineCustomers(*dbSirket_, user_, properties_));
    } catch (const std::exception& error) {
        reportCommandError(error, errorCapture_, interaction_);
    }
}

} // namespace trelvanto::customer::ui
