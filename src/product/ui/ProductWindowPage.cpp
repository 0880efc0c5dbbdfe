/*
 * Joins the product pages and dialogs to the main window shell. The constructor builds the pages
 * without a parent and gives them one PageServices bound to the window context. install hands the
 * pages to MainPages, answers the toolbar's shortcut command and adds the calculator shortcut.
 * pageShown fills a page each time it comes into view. Each dialog slot checks the session, runs a
 * modal dialog on the stack under the host's dialog parent, and passes errors to the host's
 * reportError.
 */
#include "product/ui/ProductWindowPage.h"

#include "basket/ui/AddToBasket.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "common/Interaction.h"
#include "grid/ui/GridView.h"
#include "product/Suppliers.h"
#include "product/WebAddresses.h"
#include "product/ui/CalculatorWindow.h"
#include "product/ui/PictureViewer.h"
#include "product/ui/ProductPages.h"
#include "product/ui/RobotForm.h"
#include "product/ui/ShortcutWindow.h"
#include "product/ui/SupplierList.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {

// These are the page object names; pageShown compares them with the names MainPages reports.
const QString kSearchPage = QStringLiteral("tabArama");
const QString kOemNumbersPage = QStringLiteral("tabOemNumaralari");
const QString kCataloguePage = QStringLiteral("tabKatalog");
const QString kWebCataloguePage = QStringLiteral("tabTeccat");
const QString kOemPricePage = QStringLiteral("TabOemFiyatlar");
const QString kOfficeToolsPage = QStringLiteral("tabIslemler");

// A column missing from the row gives an empty string.
QString fieldOf(const db::Row& row, const char* name) {
    const QString column = QString::fromLatin1(name);
    return row.contains(column) ? row.text(column) : QString();
}

} // namespace

ProductWindowPage::ProductWindowPage(shell::WindowContext& context,
                                     catalogue::ui::SearchPage& search,
                                     basket::ui::AddToBasket& adder)
    : context_(context), search_(search), adder_(adder) {
    // The lambdas hold references to context and this, so the pages must not outlive either.
    // site() is asked on every use, so the pages follow a connection that changes.
    PageServices services{[&context]() { return context.site(); },
                          [this](const std::exception& error) { report(error); },
                          [&context](const QString& message) {
                              context.interaction.inform(MessageKind::Warning, message);
                          }};
    // These have no parent until install hands them to MainPages.
    oemNumbers_ = new OemNumbersPage(services);
    catalogues_ = new CataloguePage(services);
    webCatalogue_ = new WebPage(QStringLiteral("pnlTeccat"), services);
    oemPrices_ = new WebPage(QStringLiteral("pnlOemWeb"), services);

    islemler_ = new QWidget;
    islemler_->setObjectName(QStringLiteral("pnlRobotIslemleri"));
    auto* robot = new QPushButton(QStringLiteral("Robot Kelime Kayıtları"), islemler_);
    robot->setObjectName(QStringLiteral("btnRobot"));
    robot->setMinimumSize(200, 48);
    // Under the other office tools of the page: one row of buttons, the rest of the page free.
    auto* row = new QHBoxLayout;
    row->addWidget(robot);
    row->addStretch(1);
    auto* column = new QVBoxLayout(islemler_);
    column->addLayout(row);
    column->addStretch(1);
    connect(robot, &QPushButton::clicked, this, &ProductWindowPage::showCorrections);

    connect(oemNumbers_, &OemNumbersPage::addToBasketRequested, this, [this] {
        grid::ui::GridView* grid = search_.grid();
        // Enter adds the search grid's current product to the basket, not the OEM row. It needs an
        // open session, a non-empty search grid and a current row; otherwise it is ignored.
        if (sessionOpen() && grid && grid->rowCount() > 0 && grid->currentRow() >= 0)
            adder_.siparisEkle(grid->currentValue(QStringLiteral("stok_kodu")).toString(),
                               QStringLiteral("liste"));
    });
}

void ProductWindowPage::install() {
    shell::MainPages& pages = context_.pages;
    pages.install(kOemNumbersPage, oemNumbers_);
    pages.install(kCataloguePage, catalogues_);
    pages.install(kWebCataloguePage, webCatalogue_);
    pages.install(kOemPricePage, oemPrices_);
    pages.install(kOfficeToolsPage, islemler_);
    // The OEM page shows the search's current row each time it comes into view.
    if (QTabWidget* inner = pages.innerPages(kSearchPage))
        connect(inner, &QTabWidget::currentChanged, this, [this] {
            // An inner tab change counts only while the search page itself is current. pageShown
            // then refreshes the OEM list if the OEM page is the inner page now shown.
            if (context_.pages.currentPageName() == kSearchPage)
                pageShown(kSearchPage);
        });

    // The toolbar supplies the action for the shortcut-keys command; this object only answers its
    // trigger.
    QAction* shortcuts = context_.toolbar.provide(shell::Command::KisayolTuslari);
    connect(shortcuts, &QAction::triggered, this, &ProductWindowPage::showShortcuts);

    // Without a dialog parent window, no calculator action is made.
    if (QWidget* window = context_.host.dialogParent()) {
        calculator_ = new QAction(QStringLiteral("Hesap Makinası"), window);
        calculator_->setObjectName(QStringLiteral("ackCalculator"));
        calculator_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        // A window shortcut fires anywhere in the active host window, not only when one widget has
        // focus.
        calculator_->setShortcutContext(Qt::WindowShortcut);
        window->addAction(calculator_);
        connect(calculator_, &QAction::triggered, this, &ProductWindowPage::showCalculator);
    }
}

void ProductWindowPage::applySiteSettings(const shell::MainWindowSettings&) {
    // "Oem Fiyatlar" is hidden by design; the site's WebOem switches the OEM price page on.
    context_.toolbar.wantButton(shell::PageButton::OemFiyatlar, context_.properties.WebOem);
}

bool ProductWindowPage::sessionOpen() const {
    // Both the login flag and a site connection are needed. If either is missing, the callers
    // return without doing anything.
    return context_.session.GirisYapildi && context_.site() != nullptr;
}

void ProductWindowPage::report(const std::exception& error) {
    context_.host.reportError(error);
}

void ProductWindowPage::pageShown(const QString& pageName) {
    if (!sessionOpen())
        return;
    // Example: showing tabArama while tabOemNumaralari is its inner page refreshes the OEM list;
    // with any other inner page nothing happens.
    if (pageName == kSearchPage &&
        context_.pages.currentInnerPageName(kSearchPage) == kOemNumbersPage)
        refreshOemNumbers();
    else if (pageName == kCataloguePage)
        catalogues_->reload();
    else if (pageName == kWebCataloguePage)
        webCatalogue_->showFirstTime(context_.properties.katalogAdresi);
    else if (pageName == kOemPricePage) {
        try {
            // oemPriceAddress takes the site connection and may throw, so this branch catches its
            // own errors. The catalogue reload already reports its own.
            oemPrices_->navigate(oemPriceAddress(*context_.site()));
        } catch (const std::exception& error) {
            report(error);
        }
    }
}

void ProductWindowPage::refreshOemNumbers() {
    grid::ui::GridView* grid = search_.grid();
    // A missing or empty search grid empties the OEM page.
    if (grid && grid->rowCount() > 0)
        oemNumbers_->showRow(grid->currentRecord());
    else
        oemNumbers_->showRow(std::nullopt);
}

void ProductWindowPage::openViewer(const QString& stokKodu, const QString& stokAdi,
                                   bool stepThroughSearch) {
    if (!sessionOpen())
        return;
    // The viewer lives on the stack: exec blocks until it closes, and the viewer is freed when
    // this method returns.
    TfrmResim viewer(
        *context_.site(), [this](const std::exception& error) { report(error); },
        context_.host.dialogParent());
    viewer.setProduct(stokKodu, stokAdi);
    // Stepping is offered only for the search grid and only when it has rows. The viewer then
    // moves that grid's current row itself.
    if (stepThroughSearch && search_.grid() && search_.grid()->rowCount() > 0)
        viewer.setRows(std::make_unique<GridPictureRows>(search_.grid()));
    viewer.exec();
}

void ProductWindowPage::showSearchRowPictures(const db::Row& row) {
    openViewer(fieldOf(row, "stok_kodu"), fieldOf(row, "stok_adi"), true);
}

void ProductWindowPage::showRowPictures(const db::Row& row) {
    openViewer(fieldOf(row, "stok_kodu"), fieldOf(row, "stok_adi"), false);
}

void ProductWindowPage::showPictures(const QString& stokKodu, const QString& stokAdi) {
    openViewer(stokKodu, stokAdi, false);
}

void ProductWindowPage::showSupplierList() {
    if (!sessionOpen())
        return;
    TfrmTedarikci list(context_.host.dialogParent());
    // Fetching the brands and exec share one try. A failing query is reported and then still
    // reaches the search below, with no brand chosen.
    try {
        list.setBrands(supplierBrands(*context_.site()));
        list.exec();
    } catch (const std::exception& error) {
        report(error);
    }
    // Closed, chosen or not (also after an error): a brand in the supplier box runs the search.
    catalogue::ui::SearchPanel* panel = search_.panel();
    // A chosen brand replaces only marka in the panel's criteria.
    if (!list.chosenBrand().isEmpty()) {
        catalogue::SearchCriteria criteria = panel->criteria();
        criteria.marka = list.chosenBrand();
        panel->setCriteria(criteria);
    }
    // The search runs whenever the panel holds a brand, so closing without a choice still searches
    // with a brand already in the box.
    if (!panel->criteria().marka.isEmpty())
        search_.bul();
}

void ProductWindowPage::showShortcuts() {
    // The flag is true only when the user's Plasiyermi is exactly "E".
    TfrmTusBilgi window(context_.user.Plasiyermi == QLatin1String("E"),
                        context_.host.dialogParent());
    window.exec();
}

void ProductWindowPage::showCalculator() {
    // Only the login flag is checked, because the calculator is built from a parent alone and
    // needs no site connection.
    if (!context_.session.GirisYapildi)
        return;
    TfrmCalculator calculator(context_.host.dialogParent());
    calculator.exec();
}

void ProductWindowPage::showCorrections() {
    if (!sessionOpen())
        return;
    // The form gets the site connection, the interaction and the error callback, and lives only
    // for its modal run.
    TfrmRobot form(
        *context_.site(), context_.interaction,
        [this](const std::exception& error) { report(error); }, context_.host.dialogParent());
    form.exec();
}

} // namespace trelvanto::product::ui
