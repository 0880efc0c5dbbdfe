#pragma once
// TfrmDosyadanSiparis ("Dosyadan Sipariş"): the quick order from a file. "Dosya Seç..." reads a
// CSV or XLSX file into the preview grid grdDosyaSiparis, one row per line of the file with its
// match, price, stock state and problem; the user fixes a code or a quantity in the grid, unticks
// "Al" to drop a line, ticks "Koliye Tamamla" where box completion is offered, and "Sepete Ekle"
// adds the lines to the basket (QuickOrder.h holds every rule and message). GUI thread only.
//
// Controls: edtDosya, btnDosyaSec, grdDosyaSiparis, lblOzet, btnSorunlulariCikar ("Sorunlu
// Satırları Çıkar"), btnSepeteEkle (default), btnIptal (Escape).
#include "basket/QuickOrder.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace trelvanto::basket::ui {

// Asks for the file to read; empty when the user cancels.
using OrderFileChooser = std::function<QString(QWidget* parent)>;
// The file dialog with the filter of CSV, text and XLSX files.
QString chooseOrderFile(QWidget* parent);

// The preview lines as a table; edits go through the QuickOrder.
class QuickOrderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Al,
        Satir,
        Kod,
        Miktar,
        Sorun,
        StokKodu,
        StokAdi,
        Marka,
        MinSiparis,
        Koli,
        KoliyeTamamla,
        Eklenecek,
        StokDurum,
        NetFiyat,
        NetToplam,
        ListeFiyat,
        Sepette,
        ColumnCount
    };

    explicit QuickOrderModel(QuickOrder& order, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The lines changed as a whole (a file read, lines dropped).
    void reload();

Q_SIGNALS:
    void linesChanged();
    // A database error while matching an edited code (emitted synchronously: the exception
    // lives only during the call).
    void errorOccurred(const std::exception& error);

private:
    QuickOrder& order_;
};

class TfrmDosyadanSiparis : public QDialog {
    Q_OBJECT
public:
    // `order` and `interaction` must outlive the dialog.
    TfrmDosyadanSiparis(QuickOrder& order, Interaction& interaction, OrderFileChooser chooseFile,
                        QWidget* parent = nullptr);

    // Reads the file into the preview (a bad file shows its message and keeps the preview).
    void loadFile(const QString& path);
    // "Sepete Ekle": closes with Accepted once the lines are written.
    void addToBasket();

    QuickOrderModel& model() { return model_; }
    // A database error; the dialog stays open. Not set: shown as a warning with its text.
    std::function<void(const std::exception&)> errorCapture;

private:
    void chooseFile();
    void showSummary();
    void report(const std::exception& error);

    QuickOrder& order_;
    Interaction& interaction_;
    OrderFileChooser chooseFile_;
    QuickOrderModel model_;
    QLineEdit* file_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace trelvanto::basket::ui
