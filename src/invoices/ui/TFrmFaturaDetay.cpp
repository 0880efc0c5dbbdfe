/*
 * Shows one invoice or waybill read from the database in a read-only two-page dialog, plus a small
 * dialog that shows a tracking page in an embedded browser. The constructor builds every widget
 * and gives each one an object name, reads the document with readInvoiceDocument, and then calls
 * fill(). fill() finds the widgets again through findChild by those names and writes the header,
 * explanation, line and total values into them. The buttons and the lines grid's context menu lead
 * to printing, the e-document link, cargo tracking, copying a cell and the Excel export. All of
 * these work on the document_ read once at construction.
 */
#include "invoices/ui/TFrmFaturaDetay.h"

#include "accounts/AccountStatement.h"
#include "accounts/ui/ReportPrinter.h"
#include "common/Interaction.h"
#include "common/NumberFormat.h"
#include "grid/ui/ExcelSaveDialog.h"
#include "grid/ui/GridView.h"
#include "invoices/ui/LinkOpener.h"
#include "shell/Properties.h"
#include "web/ui/WebView.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::invoices::ui {

namespace {

// Decodes the literal as UTF-8 because the captions and field names contain Turkish letters.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// This pattern is shared by every money column of the lines grid: thousands grouped, two decimals,
// and a minus sign for negatives.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// Defines the lines grid columns in display order. Money columns use kMoney. Quantity and discount
// columns are 50 pixels wide with no pattern, so they show their plain number.
std::vector<grid::ColumnSpec> lineColumns() {
    const auto number = [](const char* field, const char* caption, int width) {
        return grid::ColumnSpec(str(field), str(caption), width, kMoney, grid::DisplayKind::Number);
    };
    const auto rate = [](const char* field, const char* caption) {
        return grid::ColumnSpec(str(field), str(caption), 50, {}, grid::DisplayKind::Number);
    };
    return {
        {str("STOK_KODU"), str("Stok Kodu"), 120, {}, grid::DisplayKind::Text},
        {str("STOK_ADI"), str("Stok Adı"), 190},
        {str("URETICI_KODU"), str("Üretici Kodu"), 95, {}, grid::DisplayKind::Text},
        rate("STHAR_GCMIK", "Miktar"),
        number("STHAR_BF", "Brüt Fiyat", 85),
        number("STHAR_NF", "Net Fiyat", 85),
        rate("ISK1", "1.İsk."),
        rate("STHAR_SATISK2", "2.İsk."),
        rate("STRA_SATISK3", "3.İsk."),
        rate("STRA_SATISK4", "İsk 4"),
        rate("STRA_SATISK5", "İsk 5"),
        rate("STRA_SATISK6", "İsk 6"),
        number("NETTUTAR", "Net Tutar", 100),
    };
}

} // namespace

// Widget object names must match the names used in fill() and the property names the header
// describes. fill() looks every widget up by name and dereferences the result without a check.
TFrmFaturaDetay::TFrmFaturaDetay(InvoiceDetailServices services, const DocumentKey& key,
                                 const QString& customerName, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), key_(key), customerName_(customerName) {
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1100, 640);
    auto* layout = new QVBoxLayout(this);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcFaturaDetay"));
    layout->addWidget(pages_, 1);

    // --- "Üst Bilgiler / Kalem Bilgileri"
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("tabUstBilgiler"));
    auto* topLayout = new QVBoxLayout(top);
    auto* header = new QHBoxLayout;
    auto* fixed = new QGroupBox(QStringLiteral("Sabit Bilgiler"));
    fixed->setObjectName(QStringLiteral("grpSabitBilgiler"));
    auto* fixedGrid = new QGridLayout(fixed);
    const std::pair<const char*, const char*> fixedFields[] = {
        {"edtNumara", "Numara"},       {"edtTarih", "Tarih"},        {"edtCariKod", "Cari Kod"},
        {"edtCariIsim", "Cari İsim"},  {"edtKdvDahil", "KDV Dahil"}, {"edtTipi", "Tipi"},
        {"edtOzelKod1", "Özel Kod1"},  {"edtOzelKod2", "Özel Kod2"}, {"edtAciklama", "Açıklama"},
        {"edtExpRefNo", "Exp.Ref.No"}, {"edtKTarihi", "K Tarihi"},   {"edtKosulKodu", "Koşul Kodu"},
    };
    // Places the twelve fixed fields two to a row, each as a label column and an edit column. For
    // i = 5 ("edtTipi") this gives row 5/2 = 2, label column 2 and edit column 3, so the twelve
    // fields fill six rows.
    int i = 0;
    for (const auto& [name, caption] : fixedFields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(str(name));
        edit->setReadOnly(true);
        fixedGrid->addWidget(new QLabel(str(caption)), i / 2, (i % 2) * 2);
        fixedGrid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // The stretch factors 3 and 1 make the fixed group take three quarters of the header width.
    header->addWidget(fixed, 3);
    auto* explanations = new QGroupBox(QStringLiteral("Açıklamalar"));
    explanations->setObjectName(QStringLiteral("grpAciklamalar"));
    auto* expForm = new QFormLayout(explanations);
    const std::pair<const char*, const char*> expFields[] = {
        {"edtKoliAdedi", "Koli Adedi"},
        {"edtKargo", "Kargo"},
        {"edtBakiyeTakip", "Bakiye Takip"},
        {"edtIstenenSevk", "İstenen Sevk"},
    };
    for (const auto& [name, caption] : expFields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(str(name));
        edit->setReadOnly(true);
        expForm->addRow(str(caption), edit);
    }
    header->addWidget(explanations, 1);
    topLayout->addLayout(header);

    grid_ = new grid::ui::GridView;
    grid_->setObjectName(QStringLiteral("grdFaturaSatir"));
    grid_->setColumns(lineColumns());
    topLayout->addWidget(grid_, 1);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pmFaturaSatir"));
    QAction* copy = menu_->addAction(QStringLiteral("Kopyala"));
    copy->setObjectName(QStringLiteral("mmKopyala"));
    connect(copy, &QAction::triggered, this, &TFrmFaturaDetay::copyCell);
    QAction* excel = menu_->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmFaturaExcel"));
    connect(excel, &QAction::triggered, this, &TFrmFaturaDetay::exportLines);
    // The table's customContextMenuRequested gives a position in viewport coordinates, so the
    // popup maps that position from the viewport and not from the table.
    grid_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                menu_->popup(grid_->tableView()->viewport()->mapToGlobal(at));
            });

    auto* panels = new QHBoxLayout;
    const std::pair<const char*, const char*> panelFields[] = {
        {"lblTopMik", "Top.Mik."},
        {"lblToplamTutar", "Toplam Tutar"},
        {"lblGenelToplam", "Genel Toplam"},
    };
    panels->addStretch(1);
    for (const auto& [name, caption] : panelFields) {
        panels->addWidget(new QLabel(str(caption) + QStringLiteral(" :")));
        auto* value = new QLabel;
        value->setObjectName(str(name));
        value->setMinimumWidth(110);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        panels->addWidget(value);
    }
    topLayout->addLayout(panels);
    pages_->addTab(top, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // --- "Toplam Bilgileri"
    auto* totals = new QWidget;
    totals->setObjectName(QStringLiteral("tabToplamBilgileri"));
    auto* totalsGrid = new QGridLayout(totals);
    const std::pair<const char*, const char*> totalFields[] = {
        {"edtBrutToplam", "Brüt Toplam"},    {"edtSatIsk", "İsk. %"},
        {"edtGenIsk1", "Genel İsk 1"},       {"edtGenIsk2", "Genel İsk 2"},
        {"edtGenIsk3", "Genel İsk 3"},       {"edtAltMaliyet1", "Alt Maliyet 1"},
        {"edtAltMaliyet2", "Alt Maliyet 2"}, {"edtVadeGun", "Vade Gün"},
        {"edtVadeTarih", "Vade Tarih"},      {"edtAraToplam", "Ara Toplam"},
        {"edtToplamKdv", "Toplam KDV"},      {"edtTopGenelToplam", "Genel Toplam"},
    };
    // Restarts the shared counter so that each total gets its own row, rows 0 to 11 in the order
    // of totalFields.
    i = 0;
    for (const auto& [name, caption] : totalFields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(str(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        totalsGrid->addWidget(new QLabel(str(caption)), i, 0);
        totalsGrid->addWidget(edit, i, 1);
        ++i;
    }
    // The general discounts' rates beside their amounts.
    for (int k = 1; k <= 3; ++k) {
        auto* rate = new QLineEdit;
        rate->setObjectName(QStringLiteral("edtGenIsk%1O").arg(k));
        rate->setReadOnly(true);
        rate->setAlignment(Qt::AlignRight);
        // Row 1 + k lines each rate box up with its amount: edtGenIsk1 to edtGenIsk3 are entries 2
        // to 4 of totalFields. The boxes' names edtGenIsk1O to edtGenIsk3O are the names fill()
        // writes the rates into.
        totalsGrid->addWidget(new QLabel(QStringLiteral("İsk %")), 1 + k, 2);
        totalsGrid->addWidget(rate, 1 + k, 3);
    }
    // Here i is 12, one past the last total row, so the spare height goes below the totals.
    // Stretching column 4 keeps the four used columns at their natural width on the left.
    totalsGrid->setRowStretch(i, 1);
    totalsGrid->setColumnStretch(4, 1);
    pages_->addTab(totals, QStringLiteral("Toplam Bilgileri"));

    // --- buttons
    auto* buttons = new QHBoxLayout;
    btnEBelge_ = new QPushButton(QStringLiteral("E-Belge Getir"));
    btnEBelge_->setObjectName(QStringLiteral("btnEBelgeGetir"));
    btnKargo_ = new QPushButton(QStringLiteral("Kargom Nerede"));
    btnKargo_->setObjectName(QStringLiteral("btnKargomNerede"));
    auto* btnBasim = new QPushButton(QStringLiteral("Basım Yap"));
    btnBasim->setObjectName(QStringLiteral("btnBasimYap"));
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"));
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    buttons->addWidget(btnEBelge_);
    buttons->addWidget(btnKargo_);
    buttons->addStretch(1);
    buttons->addWidget(btnBasim);
    buttons->addWidget(btnTamam);
    layout->addLayout(buttons);
    connect(btnEBelge_, &QPushButton::clicked, this, &TFrmFaturaDetay::openEDocument);
    connect(btnKargo_, &QPushButton::clicked, this, &TFrmFaturaDetay::trackCargo);
    connect(btnBasim, &QPushButton::clicked, this, &TFrmFaturaDetay::print);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    // The tracking button is shown only when the configured CompanyBr equals this literal brand.
    // The e-document button stays hidden unless fill() finds an e-document.
    btnKargo_->setVisible(services_.properties.CompanyBr == QLatin1String("Velsor"));
    btnEBelge_->setVisible(false);
    // The document is read before fill() runs because fill() reads only from document_. If the
    // read throws, the exception leaves the constructor.
    document_ = readInvoiceDocument(services_.site, key_);
    fill();
    grid_->tableView()->setFocus();
}

// Returns nullptr when no child line edit has that object name.
QLineEdit* TFrmFaturaDetay::field(const QString& name) {
    return findChild<QLineEdit*>(name);
}

void TFrmFaturaDetay::fill() {
    // The customer name and the lines are set even when the document has no header. Without a
    // header the early return leaves every other field, the panels and the e-document button as
    // the constructor left them.
    field(QStringLiteral("edtCariIsim"))->setText(customerName_);
    grid_->setRecordSet(document_.lines);
    if (!document_.header)
        return;
    const db::Row& h = *document_.header;
    const auto money = [](double v) { return format::formatMoney(v); };
    const auto text = [&h](const char* f) { return h.text(str(f)); };
    const auto setText = [this](const char* name, const QString& value) {
        field(str(name))->setText(value);
    };
    setText("edtNumara", text("FATIRS_NO"));
    // Dates are shown as day.month.year, for example 05.03.2024.
    setText("edtTarih", h.date(str("TARIH")).toString(QStringLiteral("dd.MM.yyyy")));
    setText("edtCariKod", text("CARI_KODU"));
    setText("edtKdvDahil", text("KDV_DAHILMI"));
    setText("edtTipi", documentTypeText(h.toInt(str("TIPI"))));
    setText("edtOzelKod1", text("KOD1"));
    setText("edtOzelKod2", text("KOD2"));
    setText("edtAciklama", text("ACIKLAMA"));
    setText("edtExpRefNo", text("EXPORTREFNO"));
    setText("edtKTarihi", h.dateTime(str("KAYITTARIHI")).toString(QStringLiteral("dd.MM.yyyy")));
    setText("edtKosulKodu", text("KOSULKODU"));
    // Only the first explanations row is shown. With no rows the four explanation boxes stay
    // empty.
    if (document_.explanations.size() > 0) {
        const db::Row ek = document_.explanations.row(0);
        setText("edtKoliAdedi", ek.text(str("ACIK1")));
        setText("edtKargo", ek.text(str("ACIK2")));
        setText("edtBakiyeTakip", ek.text(str("ACIK3")));
        setText("edtIstenenSevk", ek.text(str("ACIK4")));
    }
    // The quantity panel formats FATKALEM_ADEDI with the %g pattern and not the money pattern.
    findChild<QLabel*>(QStringLiteral("lblTopMik"))
        ->setText(format::formatString(str("%g"), {h.toDouble(str("FATKALEM_ADEDI"))}));
    // The "Toplam Tutar" panel and edtBrutToplam both show BRUTTUTAR. The "Genel Toplam" panel and
    // edtTopGenelToplam both show GENELTOPLAM.
    findChild<QLabel*>(QStringLiteral("lblToplamTutar"))
        ->setText(money(h.toDouble(str("BRUTTUTAR"))));
    findChild<QLabel*>(QStringLiteral("lblGenelToplam"))
        ->setText(money(h.toDouble(str("GENELTOPLAM"))));
    setText("edtBrutToplam", money(h.toDouble(str("BRUTTUTAR"))));
    setText("edtSatIsk", money(h.toDouble(str("SAT_ISKT"))));
    for (int k = 1; k <= 3; ++k) {
        // For k = 1 this writes the amount column GEN_ISK1T into edtGenIsk1 and the rate column
        // GEN_ISK1O into edtGenIsk1O. The constData pointer stays valid until the end of the full
        // expression, and setText's str() copies it before then.
        setText(QStringLiteral("edtGenIsk%1").arg(k).toUtf8().constData(),
                money(h.toDouble(QStringLiteral("GEN_ISK%1T").arg(k))));
        setText(QStringLiteral("edtGenIsk%1O").arg(k).toUtf8().constData(),
                format::formatString(str("%g"), {h.toDouble(QStringLiteral("GEN_ISK%1O").arg(k))}));
    }
    setText("edtAltMaliyet1", money(h.toDouble(str("FAT_ALTM1"))));
    setText("edtAltMaliyet2", money(h.toDouble(str("FAT_ALTM2"))));
    setText("edtVadeGun", QString::number(h.toInt(str("ODEMEGUNU"))));
    setText("edtVadeTarih", h.date(str("ODEMETARIHI")).toString(QStringLiteral("dd.MM.yyyy")));
    // The subtotal is computed by the document object; it is not read from a header column.
    setText("edtAraToplam", money(document_.araToplam()));
    setText("edtToplamKdv", money(h.toDouble(str("KDV"))));
    setText("edtTopGenelToplam", money(h.toDouble(str("GENELTOPLAM"))));
    // The button is shown here only when a header exists, because the early return above skips
    // this line otherwise.
    btnEBelge_->setVisible(document_.hasEDocument());
}

// Without a header, the report carries only the "Fatura Detay" subtitle and has no lines.
accounts::ReportDocument TFrmFaturaDetay::printout() const {
    if (!document_.header) {
        accounts::ReportDocument empty;
        empty.subtitle = QStringLiteral("Fatura Detay");
        return empty;
    }
    return invoicePrintout(document_, customerName_, services_.properties.FirmaUnvan);
}

void TFrmFaturaDetay::print() {
    accounts::ui::showReportPreview(printout(), this);
}

void TFrmFaturaDetay::openEDocument() {
    // Returns without a message unless ftirsip() is "1".
    if (document_.ftirsip() != QLatin1String("1"))
        return;
    // A missing e-document base address gets a caution message instead of an attempt to open the
    // link.
    if (services_.addresses.eBelgeBase.isEmpty()) {
        services_.interaction.inform(MessageKind::Caution, accounts::eDocumentBaseMissingMessage());
        return;
    }
    // When eDocumentLink yields no URL, nothing opens and no message is shown.
    if (const std::optional<QUrl> url = eDocumentLink(
            services_.site, document_, services_.addresses, services_.properties.MusteriID))
        services_.links.openExternal(*url);
}

void TFrmFaturaDetay::trackCargo() {
    // The tracking address is built from the invoice number of the key together with the
    // configured base address and customer number. The window is modal and lives on the stack, so
    // it is destroyed when exec() returns.
    TfrmKargoNerede window(cargoTrackingAddress(services_.addresses.kargoBase, key_.faturaNo,
                                                services_.addresses.kargoMusteriNo),
                           this);
    window.exec();
}

void TFrmFaturaDetay::copyCell() {
    // Copies the cell's display text, which is the formatted value as shown in the grid. Nothing
    // is copied when no cell is current.
    const QModelIndex index = grid_->tableView()->currentIndex();
    if (index.isValid())
        QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
}

void TFrmFaturaDetay::exportLines() {
    grid::ui::SaveToExcel(this, *grid_);
}

TfrmKargoNerede::TfrmKargoNerede(const QUrl& address, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    auto* view = new web::ui::WebView(this);
    view->setObjectName(QStringLiteral("WebBrowserKargo"));
    layout->addWidget(view);
    // The page starts loading at construction, before the caller executes the dialog.
    view->open(address);
}

} // namespace trelvanto::invoices::ui
