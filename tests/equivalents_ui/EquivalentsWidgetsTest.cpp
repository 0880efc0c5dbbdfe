// The equivalents dialog, the equivalence maintenance, the group list and the complementary
// maintenance offscreen over the small catalogue (SQLite). Each saves a picture of itself to
// /tmp/shots/17 for a look.
#include "catalogue/CatalogueTestSite.h"

#include "equivalents/ui/MuadilSiparisDialog.h"
#include "equivalents/ui/StokMuadilWindow.h"
#include "equivalents/ui/TamamlayiciUrunDialog.h"
#include "equivalents/ui/TamamlayiciWindow.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/ProgramUser.h"
#include "support/ScriptedInteraction.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace trelvanto;
using namespace trelvanto::equivalents::ui;
using namespace trelvanto::catalogue_test;

namespace {

// Creates the picture folder if it is missing and saves the widget's rendered image as a PNG under
// the given name; no assertion reads these pictures back.
void shoot(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/17"));
    widget.grab().save(QStringLiteral("/tmp/shots/17/%1.png").arg(QString::fromLatin1(name)));
}

// Reads one field as text from every row of the grid's record set, in record set order, so
// comparing the result with a list also checks the row order.
QStringList fieldColumn(const grid::ui::GridView& grid, const char* field) {
    QStringList out;
    for (const db::Row row : grid.recordSet())
        out.append(row.text(QString::fromLatin1(field)));
    return out;
}

// Finds the grid column bound to a field by a case-insensitive name match, so "br2_payda" matches
// however the column definition spells it; gives -1 when no column is bound to that field.
int columnOf(const grid::ui::GridView& grid, const char* field) {
    const auto& columns = grid.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

class EquivalentsWidgetsTest : public CatalogueSiteTest {
protected:
    // Logs in as a customer user who is not a salesperson ("H"), bound to kCustomer. It also gives
    // kFlt a BR1_PAYDA of 4, which the first dialog test relies on as the multiple a quantity must
    // keep (6 refused, 8 accepted).
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.CariKodu = kCustomer;
        user.TerninalNo = 2;
        db->exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 4 WHERE STOK_KODU = :K"),
                 {{QStringLiteral("K"), kFlt}});
    }

    // Reads how many of a code sit in the customer's basket; the first dialog test expects 0
    // before anything is added, so a code with no basket row must read as 0.
    double basketQuantity(const QString& code) {
        return db
            ->scalar(QStringLiteral("SELECT miktar FROM tb_sepet WHERE cari_kodu = :C AND "
                                    "stok_kodu = :K"),
                     {{QStringLiteral("C"), kCustomer}, {QStringLiteral("K"), code}})
            .toDouble();
    }

    shell::TProgramUser user;
    // Records every message and question the widgets raise and answers questions from the queued
    // answers list, in order.
    ScriptedInteraction interaction;
};

TEST_P(EquivalentsWidgetsTest, TheEquivalentsDialogShowsTheGroupAndAddsUnderTheMinimumRule) {
    // Group "7" is the group the dialog lists. Showing the balance with the caption "Merkez" and
    // the box count drives the visibility and header checks below.
    MuadilSiparisFields fields;
    fields.fMuadilID = QStringLiteral("7");
    fields.fStokBakiyeVisible = true;
    fields.fStokBakiyeCaption = QStringLiteral("Merkez");
    fields.koliAdetVisible = true;
    TfrmMuadilSiparis dialog(*db, user, interaction, fields);
    // Collects the stock code of each row the per-customer movements entry reports, to check which
    // row the action used.
    QStringList movements;
    QObject::connect(
        &dialog, &TfrmMuadilSiparis::customerStockMovementsRequested,
        [&movements](const db::Row& row) { movements << row.text(QStringLiteral("STOK_KODU")); });
    // load() fills the grid before the window is shown, so the picture and the checks see the
    // group's rows.
    dialog.load();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    shoot(dialog, "muadil-siparis");

    grid::ui::GridView& grid = *dialog.grid();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Muadil"));
    // Group 7 holds exactly kAbc and kFlt, listed in that order.
    EXPECT_EQ(fieldColumn(grid, "STOK_KODU"), (QStringList{kAbc, kFlt}));
    QTableView* table = grid.tableView();
    const auto shown = [&](const char* field) {
        return !table->isColumnHidden(columnOf(grid, field));
    };
    // Only the first balance column is shown, with the caption given in the fields; the second
    // balance and status columns stay hidden.
    EXPECT_TRUE(shown("STOK_BAKIYE"));
    EXPECT_FALSE(shown("STOK_BAKIYE1"));
    EXPECT_FALSE(shown("STOK_DURUM1"));
    EXPECT_TRUE(shown("br2_payda"));
    EXPECT_EQ(table->model()->headerData(columnOf(grid, "STOK_BAKIYE"), Qt::Horizontal).toString(),
              QStringLiteral("Merkez"));
    // Balances: in stock green with black text, none red with white text.
    const int balance = columnOf(grid, "STOK_BAKIYE");
    // Row 0 (kAbc) is in stock and gets a green background. Row 1 (kFlt) has no stock and gets red
    // with white text.
    EXPECT_EQ(table->model()->index(0, balance).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(121, 255, 121));
    EXPECT_EQ(table->model()->index(1, balance).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 91, 91));
    EXPECT_EQ(table->model()->index(1, balance).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::white));
    // Only the connected entry shows; "Stok Hareket" also needs the main window's entry.
    QAction* perCustomer = nullptr;
    QAction* all = nullptr;
    // Entries are found by objectName, so renaming a menu action breaks this lookup.
    for (QAction* a : dialog.contextMenu()->actions()) {
        if (a->objectName() == QLatin1String("mmCariStokHareket"))
            perCustomer = a;
        if (a->objectName() == QLatin1String("mmStokHareket"))
            all = a;
    }
    ASSERT_TRUE(perCustomer && all);
    // The per-customer entry shows because a receiver is connected to its signal. The plain
    // movements entry stays hidden because its visibility flag is not set in these fields.
    EXPECT_TRUE(perCustomer->isVisible());
    EXPECT_FALSE(all->isVisible());
    // Row 1 is made current so that the triggered entry reports kFlt.
    grid.setCurrentRow(1);
    perCustomer->trigger();
    EXPECT_EQ(movements, QStringList{kFlt});

    // FLT-900 has a minimum of 4: 6 is refused and the dialog stays open, 8 is written.
    QSpinBox* quantity = dialog.quantityBox(1);
    ASSERT_NE(quantity, nullptr);
    // 6 is not a multiple of kFlt's 4, so the add is refused with a message. The dialog stays
    // open, focus goes back to the box and nothing reaches the basket.
    quantity->setValue(6);
    QTest::mouseClick(dialog.addButton(1), Qt::LeftButton);
    EXPECT_EQ(interaction.lastMessage(),
              QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(quantity->hasFocus());
    EXPECT_EQ(basketQuantity(kFlt), 0);
    quantity->setValue(8);
    // The spy is created after the refused attempt, so it counts only the successful add.
    QSignalSpy changed(&dialog, &TfrmMuadilSiparis::basketChanged);
    QTest::mouseClick(dialog.addButton(1), Qt::LeftButton);
    EXPECT_EQ(basketQuantity(kFlt), 8);
    EXPECT_EQ(changed.size(), 1);
    // A successful add accepts and closes the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(EquivalentsWidgetsTest, TheEquivalentsDialogShowsNoEntryWithoutAReceiver) {
    MuadilSiparisFields fields;
    fields.fMuadilID = QStringLiteral("7");
    // Only the plain movements entry is enabled by the fields, and only its signal gets a
    // receiver, so it should be the only visible action.
    fields.stokHareketVisible = true;
    TfrmMuadilSiparis dialog(*db, user, interaction, fields);
    QObject::connect(&dialog, &TfrmMuadilSiparis::stockMovementsRequested, [](const db::Row&) {});
    dialog.load();
    for (QAction* a : dialog.contextMenu()->actions())
        EXPECT_EQ(a->isVisible(), a->objectName() == QLatin1String("mmStokHareket"))
            << a->objectName().toStdString();
    // The picture cell of a row without a picture does nothing; nothing is connected to it.
    EXPECT_EQ(dialog.grid()->recordSet().value(1, QStringLiteral("IMG")).toInt(), 0);
}

TEST_P(EquivalentsWidgetsTest, TheMaintenanceWindowFindsCardsAndMakesTheChosenOnesAGroup) {
    TfrmStokMuadil window(*db, interaction);
    window.load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid::ui::GridView& grid = *window.grid();
    // load() lists every card (kAll) before any filter is set.
    EXPECT_EQ(fieldColumn(grid, "STOK_KODU"), kAll);
    auto* brands = window.findChild<QComboBox*>(QStringLiteral("cmbMarka"));
    // The brand box starts with an empty entry and holds more than three entries in all.
    EXPECT_EQ(brands->itemText(0), QString());
    EXPECT_GT(brands->count(), 3);
    shoot(window, "stok-muadil");

    auto* muadil = window.findChild<QLineEdit*>(QStringLiteral("edtMuadil"));
    // Typing group 7 and pressing the find button narrows the list to that group's members.
    QTest::keyClicks(muadil, QStringLiteral("7"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnBul")), Qt::LeftButton);
    EXPECT_EQ(fieldColumn(grid, "STOK_KODU"), (QStringList{kAbc, kFlt}));
    auto* quick = window.findChild<QLineEdit*>(QStringLiteral("edtHizli2"));
    // Quick-search input is turned into upper case with the Turkish dotted capital, so "filtre"
    // becomes "FİLTRE".
    QTest::keyClicks(quick, QStringLiteral("filtre"));
    EXPECT_EQ(quick->text(), QStringLiteral("FİLTRE")) << "typed in upper case";

    // Choose FLT-900 and ŞFT-01 and make them a group.
    muadil->clear();
    quick->clear();
    window.bul();
    // The codes are read after the refresh, so their indexes are the current row numbers used for
    // the selection.
    const QStringList codes = fieldColumn(grid, "STOK_KODU");
    QItemSelectionModel* selection = grid.tableView()->selectionModel();
    selection->clearSelection();
    for (const QString& code : {kFlt, kSft})
        selection->select(
            grid.tableView()->model()->index(static_cast<int>(codes.indexOf(code)), 1),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(window.selectedCodes(), (QStringList{kFlt, kSft}));
    // Queues a "yes" for the confirmation question that the group button asks before it writes
    // anything.
    interaction.answers << true;
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnMuadilYap")),
                      Qt::LeftButton);
    EXPECT_EQ(interaction.questions.last(),
              QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"));
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Positive,
                                            QStringLiteral("Seçilen stoklar muadil yapıldı..")}));
    // After the grouping, kFlt and kSft share group 10, and kAbc keeps group 7. kFlt has therefore
    // left its old group 7.
    const db::RecordSet after = grid.recordSet();
    for (int r = 0; r < after.size(); ++r) {
        const QString code = after.value(r, QStringLiteral("STOK_KODU")).toString();
        const int group = after.value(r, QStringLiteral("MUADIL_KOD")).toInt();
        if (code == kFlt || code == kSft)
            EXPECT_EQ(group, 10) << code.toStdString();
        else if (code == kAbc)
            EXPECT_EQ(group, 7);
    }
    // The footer of the code column shows the number of rows.
    EXPECT_EQ(grid.footerText(QStringLiteral("STOK_KODU")), QString::number(after.size()));
}

TEST_P(EquivalentsWidgetsTest, TheGroupListSearchesTheChosenGroupsMembers) {
    // Adds a group with no members; it must not appear in the list loaded for kAbc.
    db->exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Boş grup')"));
    TfrmTamamlayiciUrun list(*db);
    list.load(kAbc);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    shoot(list, "tamamlayici-urun");
    // Only groups that contain kAbc are listed, which here is just "Bakım".
    EXPECT_EQ(fieldColumn(*list.grid(), "aciklama"), (QStringList{QStringLiteral("Bakım")}));
    EXPECT_LE(list.width(), 300);
    QSignalSpy chosen(&list, &TfrmTamamlayiciUrun::groupChosen);
    // Choosing row 0 emits the group's member codes (kAbc and kQuote) once and accepts the dialog.
    list.choose(0);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toStringList(), (QStringList{kAbc, kQuote}));
    EXPECT_EQ(list.result(), QDialog::Accepted);
}

TEST_P(EquivalentsWidgetsTest, TheComplementaryMaintenanceAddsAGroupAndAMemberFromTheLookup) {
    TfrmTamamlayici window(*db, interaction);
    QList<lookup::TRehberListType> lookups;
    // Replaces the lookup with a stub that records each lookup kind and returns "BLT-77" only for
    // stock lookups.
    window.chooseFromLookup = [&lookups](lookup::TRehberListType kind) {
        lookups.append(kind);
        return kind == lookup::rbStok ? QStringLiteral("BLT-77") : QString();
    };
    window.load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    // After load the member grid shows the members of the current group, which is the first listed
    // group.
    EXPECT_EQ(fieldColumn(*window.members(), "stok_adi"),
              (QStringList{QStringLiteral("YAĞ FİLTRESİ"), QStringLiteral("CONTA")}));

    // A new group: no member before it is saved; an empty name is refused.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnGrupYeni")),
                      Qt::LeftButton);
    // A member cannot be added while the new group is still unsaved; the user gets a message
    // asking for the group first.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnStokYeni")),
                      Qt::LeftButton);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."));
    // Saving with an empty name is refused, so the group count stays at 1.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnGrupKaydet")),
                      Qt::LeftButton);
    EXPECT_EQ(window.groups()->rowCount(), 1);
    // Once named, the new group is saved, listed after "Bakım" and becomes the current group.
    QTest::keyClicks(window.groupName(), QStringLiteral("Fren seti"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnGrupKaydet")),
                      Qt::LeftButton);
    EXPECT_EQ(fieldColumn(*window.groups(), "aciklama"),
              (QStringList{QStringLiteral("Bakım"), QStringLiteral("Fren seti")}));
    ASSERT_TRUE(window.currentGroup().has_value());
    EXPECT_EQ(window.groups()->currentRecord()->text(QStringLiteral("aciklama")),
              QStringLiteral("Fren seti"));

    // A member from the lookup; an unknown typed code stays in the line, refused.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnStokRehber")),
                      Qt::LeftButton);
    EXPECT_EQ(lookups, (QList<lookup::TRehberListType>{lookup::rbStok}));
    EXPECT_EQ(window.memberCode()->text(), QStringLiteral("BLT-77"));
    // Saving the looked-up code makes "FREN BALATASI" the only member of the new group.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnStokKaydet")),
                      Qt::LeftButton);
    EXPECT_EQ(fieldColumn(*window.members(), "stok_adi"),
              (QStringList{QStringLiteral("FREN BALATASI")}));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnStokYeni")),
                      Qt::LeftButton);
    // An unknown code is refused on save: the member count stays at 1 and the typed text is left
    // in the line.
    QTest::keyClicks(window.memberCode(), QStringLiteral("YOK-1"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnStokKaydet")),
                      Qt::LeftButton);
    EXPECT_EQ(window.members()->rowCount(), 1);
    EXPECT_EQ(window.memberCode()->text(), QStringLiteral("YOK-1"));
    shoot(window, "tamamlayici");
}

// These widget tests run only on the SQLite backend.
INSTANTIATE_TEST_SUITE_P(SQLite, EquivalentsWidgetsTest, ::testing::Values(db::Backend::SQLite),
                         BackendParamName());

} // namespace
