// The base record form on the offscreen platform over a real table: its command column, the
// buttons following the record query, deleting only a current row, and Enter moving the focus.
#include "forms/ui/BaseForm.h"
#include "site/SiteFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace trelvanto;
using namespace trelvanto::forms;
using namespace trelvanto::forms::ui;

namespace {

// A derived form that answers the delete question from a script and counts the questions.
class RobotForm : public TBaseForm {
public:
    explicit RobotForm(db::Database& db)
        : TBaseForm(db, QStringLiteral("tb_robot"), QStringLiteral("inckeyno")) {}
    int questions = 0;
    bool answer = true;

protected:
    // Replaces the question the base form asks before deleting; returning false keeps the row, as
    // the delete test checks.
    bool confirmDelete() override {
        ++questions;
        return answer;
    }
};

// Each test gets a fresh SQLite database with the site schema migrated and the site functions
// registered, an empty tb_robot and a new form over it.
class BaseFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite);
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        form = std::make_unique<RobotForm>(*db);
    }

    // Builds the enabled flags in the same order as ButtonStates, so they compare directly with
    // kNone, kBrowsing and kEditing.
    ButtonStates shown() const {
        return {form->btnEkle()->isEnabled(), form->btnSIL()->isEnabled(),
                form->btnKAYDET()->isEnabled(), form->btnVAZGEC()->isEnabled()};
    }
    // Counts rows in the database itself, not in the form's query.
    int storedRows() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_robot")).toInt(); }

    std::unique_ptr<db::Database> db;
    std::unique_ptr<RobotForm> form;
};

// The same three patterns the ButtonStates test expects from buttonStatesFor.
const ButtonStates kNone{false, false, false, false};
const ButtonStates kBrowsing{true, true, false, false};
const ButtonStates kEditing{false, false, true, true};

TEST_F(BaseFormTest, CommandColumnLayout) {
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    const auto* column = form->findChild<QWidget*>(QStringLiteral("pnlTuslar"));
    ASSERT_NE(column, nullptr);
    // The command column is 64 wide and each of its buttons is 60 high.
    EXPECT_EQ(column->width(), 64);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblIslemler"))->text(),
              QStringLiteral("İşlemler"));
    const struct {
        QPushButton* button;
        const char* name;
        const char* text;
    } buttons[] = {{form->btnEkle(), "btnEkle", "Kayıt Ekle"},
                   {form->btnSIL(), "btnSIL", "Kayıt Sil"},
                   {form->btnKAYDET(), "btnKAYDET", "Kaydet"},
                   {form->btnVAZGEC(), "btnVAZGEC", "Vazgeç"}};
    // The form is shown before geometry is read so that the layout has placed the buttons.
    form->show();
    int previousBottom = 0;
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(b.button->height(), 60);
        // Each button's top must be at or below the previous one's bottom (y >= previousBottom),
        // so the four stack from the top in list order without overlapping; previousBottom starts
        // at 0.
        EXPECT_GT(b.button->y(), previousBottom - 1); // in this order from the top
        previousBottom = b.button->y() + b.button->height();
    }
    // pnlBase is the area a derived form fills with its own controls, as the Enter test does.
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("pnlBase")), nullptr);
}

TEST_F(BaseFormTest, ButtonsFollowTheRecordQuery) {
    // Closed: nothing can be pressed.
    EXPECT_EQ(shown(), kNone);
    form->show();
    // While the query is closed the add button is disabled, so clicking it changes nothing and the
    // state stays Inactive.
    QTest::mouseClick(form->btnEkle(), Qt::LeftButton);
    EXPECT_EQ(form->qryKayit().state(), DataSetState::Inactive);

    form->qryKayit().setSql(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"),
                            {{"d_kelime", "DISK"}});
    // Opening the query moves it to Browse, and the buttons follow without any call on the form.
    form->qryKayit().open();
    EXPECT_EQ(shown(), kBrowsing);

    QTest::mouseClick(form->btnEkle(), Qt::LeftButton);
    EXPECT_EQ(form->qryKayit().state(), DataSetState::Insert);
    EXPECT_EQ(shown(), kEditing);
    // Cancelling the insert drops the new row, so nothing reaches the table.
    QTest::mouseClick(form->btnVAZGEC(), Qt::LeftButton);
    EXPECT_EQ(shown(), kBrowsing);
    EXPECT_EQ(storedRows(), 0);

    QTest::mouseClick(form->btnEkle(), Qt::LeftButton);
    form->qryKayit().setValue(QStringLiteral("d_kelime"), QStringLiteral("DISK"));
    form->qryKayit().setValue(QStringLiteral("y_kelime"), QStringLiteral("DISC"));
    // Kaydet posts the insert, the query returns to Browse and one row is stored.
    QTest::mouseClick(form->btnKAYDET(), Qt::LeftButton);
    EXPECT_EQ(shown(), kBrowsing);
    EXPECT_EQ(storedRows(), 1);

    // Writing a field of the browsed row starts editing, which disables adding and deleting.
    form->qryKayit().setValue(QStringLiteral("y_kelime"), QStringLiteral("DISC DİSK"));
    EXPECT_EQ(shown(), kEditing); // typing into the row starts editing

    // Closing the query disables all four buttons again.
    form->qryKayit().close();
    EXPECT_EQ(shown(), kNone);
}

TEST_F(BaseFormTest, KayitSilDeletesOnlyACurrentRow) {
    form->qryKayit().setSql(QStringLiteral("select * from tb_robot"));
    form->qryKayit().open();
    form->show();
    // With no current row, Kayıt Sil does not even ask confirmDelete.
    QTest::mouseClick(form->btnSIL(), Qt::LeftButton); // empty table
    EXPECT_EQ(form->questions, 0);

    db->exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('SAFT', 'SAF')"));
    // The row was inserted behind the query's back, so the query is reopened to see it.
    form->qryKayit().open();
    form->answer = false;
    // Answering no still counts as a question, but the row is kept.
    QTest::mouseClick(form->btnSIL(), Qt::LeftButton);
    EXPECT_EQ(form->questions, 1);
    EXPECT_EQ(storedRows(), 1);
    form->answer = true;
    QTest::mouseClick(form->btnSIL(), Qt::LeftButton);
    EXPECT_EQ(form->questions, 2);
    EXPECT_EQ(storedRows(), 0);
    // After the delete the query is back in Browse with no rows, and adding and deleting stay
    // enabled.
    EXPECT_EQ(shown(), kBrowsing);
}

TEST_F(BaseFormTest, EnterMovesTheFocusAndPressesNoDefaultButton) {
    auto* first = new QLineEdit(form->pnlBase());
    auto* second = new QLineEdit(form->pnlBase());
    auto* ok = new QPushButton(QStringLiteral("Tamam"), form->pnlBase());
    // The button is made the default so the test can tell whether Enter presses it.
    ok->setDefault(true);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
    auto* layout = new QVBoxLayout(form->pnlBase());
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(ok);
    form->show();
    form->activateWindow();
    // Key events need an active window with focus; waiting for activation keeps the focus checks
    // from running too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), second);
    // Key_Enter and Key_Return both move the focus to the next control.
    QTest::keyClick(second, Qt::Key_Enter);
    EXPECT_EQ(form->focusWidget(), ok);
    // Return on the focused default button moves on instead of clicking it, so pressed stays 0.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    // Other keys reach the control as usual.
    QTest::keyClicks(first, QStringLiteral("abc"));
    EXPECT_EQ(first->text(), QStringLiteral("abc"));
}

} // namespace
