/*
 * Builds the order-closing window in one of two modes. The by-brand mode has a Marka box; the
 * other mode has Sipariş No and Cari Kodu boxes plus a checkbox for the balance requests. The
 * other mode's boxes are never created, and the methods test the pointers or the mode before using
 * them. Any user edit or lookup choice closes the listing. "Stokları Getir" fills the grid and
 * sets listed_. "Siparişleri Kapat" packs listed_, the rows, the selection and the branch into a
 * ClosingRequest for OrderClosing::close and resets the window when the outcome is Closed.
 * Exceptions are sent through report.
 */
#include "waybills/ui/ClosingDialog.h"

#include "grid/ui/GridView.h"
#include "lookup/ui/Rehber.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/OrderClosing.h"
#include "waybills/WaybillPages.h"

#include <QCheckBox>
#include <QComboBox>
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

// autoDefault is off, so pressing Enter in a box never presses a lookup button.
QPushButton* lookupButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(28);
    button->setAutoDefault(false);
    return button;
}

// A box whose text the user changed: its leave handler runs once when the focus leaves it.
void onLeave(QLineEdit* box, QObject* context, std::function<void()> handler) {
    QObject::connect(box, &QLineEdit::editingFinished, context, [box, handler] {
        if (box->isModified()) {
            box->setModified(false);
            handler();
        }
    });
}

} // namespace

ClosingWindow::ClosingWindow(Mode mode, WaybillServices services, QWidget* parent)
    : QDialog(parent), mode_(mode), services_(std::move(services)) {
    const bool brand = mode_ == Mode::ByBrand;
    setObjectName(brand ? QStringLiteral("frmMarkaSiparisKapatma")
                        : QStringLiteral("frmSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    resize(1000, 560);

    auto* top = new QGridLayout;
    if (brand) {
        marka_ = new QLineEdit(this);
        marka_->setObjectName(QStringLiteral("edtMarka"));
        auto* rehber = lookupButton(QStringLiteral("btnMarkaRehber"), this);
        top->addWidget(new QLabel(QStringLiteral("Marka"), this), 0, 0);
        top->addWidget(marka_, 0, 1);
        top->addWidget(rehber, 0, 2);
        enterMovesOn(*marka_);
        // textEdited fires only for the user's typing. It drops the grid so lines listed under an
        // old brand cannot be closed under a new one.
        connect(marka_, &QLineEdit::textEdited, this, [this] { closeListing(); });
        onLeave(marka_, this, [this] { brandBoxLeft(); });
        // An empty result means the lookup was cancelled, and the box keeps its text. The focus
        // returns to the box in both cases.
        connect(rehber, &QPushButton::clicked, this, [this] {
            const QString chosen =
                lookup::ui::TRehber::RehberCreate(services_.site, lookup::rbMarka, false, {}, this);
            if (!chosen.isEmpty()) {
                marka_->setText(chosen);
                closeListing();
            }
            marka_->setFocus();
        });
    } else {
        siparisNo_ = new QLineEdit(this);
        siparisNo_->setObjectName(QStringLiteral("edtSiparisNo"));
        cariKodu_ = new QLineEdit(this);
        cariKodu_->setObjectName(QStringLiteral("edtCariKodu"));
        auto* siparisRehber = lookupButton(QStringLiteral("btnSiparisRehber"), this);
        auto* cariRehber = lookupButton(QStringLiteral("btnCariRehber"), this);
        bakiyeIslem_ = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
        bakiyeIslem_->setObjectName(QStringLiteral("chkBakiyeIslem"));
        top->addWidget(new QLabel(QStringLiteral("Sipariş No"), this), 0, 0);
        top->addWidget(siparisNo_, 0, 1);
        top->addWidget(siparisRehber, 0, 2);
        top->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this), 1, 0);
        top->addWidget(cariKodu_, 1, 1);
        top->addWidget(cariRehber, 1, 2);
        top->addWidget(bakiyeIslem_, 1, 3, 1, 2);
        for (QLineEdit* box : {siparisNo_, cariKodu_}) {
            enterMovesOn(*box);
            connect(box, &QLineEdit::textEdited, this, [this] { closeListing(); });
        }
        onLeave(siparisNo_, this, [this] { orderBoxLeft(); });
        onLeave(cariKodu_, this, [this] { customerBoxLeft(); });
        connect(siparisRehber, &QPushButton::clicked, this, [this] {
            const QString chosen = lookup::ui::TRehber::RehberCreate(
                services_.site, lookup::rbMusteriSiparis, false, {}, this);
            if (!chosen.isEmpty()) {
                siparisNo_->setText(chosen);
                closeListing();
            }
            siparisNo_->setFocus();
        });
        connect(cariRehber, &QPushButton::clicked, this, [this] {
            const QString chosen =
                lookup::ui::TRehber::RehberCreate(services_.site, lookup::rbCari, false, {}, this);
            if (!chosen.isEmpty()) {
                cariKodu_->setText(chosen);
                closeListing();
            }
            cariKodu_->setFocus();
        });
    }
    // The branch combo is shared by both modes. Its text is read with toInt when listing and when
    // closing.
    sube_ = new QComboBox(this);
    sube_->setObjectName(QStringLiteral("cmbSubeKodu"));
    top->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this), 0, 3);
    top->addWidget(sube_, 0, 4);
    auto* getir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    getir->setObjectName(QStringLiteral("btnStoklariGetir"));
    getir->setAutoDefault(false);
    auto* kapat = new QPushButton(QStringLiteral("Siparişleri Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnSiparisleriKapat"));
    kapat->setAutoDefault(false);
    top->addWidget(getir, 0, 5);
    top->addWidget(kapat, 1, 5);
    top->setColumnStretch(6, 1);

    grid_ = new grid::ui::GridView(this);
    grid_->setObjectName(brand ? QStringLiteral("grdMarkaSiparisKapatma")
                               : QStringLiteral("grdSiparisKapatma"));
    grid_->setColumns(closingColumns());
    styleOrderLineGrid(*grid_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    // A failure here is reported but the window is still built. The combo may then stay empty, and
    // toInt on an empty text gives branch 0.
    try {
        fillBranches(*sube_, services_.site, services_.properties);
    } catch (const std::exception& error) {
        report(error);
    }
    connect(getir, &QPushButton::clicked, this, &ClosingWindow::stoklariGetir);
    connect(kapat, &QPushButton::clicked, this, &ClosingWindow::siparisleriKapat);
}

void ClosingWindow::report(const std::exception& error) {
    if (services_.reportError)
        services_.reportError(error);
}

// Does nothing in brand mode. setText does not mark the box modified, so customerBoxLeft is not
// triggered.
void ClosingWindow::setCustomer(const QString& cariKodu) {
    if (!cariKodu_)
        return;
    cariKodu_->setText(cariKodu);
    closeListing();
}

void ClosingWindow::setFromRequests(bool on) {
    if (bakiyeIslem_)
        bakiyeIslem_->setChecked(on);
}

// When orderCustomer returns an empty string, the focus is sent back to the order box. An empty
// box is not checked.
void ClosingWindow::orderBoxLeft() {
    if (!siparisNo_ || siparisNo_->text().isEmpty())
        return;
    try {
        if (orderCustomer(services_.site, siparisNo_->text()).isEmpty())
            siparisNo_->setFocus();
    } catch (const std::exception& error) {
        report(error);
    }
}

void ClosingWindow::customerBoxLeft() {
    if (!cariKodu_ || cariKodu_->text().isEmpty())
        return;
    try {
        if (!customerExists(services_.site, cariKodu_->text()))
            cariKodu_->setFocus();
    } catch (const std::exception& error) {
        report(error);
    }
}

void ClosingWindow::brandBoxLeft() {
    if (!marka_ || marka_->text().isEmpty())
        return;
    try {
        if (!brandExists(services_.site, marka_->text()))
            marka_->setFocus();
    } catch (const std::exception& error) {
        report(error);
    }
}

// Clearing listed_ makes a later close request carry listed = false until "Stokları Getir"
// succeeds again.
void ClosingWindow::closeListing() {
    listed_ = false;
    grid_->clear();
}

// Clears the grid first, so a failed or abandoned listing leaves an empty grid with listed_ false.
void ClosingWindow::stoklariGetir() {
    closeListing();
    try {
        // A branch text such as "12" gives 12, and a non-numeric or empty text gives 0.
        const int branch = sube_->currentText().toInt();
        if (mode_ == Mode::ByBrand) {
            if (marka_->text().isEmpty()) {
                marka_->setFocus();
                return;
            }
            grid_->setRecordSet(brandClosingLines(services_.site, marka_->text(), branch));
        } else {
            // When chooseListing finds no usable combination of order number, customer and
            // checkbox, nothing is listed and the focus moves to the customer box.
            const std::optional<Listing> listing = chooseListing(
                siparisNo_->text(), cariKodu_->text(), bakiyeIslem_->isChecked(), false);
            if (!listing) {
                cariKodu_->setFocus();
                return;
            }
            grid_->setRecordSet(closingLines(
                services_.site, {*listing, cariKodu_->text(), siparisNo_->text(), branch}));
        }
        // Set only after setRecordSet returns, so an exception leaves the window unlisted.
        listed_ = true;
    } catch (const std::exception& error) {
        report(error);
    }
}

// The request carries the window's state. OrderClosing decides the checks, confirmations and
// messages.
void ClosingWindow::siparisleriKapat() {
    ClosingRequest request;
    request.listed = listed_;
    request.rows = grid_->recordSet();
    // The selection is filled only when the grid has rows and at least one row is selected.
    // Otherwise request.selected keeps its default.
    if (grid_->rowCount() > 0 && !grid_->tableView()->selectionModel()->selectedRows().isEmpty())
        request.selected = grid_->selectedRows();
    request.branch = sube_->currentText().toInt();
    // Always false in brand mode, because the checkbox does not exist there.
    request.closeRequests = bakiyeIslem_ && bakiyeIslem_->isChecked();
    request.byBrand = mode_ == Mode::ByBrand;
    try {
        OrderClosing closing(services_.site, services_.erp, services_.properties, services_.user,
                             services_.interaction);
        switch (closing.close(request)) {
        // In brand mode the focus goes to the Marka box, otherwise to the order box.
        case ClosingOutcome::FocusFirstBox:
            (marka_ ? marka_ : siparisNo_)->setFocus();
            return;
        case ClosingOutcome::Closed:
            reset();
            return;
        // Every other outcome leaves the boxes and the grid as they were.
        default:
            return;
        }
    } catch (const std::exception& error) {
        report(error);
    }
}

// Empties the boxes of the current mode, unticks the checkbox in order mode and closes the
// listing.
void ClosingWindow::reset() {
    if (marka_) {
        marka_->clear();
    } else {
        siparisNo_->clear();
        cariKodu_->clear();
        bakiyeIslem_->setChecked(false);
    }
    closeListing();
}

} // namespace trelvanto::waybills::ui
