/*
 * Builds the announcement dialog: a picture label and a text panel are both created hidden, and
 * the announcement's kind decides which one is shown and how large the fixed-size window becomes
 * before it is centred on the primary screen.
 */
#include "notices/ui/AnnouncementWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace trelvanto::notices::ui {

namespace {
constexpr QSize kTextSize(400, 250);
constexpr QSize kUnreadablePicture(408, 371);
} // namespace

// A Qt::Dialog with the frameless and stay-on-top flags; the announcement is held by value so the
// finished handler can still read it.
TfrmBildirim::TfrmBildirim(const Announcement& announcement, const QString& company,
                           const QString& mesajBaslik, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog),
      announcement_(announcement) {
    setObjectName(QStringLiteral("TfrmBildirim"));
    setWindowTitle(company);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    imgResim_ = new QLabel(this);
    imgResim_->setObjectName(QStringLiteral("imgResim"));
    imgResim_->setScaledContents(true);
    imgResim_->hide();
    layout->addWidget(imgResim_);

    panel2_ = new QFrame(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setStyleSheet(QStringLiteral("QFrame#Panel2 { background: white; border: 1px solid "
                                          "#b00000; }"));
    auto* text = new QVBoxLayout(panel2_);
    text->setContentsMargins(0, 0, 0, 8);
    auto* title = new QLabel(mesajBaslik, panel2_);
    title->setObjectName(QStringLiteral("lblCompany"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: #c00000; color: white; font-weight: bold; "
                                        "font-size: 16px; padding: 6px;"));
    auto* message = new QLabel(announcement.fMesaj, panel2_);
    message->setObjectName(QStringLiteral("lblMesaj"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("font-size: 14px; padding: 10px;"));
    text->addWidget(title);
    text->addWidget(message, 1);
    panel2_->hide();
    layout->addWidget(panel2_);

    // Text announcements keep this size; picture announcements replace it.
    QSize size = kTextSize;
    if (announcement.isPicture()) {
        QPixmap picture;
        // Empty data or bytes that do not decode as PNG leave the label without a pixmap and give
        // the window the fixed fallback size.
        if (!announcement.resim.isEmpty() && picture.loadFromData(announcement.resim, "PNG")) {
            imgResim_->setPixmap(picture);
            size = picture.size();
        } else {
            size = kUnreadablePicture;
        }
        imgResim_->show();
    } else {
        panel2_->show();
    }
    setFixedSize(size);
    // Centring uses the size just fixed; without a primary screen the window keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Any mouse press closes the dialog through accept(), which emits finished.
void TfrmBildirim::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    accept();
}

} // namespace trelvanto::notices::ui
