/*
 * Holds the notice grid and rereads it from the stored procedure each time the page is shown
 * during an open session; the three callbacks are asked at every read, so a changed connection or
 * representative takes effect on the next showing.
 */
#include "notices/ui/RepresentativeNoticePage.h"

#include "db/Database.h"
#include "grid/ColumnSpec.h"
#include "grid/ui/GridView.h"
#include "notices/NoticeMessages.h"

#include <QVBoxLayout>

namespace trelvanto::notices::ui {

RepresentativeNoticePage::RepresentativeNoticePage(std::function<db::Database*()> site,
                                                   std::function<QString()> representative,
                                                   std::function<bool()> sessionOpen,
                                                   QWidget* parent)
    : QWidget(parent), site_(std::move(site)), representative_(std::move(representative)),
      sessionOpen_(std::move(sessionOpen)) {
    setObjectName(QStringLiteral("PlasiyerBildirimPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdPlsBildirim"));
    std::vector<grid::ColumnSpec> columns(2);
    columns[0].field = QStringLiteral("BASLIK");
    columns[0].caption = text::noticeTitle();
    columns[0].width = 260;
    columns[1].field = QStringLiteral("ACIKLAMA");
    columns[1].caption = text::noticeText();
    columns[1].width = 760;
    grid_->setColumns(std::move(columns));
    layout->addWidget(grid_);
}

void RepresentativeNoticePage::reload() {
    // A missing callback or a null connection means no read, and the grid keeps its previous rows.
    db::Database* db = site_ ? site_() : nullptr;
    if (!db)
        return;
    try {
        db::Params params;
        const QString code = representative_ ? representative_() : QString();
        // An empty representative code sends no PLAKODU parameter at all, rather than an empty
        // one.
        if (!code.isEmpty())
            params.set(QStringLiteral("PLAKODU"), code);
        grid_->setRecordSet(db->call(QStringLiteral("ap_PlasiyerBildirim"), params).rows);
    } catch (const std::exception& error) {
        Q_EMIT errorOccurred(error);
    }
}

void RepresentativeNoticePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sessionOpen_ && sessionOpen_())
        reload();
}

} // namespace trelvanto::notices::ui
