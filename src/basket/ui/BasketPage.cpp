/*
 * Builds the basket page: scope radios, a tick-all box and a file-import button above a basket
 * grid, the BasketFooter below, and a side host on the left that stays hidden until a panel
 * arrives. Most commands fetch the site connection again, work through a short-lived Basket,
 * BasketTransfer or QuickOrder, send errors to errorOccurred or a warning, then call refresh.
 * refresh reopens the basket for the current scope and restores the focused line by IncKeyNo.
 * Column choices gather in inputs_, and each settings change rebuilds the columns from it. Work
 * that belongs to other pages leaves as signals.
 */
#include "basket/ui/BasketPage.h"

#include "basket/BasketMessages.h"
#include "basket/BasketTransfer.h"
#include "basket/QuantityRules.h"
#include "basket/StokBilgi.h"
#include "basket/ui/BasketFooter.h"
#include "basket/ui/BasketTransferDialog.h"
#include "basket/ui/QuickOrderDialog.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "common/Interaction.h"
#include "grid/ui/GridView.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SiteSettingsLoader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace trelvanto::basket::ui {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

namespace menu {
// Object names of the context-menu entries. menuAction, useSharedActions and the brand profile
// find entries by these names.
inline constexpr auto SatirSil = "mmSatirSil";
inline constexpr auto MiktarDegistir = "mmMiktarDegistir";
inline constexpr auto SepetExcel = "mmSepetExcel";
inline constexpr auto StokKoduKopyala = "mmStokKoduKopyala";
inline constexpr auto FarkliCari = "mmSeciliurunleriFarkliCariyeaktar";
} // namespace menu

// Grid fields are matched against the field constants with no regard to letter case.
bool sameField(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

BasketPage::BasketPage(BasketPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      icons_(std::make_unique<catalogue::ui::CatalogueIcons>()),
      styles_(catalogue::layout::ResultStyles::from(services_.properties)) {
    setObjectName(QStringLiteral("BasketPage"));
    // Set before buildMenu and rebuildColumns below, because both read it.
    inputs_.representative = services_.user.isRepresentative();

    auto* top = new QHBoxLayout();
    tumunuSec_ = new QCheckBox(text::tickAllCaption(), this);
    tumunuSec_->setObjectName(QStringLiteral("chkTumunuSec"));
    // Checked before the toggled connection further down, so building the page does not run
    // tickAll.
    tumunuSec_->setChecked(true);
    kullaniciSepeti_ = new QRadioButton(text::userScopeCaption(), this);
    kullaniciSepeti_->setObjectName(QStringLiteral("rdoKullaniciSepeti"));
    tumSepet_ = new QRadioButton(text::wholeScopeCaption(), this);
    tumSepet_->setObjectName(QStringLiteral("rdoTumSepet"));
    // Checked before its toggled connection as well, so construction does not trigger a refresh.
    tumSepet_->setChecked(true);
    top->addWidget(tumunuSec_);
    top->addSpacing(20);
    top->addWidget(kullaniciSepeti_);
    top->addWidget(tumSepet_);
    top->addSpacing(20);
    dosyadanSiparis_ = new QPushButton(s("Dosyadan Sipariş"), this);
    dosyadanSiparis_->setObjectName(QStringLiteral("btnDosyadanSiparis"));
    dosyadanSiparis_->setToolTip(s("CSV ya da XLSX dosyasındaki kod ve miktarları sepete ekler"));
    top->addWidget(dosyadanSiparis_);
    top->addStretch(1);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdSepet"));
    grid_->tableView()->setObjectName(QStringLiteral("grdSepetView"));
    grid_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setFooters(basketFooters());
    grid::GridHooks hooks;
    // Reads styles_ through `this` at paint time, so colours replaced later by applySiteSettings
    // take effect on the next repaint.
    hooks.cellStyle = [this](const db::Row& row, const grid::ColumnSpec& column) {
        return basketCellStyle(row, column.field, styles_);
    };
    hooks.cellHint = [this](const db::Row& row, const grid::ColumnSpec& column) {
        // Built for each cell with the current connection, which may be null, and the current
        // legend text.
        const BasketHints hints(site(), services_.user.isRepresentative(), legendText_);
        return hints.hint(row, column.field);
    };
    grid_->setHooks(std::move(hooks));
    footer_ = new BasketFooter(this);

    auto* main = new QVBoxLayout();
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(top);
    main->addWidget(grid_, 1);
    main->addWidget(footer_);
    sideHost_ = new QWidget(this);
    sideHost_->setObjectName(QStringLiteral("pnlCariHost"));
    // Fixed at 210 pixels wide and hidden; setSidePanel shows it once a panel is given.
    sideHost_->setFixedWidth(210);
    sideHost_->setVisible(false);
    new QVBoxLayout(sideHost_);
    sideHost_->layout()->setContentsMargins(0, 0, 0, 0);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(sideHost_);
    page->addLayout(main, 1);

    // buildMenu adds the copy action to grid_'s table view, so the grid must exist first.
    // rebuildColumns needs both icons_ and grid_.
    buildMenu();
    buildActions();
    rebuildColumns();

    // Only tumSepet_ is connected. Toggled fires on both check and uncheck, so one change of scope
    // gives one refresh. refreshing_ suppresses it while basketHasItems changes the scope itself.
    connect(tumSepet_, &QRadioButton::toggled, this, [this] {
        if (!refreshing_)
            refresh();
    });
    connect(tumunuSec_, &QCheckBox::toggled, this, &BasketPage::tickAll);
    connect(grid_, &grid::ui::GridView::checkToggled, this,
            [this](int row, const QString&, bool checked) { tickToggled(row, checked); });
    connect(grid_->tableView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) {
                // The view column indexes the grid's column specs. Any index outside them is
                // ignored.
                const std::vector<grid::ColumnSpec>& columns = grid_->columns();
                if (!index.isValid() || std::size_t(index.column()) >= columns.size())
                    return;
                cellDoubleClicked(grid_->currentRow(), columns[std::size_t(index.column())].field);
            });
    connect(grid_->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                pmSepet_->popup(grid_->tableView()->viewport()->mapToGlobal(at));
            });
    connect(footer_->deleteButton(), &QAbstractButton::clicked, this, &BasketPage::deleteBasket);
    connect(footer_->sendButton(), &QAbstractButton::clicked, this, &BasketPage::sendOrder);
    connect(dosyadanSiparis_, &QAbstractButton::clicked, this, &BasketPage::quickOrderFromFile);
    // A member so it can be replaced. The quick-order dialog receives it as its file chooser.
    chooseOrderFile = ui::chooseOrderFile;
}

BasketPage::~BasketPage() = default;

db::Database* BasketPage::site() const {
    return services_.site ? services_.site() : nullptr;
}

void BasketPage::report(const std::exception& error) {
    if (isSignalConnected(QMetaMethod::fromSignal(&BasketPage::errorOccurred))) {
        Q_EMIT errorOccurred(error);
        return;
    }
    services_.interaction.inform(MessageKind::Warning,
                                 text::errorPrefix() + QString::fromUtf8(error.what()));
}

void BasketPage::buildMenu() {
    pmSepet_ = new QMenu(this);
    pmSepet_->setObjectName(QStringLiteral("pmSepet"));
    // Creates each entry in pmSepet_, names it for later lookup and connects it to the given slot.
    const auto add = [this](const char* name, const char* caption, auto slot) {
        QAction* act = pmSepet_->addAction(s(caption));
        act->setObjectName(QString::fromLatin1(name));
        connect(act, &QAction::triggered, this, slot);
        return act;
    };
    add(menu::SatirSil, "Satır Sil", &BasketPage::deleteFocusedLine);
    add(menu::MiktarDegistir, "Miktar Değiştir", &BasketPage::changeQuantity);
    // Hidden from the start; applySiteSettings or a brand profile can show it.
    add(menu::SepetExcel, "Excel'e Aktar", &BasketPage::exportToExcel)->setVisible(false);
    QAction* copy = add(menu::StokKoduKopyala, "Stok Kodu Kopyala", &BasketPage::copyFocusedCell);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Also added to the table view so that Ctrl+C works while focus is inside the grid, without
    // the menu open.
    grid_->tableView()->addAction(copy);
    add(menu::FarkliCari, "Seçili Ürünleri Farklı Cariye aktar", &BasketPage::transferTicked)
        ->setVisible(services_.user.isRepresentative());
}

void BasketPage::buildActions() {
    // Ctrl+M, Ctrl+B and Ctrl+N open the three basket choices. These actions are not added to this
    // widget; windowActions hands them to the window.
    const struct {
        OpenBasketCommand command;
        QKeyCombination key;
    } specs[] = {{OpenBasketCommand::Mine, Qt::CTRL | Qt::Key_M},
                 {OpenBasketCommand::Permitted, Qt::CTRL | Qt::Key_B},
                 {OpenBasketCommand::All, Qt::CTRL | Qt::Key_N}};
    for (const auto& spec : specs) {
        auto* act = new QAction(this);
        act->setObjectName(openBasketActionName(spec.command));
        act->setShortcut(QKeySequence(spec.key));
        act->setVisible(openBasketAllowed(spec.command, services_.user));
        // Copied into a local so the lambda captures the command by value.
        const OpenBasketCommand command = spec.command;
        connect(act, &QAction::triggered, this, [this, command] { chooseOpenBasket(command); });
        windowActions_.append(act);
    }
}

QList<QAction*> BasketPage::windowActions() const {
    return windowActions_;
}

QAction* BasketPage::menuAction(const QString& name) const {
    for (QAction* act : pmSepet_->actions())
        if (act->objectName() == name)
            return act;
    return nullptr;
}

// For the Excel and transfer entries, the shared action takes the place of the page's own entry at
// the same menu position. The own action is then triggered only while this page is visible. On a
// second call, the name already finds the shared action, so own == shared and nothing is wired
// twice.
void BasketPage::useSharedActions(const std::function<QAction*(const QString& name)>& find) {
    for (const char* name : {menu::SepetExcel, menu::FarkliCari}) {
        QAction* own = menuAction(QString::fromLatin1(name));
        QAction* shared = find ? find(QString::fromLatin1(name)) : nullptr;
        if (!own || !shared || own == shared)
            continue;
        pmSepet_->insertAction(own, shared);
        pmSepet_->removeAction(own);
        connect(shared, &QAction::triggered, this, [this, own] {
            if (isVisible())
                own->trigger();
        });
    }
}

// A null panel is ignored. Each non-null panel is added to the side host and shows it.
void BasketPage::setSidePanel(QWidget* panel) {
    if (!panel)
        return;
    sideHost_->layout()->addWidget(panel);
    sideHost_->setVisible(true);
}

// --- settings ---

void BasketPage::rebuildColumns() {
    // Specs come from inputs_. Icons are resolved before the grid takes them.
    std::vector<grid::ColumnSpec> specs = basketColumns(inputs_).specs();
    icons_->resolve(specs);
    grid_->setColumns(std::move(specs));
}

void BasketPage::applyCaptions(const catalogue::layout::BasketCaptions& captions) {
    inputs_.captions = captions;
    inputs_.representative = services_.user.isRepresentative();
    rebuildColumns();
}

void BasketPage::applySettingsEffects(const catalogue::layout::SettingsEffects& effects) {
    inputs_.settings = effects;
    rebuildColumns();
}

void BasketPage::applyRights(const std::optional<shell::CustomerRights>& rights) {
    inputs_.rights = rights;
    rebuildColumns();
}

void BasketPage::applySiteSettings(const shell::MainWindowSettings& settings) {
    // Without column effects, the previous styles and shipping places stay as they were.
    if (settings.columns) {
        const shell::SiteColumnEffects& columns = *settings.columns;
        styles_ = catalogue::layout::ResultStyles::from(services_.properties, columns.renk1,
                                                        columns.renk2, columns.renk3);
        footer_->setShippingPlaces(columns.shippingPlaces, columns.selectedShippingPlace,
                                   columns.shippingGroupVisible);
    }
    setOwnEntryShown(QString::fromLatin1(menu::SepetExcel), settings.roles.excelMenuItemsVisible);
    setOwnEntryShown(QString::fromLatin1(menu::FarkliCari), services_.user.isRepresentative());
    // Each of the three open-basket shortcuts is shown again according to the user's current
    // permission.
    for (QAction* act : windowActions_)
        for (OpenBasketCommand command :
             {OpenBasketCommand::Mine, OpenBasketCommand::Permitted, OpenBasketCommand::All})
            if (act->objectName() == openBasketActionName(command))
                act->setVisible(openBasketAllowed(command, services_.user));
    inputs_.specialPriceColumn = settings.roles.basketSpecialPriceColumnVisible;
    inputs_.representative = services_.user.isRepresentative();
    rebuildColumns();
}

void BasketPage::setOwnEntryShown(const QString& name, bool shown) {
    // A shared entry's visibility is its owner's to decide.
    if (QAction* entry = menuAction(name); entry && entry->parent() == pmSepet_)
        entry->setVisible(shown);
}

void BasketPage::applyBrandProfile(const catalogue::layout::BrandProfile& profile) {
    inputs_.profile = profile;
    // Keys are entry object names. A key that names no entry does nothing, and shared entries are
    // left untouched.
    for (auto it = profile.menuItems.cbegin(); it != profile.menuItems.cend(); ++it)
        setOwnEntryShown(it.key(), it.value());
    // Only an explicit SepetSil entry changes the delete button's visibility; without one the
    // button keeps its state.
    const auto button =
        profile.toolButtons.constFind(QString::fromLatin1(catalogue::layout::item::SepetSil));
    if (button != profile.toolButtons.cend())
        footer_->deleteButton()->setVisible(button.value());
    rebuildColumns();
}

// --- the basket ---

BasketScope BasketPage::scope() const {
    return tumSepet_->isChecked() ? BasketScope::All : BasketScope::User;
}

void BasketPage::setScope(BasketScope scope) {
    (scope == BasketScope::All ? tumSepet_ : kullaniciSepeti_)->setChecked(true);
}

std::optional<db::Row> BasketPage::focusedLine() const {
    return grid_->currentRecord();
}

// No connection means no change. A focused line with IncKeyNo 42 becomes current again after the
// reopen if a row with 42 is still there. A key of 0 or less skips the search.
void BasketPage::refresh() {
    db::Database* db = site();
    if (!db)
        return;
    const std::optional<db::Row> focused = focusedLine();
    const int key = focused ? focused->toInt(QString::fromLatin1(field::IncKeyNo)) : 0;
    try {
        // On failure a caution is shown and the grid keeps its previous rows and totals.
        contents_ = Basket(*db, services_.user, services_.interaction).open(scope());
    } catch (const std::exception& error) {
        services_.interaction.inform(MessageKind::Caution,
                                     text::errorPrefix() + QString::fromUtf8(error.what()));
        return;
    }
    // Runs before setRecordSet, so the rule column already fits the new rows when the grid shows
    // them.
    showRuleColumn();
    grid_->setRecordSet(contents_.rows);
    for (int r = 0; key > 0 && r < contents_.rows.size(); ++r)
        if (contents_.rows.row(r).toInt(QString::fromLatin1(field::IncKeyNo)) == key) {
            grid_->setCurrentRow(r);
            break;
        }
    footer_->setTotals(contents_.totals);
    Q_EMIT refreshed();
}

void BasketPage::pageShown() {
    // When the hook is set and answers false, the page does not load.
    if (services_.programAktifMi && !services_.programAktifMi())
        return;
    refresh();
    if (services_.user.isRepresentative())
        Q_EMIT customerPanelReloadRequested();
}

// Opens the current scope. If that is not All, it switches the radio to All with refreshing_ set,
// so the synchronous toggled signal does not refresh, and opens All again. The answer is whether
// the All basket has rows. Any exception clears the flag and answers false, leaving the grid as it
// was.
bool BasketPage::basketHasItems() {
    db::Database* db = site();
    if (!db)
        return false;
    try {
        Basket basket(*db, services_.user, services_.interaction);
        contents_ = basket.open(scope());
        if (scope() != BasketScope::All) {
            refreshing_ = true;
            setScope(BasketScope::All);
            refreshing_ = false;
            contents_ = basket.open(BasketScope::All);
        }
        showRuleColumn();
        grid_->setRecordSet(contents_.rows);
        footer_->setTotals(contents_.totals);
        return !contents_.rows.isEmpty();
    } catch (const std::exception&) {
        refreshing_ = false;
        return false;
    }
}

void BasketPage::tickToggled(int row, bool checked) {
    db::Database* db = site();
    if (!db || row < 0 || row >= contents_.rows.size())
        return;
    // The row index becomes the line's IncKeyNo, the key Basket uses for the tick.
    const int key = contents_.rows.row(row).toInt(QString::fromLatin1(field::IncKeyNo));
    try {
        Basket(*db, services_.user, services_.interaction).postTick(key, checked);
    } catch (const std::exception& error) {
        report(error);
    }
    // After the grid has finished its own edit.
    QTimer::singleShot(0, this, &BasketPage::refresh);
}

void BasketPage::tickAll(bool checked) {
    // The caption follows the box even when there is no connection or no rows.
    tumunuSec_->setText(tickAllCaption(checked));
    db::Database* db = site();
    if (!db || contents_.rows.isEmpty())
        return; // an empty basket ignores the box
    try {
        // The tick is applied to the whole current scope. The row count shown is passed along with
        // it.
        Basket(*db, services_.user, services_.interaction)
            .tickAll(checked, scope(), contents_.rows.size());
    } catch (const std::exception& error) {
        report(error);
    }
    refresh();
}

void BasketPage::deleteBasket() {
    db::Database* db = site();
    if (!db)
        return;
    try {
        // A false result returns without refreshing. A thrown error is reported and the page still
        // refreshes.
        if (!Basket(*db, services_.user, services_.interaction)
                 .tumSepetiSil(scope(), contents_.rows.size()))
            return;
    } catch (const std::exception& error) {
        report(error);
    }
    refresh();
}

void BasketPage::deleteFocusedLine() {
    db::Database* db = site();
    const std::optional<db::Row> line = focusedLine();
    if (!db || !line)
        return;
    try {
        // Deletes the line through its IncKeyNo, then refreshes even when the delete threw.
        Basket(*db, services_.user, services_.interaction)
            .satirSil(line->toInt(QString::fromLatin1(field::IncKeyNo)));
    } catch (const std::exception& error) {
        report(error);
    }
    refresh();
}

void BasketPage::changeQuantity() {
    const std::optional<db::Row> line = focusedLine();
    if (!line)
        return;
    // With a direct connection, the receiver's add-to-basket flow finishes before this refresh
    // runs. kFromBasket marks where the request came from.
    Q_EMIT addToBasketRequested(line->text(QString::fromLatin1(field::StokKodu)),
                                QString::fromLatin1(kFromBasket));
    refresh();
}

void BasketPage::cellDoubleClicked(int row, const QString& fieldName) {
    // Double-clicks on the tick column are ignored; ticking goes through checkToggled.
    if (row < 0 || row >= contents_.rows.size() || sameField(fieldName, field::Onay))
        return;
    const db::Row line = contents_.rows.row(row);
    if (sameField(fieldName, field::Muadil)) {
        // Equivalents open only when the line's Muadil value is positive and a receiver is
        // connected; only then does the page refresh.
        if (line.toDouble(QString::fromLatin1(field::Muadil)) > 0 &&
            isSignalConnected(QMetaMethod::fromSignal(&BasketPage::equivalentsRequested))) {
            Q_EMIT equivalentsRequested(line.text(QString::fromLatin1(field::MuadilKod)));
            refresh();
        }
        return;
    }
    if (sameField(fieldName, field::Img)) {
        // Pictures are requested only when the Img field is exactly "1"; there is no refresh
        // afterwards.
        if (line.text(QString::fromLatin1(field::Img)) == QLatin1String("1"))
            Q_EMIT picturesRequested(line);
        return;
    }
    // A double-click on any other column re-enters add-to-basket for that line's stock code.
    Q_EMIT addToBasketRequested(line.text(QString::fromLatin1(field::StokKodu)),
                                QString::fromLatin1(kFromBasket));
    refresh();
}

void BasketPage::transferTicked() {
    db::Database* db = site();
    if (!db || contents_.rows.isEmpty())
        return;
    // The transfer works on the scope shown now. The page refreshes however the dialog closes.
    BasketTransfer transfer(*db, services_.user, services_.interaction, scope());
    TfrmSepetCariDegistirme dialog(transfer, services_.lookup, this);
    dialog.errorCapture = [this](const std::exception& error) { report(error); };
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
    refresh();
}

// The rule column shows when any row has a non-empty Kural. Columns are rebuilt only when that
// answer changes, so an ordinary refresh keeps the layout.
void BasketPage::showRuleColumn() {
    bool broken = false;
    for (const db::Row row : contents_.rows)
        broken = broken || !row.text(QString::fromLatin1(field::Kural)).isEmpty();
    if (broken != inputs_.ruleColumn) {
        inputs_.ruleColumn = broken;
        rebuildColumns();
    }
}

void BasketPage::sendOrder() {
    // Refreshes first so the placement check sees current rows. A refusal message stops the order
    // with a caution, and orderRequested is not emitted.
    refresh();
    if (const std::optional<QString> refusal = placementRefusal(contents_.rows)) {
        services_.interaction.inform(MessageKind::Caution, *refusal);
        return;
    }
    Q_EMIT orderRequested();
}

void BasketPage::quickOrderFromFile() {
    db::Database* db = site();
    if (!db)
        return;
    QuickOrder order(*db, services_.user, services_.interaction);
    // The file chooser member goes to the dialog. The page refreshes after the dialog closes,
    // whatever the outcome.
    TfrmDosyadanSiparis dialog(order, services_.interaction, chooseOrderFile, this);
    dialog.errorCapture = [this](const std::exception& error) { report(error); };
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
    refresh();
}

void BasketPage::copyFocusedCell() {
    const QModelIndex index = grid_->tableView()->currentIndex();
    // Copies the focused cell's display text, whichever column that cell is in. Nothing is copied
    // without a valid index.
    if (index.isValid())
        QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
}

void BasketPage::exportToExcel() {
    // The chooseExcelFile member picks the target file for the grid's export.
    grid::ui::SaveToExcel(this, *grid_, chooseExcelFile);
}

void BasketPage::chooseOpenBasket(OpenBasketCommand command) {
    db::Database* db = site();
    if (!db)
        return;
    try {
        // Errors are reported here. This command does not refresh the page.
        basket::chooseOpenBasket(command, *db, services_.user, services_.lookup);
    } catch (const std::exception& error) {
        report(error);
    }
}

} // namespace trelvanto::basket::ui
