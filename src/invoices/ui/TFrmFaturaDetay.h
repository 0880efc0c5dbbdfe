#pragma once
// TFrmFaturaDetay ("Fatura Detay"): one invoice or waybill of the ERP with its header, the
// explanations, the lines and the totals; "Basım Yap" shows the A4 printout in the print
// preview, "E-Belge Getir" (only when an e-document exists) opens the e-document viewer of a
// sales invoice, "Kargom Nerede" (only for the brand "Velsor") the carrier's tracking page. The
// lines grid's menu: "Kopyala" and "Excel'e Aktar".
//
// Use: construct with the document key and the customer name shown by the opener, exec(). The
// document is read at construction; database errors propagate from the constructor. GUI thread
// only.
#include "invoices/InvoiceDetail.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::shell {
class TProperties;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::invoices::ui {

class LinkOpener;

struct InvoiceDetailServices {
    db::Database& site;
    const shell::TProperties& properties;
    Interaction& interaction;
    LinkOpener& links;
    DocumentLinks addresses;
};

class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    TFrmFaturaDetay(InvoiceDetailServices services, const DocumentKey& key,
                    const QString& customerName, QWidget* parent = nullptr);

    const InvoiceDocument& document() const { return document_; }
    grid::ui::GridView* lines() const { return grid_; }
    QMenu* linesMenu() const { return menu_; }

    // The printout "Basım Yap" shows (empty lines without a document).
    accounts::ReportDocument printout() const;

public Q_SLOTS:
    void print();         // "Basım Yap"
    void openEDocument(); // "E-Belge Getir"
    void trackCargo();    // "Kargom Nerede"
    void copyCell();      // "Kopyala"
    void exportLines();   // "Excel'e Aktar"

private:
    void fill();
    QLineEdit* field(const QString& name);

    InvoiceDetailServices services_;
    DocumentKey key_;
    QString customerName_;
    InvoiceDocument document_;
    QTabWidget* pages_ = nullptr;
    grid::ui::GridView* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QPushButton* btnEBelge_ = nullptr;
    QPushButton* btnKargo_ = nullptr;
};

// TfrmKargoNerede ("Kargom Nerede"): the carrier's tracking page in an embedded browser (the
// system's browser where the platform has none).
class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    TfrmKargoNerede(const QUrl& address, QWidget* parent = nullptr);
};

} // namespace trelvanto::invoices::ui
