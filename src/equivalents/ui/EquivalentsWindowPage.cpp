/*
 * Wires the equivalents and complementary-product dialogs into the main window. install() adds a
 * row of two tool buttons to the tools page, and each open slot builds a modal dialog on the stack
 * with the current site connection, loads it and shows it through show(). show() uses the
 * runDialog hook when it is set and exec() otherwise. Exceptions from loading or showing, and
 * errors the complementary and maintenance dialogs emit, go to the host's reportError through
 * report(). The equivalents dialog takes its column look from the search page's grid layout and
 * the toolbar, and its signals are forwarded only where this page's own signals have receivers.
 */
#include "equivalents/ui/EquivalentsWindowPage.h"

#include "catalogue/layout/ResultColumns.h"
#include "catalogue/ui/SearchPage.h"
#include "equivalents/ui/MuadilSiparisDialog.h"
#include "equivalents/ui/StokMuadilWindow.h"
#include "equivalents/ui/TamamlayiciUrunDialog.h"
#include "equivalents/ui/TamamlayiciWindow.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::equivalents::ui {

namespace {

// Key of the page that receives the tools row; install() passes it to context_.pages.install.
const QString kToolsPage = QStringLiteral("tabIslemler");

} // namespace

EquivalentsWindowPage::EquivalentsWindowPage(shell::WindowContext& context,
                                             catalogue::ui::SearchPage& searchPage)
    : context_(context), search_(searchPage) {}

void EquivalentsWindowPage::install() {
    // The office tools: a row of buttons at the top of "İşlemler".
    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("pnlMuadilTamamlayici"));
    // A Maximum vertical policy keeps the row no taller than its buttons' size hint.
    tools->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(tools);
    // Each call creates one button parented to tools, appends it to the row in call order and
    // returns it so the caller can connect clicked.
    const auto button = [tools, row](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), tools);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(200, 36);
        row->addWidget(b);
        return b;
    };
    connect(button("btnMuadilUrunTanimlama", "Muadil Ürün Tanımlama"), &QPushButton::clicked, this,
            &EquivalentsWindowPage::openEquivalenceMaintenance);
    connect(button("btnTamamlayiciUrunTanimlama", "Tamamlayıcı Ürün Tanımlama"),
            &QPushButton::clicked, this, &EquivalentsWindowPage::openComplementaryMaintenance);
    // The stretch after the buttons keeps them packed to the left.
    row->addStretch(1);
    context_.pages.install(kToolsPage, tools, true);
}

// All four open slots go through here, so setting runDialog replaces exec() for each of them; the
// result code is ignored by every caller.
int EquivalentsWindowPage::show(QDialog& dialog) {
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void EquivalentsWindowPage::report(const std::exception& error) {
    context_.host.reportError(error);
}

// Reads the catalogue grid's current state: visibility of the three status columns, the three
// balance columns and the box-quantity column, captions of the balance columns, and whether the
// toolbar shows its StokHareket command.
MuadilSiparisFields EquivalentsWindowPage::equivalentsFields(const QString& muadilKod) const {
    namespace key = catalogue::layout::key;
    const catalogue::layout::ColumnLayout& grid = search_.gridLayout().columns();
    const auto visible = [&grid](const char* k) { return grid.isVisible(QString::fromLatin1(k)); };
    const auto caption = [&grid](const char* k, const QString& fallback) {
        const grid::ColumnSpec* column = grid.find(QString::fromLatin1(k));
        // A key missing from the grid layout keeps the default caption from MuadilSiparisFields,
        // e.g. "Bakiye 1" for StokBakiye1.
        return column ? column->caption : fallback;
    };
    MuadilSiparisFields fields;
    fields.fMuadilID = muadilKod;
    fields.fStokDurumVisible = visible(key::StokDurum);
    fields.fStokDurum1Visible = visible(key::StokDurum1);
    fields.fStokDurum2Visible = visible(key::StokDurum2);
    fields.fStokBakiyeVisible = visible(key::StokBakiye);
    fields.fStokBakiye1Visible = visible(key::StokBakiye1);
    fields.fStokBakiye2Visible = visible(key::StokBakiye2);
    fields.fStokBakiyeCaption = caption(key::StokBakiye, fields.fStokBakiyeCaption);
    fields.fStokBakiye1Caption = caption(key::StokBakiye1, fields.fStokBakiye1Caption);
    fields.fStokBakiye2Caption = caption(key::StokBakiye2, fields.fStokBakiye2Caption);
    fields.koliAdetVisible = visible(key::Br2Payda);
    const QAction* stokHareket = context_.toolbar.command(shell::Command::StokHareket);
    // A missing action counts as hidden, so the dialog's "Stok Hareket" entry then stays off.
    fields.stokHareketVisible = stokHareket && stokHareket->isVisible();
    return fields;
}

void EquivalentsWindowPage::openEquivalents(const QString& muadilKod) {
    db::Database* site = context_.site();
    // Without a site connection nothing opens and nothing is reported.
    if (!site)
        return;
    TfrmMuadilSiparis dialog(*site, context_.user, context_.interaction,
                             equivalentsFields(muadilKod), context_.host.dialogParent());
    // Connects a dialog signal to the page signal only when the page signal already has a
    // receiver; the dialog's load() checks its own receivers, so an entry nobody handles stays
    // hidden.
    const auto forward = [this, &dialog](auto dialogSignal, auto pageSignal) {
        if (isSignalConnected(QMetaMethod::fromSignal(pageSignal)))
            connect(&dialog, dialogSignal, this, pageSignal);
    };
    forward(&TfrmMuadilSiparis::picturesRequested, &EquivalentsWindowPage::picturesRequested);
    forward(&TfrmMuadilSiparis::stockMovementsRequested,
            &EquivalentsWindowPage::stockMovementsRequested);
    forward(&TfrmMuadilSiparis::customerStockMovementsRequested,
            &EquivalentsWindowPage::customerStockMovementsRequested);
    connect(&dialog, &TfrmMuadilSiparis::basketChanged, this,
            &EquivalentsWindowPage::basketChanged);
    // load() must come after the connections above because it reads them; an exception from it
    // goes to report() and the dialog is not shown.
    try {
        dialog.load();
        show(dialog);
    } catch (const std::exception& error) {
        report(error);
    }
}

void EquivalentsWindowPage::openComplementary(const QString& stokKodu) {
    db::Database* site = context_.site();
    if (!site)
        return;
    TfrmTamamlayiciUrun dialog(*site, context_.host.dialogParent());
    // Choosing a group runs the search page's complementary search directly.
    connect(&dialog, &TfrmTamamlayiciUrun::groupChosen, &search_,
            &catalogue::ui::SearchPage::complementarySearch);
    // Errors the dialog emits itself take the same report path as thrown ones.
    connect(&dialog, &TfrmTamamlayiciUrun::errorOccurred, this,
            [this](const std::exception& error) { report(error); });
    try {
        dialog.load(stokKodu);
        show(dialog);
    } catch (const std::exception& error) {
        report(error);
    }
}

// A maintenance window of the office tools: loaded, shown modally, its errors reported.
template <class Window> void EquivalentsWindowPage::openMaintenance() {
    db::Database* site = context_.site();
    if (!site)
        return;
    // Window needs a constructor taking (Database&, Interaction&, QWidget*), an errorOccurred
    // signal and load(); TfrmStokMuadil and TfrmTamamlayici are used here.
    Window window(*site, context_.interaction, context_.host.dialogParent());
    connect(&window, &Window::errorOccurred, this,
            [this](const std::exception& error) { report(error); });
    try {
        window.load();
        show(window);
    } catch (const std::exception& error) {
        report(error);
    }
}

void EquivalentsWindowPage::openEquivalenceMaintenance() {
    openMaintenance<TfrmStokMuadil>();
}

void EquivalentsWindowPage::openComplementaryMaintenance() {
    openMaintenance<TfrmTamamlayici>();
}

} // namespace trelvanto::equivalents::ui
