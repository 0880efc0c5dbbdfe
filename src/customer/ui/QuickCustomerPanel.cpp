/*
 * Builds the quick-customer panel: a bar of three filter buttons, a search edit with its own
 * button, and a card view below them. Every press goes through tags_ (PanelFilterTags). When tags_
 * accepts the press, the buttons' "tag" properties are refreshed and the cards are reloaded
 * through loadCustomerPanel, using the filter and the edit's text. Double-clicking a card passes
 * its CARI_KOD to CustomerChoice, and customerChosen is emitted only if that call does not throw.
 * Errors from loading or choosing go to reportCommandError with the panel's capture and
 * interaction.
 */
#include "customer/ui/QuickCustomerPanel.h"

#include "customer/CustomerChoice.h"
#include "grid/ui/CardView.h"
#include "shell/ProgramUser.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::customer::ui {

namespace {

// Tied to PanelWidth so the two change together: 210 - 24 gives cards 186 pixels wide.
constexpr int kCardWidth = QuickCustomerPanel::PanelWidth - 24;

// Auto-default is off so that Enter does not click a filter button as a default button. Return in
// the edit is handled by its own returnPressed connection.
QPushButton* filterButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Every child widget is parented to this panel, so Qt deletes it with the panel. Only the
// references and the error capture are held as members.
QuickCustomerPanel::QuickCustomerPanel(std::unique_ptr<db::Database>& dbSirket,
                                       const shell::TProgramUser& user,
                                       const shell::TProperties& properties, CustomerChoice& choice,
                                       Interaction& interaction, ErrorCapture errorCapture,
                                       QWidget* parent)
    : QWidget(parent), dbSirket_(dbSirket), user_(user), properties_(properties), choice_(choice),
      interaction_(interaction), errorCapture_(std::move(errorCapture)) {
    setObjectName(QStringLiteral("pnlCari"));
    setFixedWidth(PanelWidth);

    btnTumCari_ = filterButton(QStringLiteral("btnTumCari"), QStringLiteral("Tümü"), this);
    btnSepetCari_ = filterButton(QStringLiteral("btnSepetCari"), QStringLiteral("Sepet"), this);
    btnOnlineCari_ = filterButton(QStringLiteral("btnOnlineCari"), QStringLiteral("Online"), this);
    btnAraCari_ = filterButton(QStringLiteral("btnAraCari"), QStringLiteral("Ara"), this);
    edtSepetCari_ = new QLineEdit(this);
    edtSepetCari_->setObjectName(QStringLiteral("edtSepetCari"));

    cvPersons_ = new grid::ui::CardView(this);
    cvPersons_->setObjectName(QStringLiteral("cvPersons"));
    cvPersons_->setColumns(panelCardRows());
    cvPersons_->setMultiLine(QStringLiteral("CARI_ISIM"));
    cvPersons_->setCardWidth(kCardWidth);

    connect(btnTumCari_, &QPushButton::clicked, this, [this] { press(PanelFilter::Tumu); });
    connect(btnSepetCari_, &QPushButton::clicked, this, [this] { press(PanelFilter::Sepet); });
    connect(btnOnlineCari_, &QPushButton::clicked, this, [this] { press(PanelFilter::Online); });
    connect(btnAraCari_, &QPushButton::clicked, this, [this] { press(PanelFilter::Ara); });
    // Return in the edit takes the same path as the "Ara" button, so typing a search and pressing
    // Enter behaves like pressing it.
    connect(edtSepetCari_, &QLineEdit::returnPressed, this, [this] { press(PanelFilter::Ara); });
    // The lambda ignores the signal's arguments; chooseCurrent reads the view's current record
    // instead.
    connect(cvPersons_, &grid::ui::CardView::rowDoubleClicked, this, [this] { chooseCurrent(); });

    auto* filters = new QHBoxLayout;
    filters->setSpacing(2);
    filters->addWidget(btnTumCari_);
    filters->addWidget(btnSepetCari_);
    filters->addWidget(btnOnlineCari_);
    auto* search = new QHBoxLayout;
    search->setSpacing(2);
    search->addWidget(edtSepetCari_, 1);
    search->addWidget(btnAraCari_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(filters);
    layout->addLayout(search);
    layout->addWidget(cvPersons_, 1);

    // The buttons' tags are set from the initial state of tags_ before the first press. The panel
    // then stays hidden until something outside shows it.
    showTags();
    hide();
}

void QuickCustomerPanel::reload() {
    // dbSirket_ refers to the owner's unique_ptr, so its current content is checked on every call.
    // While it is empty there is no connection and the cards stay as they are.
    if (!dbSirket_)
        return;
    try {
        const std::optional<db::RecordSet> rows = loadCustomerPanel(
            *dbSirket_, user_, properties_, tags_.current(), edtSepetCari_->text());
        // An empty optional means nothing is to be shown, and the cards keep their previous rows.
        if (rows)
            cvPersons_->setRecordSet(*rows);
    } catch (const std::exception& error) {
        // setRecordSet is not reached after an exception, so a failed load leaves the old cards in
        // place.
        reportCommandError(error, errorCapture_, interaction_);
    }
}

void QuickCustomerPanel::press(PanelFilter button) {
    // The edit's text goes along with the press so tags_ can accept or refuse it. A refused press
    // changes neither the tags nor the cards.
    if (!tags_.press(button, edtSepetCari_->text()))
        return;
    // Tags are shown before the reload, so the buttons reflect the new filter even when the load
    // then fails.
    showTags();
    reload();
}

void QuickCustomerPanel::chooseCurrent() {
    const std::optional<db::Row> card = cvPersons_->currentRecord();
    if (!card)
        return;
    // The code is read once, before the try, so the same value goes both to CustomerChoice and to
    // the signal.
    const QString code = card->text(QStringLiteral("CARI_KOD"));
    try {
        choice_.chooseFromPanel(code);
    } catch (const std::exception& error) {
        reportCommandError(error, errorCapture_, interaction_);
        // Returning here skips the signal: listeners only hear of customers that CustomerChoice
        // accepted without throwing.
        return;
    }
    Q_EMIT customerChosen(code);
}

void QuickCustomerPanel::showTags() {
    // Only these three buttons carry a tag; btnTumCari_ never gets one.
    btnSepetCari_->setProperty("tag", tags_.tag(PanelFilter::Sepet));
    btnOnlineCari_->setProperty("tag", tags_.tag(PanelFilter::Online));
    btnAraCari_->setProperty("tag", tags_.tag(PanelFilter::Ara));
}

} // namespace trelvanto::customer::ui
