/*
 * Registers six read procedures over what the distributor publishes: banner and footer pictures,
 * scrolling texts, announcements and representative notices. Each builds its SQL from fixed
 * fragments (the live window from the dialect's now and today, the audience filter) and binds
 * every user value. The audience comes from the trimmed PLAKODU and CARIKOD, and a filled CARIKOD
 * makes the caller a customer even when PLAKODU is filled too. getMessage2 is the only procedure
 * here that also writes: it adds a TB_REKLAMDETAY row for each announcement it hands out.
 */
#include "site/procedures/NoticeProcedures.h"

#include "db/Database.h"

#include <algorithm>

namespace trelvanto::site {

namespace {

// Formatted into the LIMIT text, while the offset stays bound. For example, IPOS 20 returns the
// 21st to 30th rows.
constexpr int kPageSize = 10;

// Live now: started, and not ended before today. Built from the dialect's fixed text only.
QString live(const db::Database& db, const QString& alias) {
    // %1 appears twice, so both columns get the same prefix. The alias is either empty or "r.".
    return QStringLiteral("%1BASLAMA_ZAMANI <= %2 AND %1BITIS_ZAMANI >= %3")
        .arg(alias, db.dialect().now(), db.dialect().today());
}

// A customer when CARIKOD is filled, whatever PLAKODU holds. A representative only when CARIKOD is
// empty and PLAKODU is filled. With both empty the caller is neither and gets only HEDEF 'T' rows.
// code() is the musteri_id written to and looked up in TB_REKLAMDETAY.
struct Audience {
    QString plaKodu;
    QString cariKod;
    bool customer() const { return !cariKod.isEmpty(); }
    bool representative() const { return !customer() && !plaKodu.isEmpty(); }
    QString code() const { return customer() ? cariKod : plaKodu; }
};

// Trimming makes a code of only spaces count as empty.
Audience audience(const db::Params& params) {
    return {params.text(QStringLiteral("PLAKODU")).trimmed(),
            params.text(QStringLiteral("CARIKOD")).trimmed()};
}

// The rows meant for this user: the kinds of target it belongs to (fixed texts) and the
// narrowing columns compared with bound values.
QString meantFor(const Audience& who, const QString& alias) {
    // 'T' is always included. A customer gets 'T', 'M' and a representative gets 'T', 'P'. Only
    // these fixed letters enter the SQL text.
    QString kinds = QStringLiteral("'T'");
    if (who.customer())
        kinds += QStringLiteral(", 'M'");
    if (who.representative())
        kinds += QStringLiteral(", 'P'");
    // A row with an empty CARI_KOD or PLASIYER_KODU matches anyone; a filled one must equal the
    // bound code. A representative is bound with CARIKOD empty, so a row narrowed to a customer
    // never reaches him. The caller must bind both :CARIKOD and :PLAKODU.
    return QStringLiteral("%1HEDEF IN (%2) AND (COALESCE(%1CARI_KOD, '') = '' OR %1CARI_KOD = "
                          ":CARIKOD) AND (COALESCE(%1PLASIYER_KODU, '') = '' OR "
                          "%1PLASIYER_KODU = :PLAKODU)")
        .arg(alias, kinds);
}

db::ProcResult picturePage(db::Database& db, const QString& table, const QString& konum, int ipos) {
    QString sql = QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM ") +
                  table + QStringLiteral(" WHERE ") + live(db, QString());
    db::Params bound;
    // The footer passes a null string, so it gets no KONUM filter.
    if (!konum.isNull()) {
        sql += QStringLiteral(" AND KONUM = :KONUM");
        bound.set(QStringLiteral("KONUM"), konum);
    }
    // INCKEYNO breaks ties in SIRA, so consecutive pages neither overlap nor skip rows.
    sql += QStringLiteral(" ORDER BY SIRA, INCKEYNO LIMIT %1 OFFSET :IPOS").arg(kPageSize);
    // A negative IPOS is treated as 0.
    bound.set(QStringLiteral("IPOS"), std::max(ipos, 0));
    db::ProcResult result;
    result.rows = db.query(sql, bound);
    return result;
}

db::ProcResult getBannerTr(db::Database& db, const db::Params& params) {
    return picturePage(db, QStringLiteral("TB_BANNER"),
                       params.text(QStringLiteral("KONUM")).trimmed().toUpper(),
                       params.toInt(QStringLiteral("IPOS")));
}

db::ProcResult getFooterTr(db::Database& db, const db::Params& params) {
    return picturePage(db, QStringLiteral("TB_FOOTER"), QString(),
                       params.toInt(QStringLiteral("IPOS")));
}

db::ProcResult getYuruyenYazi(db::Database& db, const db::Params& params) {
    const Audience who = audience(params);
    db::ProcResult result;
    result.rows = db.query(
        QStringLiteral("SELECT yazi, sure FROM TB_YURUYENYAZI WHERE ") + live(db, QString()) +
            QStringLiteral(" AND ") + meantFor(who, QString()) +
            QStringLiteral(" ORDER BY SIRA, INCKEYNO"),
        {{QStringLiteral("CARIKOD"), who.cariKod}, {QStringLiteral("PLAKODU"), who.plaKodu}});
    return result;
}

// The caller must bind YERI, CARIKOD, PLAKODU and TERMINALNO. A NULL TERMINAL_NO matches every
// terminal.
QString announcementSelect(const db::Database& db, const Audience& who) {
    return QStringLiteral("SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM FROM TB_REKLAM r WHERE "
                          "r.AKTIF = 1 AND r.YERI = :YERI AND ") +
           live(db, QStringLiteral("r.")) + QStringLiteral(" AND ") +
           meantFor(who, QStringLiteral("r.")) +
           QStringLiteral(" AND (r.TERMINAL_NO IS NULL OR r.TERMINAL_NO = :TERMINALNO)");
}

// MUSTERI is bound even when the SQL does not use it (YERI 'A'). It holds the customer's code, or
// the representative's when there is no customer code.
db::Params announcementParams(const Audience& who, const db::Params& params, const QString& yeri) {
    return {{QStringLiteral("YERI"), yeri},
            {QStringLiteral("CARIKOD"), who.cariKod},
            {QStringLiteral("PLAKODU"), who.plaKodu},
            {QStringLiteral("TERMINALNO"), params.toInt(QStringLiteral("TERMINALNO"))},
            {QStringLiteral("MUSTERI"), who.code()}};
}

db::ProcResult getMessage(db::Database& db, const db::Params& params) {
    const Audience who = audience(params);
    const QString yeri = params.text(QStringLiteral("YERI")).trimmed().toUpper();
    QString sql = announcementSelect(db, who);
    // Any channel other than 'A' hides an announcement once a detail row exists for this
    // announcement, user and terminal, whatever its GOSTERIM_ZAMANI.
    if (yeri != QLatin1String("A"))
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TB_REKLAMDETAY d WHERE "
                              "d.reklam_id = r.INCKEYNO AND d.musteri_id = :MUSTERI AND "
                              "d.terminal_no = :TERMINALNO)");
    sql += QStringLiteral(" ORDER BY r.INCKEYNO");
    db::ProcResult result;
    result.rows = db.query(sql, announcementParams(who, params, yeri));
    return result;
}

db::ProcResult getMessage2(db::Database& db, const db::Params& params) {
    const Audience who = audience(params);
    const db::Params bound = announcementParams(who, params, QStringLiteral("T"));
    // Only a detail row seen today hides an announcement. A row with a NULL GOSTERIM_ZAMANI, such
    // as the one inserted below, does not match >= today, so the announcement keeps coming back
    // until the client records the time.
    const QString sql = announcementSelect(db, who) +
                        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TB_REKLAMDETAY d WHERE "
                                       "d.reklam_id = r.INCKEYNO AND d.musteri_id = :MUSTERI AND "
                                       "d.terminal_no = :TERMINALNO AND d.GOSTERIM_ZAMANI >= ") +
                        db.dialect().today() + QStringLiteral(") ORDER BY r.INCKEYNO");
    db::ProcResult result;
    result.rows = db.query(sql, bound);
    // The existence check and the insert are two statements per returned row. The count keeps
    // repeated calls from adding a second detail row for the same announcement, terminal and user.
    for (const db::Row& row : result.rows) {
        // T reuses the terminal number already converted to int in bound.
        const db::Params key{{QStringLiteral("R"), row.toInt(QStringLiteral("INCKEYNO"))},
                             {QStringLiteral("T"), bound.value(QStringLiteral("TERMINALNO"))},
                             {QStringLiteral("M"), who.code()}};
        const QVariant known =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_REKLAMDETAY WHERE reklam_id = :R AND "
                                     "terminal_no = :T AND musteri_id = :M"),
                      key);
        if (known.toInt() == 0)
            db.exec(QStringLiteral("INSERT INTO TB_REKLAMDETAY (reklam_id, terminal_no, "
                                   "musteri_id, GOSTERIM_ZAMANI) VALUES (:R, :T, :M, NULL)"),
                    key);
    }
    return result;
}

db::ProcResult plasiyerBildirim(db::Database& db, const db::Params& params) {
    // The parenthesis opened here is closed at the ORDER BY below, so that the optional OR stays
    // inside it.
    QString sql = QStringLiteral("SELECT BASLIK, ACIKLAMA FROM TB_PLASIYERBILDIRIM WHERE ") +
                  live(db, QString()) + QStringLiteral(" AND (COALESCE(PLASIYER_KODU, '') = ''");
    db::Params bound;
    const QString code = params.text(QStringLiteral("PLAKODU")).trimmed();
    // With no code, :PLAKODU never appears in the SQL and nothing is bound. Only notices for
    // everyone are returned.
    if (!code.isEmpty()) {
        sql += QStringLiteral(" OR PLASIYER_KODU = :PLAKODU");
        bound.set(QStringLiteral("PLAKODU"), code);
    }
    sql += QStringLiteral(") ORDER BY BASLAMA_ZAMANI DESC, INCKEYNO DESC");
    db::ProcResult result;
    result.rows = db.query(sql, bound);
    return result;
}

} // namespace

void addNoticeProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_GetBannerTr"), getBannerTr);
    registry.add(QStringLiteral("ap_GetFooterTr"), getFooterTr);
    registry.add(QStringLiteral("ap_GetYuruyenYazi"), getYuruyenYazi);
    registry.add(QStringLiteral("ap_GetMessage"), getMessage);
    registry.add(QStringLiteral("ap_GetMessage2"), getMessage2);
    registry.add(QStringLiteral("ap_PlasiyerBildirim"), plasiyerBildirim);
}

} // namespace trelvanto::site
