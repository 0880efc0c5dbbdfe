/*
 * Builds and runs the modal detail dialog for one order number. The constructor lays out three
 * parts: the header with its finance box, the lines grid with its totals, and the transfer boxes
 * with the command buttons. Nothing is read until the first show calls load(), which opens the
 * order through detail_ and binds every view. Each command calls detail_ or an OrderTransfer, then
 * either accepts the dialog or binds the order and figures again. Exceptions go to report(), which
 * uses the seams' error capture or else a warning. fields_ maps order column names to read-only
 * boxes, so one pass in bindOrder fills both the header and the totals.
 */
#include "orders/ui/OrderDetailWindow.h"

#include "common/NumberFormat.h"
#include "grid/ui/GridView.h"
#include "placement/ui/OrderLineCorrectionDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace trelvanto::orders::ui {

namespace {

// Used for field names, object names and format strings; every literal passed to it here is plain
// ASCII.
QString str(const char* name) {
    return QString::fromLatin1(name);
}

// The lines grid: read-only, unsorted, the columns in their order. The three amounts the
// footer sums close the row, so that their sums stand under them.
std::vector<grid::ColumnSpec> lineColumns() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    // Each entry is field, caption and width, optionally followed by a display format and a
    // display kind.
    std::vector<ColumnSpec> columns{
        {str("SIRA"), QStringLiteral("Sira"), 40},
        {str("stok_kodu"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text},
        {str("stok_adi"), QStringLiteral("Ürün Adı"), 180},
        {str("sp_not"), QStringLiteral("Not"), 100},
        {str("marka"), QStringLiteral("Marka"), 80},
        {str("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 100, {}, DisplayKind::Text},
        {str("RAF_KODU"), QStringLiteral("Raf Kodu"), 70, {}, DisplayKind::Text},
        {str("brutfiyat"), QStringLiteral("Brüt Fiyatı"), 80, str(",0.00"), DisplayKind::Number},
        {str("miktar"), QStringLiteral("Miktar"), 60, str(",0"), DisplayKind::Number},
    };
    // Adds "Genel 1 %" to "Genel 3 %" and "İsk1 %" to "İsk6 %". Nine fixed columns, 3 + 6 discount
    // columns and the six below make 24 columns in all.
    for (int k = 1; k <= 3; ++k)
        columns.emplace_back(QStringLiteral("genel_isk%1").arg(k),
                             QStringLiteral("Genel %1 %").arg(k), 60);
    for (int k = 1; k <= 6; ++k)
        columns.emplace_back(QStringLiteral("isk%1").arg(k), QStringLiteral("İsk%1 %").arg(k), 50);
    // The net price shows three decimals, while the other money columns show two.
    columns.emplace_back(str("netfiyat"), QStringLiteral("Net Fiyat"), 80, str(",0.000"),
                         DisplayKind::Number);
    columns.emplace_back(str("nettoplam"), QStringLiteral("Net Toplam"), 90, str(",0.00"),
                         DisplayKind::Number);
    columns.emplace_back(str("stok_bakiye"), QStringLiteral("Stok Bakiye"), 70);
    columns.emplace_back(str("tutar"), QStringLiteral("Tutar"), 90, str(",0.00"),
                         DisplayKind::Number);
    columns.emplace_back(str("iskonto_yapilmis_tutar"), QStringLiteral("İskontolu Tutar"), 90,
                         str(",0.00"), DisplayKind::Number);
    columns.emplace_back(str("kdv_tutar"), QStringLiteral("KDV Tutarı"), 80, str(",0.00"),
                         DisplayKind::Number);
    // Sorting is switched off on every column, and again on the grid in buildLines, so the row
    // order stays as read.
    for (ColumnSpec& column : columns)
        column.sortable = false;
    return columns;
}

std::vector<grid::FooterSummary> lineFooters() {
    std::vector<grid::FooterSummary> footers;
    // One sum footer under each of the last three columns, all in the same money format.
    for (const char* field : {"tutar", "iskonto_yapilmis_tutar", "kdv_tutar"})
        footers.push_back({str(field), grid::SummaryKind::Sum, str("#,##0.00"), {}});
    return footers;
}

// The balance-follow combo: its only entries and the codes they stand for.
const std::pair<const char*, const char*> kSevkTipleri[] = {{"N", "NORMAL SEVKİYAT"},
                                                            {"A", "ACİL SEVKİYAT"}};

// The order's totals, shown as money.
const QStringList kTotalFields{QStringLiteral("brut_toplam"), QStringLiteral("iskonto"),
                               QStringLiteral("aratoplam"), QStringLiteral("kdv"),
                               QStringLiteral("genel_toplam")};

QLineEdit* readOnlyBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// Sets the object name from the Latin-1 name; the caption may hold any text.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(str(name));
    return b;
}

} // namespace

// Members are initialised in declaration order, so detail_ is built from the parameter's
// references after services_ and seams_ are set. No query runs here.
TFrmSiparisDetay::TFrmSiparisDetay(OrderWindowServices services, OrderDetailSeams seams,
                                   int siparisNo, QWidget* parent)
    : QDialog(parent), services_(services), seams_(std::move(seams)),
      detail_(services.site, services.properties, services.user, services.interaction,
              services.clock),
      siparisNo_(siparisNo) {
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    resize(1100, 720);

    auto* page = new QVBoxLayout(this);
    buildHeader(page);
    buildLines(page);
    buildTransferBoxes(page);

    // Connected only after buildTransferBoxes has created the buttons; before that the pointers
    // are still null.
    connect(aktar_, &QPushButton::clicked, this, &TFrmSiparisDetay::netsiseAktar);
    connect(sil_, &QPushButton::clicked, this, &TFrmSiparisDetay::siparisSil);
    connect(onay_, &QPushButton::clicked, this, &TFrmSiparisDetay::muhasebeOnay);
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

void TFrmSiparisDetay::buildHeader(QVBoxLayout* page) {
    auto* header = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    header->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    auto* form = new QGridLayout(header);
    const struct {
        const char* field;
        const char* name;
        const char* caption;
    } boxes[] = {{"siparis_no", "edtSipNo", "Sipariş No"},
                 {"cari_kodu", "edtCariKodu", "Cari Kodu"},
                 {"cari_isim", "edtCariIsim", "Cari İsim"},
                 {"tarih", "edtTarih", "Tarih"},
                 {"plasiyermi", "edtPlasiyermi", "Plasiyer mi"},
                 {"plasiyer_kodu", "edtPlasiyerKodu", "Plasiyer"},
                 {"siparis_not", "edtSiparisNot", "Not"},
                 {"SEVKFIRMA", "edtSevkFirma", "Sevk Firma"}};
    // Two boxes per grid row: row at/2, label in column (at%2)*2 and box beside it. For example,
    // tarih (at=3) lands on row 1, columns 2 and 3. After the eight boxes at is 8, so the combo
    // goes on row 4.
    int at = 0;
    for (const auto& box : boxes) {
        QLineEdit* edit = readOnlyBox(str(box.name), header);
        fields_.insert(str(box.field), edit);
        form->addWidget(new QLabel(QString::fromUtf8(box.caption), header), at / 2, (at % 2) * 2);
        form->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    sevkTipi_ = new QComboBox(header);
    sevkTipi_->setObjectName(QStringLiteral("cmbSevkTipi"));
    // Each item's data holds its code, N or A, which bindOrder looks up with findData. The combo
    // is display-only.
    for (const auto& [code, caption] : kSevkTipleri)
        sevkTipi_->addItem(QString::fromUtf8(caption), str(code));
    sevkTipi_->setEnabled(false);
    form->addWidget(new QLabel(QStringLiteral("Bakiye Takip"), header), at / 2, 0);
    form->addWidget(sevkTipi_, at / 2, 1);

    auto* branch = new QHBoxLayout;
    sube_ = new QSpinBox(this);
    sube_->setObjectName(QStringLiteral("edtSubeKodu"));
    // Branch and warehouse stay editable, and their values are posted before each transfer.
    sube_->setRange(0, 9999);
    depo_ = new QSpinBox(this);
    depo_->setObjectName(QStringLiteral("edtDepoKodu"));
    depo_->setRange(0, 9999);
    branch->addWidget(new QLabel(QStringLiteral("Şube / Depo "), this));
    branch->addWidget(sube_);
    branch->addWidget(depo_);
    branch->addStretch();

    auto* finance = new QGroupBox(QStringLiteral("Finans"), this);
    finance->setObjectName(QStringLiteral("grpFinans"));
    auto* financeForm = new QFormLayout(finance);
    borc_ = readOnlyBox(QStringLiteral("edtBorc"), finance);
    alacak_ = readOnlyBox(QStringLiteral("edtAlacak"), finance);
    bakiye_ = readOnlyBox(QStringLiteral("edtBakiye"), finance);
    puan_ = readOnlyBox(QStringLiteral("edtPuan"), finance);
    financeForm->addRow(QStringLiteral("Borç"), borc_);
    financeForm->addRow(QStringLiteral("Alacak"), alacak_);
    financeForm->addRow(QStringLiteral("Bakiye"), bakiye_);
    financeForm->addRow(QStringLiteral("PUAN"), puan_);
    QPushButton* aging = button("btnYaslandirma", QStringLiteral("..."), finance);
    aging->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    financeForm->addRow(QString(), aging);
    connect(aging, &QPushButton::clicked, this, &TFrmSiparisDetay::yaslandirma);
    // Without an aging report to show, there is no button for it.
    aging->setVisible(bool(seams_.showAging));

    auto* left = new QVBoxLayout;
    left->addWidget(header);
    left->addLayout(branch);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(finance);
    page->addLayout(top);
}

void TFrmSiparisDetay::buildLines(QVBoxLayout* page) {
    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdSiparisDetay"));
    grid_->setColumns(lineColumns());
    grid_->setFooters(lineFooters());
    grid_->setSortingEnabled(false);
    grid::GridHooks hooks;
    hooks.rowStyle = [](const db::Row& line) { return detailLineStyle(line); };
    grid_->setHooks(std::move(hooks));
    page->addWidget(grid_, 1);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmSiparisDetay"));
    QAction* deleteLine = popup_->addAction(QStringLiteral("Satir Sil"));
    deleteLine->setObjectName(QStringLiteral("mmSatirSil"));
    connect(deleteLine, &QAction::triggered, this, &TFrmSiparisDetay::satirSil);
    // The custom policy is required for customContextMenuRequested to fire. The point arrives in
    // viewport coordinates and is mapped to global coordinates for the popup.
    grid_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                popup_->popup(grid_->tableView()->viewport()->mapToGlobal(at));
            });
    // The edit is gated on the detail's current rule each time, not at build time.
    connect(grid_, &grid::ui::GridView::rowDoubleClicked, this, [this] {
        if (detail_.lineEditAllowed())
            editFocusedLine();
    });

    auto* totals = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    totals->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* row = new QHBoxLayout(totals);
    const struct {
        const char* field;
        const char* name;
        const char* caption;
    } boxes[] = {{"brut_toplam", "edtBrutTutar", "Brüt Tutar"},
                 {"iskonto", "edtIskonto", "İskonto"},
                 {"aratoplam", "edtAraToplam", "Ara Toplam"},
                 {"kdv", "edtKdv", "KDV"},
                 {"genel_toplam", "edtGenelToplam", "Genel Toplam"}};
    // The total boxes also go into fields_, so bindOrder fills them and formats them as money
    // through kTotalFields.
    for (const auto& box : boxes) {
        QLineEdit* edit = readOnlyBox(str(box.name), totals);
        edit->setAlignment(Qt::AlignRight);
        fields_.insert(str(box.field), edit);
        row->addWidget(new QLabel(QString::fromUtf8(box.caption), totals));
        row->addWidget(edit);
    }
    page->addWidget(totals);
}

void TFrmSiparisDetay::buildTransferBoxes(QVBoxLayout* page) {
    auto* group = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    group->setObjectName(QStringLiteral("grpNetsisBilgi"));
    auto* row = new QHBoxLayout(group);
    siparisNoBox_ = new QLineEdit(group);
    siparisNoBox_->setObjectName(QStringLiteral("edtSiparisNo"));
    siparisNoBox_->setMaxLength(15);
    tarih_ = new QDateEdit(group);
    tarih_->setObjectName(QStringLiteral("dtSipTarih"));
    tarih_->setCalendarPopup(true);
    tarih_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    basim_ = new QCheckBox(QStringLiteral("Basım"), group);
    basim_->setObjectName(QStringLiteral("chkBasim"));
    seriNo_ = new QLineEdit(group);
    seriNo_->setObjectName(QStringLiteral("edtSeriNo"));
    seriNo_->setMaxLength(1);
    seriNo_->setMaximumWidth(30);
    plasiyer_ = new QComboBox(group);
    plasiyer_->setObjectName(QStringLiteral("cmbPlasiyer"));
    auto* plasiyerLabel = new QLabel(QStringLiteral("Plasiyer Kodu"), group);
    plasiyerLabel->setObjectName(QStringLiteral("lblPlasiyer"));
    plasiyerLabel_ = plasiyerLabel;
    // Hidden until load() finds that sales reps are to be shown.
    plasiyer_->setVisible(false);
    plasiyerLabel_->setVisible(false);
    row->addWidget(new QLabel(QStringLiteral("Sipariş No"), group));
    row->addWidget(siparisNoBox_);
    row->addWidget(tarih_);
    row->addWidget(basim_);
    row->addWidget(new QLabel(QStringLiteral("Seri"), group));
    row->addWidget(seriNo_);
    row->addWidget(plasiyerLabel_);
    row->addWidget(plasiyer_);
    page->addWidget(group);

    auto* bottom = new QHBoxLayout;
    cevap_ = new QLineEdit(this);
    cevap_->setObjectName(QStringLiteral("edtCevap"));
    cevap_->setMaxLength(280);
    bottom->addWidget(new QLabel(QStringLiteral("Cevap"), this));
    bottom->addWidget(cevap_, 1);
    aktar_ = button("btnNetsiseAktar", QStringLiteral("Netsis'e Aktar"), this);
    sil_ = button("btnSiparisSil", QStringLiteral("Siparişi Sil"), this);
    onay_ = button("btnMuhasebeOnay", QStringLiteral("Muhasebe Onay"), this);
    bottom->addWidget(aktar_);
    bottom->addWidget(sil_);
    bottom->addWidget(onay_);
    page->addLayout(bottom);
}

void TFrmSiparisDetay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // setUpDone_ is set at the start of load(), so an explicit load() before showing prevents a
    // second one on show.
    if (!setUpDone_)
        load();
}

bool TFrmSiparisDetay::load() {
    setUpDone_ = true;
    const bool loaded = detail_.open(siparisNo_);
    const TransferBoxes& boxes = detail_.transferBoxes();
    // The transfer boxes and all bindings run even when the open fails, so the window shows
    // whatever was read before returning false.
    tarih_->setDate(boxes.siparisTarihi);
    basim_->setChecked(boxes.basim);
    seriNo_->setText(boxes.seriNo);
    bindOrder();
    bindFigures();
    if (!loaded)
        return false;

    sil_->setVisible(detail_.showDeleteButton());
    onay_->setVisible(detail_.showApprovalButton());
    if (detail_.showRepresentatives()) {
        // The current rep is the one whose code equals the order's card rep. If none matches, the
        // first item added stays current, because adding to an empty combo selects index 0.
        try {
            const QString kart =
                detail_.order() ? detail_.order()->text(str("kart_plasiyer_kodu")) : QString();
            for (const db::Row& rep : detail_.representatives()) {
                const QString code = rep.text(str("PLASIYER_KODU"));
                plasiyer_->addItem(code + QStringLiteral("  ") + rep.text(str("PLASIYER_ACIKLAMA")),
                                   code);
                if (code == kart)
                    plasiyer_->setCurrentIndex(plasiyer_->count() - 1);
            }
        } catch (const std::exception& error) {
            // A failed rep query is reported, but the combo is still shown with any items already
            // added.
            report(error);
        }
        plasiyer_->setVisible(true);
        plasiyerLabel_->setVisible(true);
    }
    return true;
}

void TFrmSiparisDetay::bindOrder() {
    const std::optional<db::Row>& order = detail_.order();
    // With no order every box is cleared. tarih is shown as dd.MM.yyyy, the five total fields as
    // money, and every other field as the row's text.
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        QString text;
        if (order) {
            const QVariant value = order->value(it.key());
            if (it.key() == QLatin1String("tarih"))
                text = db::variantToDate(value).toString(QStringLiteral("dd.MM.yyyy"));
            else if (kTotalFields.contains(it.key()))
                text = format::formatMoney(value.toDouble());
            else
                text = order->text(it.key());
        }
        it.value()->setText(text);
    }
    const QString sevkTipi = order ? order->text(str("SEVKTIPI")) : QString();
    // An unknown code makes findData return -1 and leaves nothing selected. The placeholder then
    // shows the raw code: for example, "X" leaves the combo empty-looking with "X" as placeholder.
    sevkTipi_->setCurrentIndex(sevkTipi_->findData(sevkTipi));
    sevkTipi_->setPlaceholderText(sevkTipi);
    // Without an order the spin boxes keep their previous values.
    if (order) {
        sube_->setValue(order->toInt(str("SUBE_KODU")));
        depo_->setValue(order->toInt(str("DEPO_KODU")));
    }
    // The lines are bound in every case, including when there is no order.
    grid_->setRecordSet(detail_.lines());
}

void TFrmSiparisDetay::bindFigures() {
    const std::optional<CustomerBalance>& balance = detail_.balance();
    // With no balance the three money boxes are cleared; the grade is always taken from the detail
    // as given.
    borc_->setText(balance ? format::formatMoney(balance->borc) : QString());
    alacak_->setText(balance ? format::formatMoney(balance->alacak) : QString());
    bakiye_->setText(balance ? format::formatMoney(balance->bakiye) : QString());
    puan_->setText(detail_.grade());
}

void TFrmSiparisDetay::report(const std::exception& error) {
    reportError(seams_.errorCapture, services_.interaction, error);
}

QString TFrmSiparisDetay::cariKodu() const {
    // Read from the header box, so it is the text as last bound. The key is always present,
    // because buildHeader inserts it.
    return fields_.value(str("cari_kodu"))->text();
}

void TFrmSiparisDetay::netsiseAktar() {
    // Without an ERP the command returns silently, without touching the outcome.
    if (!seams_.erp)
        return;
    try {
        // Posted first, so a failure here stops the transfer before any request is made.
        detail_.postBranchAndWarehouse(sube_->value(), depo_->value());
        SingleTransferRequest request;
        request.siparisNoBox = siparisNoBox_->text();
        request.tarih = tarih_->date();
        request.basim = basim_->isChecked();
        request.seriNo = seriNo_->text();
        // An empty rep combo gives an invalid current data, which converts to an empty code.
        request.plasiyerKodu = plasiyer_->currentData().toString();
        request.cevap = cevap_->text();
        OrderTransfer transfer(services_.site, *seams_.erp, services_.properties, services_.user,
                               services_.interaction, services_.clock, seams_.transferPorts);
        const SingleTransferResult result = transfer.transferOne(siparisNo_, request);
        // The outcome is recorded before a possible accept(); an exception leaves the previous
        // outcome in place.
        transferOutcome_ = result.outcome;
        siparisNoBox_->setText(result.siparisNoBox);
        if (result.outcome == TransferOutcome::FocusOrderNumber)
            siparisNoBox_->setFocus();
        if (result.closesWindow())
            accept();
    } catch (const std::exception& error) {
        report(error);
    }
}

void TFrmSiparisDetay::siparisSil() {
    try {
        // The dialog closes only when the deletion reports Done; any other result leaves it open.
        if (detail_.deleteOrder() == CommandResult::Done)
            accept();
    } catch (const std::exception& error) {
        report(error);
    }
}

void TFrmSiparisDetay::muhasebeOnay() {
    try {
        const QString cari = cariKodu();
        // The customer code is read once, before approving. The callback is handed to approve()
        // and does nothing when no aging seam is set.
        const auto aging = [this, cari] {
            if (seams_.showAging)
                seams_.showAging(cari);
        };
        if (detail_.approve(aging) == CommandResult::Done)
            accept();
    } catch (const std::exception& error) {
        report(error);
    }
}

void TFrmSiparisDetay::satirSil() {
    const std::optional<db::Row> line = grid_->currentRecord();
    if (!line)
        return;
    try {
        // The line is identified by its inckeyno value, not by its grid position.
        detail_.deleteLine(line->toInt(str("inckeyno")));
    } catch (const std::exception& error) {
        report(error);
    }
    // Rebound even after an error, so the grid and totals show what the detail holds now.
    bindOrder();
    bindFigures();
}

void TFrmSiparisDetay::editFocusedLine() {
    const std::optional<db::Row> line = grid_->currentRecord();
    if (!line)
        return;
    // Only the row index is kept, not the line's key, for restoring focus afterwards.
    const int focused = grid_->currentRow();
    {
        // The editor lives in this inner scope, so it is destroyed before the view is rebound.
        placement::ui::TfrmSepetStokGuncel editor(services_.site, services_.interaction, *line,
                                                  detail_.lineDiscountsLocked(), this);
        if (seams_.runDialog)
            seams_.runDialog(editor);
        else
            editor.exec();
    }
    // Whatever the editor's outcome: the lines, the totals and the grade afresh.
    try {
        detail_.afterLineEdit();
    } catch (const std::exception& error) {
        report(error);
    }
    bindOrder();
    bindFigures();
    // Focus returns to the same index only if it still exists. For example, with row 5 focused and
    // only 5 rows left, focus is not restored.
    if (focused >= 0 && focused < grid_->rowCount())
        grid_->setCurrentRow(focused);
}

void TFrmSiparisDetay::yaslandirma() {
    // Uses the customer code shown in the header; does nothing without an aging seam.
    if (seams_.showAging)
        seams_.showAging(cariKodu());
}

} // namespace trelvanto::orders::ui
