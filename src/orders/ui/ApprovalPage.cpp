/*
 * Builds the approval list page: a button row, three option boxes, a multi-select grid and a
 * context menu. load reads the list through loadApprovalList into rows_ and gives the grid a copy
 * that differs only in the state text, so grid row indexes address rows_ directly; every action
 * reads its row from rows_ by the grid's current or selected index. Error display, the waybill and
 * aging windows, the busy indicator, the refresh timer and modal dimming are handed on through
 * signals. The error, waybill, aging and error-explanation paths are offered only when something
 * is connected, and each action fetches the site database through a service function.
 */
#include "orders/ui/ApprovalPage.h"

#include "grid/ui/GridView.h"
#include "orders/ApprovalList.h"
#include "orders/OrderLock.h"
#include "orders/OrderMessages.h"
#include "orders/ui/OrderDetailWindow.h"
#include "orders/ui/OrderLockDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::orders::ui {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

// The picture of a locked order: a small padlock, drawn into a file because the grid loads
// its icons by file name.
QString drawLockIcon(const QTemporaryDir& dir) {
    // An unusable temporary directory yields an empty path, so the grid gets no icon file.
    if (!dir.isValid())
        return {};
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(Qt::NoBrush);
    // A grey half-circle arc with two short legs forms the shackle; a filled rounded body is then
    // drawn over their lower ends.
    painter.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4, 5.5), QPointF(4, 8));
    painter.drawLine(QPointF(12, 5.5), QPointF(12, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 150, 30));
    painter.drawRoundedRect(QRectF(2, 7, 12, 8), 2, 2);
    painter.end();
    // The file is written into the directory passed in, the page's iconDir_, so it stays on disk
    // only while that directory exists.
    const QString path = dir.filePath(QStringLiteral("kilit.png"));
    image.save(path, "PNG");
    return path;
}

// The rows as the grid shows them: the state code of "İşlem Durumu" as its text. Row order
// and every other value stay as read, so the grid's rows address the rows as read.
db::RecordSet presented(const db::RecordSet& rows) {
    const int state = rows.columnIndex(str("ONAYLANMIS"));
    // Without the state column, the rows go to the grid unchanged.
    if (state < 0)
        return rows;
    db::RecordSet shown(rows.columns());
    for (const db::Row row : rows) {
        QVariantList values = row.values();
        // Only the shown copy gets the text; rows_ keeps the code, which is why updateEntries
        // tests rows_ for "X".
        values[state] = text::stateText(values.at(state).toString());
        shown.appendRow(std::move(values));
    }
    return shown;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(str(name));
    return b;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(str(name));
    // Every box starts checked, so the first load leaves out locked orders.
    box->setChecked(true);
    return box;
}

} // namespace

ApprovalPage::ApprovalPage(ApprovalPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("ApprovalPage"));

    QPushButton* ac = button("btnSiparisAc", QStringLiteral("Sipariş Aç"), this);
    QPushButton* yenile = button("btnYenile", QStringLiteral("Yenile"), this);
    QPushButton* kilit = button("btnKilit", QStringLiteral("Kilitle / Aç"), this);
    ses_ = checkBox("chkSes", QStringLiteral("Ses"), this);
    mesaj_ = checkBox("chkMesaj", QStringLiteral("Mesaj"), this);
    kilitli_ = checkBox("chkKilit", QStringLiteral("Kilitliler Gelmesin"), this);
    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ac, yenile, kilit, ses_, mesaj_, kilitli_})
        top->addWidget(w);
    top->addStretch(1);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdSiparisOnay"));
    std::vector<grid::ColumnSpec> columns = approvalColumns();
    const QString lockIcon = drawLockIcon(iconDir_);
    for (grid::ColumnSpec& column : columns)
        for (auto it = column.icons.begin(); it != column.icons.end(); ++it)
            it.value() = lockIcon;
    grid_->setColumns(std::move(columns));
    grid_->setFooters(approvalSummaries());
    grid_->setMultiSelect(true);
    grid_->setIncrementalSearch(true);
    grid::GridHooks hooks;
    // Only the kilitli column, matched without regard to case, gets a hint; every other cell gets
    // an empty one.
    hooks.cellHint = [](const db::Row& row, const grid::ColumnSpec& column) {
        return column.field.compare(QLatin1String("kilitli"), Qt::CaseInsensitive) == 0
                   ? lockHint(row)
                   : QString();
    };
    grid_->setHooks(std::move(hooks));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmSiparisOnay"));
    QAction* hata = popup_->addAction(QStringLiteral("Hata  Göster"));
    hata->setObjectName(QStringLiteral("mmHataGoster"));
    QAction* aktar = popup_->addAction(QStringLiteral("Netsis'e Aktar ve Yazdır"));
    aktar->setObjectName(QStringLiteral("mmNetsiseAktarYazdir"));
    // The menu is opened from the table's own signal so its entries can be refreshed first.
    grid_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    connect(ac, &QPushButton::clicked, this, &ApprovalPage::siparisAc);
    connect(yenile, &QPushButton::clicked, this, &ApprovalPage::reload);
    connect(kilit, &QPushButton::clicked, this, &ApprovalPage::kilitleAc);
    connect(kilitli_, &QCheckBox::toggled, this, &ApprovalPage::reload);
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, &ApprovalPage::siparisAc);
    connect(grid_, &grid::ui::GridView::currentRowChanged, this, &ApprovalPage::updateEntries);
    connect(hata, &QAction::triggered, this, &ApprovalPage::hataGoster);
    connect(aktar, &QAction::triggered, this, &ApprovalPage::aktarVeYazdir);
    connect(grid_->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // Refreshed first, so "Hata  Göster" matches the row that is focused when the menu
                // opens.
                updateEntries();
                popup_->popup(grid_->tableView()->viewport()->mapToGlobal(at));
            });
    // Hides "Hata  Göster" until a failed row is focused.
    updateEntries();
}

ApprovalPage::~ApprovalPage() = default;

db::Database* ApprovalPage::site() const {
    // Null when no site service was given; every action then returns without doing anything.
    return services_.site ? services_.site() : nullptr;
}

void ApprovalPage::report(const std::exception& error) {
    reportError(errorCapture(), services_.interaction, error);
}

ErrorCapture ApprovalPage::errorCapture() {
    // Empty when nothing listens to errorOccurred; otherwise the capture emits that signal.
    if (!connected(QMetaMethod::fromSignal(&ApprovalPage::errorOccurred)))
        return {};
    return [this](const std::exception& error) { Q_EMIT errorOccurred(error); };
}

TransferPorts ApprovalPage::transferPorts() {
    TransferPorts ports;
    // The waybill port stays empty unless connected, so a single transfer never asks the waybill
    // question when no window could follow.
    if (connected(QMetaMethod::fromSignal(&ApprovalPage::waybillRequested)))
        ports.waybill = [this](const QString& cariKodu) { Q_EMIT waybillRequested(cariKodu); };
    ports.waitWindow = [this](bool shown) { Q_EMIT busyChanged(shown); };
    ports.listRefreshTimer = [this](bool on) { Q_EMIT refreshTimerWanted(on); };
    return ports;
}

int ApprovalPage::runModal(QDialog& dialog) {
    // The runDialog hook, when set, replaces the dialog's own exec.
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void ApprovalPage::reload() {
    load(kilitli_->isChecked());
}

void ApprovalPage::updateEntries() {
    // "Hata  Göster" for an order whose transfer failed ("X"), where its explanation window is
    // there.
    const int focused = grid_->currentRow();
    // The bounds check covers no current row (-1) and any index past rows_.
    const bool failed = focused >= 0 && focused < rows_.size() &&
                        rows_.row(focused).text(str("onaylanmis")) == QLatin1String("X");
    for (QAction* entry : popup_->actions()) {
        if (entry->objectName() == QLatin1String("mmHataGoster"))
            entry->setVisible(
                failed &&
                connected(QMetaMethod::fromSignal(&ApprovalPage::errorExplanationRequested)));
    }
}

void ApprovalPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateEntries();
    // The list is reloaded on showing only when a session service exists and reports an open
    // session.
    if (services_.sessionOpen && services_.sessionOpen())
        reload();
}

void ApprovalPage::load(bool kilitlilerGelmesin) {
    db::Database* db = site();
    if (!db)
        return;
    // The focused order number is kept across the reload, and that order is focused again if it is
    // still listed.
    const QVariant focused = grid_->currentValue(str("siparis_no"));
    try {
        rows_ = loadApprovalList(*db, kilitlilerGelmesin);
    } catch (const std::exception& error) {
        report(error);
        return;
    }
    // Remembered so the reload after the detail window repeats the filter of the last successful
    // load.
    lastKilit_ = kilitlilerGelmesin;
    grid_->setRecordSet(presented(rows_));
    if (focused.isValid()) {
        for (int row = 0; row < rows_.size(); ++row) {
            if (rows_.value(row, str("siparis_no")) == focused) {
                grid_->setCurrentRow(row);
                break;
            }
        }
    }
    updateEntries();
    Q_EMIT reloaded();
}

void ApprovalPage::siparisAc() {
    db::Database* db = site();
    if (!db)
        return;
    const std::optional<int> siparisNo =
        orderToOpen(rows_, grid_->currentRow(), services_.interaction);
    if (!siparisNo)
        return;
    // Dimming is switched off for the modal detail window and back on afterwards, also after an
    // error.
    Q_EMIT modalDimmingChanged(false);
    try {
        OrderDetailSeams seams;
        seams.erp = services_.erp.get();
        seams.transferPorts = transferPorts();
        if (connected(QMetaMethod::fromSignal(&ApprovalPage::agingRequested)))
            seams.showAging = [this](const QString& cariKodu) { Q_EMIT agingRequested(cariKodu); };
        // Passing the hook on makes dialogs opened from the detail window run the same way as this
        // page's own.
        seams.runDialog = runDialog;
        seams.errorCapture = errorCapture();
        TFrmSiparisDetay window(
            {*db, services_.properties, services_.user, services_.interaction, services_.clock},
            std::move(seams), *siparisNo, this);
        runModal(window);
    } catch (const std::exception& error) {
        report(error);
    }
    Q_EMIT modalDimmingChanged(true);
    // The list is read again because the window may have transferred, locked or changed the order.
    load(lastKilit_);
}

void ApprovalPage::kilitleAc() {
    db::Database* db = site();
    // The row is taken from rows_ by the grid's current index; with no rows or no focus, nothing
    // happens.
    const std::optional<db::Row> row = grid_->rowCount() > 0 && grid_->currentRow() >= 0
                                           ? std::optional<db::Row>(rows_.row(grid_->currentRow()))
                                           : std::nullopt;
    if (!db || !row)
        return;
    TfrmSiparisKilit dialog(*db, services_.user, services_.interaction, LockTarget::fromRow(*row),
                            this);
    dialog.errorCapture = errorCapture();
    // The list is reloaded only when the lock dialog was accepted.
    if (runModal(dialog) == QDialog::Accepted)
        reload();
}

void ApprovalPage::hataGoster() {
    const int focused = grid_->currentRow();
    if (focused >= 0 && focused < rows_.size())
        Q_EMIT errorExplanationRequested(rows_.row(focused));
}

void ApprovalPage::aktarVeYazdir() {
    db::Database* db = site();
    if (!db || !services_.erp)
        return;
    QList<db::Row> selected;
    // Selected grid indexes are mapped onto rows_; an index outside rows_ is dropped.
    for (int row : grid_->selectedRows())
        if (row >= 0 && row < rows_.size())
            selected.append(rows_.row(row));
    try {
        // Each run uses a fresh transfer object with the page's ports; its result is not used
        // here.
        OrderTransfer(*db, *services_.erp, services_.properties, services_.user,
                      services_.interaction, services_.clock, transferPorts())
            .transferList(selected);
    } catch (const std::exception& error) {
        report(error);
    }
    // The list is reloaded whether the run finished, stopped or threw, since earlier orders may
    // already be committed.
    reload();
}

} // namespace trelvanto::orders::ui
