// On the demo site through the whole window: a customer opens a product's equivalents from the
// catalogue grid and puts one into the basket, opens a product's complementary groups and lists
// one; an office user opens the maintenance windows from "İşlemler".
#include "signin_ui/DemoWindowFixture.h"
#include "signin_ui/WindowPages.h"

#include "catalogue/ui/SearchPage.h"
#include "catalogue/ui/SearchPanel.h"
#include "equivalents/ui/MuadilSiparisDialog.h"
#include "equivalents/ui/StokMuadilWindow.h"
#include "equivalents/ui/TamamlayiciUrunDialog.h"
#include "equivalents/ui/TamamlayiciWindow.h"
#include "grid/ui/GridView.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace trelvanto::equivalents_test {
namespace {

using namespace trelvanto::shell;

// Runs `work` on the first modal dialog of type T that opens while it lives.
template <class T> class OnDialog {
public:
    // The timer fires every 5 ms, and it keeps firing while a modal dialog's own event loop blocks
    // the caller. On the first tick that finds a T as the active modal widget, `work` runs once.
    // The dialog is then rejected if still visible, so the blocked call returns. done_ is set
    // before `work` runs, so ticks during `work` do nothing.
    explicit OnDialog(std::function<void(T&)> work) : work_(std::move(work)) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || done_)
                return;
            done_ = true;
            work_(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll_.start();
    }
    // Tests check this right after the call that opens the dialog returns. false means no dialog
    // of type T became modal while the object lived.
    bool ran() const { return done_; }

private:
    std::function<void(T&)> work_;
    QTimer poll_;
    bool done_ = false;
};

// Saves a PNG image of the widget under the shots directory, creating the directory first if
// needed.
void shoot(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/17"));
    widget.grab().save(QStringLiteral("/tmp/shots/17/%1.png").arg(QString::fromLatin1(name)));
}

class DemoEquivalentsTest : public signin_test::DemoWindowTest {
protected:
    // Signs in, answers the customer choice with a fixed code, and shows the window at 1600x900.
    // Startup must complete, and any failure prints the last message. Messages are then cleared,
    // so later checks see only what the test itself causes.
    void startAs(const QString& code, const QString& password, int mode) {
        signInWith(code, password, mode);
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1600, 900);
        window->show();
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        interaction.messages.clear();
    }
    // The catalogue search page of the main window.
    catalogue::ui::SearchPage& page() const { return *window_test::searchPageOf(*window); }

    // Searches for a product's code and makes its row current.
    db::Row findProduct(const QString& code) {
        page().panel()->quickSearch()->setText(code);
        QTest::mouseClick(page().panel()->findButton(), Qt::LeftButton);
        grid::ui::GridView& grid = *page().grid();
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (grid.recordSet().value(r, QStringLiteral("stok_kodu")).toString() == code) {
                grid.setCurrentRow(r);
                return grid.recordSet().row(r);
            }
        }
        ADD_FAILURE() << "not found: " << code.toStdString();
        return db::Row(std::make_shared<db::ColumnIndex>(QStringList()), {});
    }
};

TEST_P(DemoEquivalentsTest, ACustomerAddsAnEquivalentAndListsAComplementaryGroup) {
    // The setting is changed before sign-in, so the session starts with it.
    db->exec(QStringLiteral("UPDATE TB_AYARLAR SET MUADIL_AYRIEKRAN = 1"));
    startAs(QStringLiteral("120.01.001"), QStringLiteral("bayi1"), kCustomerSignIn);
    // An ASSERT inside startAs only leaves startAs, so the test must check for a fatal failure
    // here to stop.
    if (HasFatalFailure())
        return;
    // A product with an active equivalent that the main store has.
    const QString product =
        db->scalar(QStringLiteral(
                       "SELECT MIN(s.STOK_KODU) FROM TB_STOKSABIT s WHERE s.AKTIF = 1 AND "
                       "s.MUADILID > 0 AND EXISTS (SELECT 1 FROM VW_LISTE e WHERE e.MUADILID = "
                       "s.MUADILID AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1)"))
            .toString();
    ASSERT_FALSE(product.isEmpty());
    const db::Row row = findProduct(product);
    // The grid row must mark the product as having equivalents, otherwise the toolbar action would
    // have nothing to open.
    ASSERT_GT(row.toInt(QStringLiteral("muadil")), 0);

    QString added;
    OnDialog<equivalents::ui::TfrmMuadilSiparis> onDialog(
        [&](equivalents::ui::TfrmMuadilSiparis& dialog) {
            shoot(dialog, "demo-muadil");
            const db::RecordSet rows = dialog.grid()->recordSet();
            ASSERT_GE(rows.size(), 2);
            // The quantity is the first row's br1_payda, raised to 1 if lower. That makes it a
            // multiple of the minimum and at least one, so the add is accepted.
            const int min = std::max(1, rows.value(0, QStringLiteral("br1_payda")).toInt());
            added = rows.value(0, QStringLiteral("STOK_KODU")).toString();
            dialog.quantityBox(0)->setValue(min);
            shoot(dialog, "demo-muadil-quantity");
            QTest::mouseClick(dialog.addButton(0), Qt::LeftButton);
        });
    // Triggering the action opens the dialog modally. The call returns only after OnDialog has run
    // its work and rejected the dialog.
    QAction* show = window->toolbar().action(QStringLiteral("mmMuadilleriniGoster"));
    ASSERT_TRUE(show->isVisible());
    show->trigger();
    ASSERT_TRUE(onDialog.ran());
    // The chosen equivalent must now be in the customer's basket with a positive quantity.
    EXPECT_GT(db->scalar(QStringLiteral("SELECT miktar FROM tb_sepet WHERE cari_kodu = "
                                        "'120.01.001' AND stok_kodu = :K"),
                         {{QStringLiteral("K"), added}})
                  .toDouble(),
              0);

    // A product of a complementary group: the group's members fill the grid.
    const db::RecordSet member = db->query(QStringLiteral(
        "SELECT d.stok_kodu, d.tamamlayici_id FROM tb_tamamlayici_urundetay d INNER JOIN "
        "TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu WHERE s.AKTIF = 1 ORDER BY d.inckeyno"));
    ASSERT_FALSE(member.isEmpty());
    const QString code = member.value(0, QStringLiteral("stok_kodu")).toString();
    const db::Row complementary = findProduct(code);
    // The grid row must mark the product as a member of a complementary group.
    ASSERT_EQ(complementary.toInt(QStringLiteral("tamamlayici")), 1);
    OnDialog<equivalents::ui::TfrmTamamlayiciUrun> onList(
        [](equivalents::ui::TfrmTamamlayiciUrun& list) {
            shoot(list, "demo-tamamlayici-urun");
            // Choosing row 0 lists the first group shown in the list.
            list.choose(0);
        });
    page().search()->showComplementary(complementary);
    // The short wait lets queued events run, so the timer can find the list dialog and the search
    // can fill the grid.
    QTest::qWait(20);
    ASSERT_TRUE(onList.ran());
    // The expected codes are the active members of one group. That group has the smallest
    // description among the product's groups, and the lowest id among groups with that
    // description. This matches the first row that the list is taken to show.
    const QStringList expected = [&] {
        QStringList codes;
        for (const db::Row r : db->query(
                 QStringLiteral("SELECT d.stok_kodu FROM tb_tamamlayici_urundetay d INNER JOIN "
                                "TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu WHERE s.AKTIF = 1 "
                                "AND d.tamamlayici_id = (SELECT MIN(g.tamamlayici_id) FROM "
                                "vw_tamamlayici_grupstok g WHERE g.stok_kodu = :K "
                                "AND g.aciklama = (SELECT MIN(aciklama) FROM "
                                "vw_tamamlayici_grupstok WHERE stok_kodu = :K))"),
                 {{QStringLiteral("K"), code}}))
            codes << r.text(QStringLiteral("stok_kodu"));
        return codes;
    }();
    QStringList shown;
    for (const db::Row r : page().grid()->recordSet())
        shown << r.text(QStringLiteral("stok_kodu"));
    // Both lists are sorted, so only the set of codes is compared, not the grid's order.
    std::sort(shown.begin(), shown.end());
    QStringList sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(shown, sortedExpected);
    // The complementary search clears the quick-search text, so the grid shows the group's members
    // alone.
    EXPECT_TRUE(page().panel()->quickSearch()->text().isEmpty()) << "other criteria cleared";
    shoot(*window, "demo-complementary-search");
}

TEST_P(DemoEquivalentsTest, AnOfficeUserOpensBothMaintenanceWindowsFromTheTools) {
    // The office user signs in through the representative sign-in mode.
    startAs(QStringLiteral("OFIS"), QStringLiteral("ofis1"), kRepresentativeSignIn);
    if (HasFatalFailure())
        return;
    // Opens the İşlemler page, where both maintenance buttons are found by object name.
    window->showPage(QStringLiteral("tabSatisDestek"), QStringLiteral("tabIslemler"),
                     QStringLiteral("btnSatisDestek"));
    EXPECT_TRUE(window->pages().isInnerPageVisible(QStringLiteral("tabIslemler")));
    shoot(*window, "demo-islemler");
    auto* equivalence = window->findChild<QPushButton*>(QStringLiteral("btnMuadilUrunTanimlama"));
    auto* complementary =
        window->findChild<QPushButton*>(QStringLiteral("btnTamamlayiciUrunTanimlama"));
    ASSERT_TRUE(equivalence && complementary);
    EXPECT_EQ(equivalence->text(), QStringLiteral("Muadil Ürün Tanımlama"));

    // The dialogs' row counts are copied out inside `work`, because the windows are rejected once
    // it ends.
    int listed = 0;
    OnDialog<equivalents::ui::TfrmStokMuadil> onEquivalence(
        [&listed](equivalents::ui::TfrmStokMuadil& w) {
            listed = w.grid()->rowCount();
            shoot(w, "demo-stok-muadil");
        });
    QTest::mouseClick(equivalence, Qt::LeftButton);
    ASSERT_TRUE(onEquivalence.ran());
    // The demo data is expected to list more than ten cards in the equivalence window and at least
    // one complementary group.
    EXPECT_GT(listed, 10);

    int groups = 0;
    OnDialog<equivalents::ui::TfrmTamamlayici> onComplementary(
        [&groups](equivalents::ui::TfrmTamamlayici& w) {
            groups = w.groups()->rowCount();
            w.resize(1100, 600);
            shoot(w, "demo-tamamlayici");
        });
    QTest::mouseClick(complementary, Qt::LeftButton);
    ASSERT_TRUE(onComplementary.ran());
    EXPECT_GT(groups, 0);
    // Opening both windows must not produce any message.
    EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
}

// The demo site exists only for SQLite, so this suite runs on that backend alone.
INSTANTIATE_TEST_SUITE_P(SQLite, DemoEquivalentsTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
} // namespace trelvanto::equivalents_test
