/*
 * Shows the explanation of an order whose transfer failed, read-only, above a button row built by
 * dialogButtons; the accept button is named Tekrar Dene. Accepting tells the caller to put the
 * order back to waiting.
 */
#include "content/ui/TfrmHataAciklama.h"

#include "common/ui/DialogButtons.h"
#include "content/ContentMessages.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::content::ui {

TfrmHataAciklama::TfrmHataAciklama(const QString& hataAck, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(text::explanationCaption());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(377, 340);
    // The text fills a plain-text memo, so any markup in HATAACK is shown exactly as written.
    auto* memo = new QPlainTextEdit(hataAck, this);
    memo->setObjectName(QStringLiteral("memHATAACK"));
    memo->setReadOnly(true);
    const trelvanto::ui::DialogButtons buttons =
        trelvanto::ui::dialogButtons(this, QStringLiteral("Tekrar Dene"),
                                     QStringLiteral("btnTekrarDene"));
    connect(buttons.accept, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo, 1);
    layout->addLayout(buttons.row);
}

} // namespace trelvanto::content::ui
