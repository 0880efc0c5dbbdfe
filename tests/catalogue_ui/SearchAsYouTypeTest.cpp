// "Yazarken Ara" on the search page, offscreen over a real SQLite site: off by default ("Bul"
// as ever), the pause after typing, a newer keystroke replacing the search waiting, the log
// keeping only the search the user stops at, and the option kept by the settings dialog.
#include "catalogue/ui/KolonAyarDialog.h"
#include "catalogue/ui/SearchPage.h"
#include "grid/ui/GridView.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"
#include "support/TestBackends.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::catalogue::ui;

namespace {

class SearchAsYouTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = openFreshDatabase(db::Backend::SQLite, site::siteProcedures());
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        db->execScript(QStringLiteral(
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
            "VALUES ('FLT-100', 'YAĞ FİLTRESİ', 'BOSCH', 100, 20);"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
            "VALUES ('FLT-200', 'HAVA FİLTRESİ', 'MANN', 200, 20);"
            "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI) "
            "VALUES ('BLT-1', 'FREN BALATASI', 'BOSCH', 80, 20);"
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('120.01.001', 'Ünlü Oto');"));
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.KullaniciKodu = QStringLiteral("120.01.001");
        user.CariKodu = QStringLiteral("120.01.001");
        user.Aramayapsin = true;
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("kullanici.ini")),
                                               QSettings::IniFormat);
    }

    std::unique_ptr<SearchPage> startedPage() {
        SearchPageServices services{
            [this] { return db.get(); }, props, user, interaction, clock, {}, {}, settings.get()};
        auto page = std::make_unique<SearchPage>(std::move(services));
        page->GetGridValues();
        page->resize(1000, 600);
        page->show();
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return page;
    }

    // A picture of the widget into $TRELVANTO_SHOTS, when set (for looking at the page).
    static void shoot(QWidget& widget, const char* name) {
        const QString folder = qEnvironmentVariable("TRELVANTO_SHOTS");
        if (!folder.isEmpty())
            widget.grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    QLineEdit* box(SearchPage& page) {
        return page.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    }

    void type(SearchPage& page, const QString& text) {
        QLineEdit* edit = box(page);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    QStringList shown(const SearchPage& page) {
        QStringList codes;
        const grid::ui::GridView& grid = *page.grid();
        for (int row : grid.rowsInViewOrder())
            codes.append(grid.recordSet().value(row, QStringLiteral("stok_kodu")).toString());
        return codes;
    }

    // The logged searches: what was searched (KISIT1) and how many were found.
    QStringList logged() {
        QStringList rows;
        for (const db::Row row :
             db->query(QStringLiteral("SELECT KISIT1, SONUC FROM TB_ARAMA ORDER BY ID")))
            rows.append(row.text(QStringLiteral("KISIT1")).trimmed() + u'=' +
                        row.text(QStringLiteral("SONUC")));
        return rows;
    }

    std::unique_ptr<db::Database> db;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    shell::LocalSettings file{dir.filePath(QStringLiteral("Ayarlar.ini"))};
    shell::TProperties props{file};
    shell::TProgramUser user;
    ScriptedInteraction interaction;
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
};

TEST_F(SearchAsYouTypeTest, OffByDefaultTheGridWaitsForBul) {
    auto page = startedPage();
    EXPECT_FALSE(page->searchAsYouType());
    type(*page, QStringLiteral("FLT"));
    QTest::qWait(SearchPage::kTypingPauseMs * 3);
    EXPECT_TRUE(shown(*page).isEmpty());
    EXPECT_TRUE(logged().isEmpty());
    QTest::keyClick(box(*page), Qt::Key_Return);
    EXPECT_EQ(shown(*page), (QStringList{QStringLiteral("FLT-100"), QStringLiteral("FLT-200")}));
    ASSERT_EQ(logged().size(), 1);
}

TEST_F(SearchAsYouTypeTest, TheGridFollowsTheBoxAfterAPauseAndLogsOnlyWhereTheUserStops) {
    auto page = startedPage();
    page->setSearchAsYouType(true);
    type(*page, QStringLiteral("FLT-1"));
    // Typed faster than the pause: nothing ran yet, then one search of the whole text.
    EXPECT_TRUE(shown(*page).isEmpty());
    QTest::qWait(SearchPage::kTypingPauseMs * 3);
    EXPECT_EQ(shown(*page), QStringList{QStringLiteral("FLT-100")});
    EXPECT_TRUE(box(*page)->hasFocus()); // typing goes on in the box

    // The user goes on: the earlier search is replaced and never logged.
    box(*page)->clear();
    type(*page, QStringLiteral("BLT"));
    QTest::qWait(SearchPage::kTypingPauseMs * 3);
    EXPECT_EQ(shown(*page), QStringList{QStringLiteral("BLT-1")});
    EXPECT_TRUE(logged().isEmpty());
    shoot(*page, "yazarken-ara-sayfa");

    // Leaving the box: the search shown is the one the user stopped at, logged once.
    page->grid()->setFocus();
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged().first().contains(QStringLiteral("BLT"))) << logged().first().toStdString();
    EXPECT_TRUE(logged().first().endsWith(QStringLiteral("=1")));
}

TEST_F(SearchAsYouTypeTest, APauseOrEnterEndsTheTypingWithOneLoggedSearch) {
    auto page = startedPage();
    page->setSearchAsYouType(true);
    // A pause without typing.
    type(*page, QStringLiteral("FLT"));
    QTest::qWait(SearchPage::kSettlePauseMs + SearchPage::kTypingPauseMs * 3);
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged().last().endsWith(QStringLiteral("=2")));
    EXPECT_TRUE(box(*page)->hasFocus());

    // Enter after a typing search: "Bul" logs its own search, the typing one is dropped.
    box(*page)->clear();
    type(*page, QStringLiteral("BLT"));
    QTest::qWait(SearchPage::kTypingPauseMs * 3);
    QTest::keyClick(box(*page), Qt::Key_Return);
    ASSERT_EQ(logged().size(), 2);
    EXPECT_TRUE(logged().last().contains(QStringLiteral("BLT")));
    QTest::qWait(SearchPage::kSettlePauseMs + SearchPage::kTypingPauseMs);
    EXPECT_EQ(logged().size(), 2);
}

TEST_F(SearchAsYouTypeTest, TheSettingsDialogOffersTheOptionAndItIsKeptForTheUser) {
    {
        auto page = startedPage();
        page->runDialog = [](QDialog& dialog) {
            auto* option = dialog.findChild<QCheckBox*>(QStringLiteral("chkYazarkenAra"));
            EXPECT_NE(option, nullptr);
            if (!option)
                return int(QDialog::Rejected);
            EXPECT_FALSE(option->isHidden());
            EXPECT_EQ(option->text(), QStringLiteral("Yazarken Ara"));
            EXPECT_FALSE(option->isChecked());
            option->setChecked(true);
            shoot(dialog, "yazarken-ara-ayarlar");
            dialog.findChild<QPushButton*>(QStringLiteral("btnKaydet"))->click();
            return dialog.result();
        };
        page->openColumnSettings();
        EXPECT_TRUE(page->searchAsYouType());
    }
    EXPECT_TRUE(startedPage()->searchAsYouType()); // read back at the next start
    user.CariKodu = user.KullaniciKodu = QStringLiteral("120.01.002");
    EXPECT_FALSE(startedPage()->searchAsYouType()); // another user's own
}

} // namespace
