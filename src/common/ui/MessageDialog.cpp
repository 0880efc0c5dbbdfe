#include "common/ui/MessageDialog.h"

#include "common/ui/icons/MessageIcons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::ui {

namespace {
constexpr int kPictureSide = 48;
constexpr int kTextMinWidth = 280;
} // namespace

MessageDialog::MessageDialog(MessageKind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), kind_(kind), text_(text) {
    setObjectName(QStringLiteral("frmMesaj"));
    setModal(true);
    setWindowTitle(QGuiApplication::applicationDisplayName());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgMesaj"));
    picture->setPixmap(messagePicture(kind, kPictureSide, devicePixelRatioF()));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Plain text: error texts from the database may hold "<" and must show as written.
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("lblMesaj"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(kTextMinWidth);
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* copy = new QPushButton(this);
    copy->setObjectName(QStringLiteral("btnKopyala"));
    copy->setIcon(copyIcon());
    copy->setToolTip(QStringLiteral("Kopyala"));
    copy->setAccessibleName(QStringLiteral("Kopyala"));
    // Not a default candidate: Enter after copying still means "Tamam".
    copy->setAutoDefault(false);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);

    connect(copy, &QPushButton::clicked, this, &MessageDialog::copyToClipboard);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(picture);
    body->addWidget(message, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* root = new QVBoxLayout(this);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    ok->setFocus();
}

void MessageDialog::show(QWidget* parent, MessageKind kind, const QString& text) {
    MessageDialog dialog(kind, text, parent);
    dialog.exec();
}

void MessageDialog::copyToClipboard() const {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text_);
}

} // namespace trelvanto::ui
