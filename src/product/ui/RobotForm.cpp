/*
 * Builds the correction-word window and routes each user step to RobotCorrections, which works on
 * the base form's record query (qryKayit). Both edit boxes force capitals. The wrong-words box
 * writes back into the edited row through its textChanged signal, so every fill from code goes
 * through showWrongWords, which blocks that signal. Loading waits for the first show, and every
 * step runs inside guarded, so a std::exception goes to report_ instead of leaving the Qt slot. A
 * save or a delete that removed a row ends in afterWrite, which empties the correct word and
 * reloads the list.
 */
#include "product/ui/RobotForm.h"

#include "common/Interaction.h"
#include "common/TurkishText.h"
#include "grid/ui/GridView.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {

// The box keeps its text in capitals (Turkish i -> İ) as it is typed.
void forceCapitals(QLineEdit* edit) {
    // textEdited fires only for user typing, not for setText, so replacing the text here does not
    // run this slot again; the cursor is saved because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text::turkishUpper(text);
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

TfrmRobot::TfrmRobot(db::Database& db, Interaction& interaction,
                     std::function<void(const std::exception&)> report, QWidget* parent)
    : TBaseForm(db, QStringLiteral("tb_robot"), QStringLiteral("inckeyno"), parent), db_(db),
      interaction_(interaction), report_(std::move(report)), corrections_(qryKayit()) {
    // guarded calls report_ without checking it, and calling an empty std::function throws
    // std::bad_function_call.
    Q_ASSERT(report_);
    setObjectName(QStringLiteral("TfrmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    resize(900, 600);

    edtDogru_ = new QLineEdit(pnlBase());
    edtDogru_->setObjectName(QStringLiteral("edtDogru"));
    edtDogru_->setMaxLength(100);
    edtYanlis_ = new QLineEdit(pnlBase());
    edtYanlis_->setObjectName(QStringLiteral("edtYanlis"));
    forceCapitals(edtDogru_);
    forceCapitals(edtYanlis_);
    // The wrong words are bound to the edited row (after the capitals are forced).
    connect(edtYanlis_, &QLineEdit::textChanged, this,
            [this](const QString& text) { guarded([&] { corrections_.wrongWordsEdited(text); }); });

    grdRobot_ = new grid::ui::GridView(pnlBase());
    grdRobot_->setObjectName(QStringLiteral("grdRobot"));
    grdRobot_->setSortingEnabled(false);
    grid::ColumnSpec number(QStringLiteral("inckeyno"), QStringLiteral("Sıra No"), 40);
    grid::ColumnSpec right(QStringLiteral("d_kelime"), QStringLiteral("Doğru Kelime"), 150);
    grid::ColumnSpec wrong(QStringLiteral("y_kelime"), QStringLiteral("Yanlış Kelimeler"), 500);
    for (grid::ColumnSpec* column : {&number, &right, &wrong})
        column->sortable = false;
    grdRobot_->setColumns({number, right, wrong});
    connect(grdRobot_, &grid::ui::GridView::rowDoubleClicked, this, [this](int row) {
        // A double click on an empty grid or outside any row gives no key to pick.
        if (grdRobot_->rowCount() == 0 || row < 0)
            return;
        guarded([&] {
            // The key comes from the grid's own record set, and corrections_.pick turns it into
            // the correct word shown in edtDogru.
            const QVariant key = grdRobot_->recordSet().value(row, QStringLiteral("inckeyno"));
            const QString word = corrections_.pick(key);
            edtDogru_->setText(word);
            showWrongWords();
        });
    });

    auto* fields = new QFormLayout;
    fields->addRow(new QLabel(QStringLiteral("Doğru Kelime"), pnlBase()), edtDogru_);
    fields->addRow(new QLabel(QStringLiteral("Yanlış Kelimeler"), pnlBase()), edtYanlis_);
    auto* layout = new QVBoxLayout(pnlBase());
    layout->addLayout(fields);
    layout->addWidget(grdRobot_, 1);
}

// Only std::exception and its subclasses are caught and reported; anything else still propagates.
void TfrmRobot::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        report_(error);
    }
}

void TfrmRobot::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    // started_ keeps the list load and corrections_.start to the first show, so hiding and showing
    // the window again reloads nothing.
    if (started_)
        return;
    started_ = true;
    guarded([&] {
        reloadList();
        corrections_.start();
        showWrongWords();
    });
    // Focus goes to edtDogru even when loading failed and was reported.
    edtDogru_->setFocus();
}

void TfrmRobot::reloadList() {
    grdRobot_->setRecordSet(correctionList(db_));
}

void TfrmRobot::showWrongWords() {
    // Without the blocker this setText would fire textChanged and pass the shown text back through
    // wrongWordsEdited.
    const QSignalBlocker block(edtYanlis_);
    edtYanlis_->setText(corrections_.wrongWords());
}

void TfrmRobot::edtDogruExit() {
    guarded([&] {
        corrections_.correctWordLeft(edtDogru_->text());
        // An empty correct word leaves the wrong-words box as it was.
        if (!edtDogru_->text().isEmpty())
            showWrongWords();
    });
}

bool TfrmRobot::eventFilter(QObject* watched, QEvent* event) {
    // Focus leaving edtDogru runs the same step as edtDogruExit; every event still goes on to the
    // base filter.
    if (watched == edtDogru_ && event->type() == QEvent::FocusOut)
        edtDogruExit();
    return TBaseForm::eventFilter(watched, event);
}

// The correct word is cleared and the list reloaded before corrections_.reset, and showWrongWords
// comes last so the box shows the state after the reset.
void TfrmRobot::afterWrite() {
    edtDogru_->setFocus();
    edtDogru_->clear();
    reloadList();
    corrections_.reset();
    showWrongWords();
}

void TfrmRobot::btnKAYDETClick() {
    guarded([&] {
        // afterWrite runs only when save returns true; a refused save keeps both boxes as typed.
        if (corrections_.save(edtDogru_->text(), edtYanlis_->text()))
            afterWrite();
    });
}

bool TfrmRobot::confirmDelete() {
    return interaction_.confirm(QStringLiteral("Kayıt Silinecek eminmisiniz"));
}

void TfrmRobot::btnSILClick() {
    guarded([&] {
        // A delete is judged by the row count: with 5 rows and the confirmation declined, the
        // count stays 5 and afterWrite does not run.
        const bool hadRow = qryKayit().isOpen() && qryKayit().hasCurrentRow();
        const int before = qryKayit().rowCount();
        TBaseForm::btnSILClick();
        if (hadRow && qryKayit().rowCount() < before)
            afterWrite();
    });
}

void TfrmRobot::btnVAZGECClick() {
    guarded([&] {
        TBaseForm::btnVAZGECClick();
        edtDogru_->setFocus();
        // edtDogru is not bound to the row, so after the base cancel it is filled by hand from
        // d_kelime of the current row.
        edtDogru_->setText(qryKayit().value(QStringLiteral("d_kelime")).toString());
        showWrongWords();
    });
}

void TfrmRobot::btnEkleClick() {
    guarded([&] {
        TBaseForm::btnEkleClick();
        showWrongWords();
    });
}

} // namespace trelvanto::product::ui
