// The analysis part of the main window for an office user on the demo site: the menu item
// "Bugün Giren Ürünler" opens the stock page, the catalogue grid's "Stok Hareket" and "Cari
// Bazda Stok Hareket" open the movement windows for the focused product, "Sevke Hazır" asks for
// the waybill window with the row's customer and fetches again, a premium invoice row asks for
// the invoice detail.
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include "analysis/ui/AnalysisWindowPage.h"
#include "analysis/ui/StockMovementWindows.h"
#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace trelvanto::analysis_ui_test {
namespace {

using namespace trelvanto::shell;

// Rejects the next modal dialog that opens (the waybill window, say) and records its name.
void rejectNextModal(QStringList& names) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &names] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        names << dialog->objectName();
        dialog->reject();
    });
    poll->start();
}

class AnalysisWindowTest : public signin_test::DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        signInWith(QStringLiteral("OFIS"), QStringLiteral("ofis1"), kRepresentativeSignIn);
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1500, 850);
        window->show();
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        interaction.messages.clear(); // the start-up's debt and cheque warnings
        analysis = window->page<analysis::ui::AnalysisWindowPage>();
        ASSERT_NE(analysis, nullptr);
    }
    void shoot(const char* name) {
        QDir().mkpath(QStringLiteral("/tmp/shots/23"));
        window->grab().save(QStringLiteral("/tmp/shots/23/") + QString::fromLatin1(name));
    }

    analysis::ui::AnalysisWindowPage* analysis = nullptr;
};

TEST_P(AnalysisWindowTest, MenuItemsGridMenuAndRowActionsReachTheirWindows) {
    // "Bugün Giren Ürünler" from the menu: the stock page with its inner page, fetched.
    QAction* bugun = window->toolbar().action(QStringLiteral("mmBugungiren"));
    ASSERT_TRUE(bugun->isVisible() && bugun->isEnabled());
    bugun->trigger();
    EXPECT_EQ(window->pages().currentPageName(), QStringLiteral("tabStok"));
    EXPECT_EQ(window->pages().currentInnerPageName(QStringLiteral("tabStok")),
              QStringLiteral("tabBugunGiren"));
    shoot("window-bugun-giren.png");

    // The representative pick lists hold the site's representative codes.
    auto* prim = analysis->page(QStringLiteral("tabTumPlasiyerPrim"));
    auto* combo = prim->findChild<QComboBox*>(QStringLiteral("cmbPlsPrim"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->findData(QStringLiteral("P01")) >= 0, true);

    // A premium invoice row opens the invoice detail.
    QStringList invoices;
    QObject::connect(analysis, &analysis::ui::AnalysisWindowPage::invoiceDetailRequested,
                     [&invoices](const QString& belgeNo, const QString& cari, const QDate&,
                                 const QString&) { invoices << belgeNo + QLatin1Char('/') + cari; });
    combo->setCurrentIndex(combo->findData(QStringLiteral("P01")));
    auto* from = prim->findChild<QWidget*>(QStringLiteral("dtTumPrimBas"));
    ASSERT_NE(from, nullptr);
    prim->findChild<QDateEdit*>(QStringLiteral("dtTumPrimBas"))->setDate(QDate(2025, 1, 1));
    prim->run();
    ASSERT_GT(prim->grid()->rowCount(), 0);
    prim->grid()->setCurrentRow(0);
    QStringList details;
    rejectNextModal(details);
    Q_EMIT prim->grid()->rowDoubleClicked(0);
    EXPECT_EQ(details, QStringList{QStringLiteral("TFrmFaturaDetay")}) << "the document opens";
    ASSERT_EQ(invoices.size(), 1);
    EXPECT_TRUE(invoices.first().endsWith(prim->grid()->currentValue(QStringLiteral("CARI_KOD")).toString()));

    // "Sevke Hazır": the waybill window for the row's customer, then the list again.
    auto* ready = analysis->page(QStringLiteral("tabSevkeHazir"));
    ready->run();
    ASSERT_GT(ready->grid()->rowCount(), 0);
    QStringList waybills;
    QObject::connect(analysis, &analysis::ui::AnalysisWindowPage::waybillRequested,
                     [&waybills](const QString& cari) { waybills << cari; });
    ready->grid()->setCurrentRow(0);
    const QString customer = ready->grid()->currentValue(QStringLiteral("cari_kod")).toString();
    QStringList modals;
    rejectNextModal(modals);
    Q_EMIT ready->grid()->rowDoubleClicked(0);
    EXPECT_EQ(modals.size(), 1);
    EXPECT_EQ(waybills, QStringList{customer});
    EXPECT_GT(ready->grid()->rowCount(), 0);

    // Ctrl+Q and Ctrl+W of the catalogue grid open the movement windows for the focused product.
    catalogue::ui::SearchPage* search = window_test::searchPageOf(*window);
    window->showPage(QStringLiteral("tabArama"), QStringLiteral("tabStokListesi"),
                     QStringLiteral("btnArama"));
    search->panel()->quickSearch()->setText(QStringLiteral("FREN"));
    search->bul();
    ASSERT_GT(search->grid()->rowCount(), 0);
    const QString code = search->grid()->currentValue(QStringLiteral("stok_kodu")).toString();
    QStringList opened;
    QObject::connect(analysis, &analysis::ui::AnalysisWindowPage::stockMovementWindowOpening,
                     [&opened, this](QDialog* dialog) {
                         auto* movements = static_cast<analysis::ui::StockMovementWindow*>(dialog);
                         opened << dialog->objectName() + QLatin1Char(':') +
                                       movements->query().stokKodu();
                         QTimer::singleShot(0, dialog, [this, dialog] {
                             dialog->grab().save(QStringLiteral("/tmp/shots/23/window-") +
                                                 dialog->objectName() + QStringLiteral(".png"));
                             dialog->reject();
                         });
                     });
    window->toolbar().action(QStringLiteral("mmStokHareket"))->trigger();
    Q_EMIT search->customerStockMovementsRequested(*search->grid()->currentRecord());
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmTumStokHareket:") + code,
                                   QStringLiteral("frmStokHareket:") + code}));
    for (const auto& message : interaction.messages)
        ADD_FAILURE() << message.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, AnalysisWindowTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::analysis_ui_test
