// The picture viewer over a migrated site on each backend: one tab per picture by its stored
// ending, the "PEG" of "resim.jpeg" left empty, a corrupted picture reported, and stepping
// through the rows of a grid rebuilding the tabs.
#include "product/ui/PictureViewer.h"
#include "grid/ui/GridView.h"
#include "product/ProductPictures.h"
#include "site/SiteFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::product;
using namespace trelvanto::product::ui;

namespace {

// Drives TfrmResim over a migrated site on each backend. encoded draws a solid 40 x 30 image,
// saves it into a byte array in the given format, and reports a failed save as a test failure.
// addPicture stores bytes under a code, file name and order in TBLEVRAK. viewer builds the window
// with a callback that appends each error text to errors. A test then calls setProduct, optionally
// setRows, and show, and reads the tab captions, the Image<n> labels and the step buttons. With
// TRELVANTO_SHOTS set, shot saves a grab of the widget into that folder.
QByteArray encoded(const char* format, QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1 x 1 GIF (the smallest a browser shows).
QByteArray tinyGif() {
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

class PictureViewerTest : public MigratedSiteTest {
protected:
    // Values are bound as parameters, so any bytes, including an empty array, reach BILGI as
    // given, and SIRA decides the tab order.
    void addPicture(const QString& code, const QString& file, const QByteArray& bytes, int sira) {
        db->exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI, SIRA) "
                                "VALUES (:KOD, :AD, :BILGI, :SIRA)"),
                 {{QStringLiteral("KOD"), code},
                  {QStringLiteral("AD"), file},
                  {QStringLiteral("BILGI"), bytes},
                  {QStringLiteral("SIRA"), sira}});
    }
    // The callback keeps each error as its what() text. The lambda captures this, so the window
    // must not outlive the fixture.
    std::unique_ptr<TfrmResim> viewer() {
        auto window = std::make_unique<TfrmResim>(clientAs(), [this](const std::exception& error) {
            errors << QString::fromStdString(error.what());
        });
        return window;
    }
    // Each entry reads "caption/objectName", e.g. "Resim 1/Page1", so one comparison covers both
    // pictureTabCaption and pictureTabName.
    QStringList captions(const TfrmResim& window) {
        QStringList out;
        for (int i = 0; i < window.pages()->count(); ++i)
            out << window.pages()->tabText(i) + u'/' + window.pages()->widget(i)->objectName();
        return out;
    }
    // Searches every descendant of the tab widget for the label named Image<n>.
    QLabel* picture(const TfrmResim& window, int number) {
        return window.pages()->findChild<QLabel*>(QStringLiteral("Image%1").arg(number));
    }
    void shot(QWidget& widget, const char* name) {
        if (const QString shots = qEnvironmentVariable("TRELVANTO_SHOTS"); !shots.isEmpty())
            widget.grab().save(QDir(shots).filePath(QString::fromLatin1(name)));
    }

    // Collects the error texts from every viewer made by viewer(); a test clears it before a
    // window whose errors it counts.
    QStringList errors;
};

TEST_P(PictureViewerTest, OneTabPerPictureDecodedByItsEnding) {
    // One picture per ending: PNG, JPG, GIF, BMP, and the "PEG" of a .jpeg name, which has no
    // format. The fifth tab is therefore made but left empty.
    addPicture(QStringLiteral("P-1"), QStringLiteral("on.png"), encoded("PNG", Qt::red), 1);
    addPicture(QStringLiteral("P-1"), QStringLiteral("yan.JPG"), encoded("JPEG", Qt::blue), 2);
    addPicture(QStringLiteral("P-1"), QStringLiteral("montaj.gif"), tinyGif(), 3);
    addPicture(QStringLiteral("P-1"), QStringLiteral("arka.bmp"), encoded("BMP", Qt::green), 4);
    addPicture(QStringLiteral("P-1"), QStringLiteral("resim.jpeg"), encoded("JPEG", Qt::gray), 5);
    auto window = viewer();
    window->setProduct(QStringLiteral("P-1"), QStringLiteral("FREN DİSKİ"));
    window->show();

    // Every picture gets a tab, even one that cannot be shown, and the first tab is current.
    EXPECT_EQ(captions(*window), (QStringList{"Resim 1/Page1", "Resim 2/Page2", "Resim 3/Page3",
                                              "Resim 4/Page4", "Resim 5/Page5"}));
    EXPECT_EQ(window->pages()->currentIndex(), 0);
    EXPECT_EQ(picture(*window, 1)->pixmap().size(), QSize(40, 30));
    EXPECT_EQ(picture(*window, 2)->pixmap().size(), QSize(40, 30));
    // The GIF goes into a QMovie on the label rather than into a pixmap.
    ASSERT_NE(picture(*window, 3)->movie(), nullptr) << "a GIF plays as a movie";
    EXPECT_TRUE(picture(*window, 3)->movie()->isValid());
    EXPECT_EQ(picture(*window, 4)->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(picture(*window, 5)->pixmap().isNull()) << "\"PEG\" has no decoder";
    EXPECT_EQ(picture(*window, 5)->movie(), nullptr);
    // An ending with no format does not raise an error; only bytes that fail to decode under a
    // known format do.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text(),
              QStringLiteral("P-1"));
    // Without setRows there are no rows, and the step buttons stay hidden.
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btnIleri"))->isVisible())
        << "without rows there is nothing to step through";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stok Resim"));
    shot(*window, "resim-sekmeler.png");

    // A click stretches the picture to its tab; another gives the natural size back.
    QLabel* first = picture(*window, 1);
    EXPECT_FALSE(first->hasScaledContents());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->hasScaledContents());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_FALSE(first->hasScaledContents());
    // The picture labels have no context menu.
    EXPECT_EQ(first->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_P(PictureViewerTest, BytesThatDoNotMatchTheirEndingAreReportedNotShown) {
    // truncate(30) keeps the start of the PNG but cuts off the rest, so decoding fails.
    QByteArray broken = encoded("PNG", Qt::red);
    broken.truncate(30);
    // Each case gives the second picture bad bytes for its ending: a cut PNG, PNG bytes under a
    // .jpg name (decoding follows the ending), text under .gif, and nothing at all under .bmp.
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"bozuk.png", broken},
        {"aslinda-png.jpg", encoded("PNG", Qt::red)}, // a PNG under a JPG name
        {"metin.gif", QByteArray("GIF kılığında metin")},
        {"bos.bmp", QByteArray()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new code per case (B-1 to B-4) keeps earlier pictures out of later windows.
        const QString code = QStringLiteral("B-%1").arg(++n);
        // A good first picture shows that one failing picture does not stop the others from
        // loading.
        addPicture(code, QStringLiteral("iyi.png"), encoded("PNG", Qt::red), 1);
        addPicture(code, QString::fromLatin1(c.file), c.bytes, 2);
        // errors is cleared per case so the count of exactly one belongs to this window.
        errors.clear();
        auto window = viewer();
        window->setProduct(code, QString());
        window->show();
        ASSERT_EQ(errors.size(), 1);
        const QString ending = pictureEnding(QString::fromLatin1(c.file));
        // The message names the code, the order 2 and the ending from pictureEnding, e.g. "JPG"
        // for "aslinda-png.jpg".
        EXPECT_EQ(errors.first(), PictureDecodeError(code, 2, ending).text());
        EXPECT_EQ(window->pages()->count(), 2);
        EXPECT_EQ(window->pages()->currentIndex(), 0);
        EXPECT_FALSE(picture(*window, 1)->pixmap().isNull());
        // The failed picture keeps its tab but gets neither a pixmap nor a movie.
        EXPECT_TRUE(picture(*window, 2)->pixmap().isNull());
        EXPECT_EQ(picture(*window, 2)->movie(), nullptr);
    }
    // One case is checked against the literal text, so the wording of the message is fixed as
    // well.
    EXPECT_EQ(PictureDecodeError(QStringLiteral("B-1"), 2, QStringLiteral("PNG")).text(),
              QStringLiteral("B-1 stoğunun 2. resmi açılamadı: kayıtlı dosya PNG resmi değil ya "
                             "da bozuk."));
}

TEST_P(PictureViewerTest, SteppingThroughTheRowsRebuildsTheTabs) {
    // S-1 has three pictures, S-2 none and S-3 one, so the tab count shows which product is loaded
    // after each step.
    addPicture(QStringLiteral("S-1"), QStringLiteral("a.png"), encoded("PNG", Qt::red), 1);
    addPicture(QStringLiteral("S-1"), QStringLiteral("b.png"), encoded("PNG", Qt::red), 2);
    addPicture(QStringLiteral("S-1"), QStringLiteral("c.png"), encoded("PNG", Qt::red), 3);
    addPicture(QStringLiteral("S-3"), QStringLiteral("d.bmp"), encoded("BMP", Qt::blue), 1);
    // The grid holds the rows the viewer steps through, starting at row 0.
    db::RecordSet rows(QStringList{QStringLiteral("stok_kodu"), QStringLiteral("stok_adi")});
    rows.appendRow({QStringLiteral("S-1"), QStringLiteral("BİR")});
    rows.appendRow({QStringLiteral("S-2"), QStringLiteral("İKİ")});
    rows.appendRow({QStringLiteral("S-3"), QStringLiteral("ÜÇ")});
    grid::ui::GridView grid;
    grid.setColumns({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                     {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı")}});
    grid.setRecordSet(rows);
    grid.setCurrentRow(0);

    auto window = viewer();
    window->setProduct(QStringLiteral("S-1"), QStringLiteral("BİR"));
    // GridPictureRows over the grid gives the viewer its rows. The steps below show the buttons
    // become visible and a step also moves the grid's current row.
    window->setRows(std::make_unique<GridPictureRows>(&grid));
    window->show();
    // Reads both the code and the name line edits, so each step checks both fields.
    const auto code = [&]() -> QString {
        return window->findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text() + u' ' +
               window->findChild<QLineEdit*>(QStringLiteral("edtStokAdi"))->text();
    };
    EXPECT_EQ(window->pages()->count(), 3);
    // Each step names the button to click, the "code name" text expected after the click, the tab
    // count and the grid row. Back at the first row and forward at the last keep the same product
    // and row.
    const struct {
        const char* button;
        const char* shown;
        int tabs;
        int gridRow;
    } steps[] = {
        {"btnGeri", "S-1 BİR", 3, 0}, // at the first row the same product again
        {"btnIleri", "S-2 İKİ", 0, 1}, {"btnIleri", "S-3 ÜÇ", 1, 2},
        {"btnIleri", "S-3 ÜÇ", 1, 2}, // and at the last
        {"btnGeri", "S-2 İKİ", 0, 1},
    };
    for (const auto& s : steps) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(s.button));
        ASSERT_NE(button, nullptr) << s.button;
        // A hidden button would not take the click, so visibility is asserted first.
        ASSERT_TRUE(button->isVisible()) << s.button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(code(), QString::fromUtf8(s.shown)) << s.button;
        EXPECT_EQ(window->pages()->count(), s.tabs) << s.shown;
        EXPECT_EQ(grid.currentRow(), s.gridRow) << s.shown;
    }
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, PictureViewerTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
