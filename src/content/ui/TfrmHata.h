#pragma once
// The error window TfrmHata ("Hata"; stay-on-top tool window, 432 by 448, centred on the main
// window): the time it was shown, the caption, the error class, the window the error happened
// in, the program version and the error text, all read-only; "Hata Gönder" mails the HTML
// report to the support mailbox (the window closes when the mail went), "Kaydet" saves the
// report as an HTML file (closes when saved, stays when cancelled), "Devam" closes it and
// "Çıkış" closes it asking the program to end (exitRequested()).
//
// Controls: edtZAMAN, edtBASLIK, edtSINIF, edtGONDEREN, edtVersiyon, memHATA, btnPOSTA,
// btnKAYDET, btnDEVAM, btnExit. GUI thread only.
#include "content/ErrorReport.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace trelvanto {
class Interaction;
}

namespace trelvanto::content::ui {

// What the window's buttons reach outside it.
class ErrorWindowPorts {
public:
    virtual ~ErrorWindowPorts() = default;
    // Mails the report lines to the support mailbox; true when the server took the mail.
    virtual bool sendReport(const QStringList& lines) = 0;
    // The file to save the report in ("" when the user cancelled).
    virtual QString chooseReportFile(QWidget* parent) = 0;
};

// Who was working, for the report's rows.
struct ReportWho {
    QString programTitle;
    QString cariKodu;
    QString cariUnvan;
};

class TfrmHata : public QDialog {
    Q_OBJECT
public:
    // `shownAt` is the time for edtZAMAN, in the system's date-time format. The references
    // must outlive the window.
    TfrmHata(const ErrorWindowFields& fields, ReportWho who, const QString& shownAt,
             Interaction& interaction, ErrorWindowPorts& ports, QWidget* parent = nullptr);

    // The report of the window's boxes (escaped).
    QStringList report() const;

    void hataGonder(); // "Hata Gönder"
    void kaydet();     // "Kaydet"
    void cikis();      // "Çıkış"

    // "Çıkış" was pressed: the session is to end and the main window to close.
    bool exitRequested() const { return exitRequested_; }

private:
    ReportWho who_;
    Interaction& interaction_;
    ErrorWindowPorts& ports_;
    QLineEdit* zaman_;
    QLineEdit* baslik_;
    QLineEdit* sinif_;
    QLineEdit* gonderen_;
    QLineEdit* versiyon_;
    QPlainTextEdit* hata_;
    bool exitRequested_ = false;
};

// Writes the report lines as an HTML file (UTF-8 with a byte-order mark, CRLF line ends).
bool writeReportFile(const QString& path, const QStringList& lines);

} // namespace trelvanto::content::ui
