#pragma once
// The search log: one TB_ARAMA row per catalogue search (also when it found nothing), and the
// activity time the row carries.
#include "catalogue/SearchCriteria.h"

#include <QDateTime>

namespace trelvanto {
class Clock;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::catalogue {

// The time the application has been in the foreground (the main window's clock tmrAktif): runs
// between resume() (ActivePrg) and pause() (DeactivePrg), read through the Clock port. It starts
// paused at zero. GUI thread only.
class ActiveTime {
public:
    explicit ActiveTime(const Clock& clock) : clock_(clock) {}
    void resume();
    void pause();
    bool running() const { return running_; }
    qint64 seconds() const;
    // Hours × 60 + minutes of the clock, seconds dropped.
    int wholeMinutes() const { return static_cast<int>(seconds() / 60); }

private:
    const Clock& clock_;
    bool running_ = false;
    QDateTime since_;
    qint64 banked_ = 0; // seconds of earlier running spells
};

// The criteria description KISIT1: for each criterion that is set, in this order, its label,
// the value and "} ":
//   "[Hızlı Arama]->{" quick text; "[Araç Marka]->{" make; "[Araç Model]->{" model;
//   "[Stok Durumu]->{" the stock-status item's description (index above 0 only);
//   "[Tedarikçi]->{" supplier; "[Ana Ürün Grubu]->{", "[Alt Ürün Grubu 1]->{",
//   "[Alt Ürün Grubu 2]->{" the category texts; "[Kampanya]->{x} " and "[Yeni]->{x} " when
//   checked; "[Muadil]->{" equivalence key; "[Orjinal Kodu]->{" manufacturer part number;
//   "[Grup Kodu]->{" group code.
// The complementary list is not described.
QString logDescription(const SearchCriteria& criteria);

// One TB_ARAMA row.
struct SearchLogRow {
    QString kullId;       // the representative's code (PlasiyerKodu), else the customer code
    int terminalNo = 0;   // TerninalNo
    QString kisit1;       // logDescription
    int sonuc = 0;        // rows found
    double aktifSure = 0; // ActiveTime::wholeMinutes
    bool operator==(const SearchLogRow&) const = default;
};

SearchLogRow searchLogRow(const SearchCriteria& criteria, const shell::TProgramUser& user,
                          int rowsFound, int activeMinutes);

// "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"
// "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"; the server fills ID and ZAMANI.
// Throws db::DbError.
void writeSearchLog(db::Database& db, const SearchLogRow& row);

} // namespace trelvanto::catalogue
