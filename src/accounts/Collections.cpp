/*
 * Holds the logic of a visit-and-collection form for one customer and one day. TahsilatForm::open
 * loads the TB_ZIYARET visit row or prepares a new one, then loads that day's TB_TAHSILATLISTESI
 * rows. setDeparture and setNotes mark the visit as changed, save and remove write the collection
 * table and reload the list, and close inserts a new visit or updates a changed one.
 * summariseCollections turns the listed rows into a count, a total and an amount-weighted average
 * due date. open must run first, since the visit and the list are only filled there.
 */
#include "accounts/Collections.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"

#include <cmath>

namespace trelvanto::accounts {

const QStringList& collectionTypes() {
    static const QStringList types{QStringLiteral("Nakit"),   QStringLiteral("Çek"),
                                   QStringLiteral("Senet"),   QStringLiteral("Havale"),
                                   QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                                   QStringLiteral("Virman")};
    return types;
}

bool hasOwnDueDate(const QString& type) {
    return type == QStringLiteral("Çek") || type == QStringLiteral("Senet");
}

QString createVisitQuestion() {
    return QStringLiteral("Ziyaret kaydı oluşturulsun mu?");
}

QString deleteCollectionQuestion() {
    return QStringLiteral("Kayıt silinecek eminmisiniz..");
}

// Example with today as day 0: 100 due in 10 days and 300 due in 30 days give weighted 1000 + 9000
// = 10000 and a total of 40000 cents, which is 400. 10000 / 400 = 25, so the average due date is
// today + 25.
CollectionSummary summariseCollections(const db::RecordSet& rows, const QDate& today) {
    CollectionSummary summary;
    summary.count = rows.size();
    if (rows.isEmpty())
        return summary;
    double weighted = 0;
    qint64 cents = 0;
    for (const db::Row& row : rows) {
        const double amount = row.toDouble(QStringLiteral("TL_MIKTAR"));
        const QDate due = row.date(QStringLiteral("TL_VADE"));
        // A row without a valid TL_VADE counts as due today (0 days), but its amount still counts
        // in the total.
        const qint64 days = due.isValid() ? today.daysTo(due) : 0;
        weighted += static_cast<double>(days) * amount;
        // The total is summed in whole cents, so the small float errors in each amount do not
        // build up over many rows.
        cents += std::llround(amount * 100.0);
    }
    summary.total = static_cast<double>(cents) / 100.0;
    // Amounts that cancel out leave no average: the division would be by zero.
    if (cents != 0)
        summary.averageDue =
            today.addDays(static_cast<qint64>(std::nearbyint(weighted / summary.total)));
    return summary;
}

QString invalidAmountMessage() {
    return QStringLiteral("Geçerli bir miktar giriniz.");
}

QString averageDueText(const CollectionSummary& summary) {
    return summary.averageDue ? summary.averageDue->toString(QStringLiteral("dd.MM.yyyy"))
                              : QStringLiteral("-");
}

// The site, clock, user and interaction are held as references and must outlive the form.
TahsilatForm::TahsilatForm(db::Database& site, const Clock& clock, const shell::TProgramUser& user,
                           Interaction& interaction, QString cariKod, QString cariIsim, QDate day)
    : site_(site), clock_(clock), user_(user), interaction_(interaction),
      cariKod_(std::move(cariKod)), cariIsim_(std::move(cariIsim)), day_(day) {}

void TahsilatForm::open() {
    const db::RecordSet found = site_.query(
        QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"),
        {{QStringLiteral("cari_kod"), cariKod_}, {QStringLiteral("tarih"), day_}});
    // Each open starts unchanged, so a reopen drops any earlier edits from the change flag.
    visitChanged_ = false;
    if (found.isEmpty()) {
        visitIsNew_ = true;
        const QDateTime now = clock_.now();
        // A new visit takes its date, arrival and departure from the clock's current time.
        visit_ = {cariKod_, now.date(), now, now, QString()};
    } else {
        visitIsNew_ = false;
        const db::Row row = found.row(0);
        visit_ = {cariKod_, row.date(QStringLiteral("tarih")),
                  row.dateTime(QStringLiteral("giristarih")),
                  row.dateTime(QStringLiteral("cikistarih")), row.text(QStringLiteral("notlar"))};
    }
    reloadList();
}

void TahsilatForm::setDeparture(const QDateTime& at) {
    // Only a real change sets the flag, so close skips the UPDATE when the same value is set
    // again.
    if (at != visit_.cikis) {
        visit_.cikis = at;
        visitChanged_ = true;
    }
}

void TahsilatForm::setNotes(const QString& notes) {
    if (notes != visit_.notlar) {
        visit_.notlar = notes;
        visitChanged_ = true;
    }
}

void TahsilatForm::reloadList() {
    // The list is ordered by TL_INCKEYNO, which is the key that remove takes.
    list_ = site_.query(QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE "
                                       "TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH "
                                       "ORDER BY TL_INCKEYNO"),
                        {{QStringLiteral("CARIKOD"), cariKod_}, {QStringLiteral("TARIH"), day_}});
}

CollectionSummary TahsilatForm::summary() const {
    // The average due date counts from the clock's today, not from the form's day.
    return summariseCollections(list_, clock_.today());
}

CollectionEntry TahsilatForm::freshEntry() const {
    CollectionEntry entry;
    entry.due = clock_.today();
    return entry;
}

QDate TahsilatForm::dueDateFor(const QString& type, const QDate& chosen) const {
    // For types without their own due date, the chosen date is ignored.
    return hasOwnDueDate(type) ? chosen : clock_.today();
}

bool TahsilatForm::save(const CollectionEntry& entry) {
    // The amount is checked in whole cents: 0.004 rounds to 0 and is refused without a message.
    if (std::llround(entry.amount * 100.0) == 0)
        return false;
    // The type must match one of the collectionTypes entries exactly.
    if (!collectionTypes().contains(entry.type)) {
        interaction_.inform(MessageKind::Caution,
                            QStringLiteral("Tahsilat şekli listeden seçilmelidir."));
        return false;
    }
    const QDate due = dueDateFor(entry.type, entry.due);
    if (!due.isValid()) {
        interaction_.inform(MessageKind::Caution, QStringLiteral("Vade tarihi giriniz."));
        return false;
    }
    // MIKTAR is stored rounded to two decimals, the note is cut to 200 characters, and the row is
    // stamped with the signed-in representative's code.
    site_.exec(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,"
                              "TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN) VALUES "
                              "(:CARIKOD,:TARIH,:SEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"),
               {{QStringLiteral("CARIKOD"), cariKod_},
                {QStringLiteral("TARIH"), clock_.today()},
                {QStringLiteral("SEKLI"), entry.type},
                {QStringLiteral("VADE"), due},
                {QStringLiteral("MIKTAR"), std::round(entry.amount * 100.0) / 100.0},
                {QStringLiteral("NOT"), entry.note.left(200)},
                {QStringLiteral("KAYDEDEN"), user_.PlasiyerKodu}});
    reloadList();
    return true;
}

bool TahsilatForm::remove(qint64 incKeyNo) {
    // If the question is declined, nothing is deleted and the list is not reloaded.
    if (!interaction_.confirm(deleteCollectionQuestion()))
        return false;
    site_.exec(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"),
               {{QStringLiteral("inckeyno"), incKeyNo}});
    reloadList();
    return true;
}

bool TahsilatForm::close() {
    // One parameter set serves the existence check, the INSERT and the UPDATE. The notes are cut
    // to 1000 characters.
    const db::Params values{{QStringLiteral("cari_kod"), visit_.cariKod},
                            {QStringLiteral("tarih"), visit_.tarih},
                            {QStringLiteral("giris"), visit_.giris},
                            {QStringLiteral("cikis"), visit_.cikis},
                            {QStringLiteral("notlar"), visit_.notlar.left(1000)},
                            {QStringLiteral("plasiyer"), user_.PlasiyerKodu}};
    if (visitIsNew_) {
        // A new visit on a day with no collections needs a yes. Declining returns false and leaves
        // the visit new, so a later close asks again.
        if (list_.isEmpty() && !interaction_.confirm(createVisitQuestion()))
            return false;
        // One visit per customer and day: a visit recorded meanwhile (another form for today)
        // is kept as it is; the table's unique key guards the rest.
        const bool exists = !site_
                                 .query(QStringLiteral("SELECT 1 FROM TB_ZIYARET WHERE "
                                                       "cari_kod = :cari_kod AND tarih = :tarih"),
                                        values)
                                 .isEmpty();
        // If a row for this customer and day already exists, nothing is inserted.
        const int written =
            exists ? 0
                   : site_.exec(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, "
                                               "giristarih, cikistarih, notlar, plasiyer_kodu) "
                                               "VALUES (:cari_kod, :tarih, :giris, :cikis, "
                                               ":notlar, :plasiyer)"),
                                values);
        // When nothing was written, the visit stays new and close reports false, so a later close
        // tries again.
        visitIsNew_ = written == 0;
        return written > 0;
    }
    // An existing visit that was not edited writes nothing.
    if (!visitChanged_)
        return false;
    // Only departure and notes are updated; the stored arrival time and representative are kept.
    site_.exec(QStringLiteral("UPDATE TB_ZIYARET SET cikistarih = :cikis, notlar = :notlar "
                              "WHERE cari_kod = :cari_kod AND tarih = :tarih"),
               values);
    visitChanged_ = false;
    return true;
}

} // namespace trelvanto::accounts
