/*
 * Turns the customer's TBLCAHAR rows into exact integer amounts and derives the views the account
 * procedures print from them. movements() is the only ledger query and returns the rows in TARIH,
 * INCKEYNO order. statement() and openItems() work purely on that vector and rely on its order:
 * the carried balance, running balances and the newest-first walk all assume it. customerCard() is
 * a separate lookup for the header fields of the reports.
 */
#include "site/procedures/AccountLedger.h"

#include "db/Database.h"

#include <algorithm>
#include <cmath>

namespace trelvanto::site::ledger {

// llround goes to the nearest unit, not toward zero, so a double lying just below a whole unit
// after scaling is not cut one unit short.
Units toUnits(double amount) {
    return std::llround(amount * 10000.0);
}

double toAmount(Units units) {
    return static_cast<double>(units) / 10000.0;
}

std::vector<Movement> movements(db::Database& db, const QString& cariKod) {
    // The LEFT JOINs keep movements that have no e-document or tracking row; those come back with
    // empty UUID, TIP and TAKIP_URL. The ORDER BY gives the date order that statement() and
    // openItems() depend on.
    const db::RecordSet rows = db.query(
        QStringLiteral(
            "SELECT h.INCKEYNO, h.TARIH, h.VADE_TARIHI, h.BELGE_NO, h.ACIKLAMA, h.HAREKET_TURU, "
            "h.PLASIYER_KODU, h.BORC, h.ALACAK, e.UUID, e.TIP, k.TAKIP_URL "
            "FROM TBLCAHAR h "
            "LEFT JOIN TB_EBELGE e ON e.BELGE_NO = h.BELGE_NO AND e.CARI_KOD = h.CARI_KOD "
            "LEFT JOIN TB_KARGOTAKIP k ON k.BELGE_NO = h.BELGE_NO AND k.CARI_KOD = h.CARI_KOD "
            "WHERE h.CARI_KOD = :CARIKOD ORDER BY h.TARIH, h.INCKEYNO"),
        {{QStringLiteral("CARIKOD"), cariKod}});
    std::vector<Movement> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (const db::Row& row : rows) {
        Movement m;
        m.key = row.toLongLong(QStringLiteral("INCKEYNO"));
        m.tarih = row.date(QStringLiteral("TARIH"));
        m.vade = row.date(QStringLiteral("VADE_TARIHI"));
        // Falling back to TARIH keeps every vade valid, so sorting and daysOverdue never see a
        // null date.
        if (!m.vade.isValid())
            m.vade = m.tarih;
        m.belgeNo = row.text(QStringLiteral("BELGE_NO"));
        m.aciklama = row.text(QStringLiteral("ACIKLAMA"));
        m.hareketTuru = row.text(QStringLiteral("HAREKET_TURU"));
        m.plasiyer = row.text(QStringLiteral("PLASIYER_KODU"));
        m.borc = toUnits(row.toDouble(QStringLiteral("BORC")));
        m.alacak = toUnits(row.toDouble(QStringLiteral("ALACAK")));
        m.uuid = row.text(QStringLiteral("UUID"));
        m.tip = row.text(QStringLiteral("TIP"));
        m.kargoHtml = row.text(QStringLiteral("TAKIP_URL"));
        out.push_back(std::move(m));
    }
    return out;
}

Statement statement(const std::vector<Movement>& all, const QDate& from, const QDate& to) {
    Statement result;
    Units carried = 0;
    for (const Movement& m : all) {
        // With an invalid `from` nothing is carried, so the whole history starts from zero.
        if (from.isValid() && m.tarih < from)
            carried += m.borc - m.alacak;
    }
    Units running = 0;
    // With no carried balance there is no DEVIR line, and running starts at 0.
    if (carried != 0) {
        StatementLine line;
        line.movement.tarih = from;
        line.movement.vade = from;
        line.movement.belgeNo = QStringLiteral("DEVIR");
        line.movement.aciklama = QStringLiteral("Önceki dönemden devir");
        line.movement.hareketTuru = QStringLiteral("A");
        // The sign picks the side: for example, carried = -2500000 gives borc 0 and alacak
        // 2500000, so TBORC/TALACAK include the carry.
        line.movement.borc = carried > 0 ? carried : 0;
        line.movement.alacak = carried < 0 ? -carried : 0;
        running = carried;
        line.bakiye = running;
        result.borc += line.movement.borc;
        result.alacak += line.movement.alacak;
        result.lines.push_back(std::move(line));
    }
    for (const Movement& m : all) {
        // Rows before `from` are already inside the DEVIR line. Rows after `to` are neither shown
        // nor counted in the totals.
        if ((from.isValid() && m.tarih < from) || (to.isValid() && m.tarih > to))
            continue;
        running += m.borc - m.alacak;
        result.borc += m.borc;
        result.alacak += m.alacak;
        result.lines.push_back({m, running});
    }
    return result;
}

std::vector<OpenItem> openItems(const std::vector<Movement>& all) {
    // left is the net balance. When it is zero or negative the loop below never runs and the
    // result is empty.
    Units left = 0;
    for (const Movement& m : all)
        left += m.borc - m.alacak;
    std::vector<OpenItem> items;
    // `all` is in date order, so walking it backwards visits the newest debits first.
    for (auto it = all.rbegin(); it != all.rend() && left > 0; ++it) {
        if (it->borc <= 0)
            continue;
        // Example: balance 150, with the newest debits being 100 and then 80. The first stays open
        // as 100, the second as 50 (left is 50), and the walk stops.
        const Units open = std::min(it->borc, left);
        left -= open;
        items.push_back({*it, open});
    }
    // The key breaks ties between rows that share both dates, so the order is the same on every
    // call.
    std::sort(items.begin(), items.end(), [](const OpenItem& a, const OpenItem& b) {
        if (a.movement.vade != b.movement.vade)
            return a.movement.vade < b.movement.vade;
        if (a.movement.tarih != b.movement.tarih)
            return a.movement.tarih < b.movement.tarih;
        return a.movement.key < b.movement.key;
    });
    return items;
}

int daysOverdue(const QDate& due, const QDate& today) {
    // For example, due 1 March and today 11 March give 10; a future due date gives a negative
    // count.
    return static_cast<int>(due.daysTo(today));
}

db::RecordSet customerCard(db::Database& db, const QString& cariKod) {
    return db.query(QStringLiteral("SELECT CARI_ISIM, ADRES1, IL, ILCE, TEL1, KOSUL_KODU, VADE, "
                                   "KULL2S, KULL3S, KULL4S, KULL6S, KULL8S, KULL8N "
                                   "FROM TB_CARISABIT WHERE CARI_KOD = :CARIKOD"),
                    {{QStringLiteral("CARIKOD"), cariKod}});
}

} // namespace trelvanto::site::ledger
