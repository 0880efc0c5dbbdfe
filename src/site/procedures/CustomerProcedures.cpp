/*
 * Builds the SQL that lists live sessions on either backend and serves ap_OnlineMusteri from it.
 * onlineSessionsSql picks PostgreSQL's session list or SQLite's presence records, both yielding
 * KOD, UTERM, UVERSIYON, UIP and UTIME. onlineCustomerCodesSql and onlineMusteri wrap that select
 * under the alias s and apply kNotRepresentative, so the same people count as on line in both.
 * onlineMusteri then adds the customer card, search counts and the time since the session began.
 */
#include "site/procedures/CustomerProcedures.h"

#include "db/Database.h"

#include <algorithm>

namespace trelvanto::site {

namespace {

// The sessions of PostgreSQL's own list on this database whose application name has the form
// "<code>.t<terminal>.v<version>". The leading ".*" is greedy, so the code keeps any ".t" of its
// own and the terminal and version are taken from the last ".t<digits>.v".
const char* const kPostgresSessions = R"sql(SELECT
 substring(a.application_name from '^(.+)[.]t[0-9]{1,9}[.]v') AS KOD,
 CAST(substring(a.application_name from '^.*[.]t([0-9]{1,9})[.]v') AS INTEGER) AS UTERM,
 substring(a.application_name from '^.*[.]t[0-9]{1,9}[.]v(.*)$') AS UVERSIYON,
 COALESCE(host(a.client_addr), '') AS UIP,
 CAST(date_trunc('second', a.backend_start) AS TIMESTAMP) AS UTIME
 FROM pg_stat_activity a
 WHERE a.datname = current_database() AND a.application_name ~ '^.+[.]t[0-9]{1,9}[.]v')sql";

// Only presence rows whose last keep-alive falls within kPresenceFreshSeconds (200) of the local
// time count. UTIME keeps its first 19 characters, the date and time to the second, which matches
// the second-truncated start on PostgreSQL.
QString sqliteSessions() {
    return QStringLiteral(
               "SELECT o.KULLANICI_KODU AS KOD, o.UTERM AS UTERM, o.UVERSIYON AS UVERSIYON, "
               "COALESCE(o.UIP, '') AS UIP, substr(o.UTIME, 1, 19) AS UTIME FROM "
               "TB_ONLINEKULLANICI o "
               "WHERE o.SON_ZAMAN >= datetime('now', 'localtime', '-%1 seconds')")
        .arg(kPresenceFreshSeconds);
}

// Refers to the alias s, so every select that uses it must name the sessions subquery s.
const char* const kNotRepresentative =
    "s.KOD NOT IN (SELECT p.plasiyer_giris_kodu FROM tb_plasiyer p)";

// "hh:mm:ss" of a duration; the hours go on past 24.
QString durationText(qint64 seconds) {
    // A start after the database's "now" would give a negative span, so it is shown as 00:00:00.
    // For example, 90061 seconds gives 25 hours, 1501 % 60 = 1 minute and 1 second, so the text is
    // "25:01:01".
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Both subqueries share one correlation: searches by the same user code on the same terminal at or
// after the session's start. The first counts them, and the second takes the largest AKTIFSURE,
// with 0 when there are none.
db::ProcResult onlineMusteri(db::Database& db, const db::Params& params) {
    const QString searches = QStringLiteral("FROM TB_ARAMA a WHERE a.KULLID = s.KOD AND "
                                            "a.TERMINALNO = s.UTERM AND a.ZAMANI >= s.UTIME");
    QString sql = QStringLiteral("SELECT c.CARI_KOD AS cari_kod, c.CARI_ISIM AS cari_isim, "
                                 "s.UIP AS UIP, s.UTERM AS UTERM, s.UVERSIYON AS UVERSIYON, "
                                 "(SELECT COUNT(*) ") +
                  searches +
                  QStringLiteral(") AS SORGU_SAYISI, COALESCE((SELECT MAX(a.AKTIFSURE) ") +
                  searches + QStringLiteral("), 0) AS AKTIF_SURE, s.UTIME AS UTIME FROM (") +
                  onlineSessionsSql(db.backend()) +
                  QStringLiteral(") s INNER JOIN VW_CARI c ON c.CARI_KOD = s.KOD WHERE ") +
                  QLatin1String(kNotRepresentative);
    db::Params bound;
    // Only NULL lists everyone. Any other value, including an empty one, is bound and compared
    // with PLASIYER_KODU.
    const QVariant representative = params.value(QStringLiteral("PLASIYERKODU"));
    if (!representative.isNull()) {
        sql += QStringLiteral(" AND c.PLASIYER_KODU = :PLASIYERKODU");
        bound.set(QStringLiteral("PLASIYERKODU"), representative.toString());
    }
    sql += QStringLiteral(" ORDER BY c.CARI_KOD, s.UTIME");

    const db::RecordSet sessions = db.query(sql, bound);
    // "Now" comes from the database's clock, the same one that stamped UTIME, so PERIOD does not
    // depend on the client's clock.
    const QDateTime now =
        db::variantToDateTime(db.scalar(QStringLiteral("SELECT ") + db.dialect().now()));

    db::ProcResult result;
    result.rows = db::RecordSet(
        {QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), QStringLiteral("UIP"),
         QStringLiteral("UTERM"), QStringLiteral("UVERSIYON"), QStringLiteral("SORGU_SAYISI"),
         QStringLiteral("AKTIF_SURE"), QStringLiteral("UTIME"), QStringLiteral("PERIOD")});
    for (const db::Row& row : sessions) {
        // An unreadable start time gives a PERIOD of "00:00:00" and not a span from an invalid
        // time.
        const QDateTime started = row.dateTime(QStringLiteral("UTIME"));
        result.rows.appendRow(
            {row.text(QStringLiteral("cari_kod")), row.text(QStringLiteral("cari_isim")),
             row.text(QStringLiteral("UIP")), row.toInt(QStringLiteral("UTERM")),
             row.text(QStringLiteral("UVERSIYON")), row.toInt(QStringLiteral("SORGU_SAYISI")),
             row.toDouble(QStringLiteral("AKTIF_SURE")), started,
             durationText(started.isValid() ? started.secsTo(now) : 0)});
    }
    return result;
}

} // namespace

// simplified() turns the multi-line constant into one line of single spaces.
QString onlineSessionsSql(db::Backend backend) {
    // One line: the statement is read line by line where it is spliced in.
    return backend == db::Backend::PostgreSQL ? QString::fromUtf8(kPostgresSessions).simplified()
                                              : sqliteSessions();
}

// Callers splice this in as "CARI_KOD IN (...)"; its single column must stay KOD.
QString onlineCustomerCodesSql(db::Backend backend) {
    return QStringLiteral("SELECT s.KOD FROM (") + onlineSessionsSql(backend) +
           QStringLiteral(") s WHERE ") + QLatin1String(kNotRepresentative);
}

void addCustomerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_OnlineMusteri"), onlineMusteri);
}

} // namespace trelvanto::site
