/*
 * Builds the analysis window's fifteen declared pages and wires their grids to the window's
 * signals. The constructor creates each page from its PageSpec through addPage. addPage resolves
 * icons and hands the page its services, then connects either the product actions or a
 * double-click handler, depending on the page's name. install registers the pages with the host
 * and hooks three toolbar commands, each of which shows the stock tab and runs one of its inner
 * pages. Site settings and representative codes are pushed into every page after construction, and
 * stock movement windows open as modal dialogs for one product code at a time.
 */
#include "analysis/ui/AnalysisWindowPage.h"

#include "analysis/AnalysisPages.h"
#include "analysis/ui/StockMovementWindows.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "common/Clock.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/Properties.h"
#include "shell/ProgramUser.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QTableView>

namespace trelvanto::analysis::ui {

namespace {

// Enter on a product grid: the add-to-basket entry for the focused row.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    // Return and Enter key presses are consumed (true) so the table does not act on them too;
    // every other event goes on to the default handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

// Maps a toolbar command to the inner page it shows under "tabStok" and runs.
struct CommandPage {
    shell::Command command;
    const char* innerPage;
};
const CommandPage kCommands[] = {
    {shell::Command::Bugungiren, "tabBugunGiren"},
    {shell::Command::EnCokSatan, "tabEnCokSatan"},
    {shell::Command::MarkaSatis, "tabMarkaSatis"},
};

} // namespace

AnalysisWindowPage::AnalysisWindowPage(shell::WindowContext& context)
    : context_(context), icons_(std::make_unique<catalogue::ui::CatalogueIcons>()) {
    // The order of this list is the order of pages_, and therefore the order in which install
    // registers the pages.
    for (pages::PageSpec (*make)() :
         {alinanUrunlerPage, enCokSatanPage, bugunGirenPage, markaSatisPage, evrakListesiPage,
          kazanilanPuanlarPage, siparisAnalizPage, hareketsizStokPage, fiyatDegisenPage,
          plasiyerPrimPage, plsMarkaSatisPage, sevkeHazirPage, sevkEdilemeyenPage,
          tumPlasiyerPrimPage, sdMarkaSatisPage})
        addPage(make());
}

AnalysisWindowPage::~AnalysisWindowPage() = default;

pages::ui::DeclaredPage* AnalysisWindowPage::addPage(pages::PageSpec spec) {
    // The icons are resolved while the spec is still owned here, before it moves into the page.
    icons_->resolve(spec.columns);
    shell::PageHost& host = context_.host;
    shell::WindowContext& context = context_;
    // The lambdas capture host and context by reference, so the WindowContext must outlive the
    // pages. today() is evaluated once here, so each page keeps the date from when it was built.
    pages::ui::DeclaredPageServices services{
        [&context]() { return context.site(); },
        context.user,
        [&host](const std::exception& error) { host.reportError(error); },
        context.clock.today(),
        &context.interaction,
        [&host](bool busy) { host.setBusy(busy); }};
    auto* page = new pages::ui::DeclaredPage(std::move(spec), std::move(services));
    pages_.push_back(page);
    // Only product pages get the picture, equivalents and add-to-basket handlers.
    if (isProductPage(page->spec()))
        connectProductActions(page);

    const QString name = page->spec().page;
    if (name == QLatin1String("tabPlasiyerPrim") || name == QLatin1String("tabTumPlasiyerPrim")) {
        // Both premium pages share this handler; opensInvoice decides per row whether the invoice
        // detail opens.
        connect(page->grid(), &grid::ui::GridView::rowDoubleClicked, this, [this, page] {
            const std::optional<db::Row> row = page->grid()->currentRecord();
            if (row && opensInvoice(page->spec(), *row))
                Q_EMIT invoiceDetailRequested(row->text(QStringLiteral("BELGE_NO")),
                                              row->text(QStringLiteral("CARI_KOD")),
                                              row->date(QStringLiteral("TARIH")),
                                              row->text(QStringLiteral("CARI_ISIM")));
        });
    } else if (name == QLatin1String("tabSevkeHazir")) {
        // The waybill request needs a current row, but the page is rerun after every double-click,
        // so the list refreshes even when nothing was emitted.
        connect(page->grid(), &grid::ui::GridView::rowDoubleClicked, this, [this, page] {
            const std::optional<db::Row> row = page->grid()->currentRecord();
            if (row && page->grid()->rowCount() > 0)
                Q_EMIT waybillRequested(row->text(QStringLiteral("cari_kod")));
            page->run();
        });
    }
    return page;
}

void AnalysisWindowPage::connectProductActions(pages::ui::DeclaredPage* page) {
    QTableView* table = page->grid()->tableView();
    // The view's column index is mapped to the grid's column spec to get its field name. An
    // invalid index, or one past the declared columns, is ignored.
    connect(table, &QAbstractItemView::doubleClicked, this, [this, page](const QModelIndex& index) {
        const auto& columns = page->grid()->columns();
        const auto column = static_cast<std::size_t>(index.column());
        if (!index.isValid() || column >= columns.size())
            return;
        productCellActivated(page, page->grid()->currentRow(), columns[column].field);
    });
    if (enterAddsToBasket(page->spec())) {
        // The filter is parented to the page, so it is deleted with it. Enter counts as activating
        // the stok_kodu cell, which productAction turns into add-to-basket.
        table->installEventFilter(new EnterFilter(page, [this, page] {
            productCellActivated(page, page->grid()->currentRow(), QStringLiteral("stok_kodu"));
        }));
    }
}

void AnalysisWindowPage::productCellActivated(pages::ui::DeclaredPage* page, int row,
                                              const QString& field) {
    // The action reads the grid's current record, not the row argument; row only has to be
    // non-negative.
    const std::optional<db::Row> record = page->grid()->currentRecord();
    if (row < 0 || !record)
        return;
    switch (productAction(page->spec(), *record, field)) {
    case ProductAction::None:
        break;
    case ProductAction::Pictures:
        Q_EMIT picturesRequested(*record);
        break;
    case ProductAction::Equivalents:
        Q_EMIT equivalentsRequested(record->text(QString::fromLatin1(field::MuadilKod)));
        break;
    case ProductAction::AddToBasket:
        Q_EMIT addToBasketRequested(record->text(QString::fromLatin1(field::StokKodu)),
                                    QStringLiteral("liste"));
        break;
    }
}

// A linear search by page name; returns nullptr when no page matches.
pages::ui::DeclaredPage* AnalysisWindowPage::page(const QString& pageName) const {
    for (pages::ui::DeclaredPage* page : pages_) {
        if (page->spec().page == pageName)
            return page;
    }
    return nullptr;
}

void AnalysisWindowPage::install() {
    for (pages::ui::DeclaredPage* page : pages_)
        context_.pages.install(page->spec().page, page);
    for (const CommandPage& entry : kCommands) {
        // Each of the three commands gets its action from the toolbar. inner is captured by value,
        // so the handler does not depend on this loop's storage.
        QAction* action = context_.toolbar.provide(entry.command);
        const QString inner = QString::fromLatin1(entry.innerPage);
        connect(action, &QAction::triggered, this, [this, inner] { showAndRun(inner); });
    }
}

void AnalysisWindowPage::showAndRun(const QString& innerPage) {
    context_.host.showPage(QStringLiteral("tabStok"), innerPage, QStringLiteral("btnStok"));
    // showPage runs first so the tab is visible, then the page runs if it exists; an unknown name
    // only switches tabs.
    if (pages::ui::DeclaredPage* target = page(innerPage))
        target->run();
}

void AnalysisWindowPage::applySiteSettings(const shell::MainWindowSettings&) {
    // The points page shows when the site runs the loyalty points.
    context_.pages.setInnerPageVisible(QStringLiteral("tabKazanilanPuanlar"),
                                       context_.properties.PuanUygulamasi);
    // The vehicle-make columns show exactly when the site keeps vehicle makes.
    for (pages::ui::DeclaredPage* page : pages_) {
        // Only pages that declare an arac_marka column are touched; setColumnVisible is never
        // called for the others.
        if (grid::findColumn(page->grid()->columns(), QString::fromLatin1(field::AracMarka)))
            page->grid()->setColumnVisible(QString::fromLatin1(field::AracMarka),
                                           context_.properties.AracMarka);
    }
}

void AnalysisWindowPage::representativeCodesLoaded(const QStringList& codes) {
    for (pages::ui::DeclaredPage* page : pages_)
        page->setRepresentativeCodes(codes);
}

void AnalysisWindowPage::showStockMovements(const db::Row& row) {
    showStockMovementsOf(row.text(QStringLiteral("stok_kodu")),
                         row.text(QStringLiteral("stok_adi")));
}

void AnalysisWindowPage::showCustomerStockMovements(const db::Row& row) {
    showCustomerStockMovementsOf(row.text(QStringLiteral("stok_kodu")),
                                 row.text(QStringLiteral("stok_adi")));
}

void AnalysisWindowPage::showStockMovementsOf(const QString& stokKodu, const QString& stokAdi) {
    openMovementWindow(false, stokKodu, stokAdi);
}

void AnalysisWindowPage::showCustomerStockMovementsOf(const QString& stokKodu,
                                                      const QString& stokAdi) {
    openMovementWindow(true, stokKodu, stokAdi);
}

void AnalysisWindowPage::openMovementWindow(bool customer, const QString& stokKodu,
                                            const QString& stokAdi) {
    // An empty stock code opens nothing.
    if (stokKodu.isEmpty())
        return;
    shell::PageHost& host = context_.host;
    StockMovementServices services{[this]() { return context_.site(); }, context_.user,
                                   context_.properties.CompanyBr,
                                   [&host](const std::exception& error) {
                                       host.reportError(error);
                                   }};
    StockMovementWindow window(customer ? MovementScope::Customer : MovementScope::All, stokKodu,
                               stokAdi, std::move(services), host.dialogParent());
    // Receivers get the window before it opens so they can adjust it. The pointer is valid only
    // during this call, because the window lives on the stack.
    Q_EMIT stockMovementWindowOpening(&window);
    // Modal: this call blocks until the window closes, and then the window is destroyed.
    window.exec();
}

} // namespace trelvanto::analysis::ui
