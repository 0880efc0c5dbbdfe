// The basket's widgets on the offscreen platform over a real SQLite site: a product added from
// the catalogue grid (double-click and Enter) through the add-to-basket dialog into a basket
// line; the basket page's refresh, ticks, "Tümünü Seç", scopes, deleting, the transfer dialog,
// colours and hints; and the close question with and without items.
#include "basket/BasketFixture.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketFooter.h"
#include "basket/ui/BasketPage.h"
#include "basket/ui/SiparisEkleDialog.h"
#include "catalogue/ui/SearchPage.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "shell/CloseQuestions.h"
#include "shell/SiteSettingsLoader.h"
#include "support/FixedClock.h"
#include "ui/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

// Each test builds its own freshly migrated SQLite database and seeds the basket site into it, so
// lines written by one test never reach another.
class BasketWidgetsTest : public ::testing::Test {
protected:
    // Builds the schema, registers the site's SQL functions, and then seeds the basket site. The
    // prices, stock, customers and representative that every expectation below relies on come from
    // that seed.
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedBasketSite(*db);
    }

    // Looks up a named descendant of the given type. A missing widget is recorded as a non-fatal
    // failure that carries the object name, and nullptr is returned, so the test keeps running.
    template <class W> static W* child(QWidget& parent, const char* name) {
        W* found = parent.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Scans the grid's column specs for the field, ignoring case, so "STOK_BAKIYE" and
    // "stok_bakiye" find the same column. It returns -1 when no column carries the field, and the
    // callers that need a column guard with ASSERT_GE.
    static int columnOf(const grid::ui::GridView& grid, const QString& field) {
        const std::vector<grid::ColumnSpec>& columns = grid.columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                return static_cast<int>(c);
        return -1;
    }

    // The page asks the lambda for the database on every call, so it always sees the fixture's
    // current db. The page is sized and shown so that visual rectangles and clicks land on real
    // grid cells. The caller owns it through the returned pointer.
    std::unique_ptr<ui::BasketPage> basketPage(shell::TProgramUser& user) {
        auto page = std::make_unique<ui::BasketPage>(
            ui::BasketPageServices{[this] { return db.get(); }, props, user, interaction});
        page->resize(1200, 600);
        page->show();
        return page;
    }

    // The dialog's quantity typed and confirmed.
    static void addQuantity(QDialog& dialog, const QString& quantity) {
        auto* miktar = dialog.findChild<QSpinBox*>(QStringLiteral("edtMiktar"));
        ASSERT_NE(miktar, nullptr);
        miktar->setFocus();
        // Selecting all before typing replaces the spin box's value instead of appending to it. In
        // update mode the stored 24 becomes 36, not 2436.
        miktar->selectAll();
        QTest::keyClicks(miktar, quantity);
        trelvanto::testing::clickButton(dialog, "btnSepeteEkle");
    }

    // The customer's basket: P-100 ticked and P-300 unticked by representative P01, P-200 ticked
    // by the customer himself.
    void seedLines() {
        // kayit_id takes the representative code when pk is non-empty and the customer code
        // otherwise. This is the same value the first test reads back for a line the customer
        // added himself.
        const auto add = [this](const char* code, double qty, const char* pm, const char* pk,
                                int terminal, int onay) {
            db->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, "
                                    "plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay) "
                                    "VALUES (:C, :S, :M, :PM, :PK, :T, :K, :O)"),
                     {{QStringLiteral("C"), kCustomer},
                      {QStringLiteral("S"), QString::fromLatin1(code)},
                      {QStringLiteral("M"), qty},
                      {QStringLiteral("PM"), QString::fromLatin1(pm)},
                      {QStringLiteral("PK"), QString::fromLatin1(pk)},
                      {QStringLiteral("T"), terminal},
                      {QStringLiteral("K"), *pk ? QString::fromLatin1(pk) : kCustomer},
                      {QStringLiteral("O"), onay}});
        };
        // Ticked lines have sp_onay 1. The three quantities sum to 2 + 3 + 4 = 9, which is the
        // footer's T.Miktar whatever the ticks are.
        add("P-100", 2, "E", "P01", 1, 1);
        add("P-200", 3, "H", "", 3, 1);
        add("P-300", 4, "E", "P01", 1, 0);
    }

    std::unique_ptr<db::Database> db;
    TestProperties settings;
    // This is a reference into settings, so it has to stay declared after settings: members are
    // initialised in declaration order, and the reference binds to settings.props when the fixture
    // is constructed.
    shell::TProperties& props = settings.props;
    // Answers are queued before each question. The questions and messages shown are recorded and
    // read back by the assertions.
    ScriptedInteraction interaction;
    // Handed by reference to AddToBasket in the first test, and filled and loaded directly for the
    // dialog test.
    TStokBilgi stokBilgi;
};

TEST_F(BasketWidgetsTest, CatalogueDoubleClickAndEnterAddToTheBasket) {
    shell::TProgramUser user = customerUser();
    user.Aramayapsin = true;
    // A fixed clock keeps anything the search page derives from the current time the same on every
    // run.
    const FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    catalogue::ui::SearchPage search(catalogue::ui::SearchPageServices{
        [this] { return db.get(); }, props, user, interaction, clock});
    // The column layout is read from the search page's grid each time the adder asks, so it
    // reflects the columns shown at that moment.
    ui::AddToBasket adder({[this] { return db.get(); }, props, user, interaction, stokBilgi,
                           [&search] { return CatalogueColumnsShown::from(search.gridLayout()); }},
                          &search);
    // The search page only emits the request. This connection is what turns a double-click or
    // Enter in its grid into an opened add-to-basket dialog.
    QObject::connect(&search, &catalogue::ui::SearchPage::addToBasketRequested,
                     [&adder](const QString& code, const QString& origin) {
                         adder.siparisEkle(code, origin);
                     });
    // Counts basketChanged. It is expected to be 1 after the add and 2 after the update, so each
    // confirmed dialog emits once.
    int changes = 0;
    QObject::connect(&adder, &ui::AddToBasket::basketChanged, [&changes] { ++changes; });
    search.applyStartupCaptions();
    search.GetGridValues();
    search.resize(1200, 700);
    search.show();
    // The window must be active before typing so the key events reach the quick-search box on the
    // offscreen platform.
    QApplication::setActiveWindow(&search);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));

    auto* quick = child<QLineEdit>(search, "edtHizliArama");
    quick->setFocus();
    QTest::keyClicks(quick, QStringLiteral("P-100"));
    QTest::keyClick(quick, Qt::Key_Return);
    grid::ui::GridView* grid = search.grid();
    // Return runs the quick search, and exactly one row is expected for P-100. On failure, the
    // last message the page showed is printed to explain why.
    ASSERT_EQ(grid->rowCount(), 1) << interaction.lastMessage().toStdString();

    // Double-click on the product's code: the dialog opens for it in add mode.
    QTableView* table = grid->tableView();
    const int code = columnOf(*grid, QStringLiteral("stok_kodu"));
    ASSERT_GE(code, 0);
    const QRect cell = table->visualRect(table->model()->index(0, code));
    {
        QString heading;
        // Runs when the modal dialog opened by the double-click appears. It records the heading,
        // checks that the code was carried over, and confirms quantity 24.
        trelvanto::testing::ModalDriver driver([&heading](QDialog& dialog) {
            heading = dialog.findChild<QLabel*>(QStringLiteral("lblBaslik"))->text();
            EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text(),
                      QStringLiteral("P-100"));
            addQuantity(dialog, QStringLiteral("24"));
        });
        // The single click selects the cell first, then the double-click on the same point opens
        // the dialog for that row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // ran() reports whether a modal dialog actually appeared and was driven.
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(heading, QStringLiteral("Sepete Ürün Ekleme"));
    }
    // The result is checked in the table itself: quantity 24, and kayit_id equal to the customer
    // because a customer added the line.
    const db::RecordSet line =
        db->query(QStringLiteral("SELECT miktar, kayit_id, plasiyermi FROM tb_sepet WHERE "
                                 "cari_kodu = :C AND stok_kodu = 'P-100'"),
                  {{QStringLiteral("C"), kCustomer}});
    ASSERT_EQ(line.size(), 1);
    EXPECT_DOUBLE_EQ(line.row(0).toDouble(QStringLiteral("miktar")), 24);
    EXPECT_EQ(line.row(0).text(QStringLiteral("kayit_id")), kCustomer);
    EXPECT_EQ(changes, 1);

    // Enter on the grid: the notice that the product is in the basket, then update mode.
    {
        // In update mode the same dialog opens with the stored 24 already in the quantity box.
        trelvanto::testing::ModalDriver driver([](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblBaslik"))->text(),
                      QStringLiteral("Siparişi Güncelle"));
            EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("edtMiktar"))->value(), 24);
            addQuantity(dialog, QStringLiteral("36"));
        });
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(interaction.lastMessage(),
              QStringLiteral("Bu ürün 120.01.001 kullanıcı tarafından 24 adet eklenmiş "
                             "değiştirmek üzeresiniz.."));
    // The scalar has no filter, so this also proves there is still one line. The quantity is
    // replaced, not added: 36, not 24 + 36 = 60.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT miktar FROM tb_sepet")).toDouble(), 36);
    EXPECT_EQ(changes, 2);
}

TEST_F(BasketWidgetsTest, DialogKeepsRefusedInputOpenAndCancelWritesNothing) {
    shell::TProgramUser user = representative();
    // The form is built over stock info already loaded for P-100 and the customer, so the loading
    // has to come before the form and setUp.
    stokBilgi.StokKodu = QStringLiteral("P-100");
    stokBilgi.BilgiGetir(*db, kCustomer);
    AddToBasketForm form(stokBilgi, *db, user, props, interaction);
    form.setUp(CatalogueColumnsShown{});
    ui::TfrmSiparisEkle dialog(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sipariş Ekle"));
    EXPECT_EQ(child<QLabel>(dialog, "lblStokKodu")->text(), QStringLiteral("Stok Kodu  : (10)"));
    EXPECT_FALSE(child<QWidget>(dialog, "edtCepIsk")->isHidden());
    EXPECT_FALSE(child<QWidget>(dialog, "pnlKoli")->isHidden());
    EXPECT_TRUE(child<QWidget>(dialog, "btnResim")->isHidden());

    // Discount 12 over the limit 10: the caution, the dialog stays open.
    auto* cep = child<QDoubleSpinBox>(dialog, "edtCepIsk");
    // A discount of 12 against the limit of 10 named in the caution.
    cep->setValue(12);
    child<QSpinBox>(dialog, "edtMiktar")->setValue(12);
    // confirm() is called directly rather than exec, so the result can be read while the refused
    // dialog is still open.
    dialog.confirm();
    EXPECT_EQ(interaction.lastMessage(),
              QStringLiteral("En Fazla Yapabileceğiniz iskonto 10 dır."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(db->query(QStringLiteral("SELECT * FROM tb_sepet")).isEmpty());
    // Leaving the discount box sets the price: 90 less 5 %.
    cep->setValue(5);
    // setValue does not emit editingFinished, so the signal is raised by hand to reach the price
    // recalculation: 90 × (1 − 0.05) = 85.5.
    Q_EMIT cep->editingFinished();
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "edtFiyat")->value(), 85.5);
    dialog.confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The stored discount is the accepted 5, not the refused 12.
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT cep_isk FROM tb_sepet")).toDouble(), 5);
}

TEST_F(BasketWidgetsTest, PageShowsTicksTotalsAndScopes) {
    shell::TProgramUser user = representative();
    seedLines();
    auto page = basketPage(user);
    page->refresh();
    grid::ui::GridView* grid = page->grid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("grdSepet"));
    // In the default scope the representative sees all three lines, including the customer's own
    // P-200.
    ASSERT_EQ(grid->rowCount(), 3); // the whole basket
    auto* footer = page->footer();
    // Ticked: P-100 (2 × 90 + VAT) and P-200 (3 × 200 + VAT).
    EXPECT_EQ(child<QLineEdit>(*footer, "edtBrutTutar")->text(), QStringLiteral("800,00"));
    EXPECT_EQ(child<QLineEdit>(*footer, "edtIskonto")->text(), QStringLiteral("20,00"));
    EXPECT_EQ(child<QLineEdit>(*footer, "edtAraToplam")->text(), QStringLiteral("780,00"));
    EXPECT_EQ(child<QLineEdit>(*footer, "edtKdv")->text(), QStringLiteral("156,00"));
    EXPECT_EQ(child<QLineEdit>(*footer, "edtGenelToplam")->text(), QStringLiteral("936,00"));
    // The quantity footer sums every row, ticked or not: 2 + 3 + 4 = 9.
    EXPECT_EQ(grid->footerText(QStringLiteral("miktar")), QStringLiteral("T.Miktar: 9"));

    // Unticking P-200 in the grid posts the tick and the totals follow.
    const int onay = columnOf(*grid, QStringLiteral("sp_onay"));
    // Goes through the model's setData with CheckStateRole, the same path a click on the cell's
    // check box takes.
    grid->model()->setData(grid->model()->index(1, onay), Qt::Unchecked, Qt::CheckStateRole);
    // QTRY_COMPARE keeps polling because the totals are expected to follow the posted tick. With
    // P-200 out, 936 − 600 × 1.2 = 216, which is P-100's share alone.
    QTRY_COMPARE(child<QLineEdit>(*footer, "edtGenelToplam")->text(), QStringLiteral("216,00"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE stok_kodu = "
                                        "'P-200'"))
                  .toInt(),
              0);

    // "Kullanıcı Sepeti": P01's own lines only.
    child<QRadioButton>(*page, "rdoKullaniciSepeti")->click();
    // P01's scope keeps P-100 and P-300 and drops the customer's P-200.
    EXPECT_EQ(grid->rowCount(), 2);
    // "Tümünü Seç" unchecked: P01's lines unticked, the customer's P-200 left as it was.
    auto* box = child<QCheckBox>(*page, "chkTumunuSec");
    // The box starts checked, so the first click unchecks it and unticks P01's lines. The total is
    // 0 because P-200 was already unticked above. The second click reticks P01's two lines, and
    // P-200 stays at 0.
    box->click();
    EXPECT_EQ(box->text(), QStringLiteral("Tümünü Boşalt"));
    EXPECT_EQ(child<QLineEdit>(*footer, "edtGenelToplam")->text(), QStringLiteral("0,00"));
    box->click();
    EXPECT_EQ(box->text(), QStringLiteral("Tümünü Seç"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE sp_onay = 1")).toInt(),
              2);

    // Colours and hints: the balance of P-100 (8) green; a customer reads the state's text.
    const int balance = columnOf(*grid, QStringLiteral("STOK_BAKIYE"));
    // These rows are read in the user scope, so row 0 is P-100 and row 1 is P-300.
    EXPECT_EQ(grid->model()->index(0, balance).data(Qt::BackgroundRole).value<QColor>(),
              QColor(121, 255, 121));
    EXPECT_EQ(grid->model()->index(1, balance).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 91, 91));
    // The factory column's hint is the site's text whatever the cell shows.
    db->exec(QStringLiteral("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, DURUM, ACIKLAMA) VALUES "
                            "('P-100', 0, 'Fabrikada 40 adet')"));
    const int factory = columnOf(*grid, QStringLiteral("TSTOKDURUM"));
    EXPECT_TRUE(grid->model()
                    ->index(0, factory)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("Fabrikada 40 adet")));
    // "Excel'e Aktar" for office users only (and by a brand's profile).
    EXPECT_FALSE(page->menuAction(QStringLiteral("mmSepetExcel"))->isVisible());
    shell::MainWindowSettings office;
    office.roles.excelMenuItemsVisible = true;
    page->applySiteSettings(office);
    EXPECT_TRUE(page->menuAction(QStringLiteral("mmSepetExcel"))->isVisible());

    // This second page opens over the same database, which already holds the tick changes made
    // above.
    shell::TProgramUser customer = customerUser();
    auto customerPage = basketPage(customer);
    customerPage->refresh();
    const int state = columnOf(*customerPage->grid(), QStringLiteral("stok_durum"));
    EXPECT_EQ(customerPage->grid()->model()->index(0, state).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Stok Var"));
    // A customer is not offered the transfer to a different customer.
    EXPECT_FALSE(
        customerPage->menuAction(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"))->isVisible());
}

TEST_F(BasketWidgetsTest, DeletingMovingAndTheCloseQuestion) {
    shell::TProgramUser user = representative();
    seedLines();
    auto page = basketPage(user);
    page->refresh();

    // The close check with items, from "Kullanıcı Sepeti": it looks at the whole basket.
    page->setScope(BasketScope::User);
    // The probe reports whether the page still holds items. Its second callback does nothing in
    // this test.
    const shell::BasketProbe probe{[&page] { return page->basketHasItems(); }, [] {}};
    // Answering no to leaving without sending keeps the program open, so FormCloseQuery returns
    // false.
    interaction.answers.enqueue(false);
    EXPECT_FALSE(shell::FormCloseQuery(true, true, interaction, probe));
    EXPECT_EQ(interaction.questions.last(),
              QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak "
                             "istiyormusunuz."));
    // Even though the page was on the user scope, the check moved it back to the whole basket and
    // its three rows.
    EXPECT_EQ(page->scope(), BasketScope::All);
    EXPECT_EQ(page->grid()->rowCount(), 3);

    // The transfer dialog moves P01's ticked line (P-100) to the other customer.
    page->setScope(BasketScope::User);
    // This answer is consumed by the confirmation the transfer asks for before moving lines.
    interaction.answers.enqueue(true);
    // runDialog stands in for exec: the test drives the transfer dialog synchronously and returns
    // its result to the page.
    page->runDialog = [](QDialog& dialog) {
        auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("edtYeniCariKod"));
        code->setText(kOther);
        // editingFinished is raised by hand so the dialog looks up the new customer's name for the
        // code just typed.
        Q_EMIT code->editingFinished();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtYeniCariIsim"))->text(),
                  QStringLiteral("Kara Ticaret"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtSepetCariKod"))->text(),
                  kCustomer);
        dialog.findChild<QAbstractButton*>(QStringLiteral("btnDegistir"))->click();
        return dialog.result();
    };
    page->menuAction(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"))->trigger();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT cari_kodu FROM tb_sepet WHERE stok_kodu = "
                                        "'P-100'"))
                  .toString(),
              kOther);
    // P-100 now belongs to kOther, so the user scope keeps only the unticked P-300.
    EXPECT_EQ(page->grid()->rowCount(), 1); // P01's unticked P-300 stays

    // "Satır Sil" on the focused line, then "Tüm Sepeti Sil" of the whole basket.
    interaction.answers.enqueue(true);
    // Row 0 is P-300, the only line left in the user scope. Its deletion is confirmed by the
    // answer queued above.
    page->grid()->setCurrentRow(0);
    page->menuAction(QStringLiteral("mmSatirSil"))->trigger();
    EXPECT_EQ(page->grid()->rowCount(), 0);
    page->setScope(BasketScope::All);
    interaction.answers.enqueue(true);
    // The whole-basket delete removes the customer's remaining P-200. The moved P-100 belongs to
    // kOther and is outside this check.
    child<QAbstractButton>(*page, "btnSepetSil")->click();
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_TRUE(db->query(QStringLiteral("SELECT * FROM tb_sepet WHERE cari_kodu = :C"),
                          {{QStringLiteral("C"), kCustomer}})
                    .isEmpty());

    // Without items only the exit question is asked.
    interaction.answers.enqueue(true);
    EXPECT_TRUE(shell::FormCloseQuery(true, true, interaction, probe));
    EXPECT_EQ(interaction.questions.last(), QStringLiteral("Programdan çıkılacak eminmisiniz?."));
    // Once the basket is empty, the footer totals are back to zero.
    for (const char* total : {"edtBrutTutar", "edtIskonto", "edtKdv", "edtGenelToplam"})
        EXPECT_EQ(child<QLineEdit>(*page->footer(), total)->text(), QStringLiteral("0,00"));
}

TEST_F(BasketWidgetsTest, DoubleClickAndMenuChangeTheQuantityFromTheBasket) {
    shell::TProgramUser user = representative();
    seedLines();
    auto page = basketPage(user);
    // Records code/origin pairs instead of opening a dialog, because no adder is connected to this
    // page.
    QStringList asked;
    QObject::connect(page.get(), &ui::BasketPage::addToBasketRequested,
                     [&asked](const QString& code, const QString& origin) {
                         asked.append(code + u'/' + origin);
                     });
    page->refresh();
    grid::ui::GridView* grid = page->grid();
    QTableView* table = grid->tableView();
    const int name = columnOf(*grid, QStringLiteral("STOK_ADI"));
    // Row 1 is P-200 in the whole-basket scope. Double-clicking its name, not its code, still
    // requests that row's product.
    const QRect cell = table->visualRect(table->model()->index(1, name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // The menu action works on the current row, here P-100. Both requests carry the origin
    // "sepet".
    grid->setCurrentRow(0);
    page->menuAction(QStringLiteral("mmMiktarDegistir"))->trigger();
    EXPECT_EQ(asked, (QStringList{"P-200/sepet", "P-100/sepet"}));

    // "Stok Kodu Kopyala": the focused cell's text.
    table->setCurrentIndex(table->model()->index(0, columnOf(*grid, QStringLiteral("stok_kodu"))));
    page->copyFocusedCell();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P-100"));
}

} // namespace
