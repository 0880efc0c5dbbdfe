/*
 * Builds the base record form: a fixed-width grey command column of four buttons beside a client
 * panel that takes the remaining width. Button clicks go to the virtual handlers, which act on
 * qryKayit_. Each state change of the query comes back through its listener into updateButtons,
 * which enables the buttons by buttonStatesFor. An application-wide event filter turns Enter
 * inside the form into a move to the next control.
 */
#include "forms/ui/BaseForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::forms::ui {

namespace {

constexpr int kCommandColumnWidth = 64;
constexpr int kButtonHeight = 60;

QPushButton* commandButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Off so that a focused button never becomes the dialog's default and gets pressed by Enter.
    b->setAutoDefault(false);
    b->setFixedHeight(kButtonHeight);
    b->setFlat(true);
    return b;
}

} // namespace

TBaseForm::TBaseForm(db::Database& db, const QString& tableName, const QString& keyField,
                     QWidget* parent)
    : QDialog(parent, Qt::Window), qryKayit_(db, tableName, keyField) {
    pnlTuslar_ = new QWidget(this);
    pnlTuslar_->setObjectName(QStringLiteral("pnlTuslar"));
    pnlTuslar_->setFixedWidth(kCommandColumnWidth);
    // A plain QWidget paints a style sheet's background only with this attribute set.
    pnlTuslar_->setAttribute(Qt::WA_StyledBackground);
    pnlTuslar_->setStyleSheet(QStringLiteral(
        "#pnlTuslar { background-color: rgb(115, 115, 115); }"
        "#pnlTuslar QLabel, #pnlTuslar QPushButton { color: white; background-color: "
        "rgb(115, 115, 115); border: none; }"
        "#pnlTuslar QPushButton:disabled { color: rgb(170, 170, 170); }"));
    lblIslemler_ = new QLabel(QStringLiteral("İşlemler"), pnlTuslar_);
    lblIslemler_->setObjectName(QStringLiteral("lblIslemler"));
    lblIslemler_->setAlignment(Qt::AlignCenter);
    btnEkle_ = commandButton("btnEkle", QStringLiteral("Kayıt Ekle"), pnlTuslar_);
    btnSIL_ = commandButton("btnSIL", QStringLiteral("Kayıt Sil"), pnlTuslar_);
    btnKAYDET_ = commandButton("btnKAYDET", QStringLiteral("Kaydet"), pnlTuslar_);
    btnVAZGEC_ = commandButton("btnVAZGEC", QStringLiteral("Vazgeç"), pnlTuslar_);
    auto* column = new QVBoxLayout(pnlTuslar_);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    column->addWidget(lblIslemler_);
    for (QPushButton* b : {btnEkle_, btnSIL_, btnKAYDET_, btnVAZGEC_})
        column->addWidget(b);
    column->addStretch();

    pnlBase_ = new QWidget(this);
    pnlBase_->setObjectName(QStringLiteral("pnlBase"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTuslar_);
    // Stretch factor 1 gives the client panel all the width beyond the fixed command column.
    layout->addWidget(pnlBase_, 1);

    connect(btnEkle_, &QPushButton::clicked, this, [this] { btnEkleClick(); });
    connect(btnSIL_, &QPushButton::clicked, this, [this] { btnSILClick(); });
    connect(btnKAYDET_, &QPushButton::clicked, this, [this] { btnKAYDETClick(); });
    connect(btnVAZGEC_, &QPushButton::clicked, this, [this] { btnVAZGECClick(); });
    // The listener is installed only after all four buttons exist, because updateButtons
    // dereferences them. The direct call then sets the buttons for whatever state the query has at
    // construction.
    qryKayit_.setStateListener([this](DataSetState) { updateButtons(); });
    updateButtons();

    setWindowState(windowState() | Qt::WindowMaximized);
    // Key preview: the form sees Enter before the control that has the focus.
    qApp->installEventFilter(this);
}

TBaseForm::~TBaseForm() {
    // The filter is removed and the listener cleared, so no later key event or state change calls
    // into a form that is being destroyed.
    qApp->removeEventFilter(this);
    qryKayit_.setStateListener({});
}

void TBaseForm::updateButtons() {
    const ButtonStates states = buttonStatesFor(qryKayit_.state());
    btnEkle_->setEnabled(states.ekle);
    btnSIL_->setEnabled(states.sil);
    btnKAYDET_->setEnabled(states.kaydet);
    btnVAZGEC_->setEnabled(states.vazgec);
}

void TBaseForm::btnEkleClick() {
    qryKayit_.append();
}

void TBaseForm::btnSILClick() {
    if (!qryKayit_.isOpen() || !qryKayit_.hasCurrentRow())
        return;
    if (!confirmDelete())
        return;
    qryKayit_.deleteCurrent();
}

void TBaseForm::btnKAYDETClick() {
    qryKayit_.post();
}

void TBaseForm::btnVAZGECClick() {
    qryKayit_.cancel();
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees key presses for every object in the application. Only widgets get past this
    // test, which is what makes the static casts below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = static_cast<QWidget*>(watched);
        // Only Enter or keypad Enter on this form or one of its descendants is taken, and only
        // while the form is the active window. Enter in any other window passes through.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (widget == this || isAncestorOf(widget)) && isActiveWindow()) {
            focusNextChild();
            // Returning true consumes the key, so neither the focused control nor QDialog's
            // default-button handling sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trelvanto::forms::ui
