/*
 * Runs the "Sipariş Birleştirme" window. A customer, an order number, the branch and the request
 * check box choose which open lines "Stokları Getir" lists. The selected grid rows plus the
 * waybill fields are handed to WaybillMaker by "İrsaliye Oluştur". Three members must always
 * describe the same listing as the grid: listed_, explanations_ and the grid's record set. Every
 * edit of the key boxes goes through closeListing to clear them together. card_ holds the customer
 * card read when the customer or order box is left. reset runs after a waybill that resets, and
 * returns the window to its starting state.
 */
#include "waybills/ui/WaybillDialog.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "lookup/ui/Rehber.h"
#include "shell/Properties.h"
#include "waybills/ErpConnection.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/WaybillBuilder.h"
#include "waybills/WaybillMessages.h"
#include "waybills/WaybillPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::waybills::ui {

namespace {

QPushButton* lookupButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(28);
    // Without autoDefault, Enter in the dialog does not press this button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(WaybillServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(1100, 620);

    siparisNo_ = new QLineEdit(this);
    siparisNo_->setObjectName(QStringLiteral("edtSiparisNo"));
    cariKodu_ = new QLineEdit(this);
    cariKodu_->setObjectName(QStringLiteral("edtCariKodu"));
    sube_ = new QComboBox(this);
    sube_->setObjectName(QStringLiteral("cmbSubeKodu"));
    bakiyeIslem_ = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    bakiyeIslem_->setObjectName(QStringLiteral("chkBakiyeIslem"));
    auto* getir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    getir->setObjectName(QStringLiteral("btnStoklariGetir"));
    getir->setAutoDefault(false);
    auto* siparisRehber = lookupButton(QStringLiteral("btnSiparisRehber"), this);
    auto* cariRehber = lookupButton(QStringLiteral("btnCariRehber"), this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Sipariş No"), this), 0, 0);
    top->addWidget(siparisNo_, 0, 1);
    top->addWidget(siparisRehber, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this), 1, 0);
    top->addWidget(cariKodu_, 1, 1);
    top->addWidget(cariRehber, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this), 0, 3);
    top->addWidget(sube_, 0, 4);
    top->addWidget(bakiyeIslem_, 1, 3, 1, 2);
    top->addWidget(getir, 0, 5, 2, 1);
    top->setColumnStretch(6, 1);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(QStringLiteral("grdSiparisBirlestirme"));
    grid_->setColumns(waybillColumns());
    styleOrderLineGrid(*grid_);

    irsaliyeNo_ = new QLineEdit(this);
    irsaliyeNo_->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    // The waybill number box holds at most 15 characters, and the series box further down holds
    // one.
    irsaliyeNo_->setMaxLength(15);
    tarih_ = new QDateEdit(services_.clock.now().date(), this);
    tarih_->setObjectName(QStringLiteral("dtTarih"));
    tarih_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih_->setCalendarPopup(true);
    seri_ = new QLineEdit(services_.properties.SeriNo, this);
    seri_->setObjectName(QStringLiteral("edtSeri"));
    seri_->setMaxLength(1);
    seri_->setFixedWidth(30);
    basim_ = new QCheckBox(QStringLiteral("Basım"), this);
    basim_->setObjectName(QStringLiteral("chkBasim"));
    basim_->setChecked(services_.properties.IsPrintCheck);
    secilenTutar_ = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"), this);
    secilenTutar_->setObjectName(QStringLiteral("lblSecilenTutar"));
    secilenTutar_->setMinimumWidth(260);
    auto* olustur = new QPushButton(QStringLiteral("İrsaliye Oluştur"), this);
    olustur->setObjectName(QStringLiteral("btnIrsaliyeOlustur"));
    olustur->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("İrsaliye No"), this));
    bottom->addWidget(irsaliyeNo_);
    bottom->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    bottom->addWidget(tarih_);
    bottom->addWidget(seri_);
    bottom->addWidget(basim_);
    bottom->addStretch(1);
    bottom->addWidget(secilenTutar_);
    bottom->addSpacing(16);
    bottom->addWidget(olustur);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    // Enter in these four boxes moves the focus on like Tab, so it cannot trigger a button.
    for (QWidget* box : {static_cast<QWidget*>(siparisNo_), static_cast<QWidget*>(cariKodu_),
                         static_cast<QWidget*>(irsaliyeNo_), static_cast<QWidget*>(seri_)})
        enterMovesOn(*box);
    // If the branch list cannot be read, the error is reported and the window still opens with an
    // empty combo. In that case sube_->currentText().toInt() later gives 0.
    try {
        fillBranches(*sube_, services_.site, services_.properties);
    } catch (const std::exception& error) {
        report(error);
    }

    // Typing in either key box empties the grid at once, so a listing for the old key can never be
    // turned into a waybill for the new one.
    connect(siparisNo_, &QLineEdit::textEdited, this, [this] { closeListing(); });
    connect(cariKodu_, &QLineEdit::textEdited, this, [this] { closeListing(); });
    // editingFinished also fires when focus leaves without an edit. The isModified check runs the
    // ERP lookup only after a real edit. Clearing the flag keeps a second Enter or leave from
    // repeating the query.
    connect(siparisNo_, &QLineEdit::editingFinished, this, [this] {
        if (siparisNo_->isModified()) {
            siparisNo_->setModified(false);
            orderBoxLeft();
        }
    });
    connect(cariKodu_, &QLineEdit::editingFinished, this, [this] {
        if (cariKodu_->isModified()) {
            cariKodu_->setModified(false);
            customerBoxLeft();
        }
    });
    // setText does not emit textEdited and clears the modified flag. Because of this, the listing
    // is closed and orderBoxLeft is called here by hand.
    connect(siparisRehber, &QPushButton::clicked, this, [this] {
        const QString chosen = lookup::ui::TRehber::RehberCreate(
            services_.site, lookup::rbMusteriSiparis, false, {}, this);
        if (!chosen.isEmpty()) {
            siparisNo_->setText(chosen);
            closeListing();
            orderBoxLeft();
        }
        siparisNo_->setFocus();
    });
    connect(cariRehber, &QPushButton::clicked, this, [this] {
        const QString chosen =
            lookup::ui::TRehber::RehberCreate(services_.site, lookup::rbCari, false, {}, this);
        if (!chosen.isEmpty())
            setCustomer(chosen);
        cariKodu_->setFocus();
    });
    connect(getir, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::stoklariGetir);
    connect(olustur, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::irsaliyeOlustur);
    // The "Seçilenlerin Tutarı" label follows every change of the grid selection.
    connect(grid_->tableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectionTotal(); });
    cariKodu_->setFocus();
}

// Programmatic text does not trigger the box's signals, so the same clear-then-read steps as a
// user edit are done explicitly.
void TfrmSiparisBirlestirme::setCustomer(const QString& cariKodu) {
    cariKodu_->setText(cariKodu);
    closeListing();
    customerBoxLeft();
}

void TfrmSiparisBirlestirme::setFromRequests(bool on) {
    bakiyeIslem_->setChecked(on);
}

// Each call asks the connection for the ERP database, using the site and interaction given to the
// window.
db::Database& TfrmSiparisBirlestirme::erpDatabase() {
    return services_.erpConnection.database(services_.site, services_.interaction);
}

void TfrmSiparisBirlestirme::report(const std::exception& error) {
    if (services_.reportError)
        services_.reportError(error);
}

// The order's customer is read from the ERP. An unknown order leaves the customer box and card_
// unchanged and returns the focus to the order box. A known order fills the customer box and reads
// the card here, because the setText call does not trigger customerBoxLeft.
void TfrmSiparisBirlestirme::orderBoxLeft() {
    const QString number = siparisNo_->text();
    if (number.isEmpty())
        return;
    try {
        const QString customer = orderCustomer(erpDatabase(), number);
        if (customer.isEmpty()) {
            siparisNo_->setFocus();
            return;
        }
        cariKodu_->setText(customer);
        cariKodu_->setFocus();
        card_ = customerCard(services_.site, customer);
    } catch (const std::exception& error) {
        report(error);
    }
}

void TfrmSiparisBirlestirme::customerBoxLeft() {
    const QString customer = cariKodu_->text();
    if (customer.isEmpty())
        return;
    try {
        // card_ is replaced on every read and becomes empty for an unknown customer. If the read
        // throws, card_ keeps its previous value.
        card_ = customerCard(services_.site, customer);
        if (!card_)
            cariKodu_->setFocus();
    } catch (const std::exception& error) {
        report(error);
    }
}

// listed_ and explanations_ are cleared with the grid. Because of this, a later "İrsaliye Oluştur"
// sees that no listing is open, and the total label goes back to zero.
void TfrmSiparisBirlestirme::closeListing() {
    listed_ = false;
    explanations_.reset();
    grid_->clear();
    updateSelectionTotal();
}

// The old listing is dropped first. A refused choice or a failed query therefore leaves an empty
// grid with listed_ false.
void TfrmSiparisBirlestirme::stoklariGetir() {
    closeListing();
    const std::optional<Listing> listing =
        chooseListing(siparisNo_->text(), cariKodu_->text(), bakiyeIslem_->isChecked(), true);
    if (!listing) {
        cariKodu_->setFocus();
        return;
    }
    try {
        // The branch comes from the combo's text; text that is not a number gives 0.
        ListingKey key{*listing, cariKodu_->text(), siparisNo_->text(),
                       sube_->currentText().toInt()};
        // The requests are the site's; the ERP's own lines come over the second connection.
        db::Database& source = *listing == Listing::ShipRequests ? services_.site : erpDatabase();
        // Request listings and site data both use the site connection; ERP listings read their
        // lines through source.
        const db::RecordSet rows = waybillLines(services_.site, source, key);
        // listed_ becomes true even for an empty result, which separates "listed, nothing found"
        // from "never listed".
        listed_ = true;
        grid_->setRecordSet(rows);
        if (!rows.isEmpty()) {
            // The header explanations are taken only from the first row's document number and
            // customer, whichever document that row belongs to.
            explanations_ =
                headerExplanations(source, rows.row(0).text(QStringLiteral("FATIRS_NO")),
                                   rows.row(0).text(QStringLiteral("CARI_KODU")));
        }
    } catch (const std::exception& error) {
        report(error);
    }
    // The label is recalculated on both paths, success or failure, because setRecordSet may have
    // changed the rows.
    updateSelectionTotal();
}

// Sums NETTUTAR over the selected row indices and skips any index outside the record set. For
// example, selected rows 0 and 2 holding 100.5 and 49.5 give 150, and an empty grid gives 0.
void TfrmSiparisBirlestirme::updateSelectionTotal() {
    double total = 0;
    if (grid_->rowCount() > 0) {
        const db::RecordSet rows = grid_->recordSet();
        for (int row : grid_->selectedRows()) {
            if (row >= 0 && row < rows.size())
                total += rows.row(row).toDouble(QStringLiteral("NETTUTAR"));
        }
    }
    secilenTutar_->setText(text::selectionTotal(total));
}

void TfrmSiparisBirlestirme::irsaliyeOlustur() {
    WaybillRequest request;
    request.listed = listed_;
    request.rows = grid_->recordSet();
    // request.selected stays at its default unless the table view has at least one selected row.
    if (grid_->rowCount() > 0 && !grid_->tableView()->selectionModel()->selectedRows().isEmpty())
        request.selected = grid_->selectedRows();
    request.customer = cariKodu_->text();
    request.number = irsaliyeNo_->text();
    request.series = seri_->text();
    request.date = tarih_->date();
    request.print = basim_->isChecked();
    request.branch = sube_->currentText().toInt();
    request.fromRequests = bakiyeIslem_->isChecked();
    request.card = card_;
    request.explanations = explanations_;
    try {
        // A new maker is built for each click from the window's services; its result decides what
        // the window does next.
        WaybillMaker maker(services_.site, services_.erp, services_.properties, services_.user,
                           services_.interaction, services_.clock, services_.printing);
        const WaybillResult result = maker.make(request);
        // The three focus outcomes return without resetting, so the named box can be corrected
        // with all other input kept. Any other outcome resets the window only when result.resets()
        // says so.
        switch (result.outcome) {
        case WaybillOutcome::FocusOrderNumber:
            siparisNo_->setFocus();
            return;
        case WaybillOutcome::FocusCustomer:
            cariKodu_->setFocus();
            return;
        case WaybillOutcome::FocusNumber:
            irsaliyeNo_->setFocus();
            return;
        default:
            break;
        }
        if (result.resets())
            reset();
    } catch (const std::exception& error) {
        report(error);
    }
}

// The branch, series, print box and request box keep their values for the next waybill. The date
// goes back to today, and card_ is cleared before the listing is closed.
void TfrmSiparisBirlestirme::reset() {
    siparisNo_->clear();
    cariKodu_->clear();
    irsaliyeNo_->clear();
    tarih_->setDate(services_.clock.now().date());
    card_.reset();
    closeListing();
    cariKodu_->setFocus();
}

} // namespace trelvanto::waybills::ui
