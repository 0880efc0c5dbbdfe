// The print of ERP documents: a PDF file and the print preview from the same rendering, and the
// ERP's print object ending in both.
#include "erp/ErpFixture.h"
#include "erp/ui/DocumentPainter.h"
#include "erp/ui/DocumentPreview.h"
#include "ui/ModalDriver.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace trelvanto::erp_test {
namespace {

// Every line repeats the same amounts. The total of 540 per line is the line amount of 450 with 20
// percent added, so 3 lines give 1620.
PrintedDocument sampleDocument(int lines) {
    PrintedDocument document;
    document.kind = DocumentKind::CustomerOrder;
    document.title = QStringLiteral("SİPARİŞ");
    document.number = QStringLiteral("A00000000000042");
    document.date = QDate(2026, 3, 2);
    document.customerCode = QStringLiteral("120.01.001");
    document.customerName = QStringLiteral("Yıldız Oto Yedek Parça");
    document.explanations = {QStringLiteral("BVAR"), QStringLiteral("KARGO")};
    for (int k = 0; k < lines; ++k) {
        document.lines.push_back({QStringLiteral("FRN-%1").arg(k), QStringLiteral("Fren Balatası"),
                                  2, 250, 225, 20, 450, QString()});
    }
    document.total = 540.0 * lines;
    return document;
}

// Returns an empty array when the file cannot be opened, which the tests' isEmpty and startsWith
// checks then reject.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Matches '/Type /Page' followed by any character other than 's', so the '/Pages' tree nodes are
// not counted as pages.
int pageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Three lines fit on one page, while 150 lines must spread over at least 3 pages. A target inside
// a missing folder makes writePdf throw ErpError.
TEST(DocumentPrintTest, APdfFileHoldsEveryPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shortPath = dir.filePath(QStringLiteral("kisa.pdf"));
    const QString longPath = dir.filePath(QStringLiteral("uzun.pdf"));
    ui::writePdf(sampleDocument(3), shortPath);
    ui::writePdf(sampleDocument(150), longPath);

    const QByteArray shortPdf = readAll(shortPath);
    ASSERT_FALSE(shortPdf.isEmpty());
    EXPECT_TRUE(shortPdf.startsWith("%PDF"));
    EXPECT_EQ(pageCount(shortPdf), 1);
    const QByteArray longPdf = readAll(longPath);
    EXPECT_TRUE(longPdf.startsWith("%PDF"));
    EXPECT_GE(pageCount(longPdf), 3);

    EXPECT_THROW(ui::writePdf(sampleDocument(1), dir.filePath(QStringLiteral("yok/a.pdf"))),
                 ErpError);
}

class PrintThroughErpTest : public ErpSiteTest {};

// The preview writes the PDF into the belgeler folder and opens a print preview dialog. The window
// title keeps the accented title, while the file name uses unaccented letters, as in
// SIPARIS_A00000000000042.pdf.
TEST_P(PrintThroughErpTest, SiparisBasWritesThePdfAndShowsThePreview) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::DocumentPreview preview(dir.filePath(QStringLiteral("belgeler")), nullptr);
    TableErpLibrary erp(*db, {}, &preview);
    ScriptedInteraction interaction;
    ErpSession session(erp, interaction);
    ASSERT_TRUE(session.openKernel());
    ASSERT_TRUE(session.openCompany(officeLogin()));
    Document& order = session.newDocument(DocumentKind::CustomerOrder);
    fillOrder(order, QStringLiteral("A00000000000042"), QStringLiteral("120.01.001"),
              {{QStringLiteral("FRN-100"), 2, 250, {10, 0, 0, 0, 0, 0}, QStringLiteral("acil")}});
    order.save();

    QString shown;
    // The handler is run on the modal dialog. It records the title and rejects the dialog so the
    // test does not block, and ran() confirms a dialog was shown.
    testing::ModalDriver driver([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
        shown = dialog.windowTitle();
        dialog.reject();
    });
    SiparisBas(session, QStringLiteral("120.01.001"), QStringLiteral("A00000000000042"),
               interaction);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(shown, "Baskı Önizleme - SİPARİŞ A00000000000042");
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_TRUE(preview.lastPdf().endsWith(QStringLiteral("SIPARIS_A00000000000042.pdf")));
    EXPECT_TRUE(readAll(preview.lastPdf()).startsWith("%PDF"));
}

// Runs on SQLite only, unlike the session tests, which run on every backend.
INSTANTIATE_TEST_SUITE_P(Backends, PrintThroughErpTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
} // namespace trelvanto::erp_test
