/*
 * Builds the tb_sepet writes for one basket line. paramsOf turns a BasketLine into the named
 * parameters that both statements bind, and byUser fills a line from the signed-in user.
 * insertBasketLine runs the insert-or-merge through db::withRetry. updateBasketLine runs the keyed
 * update the same way and falls back to insertBasketLine when no row changed, so a line removed by
 * another session comes back with the new values.
 */
#include "basket/BasketLineWriter.h"

#include "basket/AddToBasketRules.h"
#include "db/Database.h"
#include "db/Retry.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

namespace {

// The insert of every add-to-basket path; a line of the same customer and product merges.
const char* const kInsert =
    "insert into tb_sepet "
    "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
    "OZELFIYAT) values "
    "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
    ":sp_not,:OZELFIYAT) "
    "on conflict (cari_kodu,stok_kodu) do update set miktar=tb_sepet.miktar+excluded.miktar,"
    "plasiyermi=excluded.plasiyermi,plasiyer_kodu=excluded.plasiyer_kodu,"
    "terminal_no=excluded.terminal_no,cep_isk=excluded.cep_isk,kayit_id=excluded.kayit_id,"
    "sp_not=excluded.sp_not,OZELFIYAT=excluded.OZELFIYAT";

// Unlike the insert, this sets the quantity outright instead of adding to it. It finds the row by
// inckeyno alone and never touches cari_kodu or stok_kodu, so the line stays with its customer and
// product.
const char* const kUpdate = "update tb_sepet set miktar=:miktar,cep_isk=:cep_isk,"
                            "plasiyermi=:plasiyermi,plasiyer_kodu=:plasiyer_kodu,"
                            "terminal_no=:terminal_no,kayit_id=:kayit_id,sp_not =:sp_not,"
                            "OZELFIYAT =:OZELFIYAT where inckeyno =:inckeyno";

// Text columns are written as "" rather than NULL: a customer's line has plasiyer_kodu "", which
// the scope of his own basket compares with.
QString nonNull(const QString& value) {
    // Only a null QString is replaced: a default-constructed one becomes "", while an empty but
    // non-null value passes through as it is.
    return value.isNull() ? QStringLiteral("") : value;
}

// One parameter set serves both statements. The numeric fields (miktar, terminal_no, cep_isk,
// OZELFIYAT) go as they are; every text field goes through nonNull.
db::Params paramsOf(const BasketLine& line) {
    return {{QStringLiteral("cari_kodu"), nonNull(line.cariKodu)},
            {QStringLiteral("stok_kodu"), nonNull(line.stokKodu)},
            {QStringLiteral("miktar"), line.miktar},
            {QStringLiteral("plasiyermi"), nonNull(line.plasiyermi)},
            {QStringLiteral("plasiyer_kodu"), nonNull(line.plasiyerKodu)},
            {QStringLiteral("terminal_no"), line.terminalNo},
            {QStringLiteral("cep_isk"), line.cepIsk},
            {QStringLiteral("kayit_id"), nonNull(line.kayitId)},
            {QStringLiteral("sp_not"), nonNull(line.spNot)},
            {QStringLiteral("OZELFIYAT"), line.ozelFiyat}};
}

} // namespace

BasketLine BasketLine::byUser(const shell::TProgramUser& user, const QString& stokKodu,
                              double miktar) {
    BasketLine line;
    line.cariKodu = user.CariKodu;
    line.stokKodu = stokKodu;
    line.miktar = miktar;
    // Only these two codes are written: "E" when the user is a representative, "H" for anyone
    // else.
    line.plasiyermi = user.isRepresentative() ? QStringLiteral("E") : QStringLiteral("H");
    line.plasiyerKodu = nonNull(user.PlasiyerKodu);
    line.terminalNo = user.TerninalNo;
    // cepIsk and ozelFiyat stay 0 and spNot stays a null QString, which paramsOf writes as "".
    line.kayitId = rules::rowOwner(user);
    return line;
}

void insertBasketLine(db::Database& db, const BasketLine& line) {
    const db::Params params = paramsOf(line);
    db::withRetry(
        db, [&params](db::Database& conn) { conn.exec(QString::fromLatin1(kInsert), params); });
}

bool updateBasketLine(db::Database& db, int inckeyno, const BasketLine& line) {
    db::Params params = paramsOf(line);
    params.set(QStringLiteral("inckeyno"), inckeyno);
    // changed is the number exec returns for the update: 1 when inckeyno names a row, 0 when that
    // row is gone.
    const int changed = db::withRetry(
        db, [&](db::Database& conn) { return conn.exec(QString::fromLatin1(kUpdate), params); });
    if (changed > 0)
        return true;
    // The fallback binds the same line, so if another line of this customer and product appeared
    // meanwhile, this quantity is added to that line rather than replacing it.
    insertBasketLine(db, line);
    return false;
}

} // namespace trelvanto::basket
