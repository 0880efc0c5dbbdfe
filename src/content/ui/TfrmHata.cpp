/*
 * Builds the error window from the captured error fields, each shown in a read-only box. report()
 * turns the boxes' current text, plus who was working, into report lines through reportLines. Hata
 * Gönder and Kaydet pass those lines out through ErrorWindowPorts, and the window closes only when
 * that succeeds. Devam simply accepts, and Çıkış accepts with exitRequested set for the caller to
 * read after the modal run. writeReportFile writes the lines as a UTF-8 file with a byte-order
 * mark and CRLF line ends.
 */
#include "content/ui/TfrmHata.h"

#include "common/Interaction.h"
#include "content/ContentMessages.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::content::ui {

namespace {

QLineEdit* readOnlyBox(const QString& name, const QString& value, QWidget* parent) {
    auto* box = new QLineEdit(value, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Putting the cursor at 0 shows the start of a long value rather than its end.
    box->setCursorPosition(0);
    return box;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, Enter triggers only Devam, the one explicit default button, whichever
    // button has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmHata::TfrmHata(const ErrorWindowFields& fields, ReportWho who, const QString& shownAt,
                   Interaction& interaction, ErrorWindowPorts& ports, QWidget* parent)
    : QDialog(parent), who_(std::move(who)), interaction_(interaction), ports_(ports) {
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(text::errorWindowCaption());
    // Tool and stay-on-top keep the window above the others; the window has a title and a close
    // button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(432, 448);

    zaman_ = readOnlyBox(QStringLiteral("edtZAMAN"), shownAt, this);
    baslik_ = readOnlyBox(QStringLiteral("edtBASLIK"), fields.fCaption, this);
    sinif_ = readOnlyBox(QStringLiteral("edtSINIF"), fields.fClassName, this);
    gonderen_ = readOnlyBox(QStringLiteral("edtGONDEREN"), fields.fSenderClassName, this);
    versiyon_ = readOnlyBox(QStringLiteral("edtVersiyon"), fields.fVersion, this);
    hata_ = new QPlainTextEdit(fields.fHata, this);
    hata_->setObjectName(QStringLiteral("memHATA"));
    hata_->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Oluşum Zamanı"), zaman_);
    form->addRow(QStringLiteral("Başlık"), baslik_);
    form->addRow(QStringLiteral("Sınıf Adı"), sinif_);
    form->addRow(QStringLiteral("Hatayı Gönderen"), gonderen_);
    form->addRow(QStringLiteral("Program Versiyonu"), versiyon_);

    auto* posta = button(QStringLiteral("Hata Gönder"), QStringLiteral("btnPOSTA"), this);
    auto* kaydetButton = button(QStringLiteral("Kaydet"), QStringLiteral("btnKAYDET"), this);
    auto* devam = button(QStringLiteral("Devam"), QStringLiteral("btnDEVAM"), this);
    auto* exitButton = button(QStringLiteral("Çıkış"), QStringLiteral("btnExit"), this);
    devam->setDefault(true);
    connect(posta, &QPushButton::clicked, this, &TfrmHata::hataGonder);
    connect(kaydetButton, &QPushButton::clicked, this, &TfrmHata::kaydet);
    connect(devam, &QPushButton::clicked, this, &QDialog::accept);
    connect(exitButton, &QPushButton::clicked, this, &TfrmHata::cikis);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(posta);
    buttons->addWidget(kaydetButton);
    buttons->addStretch();
    buttons->addWidget(devam);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Hata açıklaması"), this));
    layout->addWidget(hata_, 1);
    layout->addLayout(buttons);
}

// The boxes are read when report() is called, so the report matches what the window shows. The
// boxes are read-only, so that is the captured text.
QStringList TfrmHata::report() const {
    ReportValues values;
    values.programTitle = who_.programTitle;
    values.cariKodu = who_.cariKodu;
    values.cariUnvan = who_.cariUnvan;
    values.versiyon = versiyon_->text();
    values.zaman = zaman_->text();
    values.baslik = baslik_->text();
    values.sinif = sinif_->text();
    values.gonderen = gonderen_->text();
    values.hata = hata_->toPlainText();
    return reportLines(values);
}

void TfrmHata::hataGonder() {
    // On success the user is told and the window closes; on failure the window stays open, and
    // Kaydet is still available.
    if (ports_.sendReport(report())) {
        interaction_.inform(MessageKind::Positive, text::mailSent());
        accept();
    } else {
        interaction_.inform(MessageKind::Caution, text::mailNotSent());
    }
}

void TfrmHata::kaydet() {
    // The lines are taken before the file dialog opens.
    const QStringList lines = report();
    const QString path = ports_.chooseReportFile(this);
    // Cancelling leaves the window open with no message.
    if (path.isEmpty())
        return;
    if (!writeReportFile(path, lines)) {
        // If the write fails, the path is shown after "Hata : " and the window stays open.
        interaction_.inform(MessageKind::Caution, QStringLiteral("Hata : ") + path);
        return;
    }
    accept();
}

void TfrmHata::cikis() {
    // The flag is set before accept, so the caller reads it once exec returns and ends the
    // session.
    exitRequested_ = true;
    accept();
}

bool writeReportFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    // Truncate overwrites an existing file from its start.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The UTF-8 byte-order mark comes first, so readers that guess the encoding read the Turkish
    // text as UTF-8.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    // A short write counts as failure.
    return file.write(bytes) == bytes.size();
}

} // namespace trelvanto::content::ui
