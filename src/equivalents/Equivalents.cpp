/*
 * Reads a product's equivalents through the ap_MuadilStok procedure and adds a dialog row to the
 * basket. inStockEquivalents looks up the product's MUADILID, fetches that group's rows and keeps
 * those with stock, leaving out the product itself. addToBasket checks the quantity, looks for the
 * customer's existing line of the product and then inserts a line or updates the existing one. The
 * existing line's discount, note and special price carry over into the update.
 */
#include "equivalents/Equivalents.h"

#include "basket/BasketLineWriter.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "equivalents/EquivalentMessages.h"
#include "shell/ProgramUser.h"

#include <cmath>

namespace trelvanto::equivalents {

db::RecordSet equivalentStocks(db::Database& db, const QString& cariKodu, const QString& muadilId,
                               bool isPlasiyer) {
    return db
        .call(QStringLiteral("ap_MuadilStok"), {{QStringLiteral("CARIKOD"), cariKodu},
                                                {QStringLiteral("MUADILID"), muadilId},
                                                {QStringLiteral("ISPLASIYER"), isPlasiyer}})
        .rows;
}

db::RecordSet inStockEquivalents(db::Database& db, const QString& stokKodu, const QString& cariKodu,
                                 bool isPlasiyer) {
    const int group =
        db.scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = :KOD"),
                  {{QStringLiteral("KOD"), stokKodu}})
            .toInt();
    // A MUADILID of 0 or less is sent as an empty key, which gives no rows, so a product in no
    // group yields an empty result.
    const db::RecordSet all =
        group > 0 ? equivalentStocks(db, cariKodu, QString::number(group), isPlasiyer)
                  : equivalentStocks(db, cariKodu, QString(), isPlasiyer);
    // The result keeps the procedure's columns and holds only the rows that pass the filter below.
    db::RecordSet inStock(all.columns());
    for (const db::Row row : all) {
        if (row.text(QStringLiteral("STOK_KODU")) != stokKodu &&
            row.toDouble(QStringLiteral("STOK_BAKIYE")) > 0)
            inStock.appendRow(row.values());
    }
    return inStock;
}

bool isMultipleOfMinimum(double quantity, double minimum) {
    const auto up = [](double value) { return static_cast<long long>(std::ceil(value)); };
    const long long min = up(minimum);
    if (min <= 0)
        return true;
    // Both values are rounded up before the modulo: a quantity of 7 with a minimum of 3 leaves 1
    // and is refused, 6 leaves 0 and passes. A minimum of 2.5 counts as 3. A negative quantity can
    // give a negative remainder, which also passes.
    return up(quantity) % min <= 0;
}

AddEnd addToBasket(db::Database& db, const shell::TProgramUser& user, Interaction& interaction,
                   const QString& stokKodu, int miktar, int minSiparis) {
    // The multiple check runs first, so a quantity of 0 passes it (0 % min is 0) and is then
    // stopped as BelowOne without a message.
    if (!isMultipleOfMinimum(miktar, minSiparis)) {
        interaction.inform(MessageKind::Caution,
                           QString::fromUtf8(messages::kNotMultipleOfMinimum));
        return AddEnd::NotMultiple;
    }
    if (miktar < 1)
        return AddEnd::BelowOne;
    // The customer is user.CariKodu; the line is looked up by product and customer.
    const db::RecordSet there = db.query(
        QStringLiteral("SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT "
                       "from tb_sepet where stok_kodu=:stok_kodu "
                       "and cari_kodu=:cari_kodu"),
        {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), user.CariKodu}});
    basket::BasketLine line = basket::BasketLine::byUser(user, stokKodu, miktar);
    if (there.isEmpty()) {
        basket::insertBasketLine(db, line);
        return AddEnd::Inserted;
    }
    // Only the first row is used; its inckeyno picks the line to update, and its discount, note
    // and special price replace the new line's empty ones.
    const db::Row own = there.row(0);
    line.cepIsk = own.toDouble(QStringLiteral("cep_isk"));
    line.spNot = own.text(QStringLiteral("sp_not"));
    line.ozelFiyat = own.toDouble(QStringLiteral("OZELFIYAT"));
    basket::updateBasketLine(db, own.toInt(QStringLiteral("inckeyno")), line);
    return AddEnd::Updated;
}

} // namespace trelvanto::equivalents
