// The small windows of the product part: the supplier list's first-letter jump and choice, the
// shortcut window for each role, the calculator by keys and buttons, the corrections window on
// the base record form, and the web view's fallback to the system's browser.
#include "grid/ui/GridView.h"
#include "product/ui/CalculatorWindow.h"
#include "product/ui/RobotForm.h"
#include "product/ui/ShortcutWindow.h"
#include "product/ui/SupplierList.h"
#include "site/SiteFixture.h"
#include "support/ScriptedInteraction.h"
#include "web/ui/WebView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::product::ui;

namespace {

// Types `text` key by key, Turkish letters too (QTest::keyClicks takes ASCII only).
void typeText(QWidget* widget, const QString& text) {
    // Each character goes out as its own click with Key_unknown and the character as the event
    // text, so the widget sees only the text. The 'ş' of "şaft" reaches the box this way.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Saves a grab of the widget only when TRELVANTO_SHOTS names a directory; `name` becomes a file
// inside it. Without the variable nothing is written, so the tests behave the same either way.
void shot(QWidget& widget, const char* name) {
    if (const QString shots = qEnvironmentVariable("TRELVANTO_SHOTS"); !shots.isEmpty())
        widget.grab().save(QDir(shots).filePath(QString::fromLatin1(name)));
}

// The brands keep the order given, so the rows are BOSCH 0, ÇELİK 1, ELRING 2, MANN 3, MAHLE 4,
// SKF 5, ŞAHİN 6. 'M' must land on MANN at row 3, not on MAHLE.
TEST(SupplierList, KeysJumpToTheFirstBrandOfTheirLetterAndAClickChooses) {
    TfrmTedarikci list;
    list.setBrands({"BOSCH", "ÇELİK", "ELRING", "MANN", "MAHLE", "SKF", "ŞAHİN"});
    list.show();
    QListWidget* cards = list.list();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Tedarikçi Listesi"));
    // Every card is sized by its item's size hint, checked here through the first card's width of
    // 120.
    EXPECT_EQ(cards->item(0)->sizeHint().width(), 120);
    // The list opens with the first card current, the row the key table starts from.
    EXPECT_EQ(cards->currentRow(), 0);
    // Each entry is checked against the row left by the previous key. E moves to 2, and Ş, Ç and Z
    // leave it at 2.
    const struct {
        int key;
        int row;
    } keys[] = {
        {Qt::Key_M, 3},        {Qt::Key_S, 5},
        {Qt::Key_E, 2},        {0x015E, 2}, // Ş: no key code reaches ŞAHİN, the list stays
        {Qt::Key_Ccedilla, 2},              // Ç neither
        {Qt::Key_Z, 2},
    };
    // The key code doubles as the event text through QChar(k.key), so 0x015E also carries Ş as
    // text and still finds no brand.
    for (const auto& k : keys) {
        QTest::sendKeyEvent(QTest::Click, cards, static_cast<Qt::Key>(k.key), QString(QChar(k.key)),
                            Qt::NoModifier);
        // Streaming k.key names the failing entry when a row does not match.
        EXPECT_EQ(cards->currentRow(), k.row) << k.key;
    }
    shot(list, "tedarikci-listesi.png");
    // Clicking the card of ŞAHİN chooses it and closes the list.
    QListWidgetItem* sahin = cards->item(6);
    // Mouse events for an item view go to its viewport, and visualItemRect is in viewport
    // coordinates, so the click lands on card 6.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualItemRect(sahin).center());
    EXPECT_EQ(list.chosenBrand(), QStringLiteral("ŞAHİN"));
    // Accepted as the dialog result and hidden together show that one click both chooses and
    // closes.
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_FALSE(list.isVisible());
}

// The constructor flag decides whether the second text box exists. It is absent at width 235 and
// present at 541.
TEST(ShortcutWindow, RepresentativesSeeTheirOwnKeysBesideTheCommonOnes) {
    TfrmTusBilgi customer(false);
    EXPECT_EQ(customer.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    EXPECT_EQ(customer.width(), 235);
    // findChild returns nullptr when no child has that object name, which shows the box is not
    // built at all.
    EXPECT_EQ(customer.findChild<QPlainTextEdit*>(QStringLiteral("memPlasiyer")), nullptr);
    const QString common =
        customer.findChild<QPlainTextEdit*>(QStringLiteral("memMusteri"))->toPlainText();
    // Nine parts after splitting means eight line breaks, so the common text holds nine shortcut
    // lines.
    EXPECT_EQ(common.split(u'\n').size(), 9);
    EXPECT_TRUE(common.startsWith(QStringLiteral("Enter : Bul\nF3 : Temizle\n")));
    EXPECT_TRUE(common.contains(QStringLiteral("Ctrl + H : Hesap Makinası")));
    EXPECT_TRUE(common.endsWith(QStringLiteral("F11 : Banner Ekranı")));

    TfrmTusBilgi representative(true);
    EXPECT_EQ(representative.width(), 541);
    const QString own =
        representative.findChild<QPlainTextEdit*>(QStringLiteral("memPlasiyer"))->toPlainText();
    // The expected text keeps a space before the line break inside the entry, exactly as the box
    // holds it.
    EXPECT_TRUE(own.contains(QStringLiteral("Ctrl + N : Tüm Plasiyer Açık Sepet \nRehberi")));
    EXPECT_TRUE(own.endsWith(QStringLiteral("Ctrl + X : Müşteri Bilgileri")));
    // The window is shown before the click, so the later isVisible check can only fail if the
    // button itself closes it.
    representative.show();
    shot(representative, "tus-bilgisi.png");
    QTest::mouseClick(representative.findChild<QPushButton*>(QStringLiteral("btnTamam")),
                      Qt::LeftButton);
    EXPECT_FALSE(representative.isVisible());
}

// The window is modal and stays on top. It takes both typed keys and clicks on its named buttons.
TEST(CalculatorWindow, CountsByKeyboardAndByButtonsAndEscCloses) {
    TfrmCalculator calculator;
    calculator.show();
    EXPECT_EQ(calculator.windowTitle(), QStringLiteral("Hesap Makinası"));
    EXPECT_TRUE(calculator.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(calculator.isModal());
    // The comma is the decimal separator, so "12,5*4" is 12.5 × 4, and 50 is shown without
    // decimals.
    QTest::keyClicks(&calculator, QStringLiteral("12,5*4"));
    QTest::keyClick(&calculator, Qt::Key_Return);
    EXPECT_EQ(calculator.display(), QStringLiteral("50"));
    // MS stores the 50 and C clears the display. Then 7, btnTopla and MR recalling 50 are followed
    // by btnEsittir, which gives 57.
    for (const char* button : {"btnMS", "btnC", "btn7", "btnTopla", "btnMR", "btnEsittir"})
        QTest::mouseClick(calculator.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    EXPECT_EQ(calculator.display(), QStringLiteral("57"));
    // The memory label reads "M" once a value has been stored with MS.
    EXPECT_EQ(calculator.findChild<QLabel*>(QStringLiteral("lblHafiza"))->text(),
              QStringLiteral("M"));
    QTest::keyClick(&calculator, Qt::Key_Backspace);
    // Whatever Backspace leaves on the display is divided by zero. "=" then shows the message
    // instead of a number.
    QTest::keyClicks(&calculator, QStringLiteral("/0="));
    EXPECT_EQ(calculator.display(), QStringLiteral("Sıfıra bölünemez"));
    shot(calculator, "hesap-makinasi.png");
    // Escape alone closes the window, with no button involved.
    QTest::keyClick(&calculator, Qt::Key_Escape);
    EXPECT_FALSE(calculator.isVisible());
}

// Takes the addresses given to the system's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering for http, https and file sends every QDesktopServices::openUrl call for those
    // schemes to the slot named "open". No browser starts, and the slot must be a real slot, hence
    // Q_OBJECT and the moc include.
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unsetting the handlers keeps later openUrl calls from reaching a destroyed object.
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Addresses are kept in the order they were opened, duplicates included.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

// The variable is set before the view is built, so embeddingAvailable reports false and every page
// goes to the catcher.
TEST(WebView, WithoutEmbeddingThePageGoesToTheSystemBrowser) {
    qputenv("TRELVANTO_EXTERNAL_BROWSER", "1");
    // The catcher exists before the view, so even the first open is caught.
    UrlCatcher urls;
    web::ui::WebView view;
    view.resize(500, 200);
    view.show();
    EXPECT_FALSE(web::ui::WebView::embeddingAvailable());
    QSignalSpy external(&view, &web::ui::WebView::openedExternally);
    const QUrl address(QStringLiteral("https://katalog.example.com/fren.pdf"));
    view.open(address);
    // Opening a page externally creates no engine view.
    EXPECT_FALSE(view.hasEngineView());
    EXPECT_EQ(urls.opened, QList<QUrl>{address});
    // ASSERT stops the test here if the signal fired more or less than once.
    ASSERT_EQ(external.size(), 1);
    // The address label shows the page even though it was opened outside the view.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblAdres"))->text(), address.toString());
    // "Tarayıcıda Aç" and "Sayfayı Yenile" open it again.
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("btnTarayicidaAc")),
                      Qt::LeftButton);
    view.reload();
    // The first open plus the button plus the reload give three addresses.
    EXPECT_EQ(urls.opened.size(), 3);
    shot(view, "harici-tarayici.png");
}

// Runs its checks only when the build can embed; otherwise it only restores the variables and
// skips.
TEST(WebView, TheEngineViewIsCreatedOnlyWhenAPageIsFirstShown) {
    // Embedding offscreen and as root needs these; the suite's other tests use the system's
    // browser again afterwards.
    qunsetenv("TRELVANTO_EXTERNAL_BROWSER");
    qputenv("TRELVANTO_EMBEDDED_BROWSER", "1");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Read once, before any view exists. The same value decides both the checks and the skip at
    // the end.
    const bool embedding = web::ui::WebView::embeddingAvailable();
    {
        // The inner block destroys the view and the catcher, which unsets the handlers, before the
        // variables are restored.
        UrlCatcher urls;
        web::ui::WebView view;
        view.resize(400, 300);
        view.show();
        if (embedding) {
            EXPECT_FALSE(view.hasEngineView());
            EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("webBrowser")), nullptr);
            // The first page is what creates the engine view and its "webBrowser" child.
            view.open(QUrl(QStringLiteral("about:blank")));
            EXPECT_TRUE(view.hasEngineView());
            EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("webBrowser")), nullptr);
            EXPECT_TRUE(urls.opened.isEmpty()) << "embedded, not in the system's browser";
        }
    }
    // The variables are restored before GTEST_SKIP, since the skip returns from the test at once.
    qunsetenv("TRELVANTO_EMBEDDED_BROWSER");
    qputenv("TRELVANTO_EXTERNAL_BROWSER", "1");
    if (!embedding)
        GTEST_SKIP() << "built without Qt WebEngine";
}

// Each test gets a migrated site for every backend from testBackends().
class RobotFormTest : public MigratedSiteTest {
protected:
    // Rows come back as "d_kelime=y_kelime" ordered by d_kelime, so the lists can be compared as
    // they stand.
    QStringList stored() {
        QStringList rows;
        for (const db::Row row :
             db->query(QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot ORDER BY d_kelime")))
            rows << row.text(QStringLiteral("d_kelime")) + u'=' +
                        row.text(QStringLiteral("y_kelime"));
        return rows;
    }
    // Scripted answers are taken from its queue, and the questions and messages asked of the user
    // are recorded for checks.
    ScriptedInteraction interaction;
    // Collects what() of every exception the form reports through its error callback. It must be
    // empty at the end.
    QStringList errors;
};

TEST_P(RobotFormTest, OfficeUsersKeepCorrectionsThatAreStoredFolded) {
    db->exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES "
                            "('FILTRE', 'FILITRE FLTRE')"));
    // The callback appends each reported exception's text to `errors` instead of letting it reach
    // the user.
    TfrmRobot form(clientAs(), interaction, // the office's workstation
                   [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus moves only take effect in the active window, and the form starts a new row when focus
    // leaves the first box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Robot Kelime Kayıtları"));
    EXPECT_EQ(form.list()->rowCount(), 1);
    EXPECT_EQ(form.list()->columns().at(0).caption, QStringLiteral("Sıra No"));
    EXPECT_EQ(form.list()->columns().at(2).width, 500);

    // Typed in lower case, shown in capitals; leaving the box starts a new row.
    form.edtDogru()->setFocus();
    // typeText is needed because 'ş' is not ASCII. The box shows the word in capitals.
    typeText(form.edtDogru(), QStringLiteral("şaft"));
    EXPECT_EQ(form.edtDogru()->text(), QStringLiteral("ŞAFT"));
    form.edtYanlis()->setFocus();
    // Focus leaving the first box has put the record into Insert state.
    EXPECT_EQ(form.qryKayit().state(), forms::DataSetState::Insert);
    // Without wrong words "Kaydet" is refused without a message.
    QTest::mouseClick(form.btnKAYDET(), Qt::LeftButton);
    // With the second box still empty, the table is unchanged and no message was shown.
    EXPECT_EQ(stored(), QStringList{"FILTRE=FILITRE FLTRE"});
    EXPECT_TRUE(interaction.messages.isEmpty());
    typeText(form.edtYanlis(), QStringLiteral("şaf çaft"));
    EXPECT_EQ(form.edtYanlis()->text(), QStringLiteral("ŞAF ÇAFT"));
    shot(form, "robot-kelime.png");
    QTest::mouseClick(form.btnKAYDET(), Qt::LeftButton);
    // Storage folds the Turkish letters: ŞAFT becomes SAFT and "ŞAF ÇAFT" becomes "SAF CAFT",
    // while the boxes kept them.
    EXPECT_EQ(stored(), (QStringList{"FILTRE=FILITRE FLTRE", "SAFT=SAF CAFT"}));
    // A successful save clears the box so the next word starts a new record.
    EXPECT_TRUE(form.edtDogru()->text().isEmpty()) << "the next word starts afresh";
    EXPECT_EQ(form.list()->rowCount(), 2);

    // A double-click on a row opens it; "Kayıt Sil" asks and deletes only on "Evet".
    const int filtre =
        form.list()->recordSet().value(0, QStringLiteral("d_kelime")) == QStringLiteral("FILTRE")
            ? 0
            : 1;
    // The grid's row order is not assumed: FILTRE's row is found from record 0. The signal is then
    // emitted directly in place of a real double-click.
    Q_EMIT form.list()->rowDoubleClicked(filtre);
    EXPECT_EQ(form.edtDogru()->text(), QStringLiteral("FILTRE"));
    EXPECT_EQ(form.edtYanlis()->text(), QStringLiteral("FILITRE FLTRE"));
    // The first question is answered "no", so the delete must not happen.
    interaction.answers.enqueue(false);
    QTest::mouseClick(form.btnSIL(), Qt::LeftButton);
    EXPECT_EQ(interaction.questions, QStringList{"Kayıt Silinecek eminmisiniz"});
    EXPECT_EQ(stored().size(), 2);
    // The second click gets "yes" and deletes only the opened FILTRE record.
    interaction.answers.enqueue(true);
    QTest::mouseClick(form.btnSIL(), Qt::LeftButton);
    EXPECT_EQ(stored(), QStringList{"SAFT=SAF CAFT"});
    EXPECT_EQ(form.list()->rowCount(), 1);
    // Any exception reported during the test is printed with the failure.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Runs every RobotFormTest once per backend, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, RobotFormTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace

#include "ProductWindowsTest.moc"
