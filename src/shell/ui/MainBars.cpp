/*
 * Builds the bars around the work area and keeps their widgets, so later calls only change texts
 * and visibility. The constructor creates the status bar panels, the name bar, the representative
 * card and the clock, parenting each to the window or the card. showCustomer and setInfoText split
 * the six panels between them: panels 0 to 4 for the customer and the last one for the information
 * text. The card sits on the main toolbar behind a QAction, so it is shown and hidden through that
 * action, not through the group box itself.
 */
#include "shell/ui/MainBars.h"

#include "shell/ProgramUser.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTime>
#include <QToolButton>

namespace trelvanto::shell {

MainBars::MainBars(QMainWindow* window, MainToolbar& toolbar) : QObject(window) {
    setObjectName(QStringLiteral("MainBars"));
    statusBar_ = new QStatusBar(window);
    statusBar_->setObjectName(QStringLiteral("StBarMain"));
    statusBar_->setSizeGripEnabled(false);
    // Panels 0 to 4 take their fixed widths from StatusPanelWidths with stretch 0. Index 5 has no
    // width entry, so it falls to the else branch with stretch 1 and fills the rest of the bar.
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* label = new QLabel(statusBar_);
        label->setObjectName(QStringLiteral("StBarMainPanel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (i < static_cast<int>(StatusPanelWidths.size())) {
            label->setFixedWidth(StatusPanelWidths[static_cast<std::size_t>(i)]);
            statusBar_->addWidget(label, 0);
        } else {
            statusBar_->addWidget(label, 1);
        }
        panels_[static_cast<std::size_t>(i)] = label;
    }
    window->setStatusBar(statusBar_);

    nameBar_ = new QLabel(window);
    nameBar_->setObjectName(QStringLiteral("pnlMusteriAdi"));
    nameBar_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    grpTemsilci_ = new QGroupBox(window);
    grpTemsilci_->setObjectName(QStringLiteral("grpTemsilci"));
    auto* card = new QHBoxLayout(grpTemsilci_);
    card->setContentsMargins(6, 2, 6, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    lblTemsilciAdi_ = new QLabel(grpTemsilci_);
    lblTemsilciAdi_->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep_ = new QLabel(grpTemsilci_);
    lblTemsilciCep_->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciEmail_ = new QLabel(grpTemsilci_);
    lblTemsilciEmail_->setObjectName(QStringLiteral("lblTemsilciEmail"));
    texts->addWidget(lblTemsilciAdi_);
    texts->addWidget(lblTemsilciCep_);
    texts->addWidget(lblTemsilciEmail_);
    card->addLayout(texts);
    auto* chat = new QToolButton(grpTemsilci_);
    chat->setObjectName(QStringLiteral("imgMesajlasma"));
    chat->setText(QStringLiteral("Mesaj"));
    chat->setCursor(Qt::PointingHandCursor);
    // The click is dropped while chatAddress_ is invalid. That is the case before any card is
    // shown and after showRepresentative with an empty card, which stores an empty QUrl.
    connect(chat, &QToolButton::clicked, this, [this] {
        if (chatAddress_.isValid())
            Q_EMIT chatRequested(chatAddress_);
    });
    card->addWidget(chat);
    // A widget placed on a QToolBar is shown and hidden through the action the bar returns for it.
    // The card stays hidden this way until showRepresentative receives a card.
    grpTemsilciAction_ = toolbar.addToRight(grpTemsilci_);
    grpTemsilciAction_->setVisible(false);

    lblAktif_ = new QLabel(window);
    lblAktif_->setObjectName(QStringLiteral("lblAktif"));
    lblAktif_->setContentsMargins(8, 0, 8, 0);
    toolbar.addToRight(lblAktif_);
    // Puts "00:00:00" in the clock so it is not blank before the first showActiveTime call.
    showActiveTime(0);
}

// An index outside 0..5 gives nullptr. showCustomer and setInfoText only pass indexes inside that
// range.
QLabel* MainBars::panel(int index) const {
    if (index < 0 || index >= StatusPanelCount)
        return nullptr;
    return panels_[static_cast<std::size_t>(index)];
}

void MainBars::showCustomer(const CustomerBar& bar, const QString& ekBilgi) {
    nameBar_->setText(bar.nameBar(ekBilgi));
    const QStringList texts = bar.panels();
    // Stops before the last panel so the information text is never overwritten. Extra texts are
    // ignored, and panels without a text keep their old one: three texts set panels 0 to 2 and
    // leave panels 3 and 4 as they were.
    for (int i = 0; i < texts.size() && i < StatusPanelCount - 1; ++i)
        panel(i)->setText(texts.at(i));
}

void MainBars::setInfoText(const QString& text) {
    panel(StatusPanelCount - 1)->setText(text);
}

void MainBars::showRepresentative(const std::optional<RepresentativeCard>& card) {
    grpTemsilciAction_->setVisible(card.has_value());
    lblTemsilciAdi_->setText(card ? card->name : QString());
    lblTemsilciCep_->setText(card ? card->mobile : QString());
    lblTemsilciEmail_->setText(card ? card->email : QString());
    chatAddress_ = card ? card->chatAddress : QUrl();
}

void MainBars::showActiveTime(qint64 seconds) {
    // The clock wraps every day and keeps the value well inside int range before the cast. For
    // example, 90061 seconds leaves 3661 after the modulo, which is added to midnight and shows
    // "01:01:01".
    lblAktif_->setText(QTime(0, 0)
                           .addSecs(static_cast<int>(seconds % 86400))
                           .toString(QStringLiteral("hh:mm:ss")));
}

} // namespace trelvanto::shell
