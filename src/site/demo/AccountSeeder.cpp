/*
 * Writes the accounts' demo rows through the SeedContext. It inserts one cheque row for the first
 * demo customer. It then runs a parameterised UPDATE on each of the fixed customers' card rows and
 * reports with say(). The customer count is capped at DemoModel::kFixedCustomers, and nothing at
 * all is written when the model has no customers.
 */
#include "site/demo/AccountSeeder.h"

#include "site/demo/SeedContext.h"

namespace trelvanto::site::demo {

void seedAccounts(SeedContext& ctx) {
    // The cap limits the card updates to the fixed demo customers. The early return for zero also
    // keeps customer(0) below from being asked for when the model has none.
    const int customers = qMin(ctx.model.customerCount(), DemoModel::kFixedCustomers);
    if (customers == 0)
        return;
    const CustomerFacts first = ctx.model.customer(0);
    ctx.insertRow(QStringLiteral("TBLCEKSENET"),
                  {{QStringLiteral("EVRAK_TIPI"), QString::fromUtf8("ÇEK")},
                   {QStringLiteral("EVRAK_NO"), QStringLiteral("T90000001")},
                   {QStringLiteral("SERI_NO"), QStringLiteral("4411207")},
                   {QStringLiteral("CARI_KOD"), first.code},
                   {QStringLiteral("GIRIS_TARIHI"), QDate::currentDate().addDays(-45)},
                   {QStringLiteral("VADE_TARIHI"), QDate::currentDate()},
                   {QStringLiteral("ASIL_BORCLU"), first.contact},
                   {QStringLiteral("TUTAR"), 12500.0},
                   {QStringLiteral("DURUM"), QStringLiteral("B")}});
    // Indexed with i % 3, so the customers cycle through the three labels: customers 0, 1 and 2
    // get one each, and customer 3 gets the first again.
    static const char* const risk[] = {"DÜŞÜK", "ORTA", "YÜKSEK"};
    for (int i = 0; i < customers; ++i) {
        const CustomerFacts c = ctx.model.customer(i);
        // Every value cycles with i: for i = 4, i % 3 is 1, giving "OPS-2", the second risk label,
        // "MKÖ-5" and a VKN of 30 + 15 × 1 = 45; VKN only ever takes 30, 45 or 60. A customer
        // without a matching CARI_KOD row is updated in no row.
        ctx.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET KULL2S = :OPS, KULL3S = :SCL, "
                                   "KULL4S = :NOT, KULL6S = :MKO, KULL8S = :VK, KULL8N = :VKN "
                                   "WHERE CARI_KOD = :CARIKOD"),
                    {{QStringLiteral("OPS"), QStringLiteral("OPS-%1").arg(i % 3 + 1)},
                     {QStringLiteral("SCL"), QString::fromUtf8(risk[i % 3])},
                     {QStringLiteral("NOT"), QString::fromUtf8("Ödemeler ay sonunda alınır.")},
                     {QStringLiteral("MKO"), QStringLiteral("MKÖ-%1").arg(i + 1)},
                     {QStringLiteral("VK"), QStringLiteral("GÜN")},
                     {QStringLiteral("VKN"), 30 + 15 * (i % 3)},
                     {QStringLiteral("CARIKOD"), c.code}});
    }
    ctx.say(QString::fromUtf8("Cari hesap örnekleri yazıldı."));
}

} // namespace trelvanto::site::demo
