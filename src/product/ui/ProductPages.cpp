/*
 * Builds the product pages in the main window's work area: an OEM number list with an info memo, a
 * catalogue list beside a browser, and a browser page with a reload button. Each page reaches
 * outside only through PageServices. site() gives the connection of the moment or null, report
 * takes exceptions, and refuse shows a refused address as a warning. The lists are filled by
 * setRecordSet from stored-procedure calls, and a failing call is reported rather than thrown to
 * the caller.
 */
#include "product/ui/ProductPages.h"

#include "common/TurkishText.h"
#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "product/ProductPages.h"
#include "product/WebAddresses.h"
#include "web/ui/WebView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {

// Makes the sunken, bold panel that shows the product's code or name above the OEM list.
QLabel* headerPanel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumHeight(24);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

OemNumbersPage::OemNumbersPage(PageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("pnlOemNumaralari"));
    pnlStokKodu_ = headerPanel(QStringLiteral("pnlStokKodu"), this);
    pnlStokKodu_->setFixedWidth(200);
    pnlStokAdi_ = headerPanel(QStringLiteral("pnlStokAdi"), this);
    grdOemNumaralari_ = new grid::ui::GridView(this);
    grdOemNumaralari_->setObjectName(QStringLiteral("grdOemNumaralari"));
    grdOemNumaralari_->setColumns(oemNumberColumns());
    // The filter on the inner table view sees Enter before the view handles it; see eventFilter.
    grdOemNumaralari_->tableView()->installEventFilter(this);
    memOemBilgi_ = new QPlainTextEdit(this);
    memOemBilgi_->setObjectName(QStringLiteral("memOemBilgi"));
    memOemBilgi_->setReadOnly(true);
    // Moving through the list shows the new current row's BILGI in the memo.
    connect(grdOemNumaralari_, &grid::ui::GridView::currentRowChanged, this,
            &OemNumbersPage::showCurrentInfo);

    auto* header = new QHBoxLayout;
    header->addWidget(pnlStokKodu_);
    header->addWidget(pnlStokAdi_, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(grdOemNumaralari_);
    split->addWidget(memOemBilgi_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(split, 1);
}

void OemNumbersPage::showRow(const std::optional<db::Row>& row) {
    // Without a row, every part is cleared, including the OEM list.
    if (!row) {
        pnlStokKodu_->clear();
        pnlStokAdi_->clear();
        grdOemNumaralari_->clear();
        memOemBilgi_->clear();
        return;
    }
    // A column the row lacks gives an empty text; text() is only called for columns that are
    // present.
    const auto field = [&row](const char* name) {
        const QString column = QString::fromLatin1(name);
        return row->contains(column) ? row->text(column) : QString();
    };
    const QString code = field("stok_kodu");
    pnlStokKodu_->setText(code);
    pnlStokAdi_->setText(field("stok_adi"));
    // The memo is cleared before the query so it never shows the previous product's info. Without
    // a site connection the method stops after the header has changed.
    memOemBilgi_->clear();
    db::Database* site = services_.site();
    if (!site)
        return;
    try {
        grdOemNumaralari_->setRecordSet(
            site->call(QStringLiteral("ap_GetStokOEM"),
                       {{QStringLiteral("STOKKODU"), text::ToLegacyTurkish(code)}})
                .rows);
        // This is called directly so the memo matches the list's current row as soon as the list
        // is filled, without waiting on a row-change signal.
        showCurrentInfo();
    } catch (const std::exception& error) {
        // A failing call empties the list, so it does not keep the previous product's numbers, and
        // then the error is reported.
        grdOemNumaralari_->clear();
        services_.report(error);
    }
}

void OemNumbersPage::showCurrentInfo() {
    memOemBilgi_->setPlainText(grdOemNumaralari_->currentValue(QStringLiteral("BILGI")).toString());
}

bool OemNumbersPage::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the table are taken. Returning true keeps the table from also
    // handling them; every other event goes on as usual.
    if (watched == grdOemNumaralari_->tableView() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT addToBasketRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CataloguePage::CataloguePage(PageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("pnlKatalog"));
    grdKatalog_ = new grid::ui::GridView(this);
    grdKatalog_->setObjectName(QStringLiteral("grdKatalog"));
    grdKatalog_->setColumns(catalogueColumns());
    browser_ = new web::ui::WebView(this);
    browser_->setObjectName(QStringLiteral("webKatalog"));
    connect(grdKatalog_, &grid::ui::GridView::rowDoubleClicked, this,
            &CataloguePage::openCatalogue);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(grdKatalog_);
    split->addWidget(browser_);
    split->setStretchFactor(0, 1);
    // A stretch of 1:3 and starting sizes of 300 and 900 give the browser most of the width.
    split->setStretchFactor(1, 3);
    split->setSizes({300, 900});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void CataloguePage::reload() {
    db::Database* site = services_.site();
    if (!site)
        return;
    try {
        grdKatalog_->setRecordSet(site->call(QStringLiteral("ap_KatalogListesi")).rows);
    } catch (const std::exception& error) {
        services_.report(error);
    }
}

void CataloguePage::openCatalogue(int row) {
    // A row index outside the list does nothing.
    if (row < 0 || row >= grdKatalog_->rowCount())
        return;
    const QString address =
        grdKatalog_->recordSet().value(row, QStringLiteral("katalogadres")).toString();
    // openableAddress decides what may open. Any other address is passed to refuse as a warning
    // and is not opened.
    if (const std::optional<QUrl> url = openableAddress(address))
        browser_->open(*url);
    else
        services_.refuse(refusedAddressMessage(address));
}

WebPage::WebPage(const QString& name, PageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(name);
    btnSayfaYenile_ = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    btnSayfaYenile_->setObjectName(QStringLiteral("btnSayfaYenile"));
    browser_ = new web::ui::WebView(this);
    // The button reloads whatever page the browser currently shows.
    connect(btnSayfaYenile_, &QPushButton::clicked, browser_, &web::ui::WebView::reload);
    auto* top = new QHBoxLayout;
    top->addWidget(btnSayfaYenile_);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(top);
    layout->addWidget(browser_, 1);
}

void WebPage::navigate(const QString& address) {
    // This is set before the address is checked, so even a refused address counts as navigated,
    // and showFirstTime will not try again.
    navigated_ = true;
    if (const std::optional<QUrl> url = openableAddress(address))
        browser_->open(*url);
    else
        services_.refuse(refusedAddressMessage(address));
}

void WebPage::showFirstTime(const QString& address) {
    // Later calls leave the browser on whatever page it has reached.
    if (!navigated_)
        navigate(address);
}

} // namespace trelvanto::product::ui
