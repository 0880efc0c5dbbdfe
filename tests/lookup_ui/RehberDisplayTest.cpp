// What the lookup lists show, on every server: amounts and dates the Turkish way, whatever type
// the view hands them over in (the customer balance comes as text, basket times as ISO text
// on SQLite).
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "lookup/ui/BaseRehberForm.h"
#include "site/SiteFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace trelvanto;
using namespace trelvanto::lookup;
using namespace trelvanto::lookup::ui;

namespace {

// Parameterised over every test backend; each test runs once per server.
class RehberDisplayTest : public MigratedSiteTest {
protected:
    void SetUp() override {
        MigratedSiteTest::SetUp();
        db->execScript(QStringLiteral(R"sql(
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C001', 'ŞAHİN OTO', 'İSTANBUL', 'P1');
INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU) VALUES ('C002', 'ÇAĞ MOTOR', 'BURSA', 'P2');
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C001', '2024-01-02', 150000, 0);
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C001', '2024-01-03', 0, 6161.61);
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES ('C002', '2024-01-03', 0, 1234.5);
INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, SATIS_FIAT1, MUADILID)
    VALUES ('S1', 'ŞAFT MİLİ', 'BOSCH', 'G1', 1234.5, 7);
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, kayit_zamani)
    VALUES ('C001', 'S1', 2, 'E', 'P1', '2024-01-05 10:20:30');
INSERT INTO tb_siparis (cari_kodu, tarih) VALUES ('C001', '2024-01-05 10:00:00');
INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES ('6', 'A00000000000001', 'C002', '2024-02-01');
INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_GCMIK) VALUES ('S1', 'A00000000000001', '6', 'C', 5);
INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Fren seti');
)sql"));
    }

    // Opens the kind's list with every row, on the office's workstation (every account's rows).
    std::unique_ptr<TBaseRehberForm> listed(TRehberListType kind) {
        // clientAs() with no arguments is the office connection, which sees every account's rows.
        auto form = std::make_unique<TBaseRehberForm>(clientAs());
        form->configure(lookupKind(kind));
        // A search with no filter boxes filled lists the whole view.
        form->RunSearch();
        return form;
    }

    // The text the list shows in `field` for the row whose return field is `key`.
    static QString shown(const TBaseRehberForm& form, const QString& key, const QString& field) {
        const grid::ui::RecordSetModel* model = form.grid()->model();
        // Each lookup is a linear scan for the row whose return field equals key, reading its
        // display text. When no row matches, the test is marked failed and an empty string is
        // returned.
        const int column = model->columnOf(field);
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->value(row, form.search().ReturnField).toString() == key)
                return model->index(row, column).data().toString();
        ADD_FAILURE() << "no row " << key.toStdString();
        return {};
    }
};

TEST_P(RehberDisplayTest, TheCustomerBalanceReadsTheTurkishWay) {
    const auto form = listed(rbCari);
    // 143838.39 is shown with a point between thousands and a comma before the decimals.
    EXPECT_EQ(shown(*form, QStringLiteral("C001"), QStringLiteral("BAKIYE_R")), "143.838,39");
    EXPECT_EQ(shown(*form, QStringLiteral("C002"), QStringLiteral("BAKIYE_R")), "-1.234,50");
    const grid::ui::RecordSetModel* model = form->grid()->model();
    const int balance = model->columnOf(QStringLiteral("BAKIYE_R"));
    // The balance arrives from the view as text, yet it is still right-aligned like a number.
    EXPECT_EQ(model->index(0, balance).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    form->resize(950, 300);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Saves an image of the exposed form; no assertion depends on it.
    QDir().mkpath(QStringLiteral("/tmp/shots"));
    form->grab().save(QStringLiteral("/tmp/shots/rehber-cari.png"));
}

TEST_P(RehberDisplayTest, BasketAmountsAndTimes) {
    for (const TRehberListType kind : {rbPlsAcikSepet, rbMusteriAcikSepet}) {
        const auto form = listed(kind);
        SCOPED_TRACE(form->windowTitle().toStdString());
        // The fixture's 2 pieces at 1234.5 make 2469, shown with two decimals; the basket holds
        // one line, so KALEMADET is 1.
        EXPECT_EQ(shown(*form, QStringLiteral("C001"), QStringLiteral("TUTAR")), "2.469,00");
        EXPECT_EQ(shown(*form, QStringLiteral("C001"), QStringLiteral("KALEMADET")), "1");
    }
    const auto customers = listed(rbMusteriAcikSepet);
    // The basket time, stored as ISO text, is shown day first with its seconds.
    EXPECT_EQ(shown(*customers, QStringLiteral("C001"), QStringLiteral("KAYITTARIH")),
              "05.01.2024 10:20:30");
    const auto orders = listed(rbMusteriSiparis);
    // The order date has no time part, so only the date is shown.
    EXPECT_EQ(shown(*orders, QStringLiteral("A00000000000001"), QStringLiteral("TARIH")),
              "01.02.2024");
}

TEST_P(RehberDisplayTest, NoListShowsAPointDecimalOrAnIsoDate) {
    // Matches a whole cell such as "12.5" or "-3.75"; a Turkish amount like "2.469,00" does not
    // match because of its comma.
    const QRegularExpression pointDecimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    // Matches an ISO date anywhere in the cell, so a date-time with a time part is caught too.
    const QRegularExpression isoDate(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"));
    for (int k = 0; k < kLookupKindCount; ++k) {
        const auto form = listed(static_cast<TRehberListType>(k));
        SCOPED_TRACE(form->windowTitle().toStdString());
        const QAbstractItemModel* model = form->grid()->model();
        // Each kind's view must list at least one row from the fixture, otherwise the checks below
        // would pass vacuously.
        EXPECT_GT(model->rowCount(), 0);
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                EXPECT_FALSE(pointDecimal.match(text).hasMatch()) << text.toStdString();
                EXPECT_FALSE(isoDate.match(text).hasMatch()) << text.toStdString();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RehberDisplayTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
