// The account pages in the main window over the demo site and the printed statement read back
// from its PDF file: the cheque warning at start-up, "Cari Hesap Getir" with its balance box,
// the special aging screen, the representative's collection list and regional aging list, and
// the visit form. Pictures of the pages go to /tmp/shots/21.
#include "accounts/AccountReports.h"
#include "accounts/AccountStatement.h"
#include "accounts/AgingScreen.h"
#include "accounts/Collections.h"
#include "accounts/ui/AgingScreenPage.h"
#include "accounts/ui/NetsisSifreDialog.h"
#include "accounts/ui/ReportPrinter.h"
#include "accounts/ui/StatementPage.h"
#include "accounts/ui/TahsilatDialog.h"
#include "accounts_ui/PdfText.h"
#include "common/NumberFormat.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"
#include "signin_ui/DemoWindowFixture.h"
#include "site/demo/DemoSeeder.h"
#include "support/FixedClock.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace trelvanto::accounts_test {
namespace {

using namespace trelvanto::shell;

// Saves a PNG of the widget under /tmp/shots/21, creating the folder when it is missing. Nothing
// is checked against the picture.
void shoot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/21"));
    widget.grab().save(QStringLiteral("/tmp/shots/21/") + name + QStringLiteral(".png"));
}

// Removes every kind of whitespace, so text read back from the PDF matches whatever spacing the
// extraction produces.
QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class AccountPagesTest : public signin_test::DemoWindowTest {
protected:
    // The customer chooser hook is set after signing in but before FormShow, which runs start-up.
    // It picks 120.01.001 whatever list it is offered. The window is sized and shown first, so the
    // pages lay out as they are pictured.
    void signInAs(int mode, const QString& code, const QString& password) {
        signInWith(code, password, mode);
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1280, 800);
        window->show();
        // On failure the last message shown to the user is printed, which usually says why
        // start-up stopped.
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
    }

    // The workstation of the demo customer 120.01.001, signed in.
    db::Database& customerSite() {
        return clientAs({ClientIdentity::Customer, QStringLiteral("120.01.001")});
    }
    // The workstation of representative P01, whose customer 120.01.001 is.
    db::Database& representativeSite() {
        return clientAs({ClientIdentity::Representative, QStringLiteral("P01")});
    }
};

TEST_P(AccountPagesTest, ACustomerIsWarnedOfTheChequeAndSeesHisMovements) {
    signInAs(kCustomerSignIn, QStringLiteral("120.01.001"), QStringLiteral("bayi1"));
    bool warned = false;
    // The cheque warning may come among other start-up messages, so any matching message is
    // enough.
    for (const auto& message : interaction.messages)
        warned = warned || message.text == accounts::chequeWarningText(QStringLiteral("ÇEK"));
    EXPECT_TRUE(warned) << "the demo customer has a cheque due today";

    window->showPage(QStringLiteral("tabFinans"), QStringLiteral("tabCariHareket"),
                     QStringLiteral("btnFinans"));
    auto* page = window->findChild<accounts::ui::StatementPage*>();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnCariHesapGetir")),
                      Qt::LeftButton);
    ASSERT_GT(page->grid()->rowCount(), 0);
    // The balance is summed straight from TBLCAHAR through the test's own connection. This is
    // independent of the page, so it can check the page's debit and credit totals to within half a
    // cent.
    const double balance = db->scalar(QStringLiteral("SELECT SUM(BORC - ALACAK) FROM TBLCAHAR "
                                                     "WHERE CARI_KOD = '120.01.001'"))
                               .toDouble();
    // The expected caption and amount come from the same balanceBox the page is meant to use, so
    // the check covers its wiring, not its wording.
    const accounts::BalanceBox box = accounts::balanceBox(page->view().debit, page->view().credit);
    EXPECT_NEAR(page->view().debit - page->view().credit, balance, 0.005);
    EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("grpBakiye"))->title(), box.caption);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("edtBakiye"))->text(),
              format::formatMoney(box.amount));
    shoot(*window, QStringLiteral("cari_hareket"));

    // Clearing empties the grid and sets the totals boxes back to a formatted 0.
    page->clearStatement();
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("edtBorcToplami"))->text(),
              format::formatMoney(0));
}

TEST_P(AccountPagesTest, ARepresentativeListsCollectionsAndTheRegionalAging) {
    signInAs(kRepresentativeSignIn, QStringLiteral("P01"), QStringLiteral("plasiyer1"));
    window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabTahsilatListesi"),
                     QStringLiteral("btnPlasiyer"));
    QWidget* listPage = window->pages().page(QStringLiteral("tabTahsilatListesi"));
    ASSERT_NE(listPage, nullptr);
    auto* from = listPage->findChild<QDateEdit*>(QStringLiteral("dtTahsilatBas"));
    ASSERT_NE(from, nullptr);
    // The demo's collections lie in the days before its base day.
    from->setDate(site::demo::demoBaseDate().addDays(-30));
    listPage->findChild<QDateEdit*>(QStringLiteral("dtTahsilatBit"))
        ->setDate(site::demo::demoBaseDate());
    QTest::mouseClick(listPage->findChild<QPushButton*>(QStringLiteral("btnTahsilatGetir")),
                      Qt::LeftButton);
    auto* list = listPage->findChild<grid::ui::GridView*>(QStringLiteral("grdTahsilatListesi"));
    ASSERT_GT(list->rowCount(), 0);
    // Every row must belong to the signed-in representative P01.
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_EQ(list->recordSet().row(row).text(QStringLiteral("PLASIYER_KODU")),
                  QStringLiteral("P01"));
    shoot(*window, QStringLiteral("tahsilat_listesi"));

    window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabBolgeYaslandirma"),
                     QStringLiteral("btnPlasiyer"));
    QWidget* regional = window->pages().page(QStringLiteral("tabBolgeYaslandirma"));
    QTest::mouseClick(
        regional->findChild<QPushButton*>(QStringLiteral("btnBolgeYaslandirmaYenile")),
        Qt::LeftButton);
    auto* aging = regional->findChild<grid::ui::GridView*>(QStringLiteral("grdBolgeYaslandirma"));
    ASSERT_GT(aging->rowCount(), 0);
    for (int row = 0; row < aging->rowCount(); ++row) {
        const db::Row r = aging->recordSet().row(row);
        EXPECT_EQ(r.text(QStringLiteral("PLASIYER_KODU")), QStringLiteral("P01"));
        // The six aging buckets S1 to S6 must add up to BAKIYE, but only rows with a positive
        // balance are checked.
        double buckets = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6"})
            buckets += r.toDouble(QLatin1String(s));
        if (r.toDouble(QStringLiteral("BAKIYE")) > 0)
            EXPECT_NEAR(buckets, r.toDouble(QStringLiteral("BAKIYE")), 0.005);
    }
    shoot(*window, QStringLiteral("bolge_yaslandirma"));

    window->showPage(QStringLiteral("tabPlasiyer"), QStringLiteral("tabTahsilatIadeAnaliz"),
                     QStringLiteral("btnPlasiyer"));
    QWidget* analysis = window->pages().page(QStringLiteral("tabTahsilatIadeAnaliz"));
    QTest::mouseClick(analysis->findChild<QPushButton*>(QStringLiteral("btnAnalizGetir")),
                      Qt::LeftButton);
    // The demo data gives exactly two rows in the collection and return analysis.
    EXPECT_EQ(analysis->findChild<grid::ui::GridView*>(QStringLiteral("grdTahsilatIadeAnaliz"))
                  ->rowCount(),
              2);
    shoot(*window, QStringLiteral("tahsilat_iade_analizi"));
}

TEST_P(AccountPagesTest, TheSpecialAgingScreenAndTheDialogs) {
    ScriptedInteraction ui;
    const accounts::AgingScreen screen =
        accounts::YaslandirmaRaporu2(customerSite(), QStringLiteral("120.01.001"), ui);
    ASSERT_GT(screen.rows.size(), 0);
    accounts::ui::AgingScreenPage page;
    page.resize(1200, 600);
    page.show(screen);
    EXPECT_EQ(page.headerBox(QStringLiteral("Kod:"))->text(), QStringLiteral("120.01.001"));
    EXPECT_FALSE(page.headerBox(QStringLiteral("MKÖ:"))->text().isEmpty());
    shoot(page, QStringLiteral("yaslandirma_hesaplama"));

    // The clock is pinned to the current moment so that today() stays the same for the form's
    // date.
    FixedClock clock(QDateTime::currentDateTime());
    TProgramUser rep;
    rep.PlasiyerKodu = QStringLiteral("P01");
    accounts::TahsilatForm form(representativeSite(), clock, rep, ui, QStringLiteral("120.01.001"),
                                QStringLiteral("Yıldız Oto"), clock.today());
    form.open();
    accounts::ui::TfrmTahsilat dialog(form, ui);
    // The amount is typed in Turkish format, with a dot for thousands and a comma for decimals.
    dialog.findChild<QLineEdit*>(QStringLiteral("edtMiktar"))->setText(QStringLiteral("1.250,50"));
    dialog.saveEntry();
    EXPECT_EQ(form.collections().size(), 1);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblBelgeAdedi"))->text(),
              QStringLiteral("Belge Adedi : 1"));
    shoot(dialog, QStringLiteral("tahsilat_formu"));
    // Because a collection is entered, accepting records the visit without asking. So no question
    // is queued, and the visit is no longer new.
    dialog.accept(); // with a collection the visit is recorded without a question
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_FALSE(form.visitIsNew());

    // The password dialog is only built and pictured; nothing in it is checked.
    accounts::ui::TfrmNetsisSifre gate(customerSite(), ui, QStringLiteral("120.01.001"), 1);
    shoot(gate, QStringLiteral("sifre"));
}

TEST_P(AccountPagesTest, TheStatementPdfHoldsTheCustomerTheLinesAndTheTotals) {
    const auto report =
        accounts::accountStatementReport(customerSite(), *properties, QStringLiteral("120.01.001"));
    ASSERT_TRUE(report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekstre.pdf"));
    ASSERT_TRUE(accounts::ui::writeReportPdf(*report, path));
    // Everything is compared without spaces, because the PDF text keeps no reliable spacing.
    const QString text = withoutSpaces(pdf_test::pdfText(path));
    ASSERT_FALSE(text.isEmpty());
    // The expected texts cover the title, the account code and name, the column headers, the
    // second column of the first row, the seventh column of the last row, the totals, and the
    // start of the "Page 1 of" numbering.
    const QStringList expectations{
        report->title,
        QStringLiteral("Kod:120.01.001"),
        QStringLiteral("Sayın:") + report->variables.value(QStringLiteral("CariIsim")),
        QStringLiteral("TarihFişNoAçıklamaVadeTarihiBorçAlacakBakiye"),
        report->rows.front().at(1),
        report->rows.back().at(6),
        QStringLiteral("ToplamBorç:") + report->variables.value(QStringLiteral("ToplamBorc")),
        QStringLiteral("Bakiye:") + report->variables.value(QStringLiteral("Bakiye")),
        QStringLiteral("Sayfa1/")};
    for (const QString& expected : expectations)
        EXPECT_TRUE(text.contains(withoutSpaces(expected))) << expected.toStdString();
    // Writing into a folder that does not exist returns false instead of creating it.
    EXPECT_FALSE(accounts::ui::writeReportPdf(*report, dir.filePath(QStringLiteral("yok/a.pdf"))));
}

// The statement is printed from what the workstation may read: a customer's workstation finds
// no statement of another account, the office's finds it (SQLite has no row security).
TEST_P(AccountPagesTest, ACustomerPrintsNoStatementOfAnotherAccount) {
    const QString other = QStringLiteral("120.01.002");
    // This is a precondition: the other account must have movements, or the empty result below
    // would prove nothing.
    ASSERT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = :C"),
                         {{QStringLiteral("C"), other}})
                  .toInt(),
              0);
    // The office workstation from clientAs() reads any account, so it finds the statement.
    EXPECT_TRUE(accounts::accountStatementReport(clientAs(), *properties, other).has_value());
    // Only SQLite, which has no row security, lets the customer workstation find the other
    // account.
    EXPECT_EQ(accounts::accountStatementReport(customerSite(), *properties, other).has_value(),
              GetParam() == db::Backend::SQLite);
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountPagesTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::accounts_test
