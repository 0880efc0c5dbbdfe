// The quick order, the rules' marker and the out-of-stock offer on the offscreen platform over a
// real SQLite site: "Dosyadan Sipariş" on the basket page reads a file into the preview, a line
// is fixed and one dropped in the grid, "Sepete Ekle" fills the basket; a basket line that
// breaks the quantity rules is marked and "Sipariş Gönder" refuses it; the add-to-basket dialog
// of a product out of stock offers its equivalent in stock, whose own dialog opens on one click.
#include "basket/BasketFixture.h"
#include "basket/ui/AddToBasket.h"
#include "basket/ui/BasketFooter.h"
#include "basket/ui/BasketPage.h"
#include "basket/ui/QuickOrderDialog.h"
#include "basket/ui/SiparisEkleDialog.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "ui/ModalDriver.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

// Converts a UTF-8 literal into a QString; it is used for every Turkish text compared below.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Screenshots of the new windows, for a person to look at.
void saveShot(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/27"));
    widget.grab().save(QStringLiteral("/tmp/shots/27/") + QString::fromLatin1(name));
}

class QuickOrderWidgetsTest : public ::testing::Test {
protected:
    // Each test gets its own migrated SQLite database, seeded with the same basket site as the
    // other basket widget tests.
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        seedBasketSite(*db);
    }

    // The two trailing services are left default-constructed. The user is the customer declared
    // below.
    std::unique_ptr<ui::BasketPage> basketPage() {
        auto page = std::make_unique<ui::BasketPage>(
            ui::BasketPageServices{[this] { return db.get(); }, props, user, interaction, {}, {}});
        page->resize(1200, 600);
        page->show();
        return page;
    }

    static int columnOf(const grid::ui::GridView& grid, const char* field) {
        const std::vector<grid::ColumnSpec>& columns = grid.columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return static_cast<int>(c);
        return -1;
    }

    // "stok:miktar" of the customer's basket.
    QStringList basketOf() {
        QStringList out;
        for (const db::Row row :
             db->query(s("SELECT stok_kodu, miktar FROM tb_sepet WHERE cari_kodu = :C ORDER BY "
                         "stok_kodu"),
                       {{s("C"), kCustomer}}))
            out.append(row.text(s("stok_kodu")) + u':' +
                       QString::number(row.toDouble(s("miktar"))));
        return out;
    }

    std::unique_ptr<db::Database> db;
    TestProperties settings;
    shell::TProperties& props = settings.props;
    ScriptedInteraction interaction;
    // Every test here acts as the customer.
    shell::TProgramUser user = customerUser();
    TStokBilgi stokBilgi;
};

TEST_F(QuickOrderWidgetsTest, AFileBecomesBasketLinesThroughThePreview) {
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("siparis.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The file has a header line and four lines. "p 200" and OE-100 are expected to resolve to
    // P-200 and P-100, 4 is not a multiple of the minimum 3, and the last code is one the site
    // does not know.
    csv.write("Kod;Miktar\r\nP-100;12\r\np 200;4\r\nOE-100;7\r\nBILINMEYEN-1;2\r\n");
    csv.close();

    auto page = basketPage();
    page->refresh();
    QString shownProblem;
    // runDialog stands in for exec. The lambda drives the quick-order dialog and hands its result
    // back to the page.
    page->runDialog = [&](QDialog& dialog) {
        auto& quick = dynamic_cast<ui::TfrmDosyadanSiparis&>(dialog);
        EXPECT_EQ(quick.windowTitle(), s("Dosyadan Sipariş"));
        quick.show();
        // chooseOrderFile is replaced below, so this click reads the temporary CSV without showing
        // a file chooser.
        trelvanto::testing::clickButton(quick, "btnDosyaSec");
        auto* grid = quick.findChild<QTableView*>(QStringLiteral("grdDosyaSiparis"));
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return 0;
        QAbstractItemModel* model = grid->model();
        // Four data rows; the header line is not counted.
        EXPECT_EQ(model->rowCount(), 4);
        using C = ui::QuickOrderModel;
        // Captured here and compared after the page's click returns, outside the dialog.
        shownProblem = model->index(1, C::Sorun).data().toString();
        EXPECT_EQ(model->index(2, C::StokKodu).data().toString(), s("P-100"));
        EXPECT_EQ(model->index(3, C::Sorun).data().toString(), s("Ürün bulunamadı"));
        EXPECT_EQ(model->index(3, C::Sorun).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(255, 205, 205));
        // Box completion offered for 7 of a box of 12, not for 12.
        EXPECT_TRUE(model->flags(model->index(2, C::KoliyeTamamla)) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(model->flags(model->index(0, C::KoliyeTamamla)) & Qt::ItemIsUserCheckable);
        saveShot(quick, "dosyadan-siparis-onizleme.png");

        // "Sepete Ekle" with problems: refused, nothing written.
        trelvanto::testing::clickButton(quick, "btnSepeteEkle");
        EXPECT_TRUE(quick.isVisible());
        // The quantity typed in the grid, the unknown line unticked, the box completed.
        grid->setCurrentIndex(model->index(1, C::Miktar));
        grid->edit(model->index(1, C::Miktar));
        // The editor the view opens in the quantity cell.
        auto* editor = grid->findChild<QLineEdit*>();
        EXPECT_NE(editor, nullptr);
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("6"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // The view commits the editor's text after the key has been handled.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model->index(1, C::Sorun).data().toString().isEmpty(); }, 2000));
        // Unticking the unknown line takes it out of the problem count: 4 lines, 3 to add, 0 with
        // problems.
        model->setData(model->index(3, C::Al), Qt::Unchecked, Qt::CheckStateRole);
        model->setData(model->index(2, C::KoliyeTamamla), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(model->index(2, C::Eklenecek).data().toString(), s("12"));
        auto* summary = quick.findChild<QLabel*>(QStringLiteral("lblOzet"));
        EXPECT_TRUE(summary && summary->text().startsWith(s("4 satır, 3 eklenecek, 0 sorunlu")))
            << (summary ? summary->text().toStdString() : std::string());
        saveShot(quick, "dosyadan-siparis-duzeltildi.png");
        trelvanto::testing::clickButton(quick, "btnSepeteEkle");
        return quick.result();
    };
    // Returns the CSV's path in place of a file chooser.
    page->chooseOrderFile = [&csv](QWidget*) { return csv.fileName(); };
    auto* button = page->findChild<QPushButton*>(s("btnDosyadanSiparis"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), s("Dosyadan Sipariş"));
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(shownProblem, s("Minimum 3 adedin katı değil"));
    EXPECT_EQ(interaction.messages.first().text,
              s("2 satırda sorun var. Sorunlu satırları düzeltiniz ya da \"Al\" işaretini "
                "kaldırarak çıkarınız."));
    EXPECT_EQ(interaction.lastMessage(), s("2 ürün sepete eklendi."));
    // The two P-100 lines of 12 end as one basket line of 24, and P-200 holds the 6 typed in the
    // grid.
    EXPECT_EQ(basketOf(), (QStringList{"P-100:24", "P-200:6"}));
    EXPECT_EQ(page->grid()->rowCount(), 2); // the page read the basket again
}

TEST_F(QuickOrderWidgetsTest, ALineBreakingTheRulesIsMarkedAndKeepsTheOrderBack) {
    // P-200 at 4 is not a multiple of the minimum 3; P-100 at 2 breaks no rule.
    for (const auto& [code, quantity] : {std::pair{"P-100", 2.0}, std::pair{"P-200", 4.0}})
        db->exec(s("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                   "plasiyer_kodu, terminal_no, kayit_id, sp_onay) VALUES (:C, :S, :M, 'H', '', "
                   "3, :C, 1)"),
                 {{s("C"), kCustomer}, {s("S"), s(code)}, {s("M"), quantity}});
    auto page = basketPage();
    page->refresh();
    grid::ui::GridView* grid = page->grid();
    const int rule = columnOf(*grid, "KURAL");
    const int quantity = columnOf(*grid, "miktar");
    ASSERT_GE(rule, 0);
    // The rule column is shown while some line breaks a rule. It is hidden again once none does.
    EXPECT_FALSE(grid->tableView()->isColumnHidden(rule));
    EXPECT_EQ(grid->model()->index(1, rule).data().toString(), s("Minimum 3 adedin katı değil"));
    EXPECT_EQ(grid->model()->index(1, quantity).data(Qt::BackgroundRole).value<QColor>(),
              QColor(230, 126, 34));
    EXPECT_EQ(grid->model()->index(1, quantity).data(Qt::ToolTipRole).toString(),
              s("Minimum 3 adedin katı değil"));
    // Only the breaking line's quantity cell is coloured.
    EXPECT_NE(grid->model()->index(0, quantity).data(Qt::BackgroundRole).value<QColor>(),
              QColor(230, 126, 34));
    saveShot(*page, "sepet-kural-isareti.png");

    // Counts orderRequested; it must stay at 0 while a line breaks a rule.
    QSignalSpy ordered(page.get(), &ui::BasketPage::orderRequested);
    QTest::mouseClick(page->footer()->sendButton(), Qt::LeftButton);
    EXPECT_EQ(ordered.count(), 0);
    EXPECT_EQ(interaction.messages.last().kind, MessageKind::Caution);
    EXPECT_TRUE(interaction.lastMessage().contains(s("P-200 (Minimum 3 adedin katı değil)")));

    // Fixed: the column goes and the order may be placed.
    db->exec(s("UPDATE tb_sepet SET miktar = 6 WHERE stok_kodu = 'P-200'"));
    QTest::mouseClick(page->footer()->sendButton(), Qt::LeftButton);
    EXPECT_EQ(ordered.count(), 1);
    EXPECT_TRUE(grid->tableView()->isColumnHidden(columnOf(*grid, "KURAL")));
}

TEST_F(QuickOrderWidgetsTest, AnOutOfStockProductOffersItsEquivalentInOneClick) {
    // Both products get the same MUADILID value, so each is listed as the other's equivalent.
    db->exec(s("UPDATE TB_STOKSABIT SET MUADILID = 7 WHERE STOK_KODU IN ('P-100', 'P-200')"));
    QWidget host;
    ui::AddToBasket adder({[this] { return db.get(); }, props, user, interaction, stokBilgi, {}},
                          &host);
    QStringList opened;
    // Called for each dialog the adder opens: first P-200, which is out of stock, then P-100
    // opened from the offer.
    adder.runDialog = [&](ui::TfrmSiparisEkle& dialog) {
        dialog.show();
        opened.append(dialog.findChild<QLineEdit*>(s("edtStokKodu"))->text());
        auto* offer = dialog.findChild<QTableWidget*>(s("grdStoktakiMuadiller"));
        if (opened.size() == 1) {
            EXPECT_NE(offer, nullptr);
            if (offer) {
                EXPECT_EQ(offer->rowCount(), 1);
                EXPECT_EQ(offer->item(0, 0)->text(), s("P-100"));
            }
            saveShot(dialog, "stokta-yok-muadil.png");
            // The click opens P-100's own dialog, which is handled by this same lambda.
            trelvanto::testing::clickButton(dialog, "btnMuadilEkle");
        } else {
            EXPECT_EQ(offer, nullptr); // P-100 is in stock: nothing offered
            // Rejecting the second dialog writes no basket line.
            dialog.reject();
        }
        return dialog.result();
    };
    adder.siparisEkle(s("P-200"), s("liste"));
    EXPECT_EQ(opened, (QStringList{s("P-200"), s("P-100")}));
    EXPECT_TRUE(basketOf().isEmpty()); // choosing writes nothing by itself
}

} // namespace
