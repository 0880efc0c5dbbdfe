/*
 * Tracks foreground time, turns criteria into a log row and inserts that row. ActiveTime adds each
 * closed spell to banked_ and adds the open spell only when read. logDescription supplies KISIT1
 * to searchLogRow, and writeSearchLog binds the resulting row into the INSERT.
 */
#include "catalogue/SearchLog.h"

#include "common/Clock.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

namespace trelvanto::catalogue {

void ActiveTime::resume() {
    // A second resume while running keeps the original start, so no running time is lost.
    if (!running_) {
        since_ = clock_.now();
        running_ = true;
    }
}

void ActiveTime::pause() {
    if (running_) {
        // A clock that went backwards gives a negative span, which is clamped to 0, so banked_
        // never shrinks.
        banked_ += qMax<qint64>(0, since_.secsTo(clock_.now()));
        running_ = false;
    }
}

qint64 ActiveTime::seconds() const {
    return banked_ + (running_ ? qMax<qint64>(0, since_.secsTo(clock_.now())) : 0);
}

QString logDescription(const SearchCriteria& c) {
    QString out;
    // Empty values add nothing. Each entry ends in "} ", so a quick text "fren" alone gives
    // "[Hızlı Arama]->{fren} " with its trailing space.
    const auto add = [&out](const char* label, const QString& value) {
        if (!value.isEmpty()) {
            out += QString::fromUtf8(label) + value + QStringLiteral("} ");
        }
    };
    add("[Hızlı Arama]->{", c.hizliArama);
    add("[Araç Marka]->{", c.aracMarka);
    add("[Araç Model]->{", c.aracModel);
    // Skips the blank item (0) and no selection (-1).
    if (c.durumIndex > 0) {
        add("[Stok Durumu]->{", stockStatusDescription(c.durumIndex));
    }
    add("[Tedarikçi]->{", c.marka);
    add("[Ana Ürün Grubu]->{", c.ana.text);
    add("[Alt Ürün Grubu 1]->{", c.alt1.text);
    add("[Alt Ürün Grubu 2]->{", c.alt2.text);
    if (c.kampanya) {
        out += QStringLiteral("[Kampanya]->{x} ");
    }
    if (c.yeni) {
        out += QStringLiteral("[Yeni]->{x} ");
    }
    add("[Muadil]->{", c.muadil);
    add("[Orjinal Kodu]->{", c.orjinalKodu);
    add("[Grup Kodu]->{", c.grupKodu);
    return out;
}

SearchLogRow searchLogRow(const SearchCriteria& criteria, const shell::TProgramUser& user,
                          int rowsFound, int activeMinutes) {
    // A representative is logged under PlasiyerKodu, anyone else under CariKodu. The minutes
    // become a double for AKTIFSURE.
    return {user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu, user.TerninalNo,
            logDescription(criteria), rowsFound, static_cast<double>(activeMinutes)};
}

void writeSearchLog(db::Database& db, const SearchLogRow& row) {
    // Null QStrings are turned into empty text before binding, so KULLID and KISIT1 are never
    // passed as null strings.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    db.exec(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"
                           "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
            {{QStringLiteral("KULLID"), text(row.kullId)},
             {QStringLiteral("TERMINALNO"), row.terminalNo},
             {QStringLiteral("KISIT1"), text(row.kisit1)},
             {QStringLiteral("SONUC"), row.sonuc},
             {QStringLiteral("AKTIFSURE"), row.aktifSure}});
}

} // namespace trelvanto::catalogue
