/*
 * Lays out the request form and sends its memo through sendRequest; the dialog closes with accept
 * only when that call returns true, and otherwise stays open with whatever sendRequest reported
 * through the interaction.
 */
#include "notices/ui/RequestDialog.h"

#include "notices/NoticeMessages.h"
#include "notices/RequestForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::notices::ui {

TfrmIstekSikayet::TfrmIstekSikayet(db::Database* site, const shell::TProgramUser& user,
                                   Interaction& interaction, QWidget* parent)
    : QDialog(parent, Qt::Tool), site_(site), user_(user), interaction_(interaction) {
    setObjectName(QStringLiteral("TfrmIstekSikayet"));
    setWindowTitle(text::requestCaption());
    setFixedSize(436, 353);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(text::requestHeader(), this);
    header->setObjectName(QStringLiteral("lblBaslik"));
    header->setWordWrap(true);
    header->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    layout->addWidget(header);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memMesaj"));
    memo_->installEventFilter(this);
    layout->addWidget(memo_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* send = new QPushButton(text::send(), this);
    send->setObjectName(QStringLiteral("btnGonder"));
    // Neither button becomes the dialog's default, so Enter does not press either of them.
    send->setAutoDefault(false);
    auto* cancel = new QPushButton(text::cancel(), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    cancel->setAutoDefault(false);
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(send, &QPushButton::clicked, this, &TfrmIstekSikayet::gonder);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmIstekSikayet::gonder() {
    if (!site_)
        return;
    try {
        if (sendRequest(*site_, user_, memo_->toPlainText(), interaction_))
            accept();
    } catch (const std::exception& error) {
        Q_EMIT errorOccurred(error);
    }
}

bool TfrmIstekSikayet::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes Return and Enter before the memo sees them, so no line break can be
    // typed with them; every other key, and every other watched object, goes on to QDialog.
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trelvanto::notices::ui
