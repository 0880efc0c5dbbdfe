// The office's order windows over a small site: the approval page lists the queue and opens
// only unlocked orders, the detail window shows an order and edits its lines, the lock dialog
// locks and unlocks, and both transfers write ERP documents that take the orders off the list.
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "orders/ApprovalList.h"
#include "orders/OrderMessages.h"
#include "orders/OrdersFixture.h"
#include "orders/ui/ApprovalPage.h"
#include "orders/ui/OrderDetailWindow.h"
#include "orders/ui/OrderLockDialog.h"
#include "placement/ui/OrderLineCorrectionDialog.h"
#include "site/procedures/CatalogueProceduresPricing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

namespace trelvanto::orders_test {
namespace {

using orders::ui::ApprovalPage;
using orders::ui::TFrmSiparisDetay;
using orders::ui::TfrmSiparisKilit;

// Looks a widget up by object name and records a non-fatal failure if it is absent. Callers
// dereference the result directly, so the failure message names the missing widget before anything
// else goes wrong.
template <typename T> T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class OrderWindowsTest : public OrdersSiteTest {
protected:
    // `erp` is created after the base SetUp because office() needs the database that SetUp
    // prepares. Each test gets a fresh ERP writing into `output`.
    void SetUp() override {
        OrdersSiteTest::SetUp();
        // The ERP keeps its tables in the site database: it works on the office's connection.
        erp = std::make_shared<erp::FailingErp>(office(), erp::CompanyConnector{}, &output);
    }

    // The page reaches its connection through a callback, so it always uses the office connection.
    // The connections below turn the busy, timer and dimming signals into words in `switches`,
    // letting tests assert their exact order, and make any reported exception fail the test.
    std::unique_ptr<ApprovalPage> makePage() {
        auto page = std::make_unique<ApprovalPage>(orders::ui::ApprovalPageServices{
            [this] { return &office(); }, props, user, ui, clock, erp});
        QObject::connect(page.get(), &ApprovalPage::busyChanged,
                         [this](bool on) { switches << (on ? "wait" : "nowait"); });
        QObject::connect(page.get(), &ApprovalPage::refreshTimerWanted,
                         [this](bool on) { switches << (on ? "timer" : "notimer"); });
        QObject::connect(page.get(), &ApprovalPage::modalDimmingChanged,
                         [this](bool on) { switches << (on ? "attach" : "detach"); });
        QObject::connect(page.get(), &ApprovalPage::errorOccurred,
                         [](const std::exception& error) { ADD_FAILURE() << error.what(); });
        return page;
    }

    // Every dialog the detail window runs goes through `editor`. While `editor` is unset, any
    // dialog counts as a failure and is answered Rejected. The window is only built here, and
    // tests call load() themselves.
    std::unique_ptr<TFrmSiparisDetay> makeDetail(int no) {
        orders::ui::OrderDetailSeams seams;
        seams.erp = erp.get();
        seams.runDialog = [this](QDialog& dialog) {
            if (!editor) {
                ADD_FAILURE() << "no dialog expected";
                return int(QDialog::Rejected);
            }
            return editor(dialog);
        };
        seams.errorCapture = [](const std::exception& error) { ADD_FAILURE() << error.what(); };
        return std::make_unique<TFrmSiparisDetay>(
            orders::ui::OrderWindowServices{office(), props, user, ui, clock}, std::move(seams),
            no);
    }

    // Order numbers in the page's current row order, which tests compare with the expected queue.
    static QList<int> listed(const ApprovalPage& page) {
        QList<int> numbers;
        for (const db::Row row : page.rows())
            numbers << row.toInt(QStringLiteral("siparis_no"));
        return numbers;
    }
    // -1 when the order is not on the page, as QList::indexOf returns.
    static int rowOf(const ApprovalPage& page, int no) { return listed(page).indexOf(no); }
    // Adds whole rows to the selection through column 1. It never clears an existing selection.
    static void select(ApprovalPage& page, const QList<int>& rows) {
        QTableView* table = page.grid()->tableView();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 1),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    }
    // Rows in the ERP's document table, i.e. transfers the ERP has written.
    qlonglong documents() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")); }

    erp_test::RecordingOutput output;
    std::shared_ptr<erp::FailingErp> erp;
    std::function<int(QDialog&)> editor; // drives the detail's line editor
    QStringList switches;
};

// Of the four orders, the approved one never lists, and the locked one is hidden while "chkKilit"
// is ticked, so only the open and the failed order appear.
TEST_P(OrderWindowsTest, ApprovalPageListsTheQueueAndOpensOnlyUnlockedOrders) {
    const int open = addOrder({});
    const int locked = addOrder({.kilitli = QStringLiteral("E")});
    addOrder({.onaylanmis = QStringLiteral("E")});
    const int failed = addOrder({.onaylanmis = QStringLiteral("X")});
    db->exec(QStringLiteral("UPDATE tb_siparis SET kilit_aciklama = 'Fiyat sorulacak' WHERE "
                            "siparis_no = :NO"),
             {{QStringLiteral("NO"), locked}});

    // All three options start ticked.
    auto page = makePage();
    for (const char* box : {"chkSes", "chkMesaj", "chkKilit"})
        EXPECT_TRUE(child<QCheckBox>(*page, box)->isChecked()) << box;
    page->reload();
    EXPECT_EQ(listed(*page), (QList<int>{open, failed}));
    grid::ui::GridView& grid = *page->grid();
    // The number column's footer counts rows. The total's footer sums the placeholder 999 twice,
    // 1998, shown with a dot for thousands and a comma for decimals.
    EXPECT_EQ(grid.footerText(QStringLiteral("siparis_no")), QStringLiteral("2"));
    EXPECT_EQ(grid.footerText(QStringLiteral("genel_toplam")), QStringLiteral("1.998,00"));
    const int state = grid.model()->columnOf(QStringLiteral("ONAYLANMIS"));
    // Row 1 is the failed order, whose "X" state is shown as text.
    EXPECT_EQ(grid.model()->index(1, state).data().toString(), QStringLiteral("Hata Aktarılamadı"));

    // Unticking "Kilitliler Gelmesin" brings the locked order, with its picture and reason.
    child<QCheckBox>(*page, "chkKilit")->setChecked(false);
    // setChecked alone refreshes the list, with no reload call. The locked order falls between the
    // others because the list is ordered by number.
    ASSERT_EQ(listed(*page), (QList<int>{open, locked, failed}));
    const int lockColumn = grid.model()->columnOf(QStringLiteral("kilitli"));
    const QModelIndex lockCell = grid.model()->index(1, lockColumn);
    // Only the locked row carries the picture, and its tooltip is the kil
    EXPECT_TRUE(lockCell.data(Qt::DecorationRole).isValid());
    // it_aciklama set above. The unlocked row 0 has none.
    EXPECT_EQ(lockCell.data(Qt::ToolTipRole).toString(), QStringLiteral("Fiyat sorulacak"));
    EXPECT_FALSE(grid.model()->index(0, lockColumn).data(Qt::DecorationRole).isValid());

    // A locked row shows only the lock message; an unlocked one opens the detail window
    // with the dimmer's handlers detached meanwhile, and the list is read again afterwards.
    QStringList opened;
    // Records each dialog's title, loads it if it is the detail window, and always rejects, so the
    // order is left unchanged.
    page->runDialog = [&opened](QDialog& dialog) {
        opened << dialog.windowTitle();
        if (auto* detail = qobject_cast<TFrmSiparisDetay*>(&dialog))
            detail->load();
        return int(QDialog::Rejected);
    };
    // After the unticking, row 1 is the locked order.
    grid.setCurrentRow(1);
    child<QPushButton>(*page, "btnSiparisAc")->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ui.messages, (QList<ScriptedInteraction::Message>{
                               {MessageKind::Caution, orders::text::orderLocked()}}));
    // Refusing a locked order neither dims nor toggles the timer.
    EXPECT_TRUE(switches.isEmpty());

    QSignalSpy reloads(page.get(), &ApprovalPage::reloaded);
    grid.setCurrentRow(0);
    // A double-click opens the open order just like the button.
    Q_EMIT grid.rowDoubleClicked(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Sipariş Detay")});
    // The dimmer's handlers are detached only while the detail dialog runs.
    EXPECT_EQ(switches, (QStringList{"detach", "attach"}));
    EXPECT_EQ(reloads.count(), 1);
    // Still only the lock warning from before: opening the open order adds no message.
    EXPECT_EQ(ui.messages.size(), 1);
}

// Two lines: 2 × FRN-100 at 100 and 1 × YAG-200 at 50 with a fourth discount. The two account
// movements (50 debit, 200 credit) net to the balance 150 shown below.
TEST_P(OrderWindowsTest, DetailShowsTheOrderAndReworksItAfterALineEdit) {
    const int no =
        addOrder({.lines = {{.stok = QStringLiteral("FRN-100"), .miktar = 2, .brut = 100},
                            {.stok = QStringLiteral("YAG-200"),
                             .miktar = 1,
                             .brut = 50,
                             .isk = {0, 0, 0, 0.01, 0, 0}}},
                  .note = QStringLiteral("Cuma teslim")});
    db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES "
                            "('120.01.001', '2026-01-05', 50, 0), ('120.01.001', "
                            "'2026-01-06', 0, 200)"));
    // These options allow changes, lock the discount boxes and show the rep choice.
    props.SiparisDegisim = true;
    props.SiparisIskontoDegistiremesin = true;
    props.IsPlasiyerChange = true;

    auto window = makeDetail(no);
    ASSERT_TRUE(window->load());
    TFrmSiparisDetay& w = *window;
    EXPECT_EQ(child<QLineEdit>(w, "edtCariKodu")->text(), kCustomer);
    EXPECT_EQ(child<QLineEdit>(w, "edtCariIsim")->text(), QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(child<QLineEdit>(w, "edtSiparisNot")->text(), QStringLiteral("Cuma teslim"));
    EXPECT_EQ(child<QLineEdit>(w, "edtBakiye")->text(), QStringLiteral("150,00"));
    EXPECT_EQ(child<QLineEdit>(w, "edtPuan")->text(), QStringLiteral("B")); // margin 30 %
    EXPECT_EQ(child<QLineEdit>(w, "edtSiparisNo")->maxLength(), 15);
    EXPECT_EQ(child<QLineEdit>(w, "edtCevap")->maxLength(), 280);
    EXPECT_TRUE(child<QPushButton>(w, "btnMuhasebeOnay")->isHidden()); // MuhasebeOnay off
    EXPECT_FALSE(child<QComboBox>(w, "cmbPlasiyer")->isHidden());
    // The order's own plasiyer_kodu is empty, yet the combo shows P01, the customer's rep in the
    // fixture.
    EXPECT_EQ(child<QComboBox>(w, "cmbPlasiyer")->currentData().toString(), QStringLiteral("P01"));

    // The stored totals first; the fourth discount colours its line only.
    grid::ui::GridView& lines = *w.grid();
    ASSERT_EQ(lines.rowCount(), 2);
    // The header still shows addOrder's placeholder 999 at this point.
    EXPECT_EQ(child<QLineEdit>(w, "edtBrutTutar")->text(), QStringLiteral("999,00"));
    // Only row 1 has a non-zero fourth discount, so only that row is coloured.
    EXPECT_FALSE(lines.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(lines.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 138, 138));
    // The lines' amounts: 2 × 100 + 1 × 50 = 250.
    EXPECT_EQ(lines.footerText(QStringLiteral("tutar")), QStringLiteral("250,00"));

    // A double-click opens the line editor (discounts locked); whatever it does, the totals are
    // worked out again from the lines.
    QList<bool> discountBoxes;
    // Records whether each of the six discount boxes is enabled, sets the quantity to 3 and
    // confirms.
    editor = [&discountBoxes](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stok Güncelleme"));
        for (int k = 1; k <= 6; ++k)
            discountBoxes << dialog.findChild<QDoubleSpinBox*>(QStringLiteral("edtIsk%1").arg(k))
                                 ->isEnabled();
        dialog.findChild<QSpinBox*>(QStringLiteral("edtMiktar"))->setValue(3);
        dialog.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dialog.result();
    };
    lines.setCurrentRow(0);
    Q_EMIT lines.rowDoubleClicked(0);
    // SiparisIskontoDegistiremesin disables all six boxes.
    EXPECT_EQ(discountBoxes, QList<bool>(6, false));
    // Recomputed from the lines and written back: 3 × 100 + 1 × 50 = 350, replacing the 999.
    EXPECT_EQ(orderValue(no, QStringLiteral("brut_toplam")).toDouble(), 350.0);
    EXPECT_EQ(child<QLineEdit>(w, "edtBrutTutar")->text(), QStringLiteral("350,00"));
    EXPECT_EQ(lines.footerText(QStringLiteral("tutar")), QStringLiteral("350,00"));
}

// A price below the condition's rates (here a pocket discount of 7.5 %: 64.125 → 59.32) reaches the
// order as the list price with one added rate of 4 decimals; correcting the quantity of that line
// keeps the rate and so the price (a whole-number box would make it 7 % and 59.64).
TEST_P(OrderWindowsTest, LineCorrectionKeepsAnAddedRateOfFourDecimals) {
    // List price 100, three condition rates and the target net 59.32. listWithRates says the
    // result is kept as the list price plus rates, and the added rate sits at index 5, i.e. isk6.
    const site::pricing::LineForm form =
        site::pricing::lineForm(100, {25, 10, 5, 0, 0, 0, 0}, 59.32);
    ASSERT_TRUE(form.listWithRates);
    const double added = form.rates[5];
    // A whole-number rate would not show whether the editor rounds, so the test stops early if the
    // fixture produced one.
    ASSERT_NE(added, std::round(added)) << "the fixture needs a rate with decimals";
    // Quantity 4, with the computed rates and the net they give.
    const int no = addOrder({.lines = {{.stok = QStringLiteral("FRN-100"),
                                        .miktar = 4,
                                        .brut = 100,
                                        .isk = form.rates,
                                        .net = 59.32}}});
    props.SiparisDegisim = true;
    // Discounts stay editable so the boxes can show their values.
    props.SiparisIskontoDegistiremesin = false;
    auto window = makeDetail(no);
    ASSERT_TRUE(window->load());

    QList<double> shown;
    editor = [&shown](QDialog& dialog) {
        for (int k = 1; k <= 6; ++k)
            shown << dialog.findChild<QDoubleSpinBox*>(QStringLiteral("edtIsk%1").arg(k))->value();
        // Saves an image of the dialog to a file. None of the assertions read it.
        dialog.adjustSize();
        QDir().mkpath(QStringLiteral("/tmp/shots/15"));
        dialog.grab().save(QStringLiteral("/tmp/shots/15/line-correction.png"));
        // Only the quantity changes, from 4 to 5.
        dialog.findChild<QSpinBox*>(QStringLiteral("edtMiktar"))->setValue(5);
        dialog.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return dialog.result();
    };
    window->grid()->setCurrentRow(0);
    Q_EMIT window->grid()->rowDoubleClicked(0);
    // Each box shows its rate at full precision, including the decimals of the added one.
    EXPECT_EQ(shown, QList<double>(form.rates.begin(), form.rates.end()));

    const db::Row line = db->query(QStringLiteral("SELECT miktar, isk6, netfiyat FROM "
                                                  "tb_siparisdetay WHERE siparis_no = :N"),
                                   {{QStringLiteral("N"), no}})
                             .row(0);
    // The quantity is stored, while isk6 and the net price come back unchanged.
    EXPECT_EQ(line.toDouble(QStringLiteral("miktar")), 5.0);
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("isk6")), added);
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("netfiyat")), 59.32);
}

TEST_P(OrderWindowsTest, LockDialogLocksAndUnlocksWithTheSamePasswordOnly) {
    const int no = addOrder({});
    auto page = makePage();
    // Unticking reloads the list and brings the order in.
    child<QCheckBox>(*page, "chkKilit")->setChecked(false);
    ASSERT_EQ(listed(*page), QList<int>{no});

    // Each run types the next password and presses "Tamam" until the dialog closes or the
    // passwords run out (then it is cancelled, so a dialog that never closes cannot hang).
    QStringList passwords;
    QStringList captions;
    QList<bool> focusOnPassword;
    // Checks the password box's masking and its empty start, fills in a reason, then tries the
    // queued passwords.
    page->runDialog = [&](QDialog& dialog) {
        captions << dialog.windowTitle();
        auto* sifre = dialog.findChild<QLineEdit*>(QStringLiteral("edtSifre"));
        auto* sebep = dialog.findChild<QLineEdit*>(QStringLiteral("edtKilitSebebi"));
        EXPECT_EQ(sifre->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(sifre->text().isEmpty());
        EXPECT_EQ(sebep->maxLength(), 150);
        sebep->setText(QStringLiteral("Cari ile görüşülecek"));
        dialog.show();
        while (!passwords.isEmpty() && dialog.result() != QDialog::Accepted) {
            sifre->setText(passwords.takeFirst());
            // Focus is moved away before each press, so afterwards the recorded flag shows whether
            // the dialog put focus back on the password.
            sebep->setFocus();
            dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            focusOnPassword << (dialog.focusWidget() == sifre);
        }
        // Cancels a dialog still open once the passwords are used up, so the test ends.
        if (dialog.result() != QDialog::Accepted)
            dialog.reject();
        return dialog.result();
    };

    // An empty password is refused with focus back on the password (true). The second one is
    // accepted (false).
    passwords = {QString(), QStringLiteral("Kilit.7")};
    page->kilitleAc();
    EXPECT_EQ(captions.last(), QStringLiteral("Sipariş Kilitle"));
    EXPECT_EQ(focusOnPassword, (QList<bool>{true, false}));
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("E"));
    // The password is not stored as typed.
    EXPECT_NE(orderValue(no, QStringLiteral("kilit_sifre")).toString(), QStringLiteral("Kilit.7"));
    EXPECT_EQ(ui.lastMessage(), orders::text::locked());
    // The page's row is refreshed after locking.
    ASSERT_EQ(page->rows().row(0).text(QStringLiteral("kilitli")), QStringLiteral("E"));

    ui.messages.clear();
    focusOnPassword.clear();
    // "kilit.7" differs from the locking password only in case and is refused with a caution, so
    // the comparison is case-sensitive.
    passwords = {QStringLiteral("kilit.7"), QStringLiteral("Kilit.7")};
    page->kilitleAc();
    EXPECT_EQ(captions.last(), QStringLiteral("Sipariş Kilit Aç"));
    EXPECT_EQ(focusOnPassword, (QList<bool>{true, false}));
    EXPECT_EQ(ui.messages, (QList<ScriptedInteraction::Message>{
                               {MessageKind::Caution, orders::text::wrongPassword()},
                               {MessageKind::Positive, orders::text::unlocked()}}));
    EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("H"));
    EXPECT_EQ(page->rows().row(0).text(QStringLiteral("kilitli")), QStringLiteral("H"));
}

TEST_P(OrderWindowsTest, SingleTransferFromTheDetailTakesTheOrderOffTheList) {
    const int no = addOrder({});
    auto page = makePage();
    page->reload();
    ASSERT_EQ(listed(*page), QList<int>{no});

    QList<orders::TransferOutcome> outcomes;
    // The page opens the detail window for this order. The static_cast relies on that.
    page->runDialog = [&](QDialog& dialog) {
        auto& detail = static_cast<TFrmSiparisDetay&>(dialog);
        EXPECT_TRUE(detail.load());
        auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"));
        auto* aktar = dialog.findChild<QPushButton*>(QStringLiteral("btnNetsiseAktar"));
        // 14 characters: the focus goes to the box and nothing else happens.
        number->setText(QString(14, u'A'));
        dialog.show();
        dialog.findChild<QWidget*>(QStringLiteral("edtCevap"))->setFocus();
        aktar->click();
        // No recorded outcome is counted as Stopped.
        outcomes << detail.transferOutcome().value_or(orders::TransferOutcome::Stopped);
        EXPECT_EQ(dialog.focusWidget(), number);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Fifteen characters, the box's maximum length, so the transfer proceeds once confirmed.
        number->setText(QStringLiteral("S00000000000123"));
        // The single answer confirms the transfer question.
        answer({true});
        aktar->click();
        outcomes << detail.transferOutcome().value_or(orders::TransferOutcome::Stopped);
        if (dialog.result() != QDialog::Accepted)
            dialog.reject();
        return dialog.result();
    };
    page->siparisAc();
    EXPECT_EQ(outcomes, (QList<orders::TransferOutcome>{orders::TransferOutcome::FocusOrderNumber,
                                                        orders::TransferOutcome::Transferred}));
    // One ERP document written, with the typed number kept as the order's entegre_no.
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(orderValue(no, QStringLiteral("entegre_no")).toString(),
              QStringLiteral("S00000000000123"));
    // The transferred order leaves the list.
    EXPECT_TRUE(listed(*page).isEmpty());
}

TEST_P(OrderWindowsTest, ListTransferWritesTheTwoSelectedOrders) {
    const int first = addOrder({});
    // The untouched order sits between the two selected ones, so the transfer has to use the
    // selection and not a range of rows.
    const int untouched = addOrder({.cari = kPlainCustomer});
    const int second = addOrder({.cari = kPlainCustomer});
    props.SeriNo = QStringLiteral("L");
    auto page = makePage();
    page->reload();
    ASSERT_EQ(listed(*page), (QList<int>{first, untouched, second}));

    // Declined: nothing written, the timer back on.
    select(*page, {rowOf(*page, first), rowOf(*page, second)});
    // A declined question writes nothing, and the timer stops and restarts without the busy state.
    answer({false});
    page->aktarVeYazdir();
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(switches, (QStringList{"notimer", "timer"}));

    switches.clear();
    // The rows are selected again before the second attempt.
    select(*page, {rowOf(*page, first), rowOf(*page, second)});
    answer({true});
    page->aktarVeYazdir();
    EXPECT_EQ(documents(), 2);
    EXPECT_EQ(output.printed.size(), 2u);
    // The busy state is set only around the actual transfer, inside the timer's pause.
    EXPECT_EQ(switches, (QStringList{"notimer", "wait", "nowait", "timer"}));
    for (int no : {first, second})
        EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("E"));
    // The two transferred orders are approved and leave the list. The unselected one stays.
    EXPECT_EQ(listed(*page), QList<int>{untouched});
}

// Runs every test in the suite once for each backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, OrderWindowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::orders_test
