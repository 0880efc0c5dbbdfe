// The quick order from a file: a 10,000-line CSV file read, every code matched (stock codes as
// written, in other spellings, manufacturer codes, unknown codes) and priced for a customer, on
// the SQLite demo site of 20,000 products. The baseline, measured in the same run on the same
// site and lines, prices each line the way the add-to-basket dialog prices one product: one
// ap_StokBilgiGetir call per line. The preview must stay under a second; the ratio is the gain of
// pricing in bulk.
#include "basket/QuickOrder.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/demo/DemoSeeder.h"
#include "site/procedures/SiteProcedures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using trelvanto::db::Database;

constexpr int kLines = 10000;
constexpr int kProducts = 20000;

class SilentInteraction final : public trelvanto::Interaction {
public:
    void inform(trelvanto::MessageKind, const QString&) override {}
    bool confirm(const QString&) override { return false; }
};

struct Site {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QString customer;
    QString file;
    QStringList codes; // the codes of the file, one a line
};

Site& site() {
    static Site built = [] {
        Site s;
        trelvanto::db::ConnectionSettings settings;
        settings.sqliteFile = s.dir.filePath(QStringLiteral("site.db"));
        s.db = Database::open(settings, trelvanto::site::siteProcedures());
        trelvanto::site::migrate(*s.db);
        trelvanto::site::registerSiteFunctions(*s.db);
        trelvanto::site::demo::DemoOptions options;
        options.products = kProducts;
        options.customers = 50;
        trelvanto::site::demo::seedDemoSite(*s.db, options);
        s.customer = s.db->scalar(QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT "
                                                 "WHERE KOSUL_KODU IS NOT NULL"))
                         .toString();
        const trelvanto::db::RecordSet products = s.db->query(
            QStringLiteral("SELECT STOK_KODU, URETICI_KODU FROM TB_STOKSABIT WHERE AKTIF = 1 "
                           "ORDER BY STOK_KODU"));
        // Of every 20 lines: 16 stock codes as written, 2 in lower case without punctuation,
        // 1 manufacturer code, 1 unknown code.
        QByteArray text("Kod;Miktar\r\n");
        for (int i = 0; i < kLines; ++i) {
            const trelvanto::db::Row row = products.row((i * 7) % products.size());
            QString code = row.text(QStringLiteral("STOK_KODU"));
            const int kind = i % 20;
            if (kind == 17 || kind == 18)
                code = code.toLower().remove(u'-').remove(u'.').remove(u' ');
            else if (kind == 19)
                code = QStringLiteral("YOK-%1").arg(i);
            else if (kind == 16 && !row.text(QStringLiteral("URETICI_KODU")).isEmpty())
                code = row.text(QStringLiteral("URETICI_KODU"));
            s.codes.append(code);
            text += code.toUtf8() + ';' + QByteArray::number(1 + i % 9) + "\r\n";
        }
        s.file = s.dir.filePath(QStringLiteral("siparis.csv"));
        QFile out(s.file);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
        return s;
    }();
    return built;
}

trelvanto::shell::TProgramUser customerOf(const QString& code) {
    trelvanto::shell::TProgramUser user;
    user.KullaniciTipi = trelvanto::shell::kCustomerUser;
    user.KullaniciKodu = code;
    user.CariKodu = code;
    user.Plasiyermi = QStringLiteral("H");
    user.TerninalNo = 1;
    return user;
}

// The baseline: one ap_StokBilgiGetir call per line.
qint64 perLineOnce(Site& s) {
    QElapsedTimer timer;
    timer.start();
    for (const QString& code : std::as_const(s.codes))
        s.db->call(QStringLiteral("ap_StokBilgiGetir"),
                   {{QStringLiteral("STOK_KODU"), code}, {QStringLiteral("CARIKOD"), s.customer}});
    return timer.nsecsElapsed();
}

void BM_QuickOrderPreview10000Lines(benchmark::State& state) {
    Site& s = site();
    const trelvanto::shell::TProgramUser user = customerOf(s.customer);
    SilentInteraction interaction;
    const qint64 perLine = perLineOnce(s);
    // The parts: reading the file; matching and pricing its codes in the procedure.
    QElapsedTimer parts;
    parts.start();
    const trelvanto::basket::FileContents contents = trelvanto::basket::readQuickOrderFile(s.file);
    const qint64 read = parts.nsecsElapsed();
    parts.restart();
    s.db->call(
        QStringLiteral("ap_DosyadanSiparis"),
        {{QStringLiteral("CARIKOD"), s.customer}, {QStringLiteral("KODLAR"), s.codes.join(u'\n')}});
    const qint64 matched = parts.nsecsElapsed();

    qint64 preview = 0, rounds = 0;
    std::size_t problems = 0;
    std::size_t unmatched = 0; // no product or several: 500 codes of the file are unknown
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        trelvanto::basket::QuickOrder order(*s.db, user, interaction);
        if (!order.load(s.file))
            state.SkipWithError("the file was not read");
        preview += timer.nsecsElapsed();
        problems = static_cast<std::size_t>(order.problemCount());
        unmatched = 0;
        for (const trelvanto::basket::QuickOrderLine& line : order.lines())
            unmatched += line.matches.size() == 1 ? 0 : 1;
        ++rounds;
    }
    state.counters["preview_ms"] = static_cast<double>(preview) / static_cast<double>(rounds) / 1e6;
    state.counters["per_line_calls_ms"] = static_cast<double>(perLine) / 1e6;
    state.counters["read_ms"] = static_cast<double>(read) / 1e6;
    state.counters["match_price_ms"] = static_cast<double>(matched) / 1e6;
    state.counters["lines"] = static_cast<double>(contents.lines.size());
    state.counters["ratio"] =
        static_cast<double>(preview) / static_cast<double>(rounds) / static_cast<double>(perLine);
    state.counters["problem_lines"] = static_cast<double>(problems);
    state.counters["unmatched_lines"] = static_cast<double>(unmatched);
}
BENCHMARK(BM_QuickOrderPreview10000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
