// Two users add the same product for the same customer at the same moment, each on his own
// workstation's connection and thread: both dialogs saw no line, both confirm at once. The basket
// must end with one line holding both quantities, on SQLite and PostgreSQL.
#include "BasketFixture.h"
#include "basket/AddToBasketForm.h"
#include "site/schema/ClientAccess.h"

#include <barrier>
#include <thread>
#include <vector>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

class ConcurrentAddTest : public BasketSiteTest {};

TEST_P(ConcurrentAddTest, OneLineWithBothQuantities) {
    constexpr int kRounds = 12;
    // Products to race on: one fresh card per round.
    for (int i = 0; i < kRounds; ++i)
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, KDV_ORANI) VALUES (:K, 'YARIŞ', 'BOSCH', 10, 20)"),
                 {{QStringLiteral("K"), QStringLiteral("R-%1").arg(i)}});

    // Each workstation signs in here; its thread opens its own connection and takes the sign-in
    // over, as the program's background connections do.
    const shell::TProgramUser writers[] = {customerUser(), representative()};
    struct Seat {
        db::ConnectionSettings settings;
        QString token;
    };
    std::vector<Seat> seats;
    for (const shell::TProgramUser& writer : writers) {
        const auto signedIn = openClientConnection(*db);
        seats.push_back({signedIn->settings(), attachClientAs(*db, *signedIn, identityOf(writer))});
    }
    std::barrier sync(2);
    const auto worker = [&](int which, double quantity) {
        try {
            auto conn = db::Database::open(seats[which].settings, site::siteProcedures());
            site::registerSiteFunctions(*conn);
            if (!site::attachSession(*conn, seats[which].token))
                throw db::DbError(QStringLiteral("Oturum bağlanamadı."));
            const shell::TProgramUser& writer = writers[which];
            ScriptedInteraction quiet;
            for (int i = 0; i < kRounds; ++i) {
                TStokBilgi info;
                info.StokKodu = QStringLiteral("R-%1").arg(i);
                info.GonderimYeri = QString::fromLatin1(kFromList);
                info.BilgiGetir(*conn, writer.CariKodu);
                AddToBasketForm form(info, *conn, writer, props, quiet);
                form.setUp(CatalogueColumnsShown{});
                EXPECT_TRUE(info.Yeni); // neither dialog saw the other's line
                sync.arrive_and_wait(); // both dialogs are open
                form.values.miktar = quantity;
                EXPECT_TRUE(form.confirm().written);
                sync.arrive_and_wait(); // both have written
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            sync.arrive_and_drop(); // the other thread goes on alone
        }
    };
    std::thread first(worker, 0, 3.0);
    std::thread second(worker, 1, 5.0);
    first.join();
    second.join();

    const db::RecordSet lines = db->query(
        QStringLiteral("SELECT stok_kodu, COUNT(*) AS ADET, SUM(miktar) AS MIKTAR FROM tb_sepet "
                       "WHERE stok_kodu LIKE 'R-%' GROUP BY stok_kodu ORDER BY stok_kodu"));
    ASSERT_EQ(lines.size(), kRounds);
    for (const db::Row row : lines) {
        SCOPED_TRACE(row.text(QStringLiteral("stok_kodu")).toStdString());
        EXPECT_EQ(row.toInt(QStringLiteral("ADET")), 1);
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("MIKTAR")), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ConcurrentAddTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
