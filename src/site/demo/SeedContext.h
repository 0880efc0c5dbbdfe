#pragma once
// What the seeding steps share: the connection, the model, progress reporting, ERP document
// numbers and the identity columns given explicit values. One SeedContext lives for one
// seedDemoSite call, inside its transaction.
#include "db/Database.h"
#include "site/demo/BulkInserter.h"
#include "site/demo/DemoModel.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace trelvanto::site::demo {

class SeedContext {
public:
    SeedContext(db::Database& db, const DemoModel& model,
                std::function<void(const QString&)> progress);

    db::Database& db;
    const DemoModel& model;

    // One progress line.
    void say(const QString& line) const;
    // "label: done / total" whenever another 50 000 rows were written, and when done reaches
    // total.
    void progressRows(const QString& label, qint64 done, qint64 total, qint64 rowsSoFar);

    // A bulk inserter for a table; finish() every inserter before the step ends.
    std::unique_ptr<BulkInserter> inserter(const QString& table, const QStringList& columns);
    // One row by column name.
    void insertRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values);

    // The next 15-character ERP document number of a document kind (FTIRSIP) and series: the
    // series followed by the zero-padded counter.
    QString nextDocumentNumber(const QString& kind, const QString& series);
    const QMap<std::pair<QString, QString>, qint64>& lastDocumentNumbers() const {
        return documentNumbers_;
    }

    // The highest value of an identity column now (0 for an empty table); rows given explicit
    // keys above it are recorded so that the column's sequence is moved past them at the end.
    qint64 identityBase(const QString& table, const QString& column);
    const std::vector<std::pair<QString, QString>>& explicitIdentities() const {
        return explicitIdentities_;
    }

    // Days and moments relative to the base day.
    QDate day(int offset) const { return model.base().addDays(offset); }
    QDateTime moment(int dayOffset, int secondOfDay) const {
        return QDateTime(day(dayOffset), QTime(0, 0)).addSecs(secondOfDay);
    }

private:
    std::function<void(const QString&)> progress_;
    QMap<QString, qint64> nextReport_; // rows written at which the next line is due
    QMap<std::pair<QString, QString>, qint64> documentNumbers_;
    std::vector<std::pair<QString, QString>> explicitIdentities_;
};

// The seeding steps, in the order seedDemoSite runs them.
void seedSettings(SeedContext& ctx);     // settings, branches, warehouses, reference tables
void seedUsers(SeedContext& ctx);        // representatives, office user, customers and rights
void seedCatalogue(SeedContext& ctx);    // products and everything that hangs on them
void seedErpDocuments(SeedContext& ctx); // ERP orders, waybills, invoices, account movements
void seedSiteActivity(SeedContext& ctx); // baskets, site orders, follow list, collections
void seedContent(SeedContext& ctx);      // banners, footer, scrolling text, announcements
void seedProductPages(SeedContext& ctx); // OEM price page, pictures in several formats

// The seven stock-state bits of DemoModel::randomProduct.
inline constexpr unsigned stateBit(int state) {
    return 1U << state;
}

} // namespace trelvanto::site::demo
