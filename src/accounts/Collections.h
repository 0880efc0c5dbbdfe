#pragma once
// The visit and collection form's logic (TfrmTahsilat, "Ziyaret / Tahsilat Formu"): one
// customer and one day; the visit row (arrival, departure, notes) and the collections of that
// day with their summary. New collections are recorded with today's date by the representative
// signed in. No widgets; GUI thread only (the site connection belongs to it).
#include "db/RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::accounts {

// "Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman", in this order.
const QStringList& collectionTypes();
// Only "Çek" and "Senet" carry a due date of their own.
bool hasOwnDueDate(const QString& type);

// "Ziyaret kaydı oluşturulsun mu?"
QString createVisitQuestion();
// "Kayıt silinecek eminmisiniz.."
QString deleteCollectionQuestion();
// "Geçerli bir miktar giriniz." when the amount typed is not a number.
QString invalidAmountMessage();

// The status bar of the list: "Belge Adedi", "Toplam" and "Ortalama Vade".
struct CollectionSummary {
    int count = 0;
    double total = 0;
    // today + the amount-weighted average of the whole days from today to TL_VADE (cut towards
    // zero), rounded half to even. Undefined when the total is 0 (amounts that cancel out).
    std::optional<QDate> averageDue;
};
CollectionSummary summariseCollections(const db::RecordSet& rows, const QDate& today);
// What "Ortalama Vade" shows: the date, or "-" when it is undefined.
QString averageDueText(const CollectionSummary& summary);

// One collection being entered.
struct CollectionEntry {
    QString type = QStringLiteral("Nakit");
    QDate due;
    double amount = 0;
    QString note;
};

struct VisitRow {
    QString cariKod;
    QDate tarih;
    QDateTime giris;
    QDateTime cikis;
    QString notlar;
};

class TahsilatForm {
public:
    // The opener gives the customer (fCariKod, fCariIsim) and the day (fdate).
    TahsilatForm(db::Database& site, const Clock& clock, const shell::TProgramUser& user,
                 Interaction& interaction, QString cariKod, QString cariIsim, QDate day);

    // Opening: the visit of the customer and day, or a new one (today, arrival and departure
    // now); then the collection list. Throws db::DbError.
    void open();

    const QString& cariKod() const { return cariKod_; }
    const QString& cariIsim() const { return cariIsim_; }
    const QDate& day() const { return day_; }
    const VisitRow& visit() const { return visit_; }
    bool visitIsNew() const { return visitIsNew_; }
    void setDeparture(const QDateTime& at);
    void setNotes(const QString& notes);

    const db::RecordSet& collections() const { return list_; }
    CollectionSummary summary() const;

    // A fresh entry: "Nakit", due today, amount 0, no note.
    CollectionEntry freshEntry() const;
    // The due date the type takes: today for types without their own, else `chosen`.
    QDate dueDateFor(const QString& type, const QDate& chosen) const;

    // Saves the entry with today's date; false (nothing written, no message) for an amount of 0.
    // An unknown type or a missing due date is refused with a caution. Reopens the list.
    bool save(const CollectionEntry& entry);
    // "Kayıt Sil": asks, then deletes the row with this TL_INCKEYNO and reopens the list.
    bool remove(qint64 incKeyNo);

    // Closing: a new visit is written without a question when the day has collections, else
    // only after "Ziyaret kaydı oluşturulsun mu?" is answered with "Evet"; a changed existing
    // visit is written. Returns whether a visit row was written. Throws db::DbError.
    bool close();

private:
    void reloadList();

    db::Database& site_;
    const Clock& clock_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    QString cariKod_;
    QString cariIsim_;
    QDate day_;
    VisitRow visit_;
    bool visitIsNew_ = false;
    bool visitChanged_ = false;
    db::RecordSet list_;
};

} // namespace trelvanto::accounts
