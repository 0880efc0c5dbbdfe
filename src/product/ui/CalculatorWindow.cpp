/*
 * Builds the calculator dialog around one CalculatorEngine: a read-only display, a memory label, a
 * 5 × 5 grid of keys from a table, and a full-width "=". Each button press and handled key calls
 * the engine and then refresh(), which copies the engine's display and memory state onto the
 * widgets. Enter, Backspace, Delete and Escape are handled by key code. Single typed characters go
 * to CalculatorEngine::type().
 */
#include "product/ui/CalculatorWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace trelvanto::product::ui {

TfrmCalculator::TfrmCalculator(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setModal(true);

    edtGosterge_ = new QLineEdit(this);
    edtGosterge_->setObjectName(QStringLiteral("edtGosterge"));
    edtGosterge_->setReadOnly(true);
    edtGosterge_->setAlignment(Qt::AlignRight);
    // No widget takes focus, so keys reach the dialog's keyPressEvent().
    edtGosterge_->setFocusPolicy(Qt::NoFocus);
    QFont big = edtGosterge_->font();
    big.setPointSize(big.pointSize() + 6);
    edtGosterge_->setFont(big);
    lblHafiza_ = new QLabel(this);
    lblHafiza_->setObjectName(QStringLiteral("lblHafiza"));
    lblHafiza_->setFixedWidth(24);

    using Op = CalculatorEngine::Operation;
    struct Key {
        const char* caption;
        const char* name;
        // std::function takes the member function pointers directly and calls them on the engine
        // passed in. digit() and op() build lambdas that carry their digit or operation.
        std::function<void(CalculatorEngine&)> press;
    };
    const auto digit = [](int d) { return [d](CalculatorEngine& e) { e.digit(d); }; };
    const auto op = [](Op o) { return [o](CalculatorEngine& e) { e.operation(o); }; };
    const std::vector<std::vector<Key>> rows = {
        {{"MC", "btnMC", &CalculatorEngine::memoryClear},
         {"MR", "btnMR", &CalculatorEngine::memoryRecall},
         {"MS", "btnMS", &CalculatorEngine::memoryStore},
         {"M+", "btnMArti", &CalculatorEngine::memoryAdd},
         {"M−", "btnMEksi", &CalculatorEngine::memorySubtract}},
        {{"←", "btnGeri", &CalculatorEngine::backspace},
         {"CE", "btnCE", &CalculatorEngine::clearEntry},
         {"C", "btnC", &CalculatorEngine::clearAll},
         {"±", "btnIsaret", &CalculatorEngine::negate},
         {"%", "btnYuzde", &CalculatorEngine::percent}},
        {{"7", "btn7", digit(7)},
         {"8", "btn8", digit(8)},
         {"9", "btn9", digit(9)},
         {"÷", "btnBol", op(Op::Divide)},
         {"×", "btnCarp", op(Op::Multiply)}},
        {{"4", "btn4", digit(4)},
         {"5", "btn5", digit(5)},
         {"6", "btn6", digit(6)},
         {"−", "btnCikar", op(Op::Subtract)},
         {"+", "btnTopla", op(Op::Add)}},
        {{"1", "btn1", digit(1)},
         {"2", "btn2", digit(2)},
         {"3", "btn3", digit(3)},
         {"0", "btn0", digit(0)},
         {",", "btnVirgul", &CalculatorEngine::decimalComma}},
    };
    auto* keys = new QGridLayout;
    keys->setSpacing(4);
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const Key& key : row) {
            auto* button = new QPushButton(QString::fromUtf8(key.caption), this);
            button->setObjectName(QString::fromLatin1(key.name));
            button->setFocusPolicy(Qt::NoFocus);
            // Buttons neither take focus nor act as the default, so Return and Enter are left to
            // keyPressEvent().
            button->setAutoDefault(false);
            button->setMinimumSize(52, 36);
            // press is copied into the lambda, because the key table is destroyed when the
            // constructor returns.
            connect(button, &QPushButton::clicked, this, [this, press = key.press] {
                press(engine_);
                refresh();
            });
            keys->addWidget(button, r, c++);
        }
        ++r;
    }
    auto* equals = new QPushButton(QStringLiteral("="), this);
    equals->setObjectName(QStringLiteral("btnEsittir"));
    equals->setFocusPolicy(Qt::NoFocus);
    equals->setAutoDefault(false);
    equals->setMinimumHeight(36);
    connect(equals, &QPushButton::clicked, this, [this] {
        engine_.equals();
        refresh();
    });
    // "=" sits in the row after the table and spans all five columns.
    keys->addWidget(equals, r, 0, 1, 5);

    auto* top = new QHBoxLayout;
    top->addWidget(lblHafiza_);
    top->addWidget(edtGosterge_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(keys);
    // The size is fixed to the layout's hint once every widget is in place.
    setFixedSize(sizeHint());
    // Shows the engine's starting "0" and an empty memory label.
    refresh();
}

QString TfrmCalculator::display() const {
    return edtGosterge_->text();
}

void TfrmCalculator::refresh() {
    edtGosterge_->setText(engine_.display());
    lblHafiza_->setText(engine_.hasMemory() ? QStringLiteral("M") : QString());
}

void TfrmCalculator::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        engine_.equals();
        break;
    case Qt::Key_Backspace:
        engine_.backspace();
        break;
    case Qt::Key_Delete:
        engine_.clearEntry();
        break;
    // Escape closes the dialog and returns without refresh() or accepting the event here.
    case Qt::Key_Escape:
        reject();
        return;
    default: {
        const QString text = event->text();
        // Keys without exactly one character of text (modifiers, arrows), or with a character
        // type() rejects, go to QDialog's own handling.
        if (text.size() != 1 || !engine_.type(text.at(0))) {
            QDialog::keyPressEvent(event);
            return;
        }
    }
    }
    // Reached only for handled keys; accepting the event stops it going further.
    refresh();
    event->accept();
}

} // namespace trelvanto::product::ui
