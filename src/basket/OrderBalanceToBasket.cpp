/*
 * Moves the open balance of an order line into the basket. A pre-check against tb_sepet comes
 * first, then a confirmation, then writeBalance inserts the cancellation request and the basket
 * line in one transaction under db::withRetry. Because the basket insert ignores conflicts, a line
 * that another user writes between the pre-check and the insert shows up as a zero row count. That
 * count rolls the request back too. Each outcome is reported through Interaction and returned as a
 * BalanceToBasketEnd.
 */
#include "basket/OrderBalanceToBasket.h"

#include "basket/AddToBasketRules.h"
#include "basket/BasketLineWriter.h"
#include "basket/BasketMessages.h"
#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

namespace {

// True when the customer already has any tb_sepet row for the product; only whether rows came back
// is used, not the selected columns.
bool inBasket(db::Database& db, const QString& cariKod, const QString& stokKodu) {
    return !db.query(
                  QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT "
                                 "from tb_sepet where stok_kodu=:stok_kodu and "
                                 "cari_kodu=:cari_kodu"),
                  {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), cariKod}})
                .isEmpty();
}

// The request and the line together; false when the line was there already (nothing written).
bool writeBalance(db::Database& db, const shell::TProgramUser& user, const QDate& today,
                  const OrderBalanceRow& row) {
    // Built once outside the retry, so every attempt writes the same line; BasketLine::byUser
    // fills the user-derived columns and the note is then overridden.
    const BasketLine line = [&] {
        BasketLine l = BasketLine::byUser(user, row.stokKodu, row.kalanMik);
        l.spNot = text::balanceLineNote();
        return l;
    }();
    // The lambda's bool is the result; all statements run on the connection that withRetry hands
    // in, inside one transaction.
    return db::withRetry(db, [&](db::Database& conn) {
        db::Transaction transaction(conn);
        conn.exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, "
                                 "stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA, "
                                 "KAYITID, TERMINALNO) VALUES (:cari_kod, :islem_tarih, "
                                 ":stok_kodu, :siparis_no, :kalan_miktar, 'IPTAL', 'A', "
                                 ":ACIKLAMA, :KAYITID, :TERMINALNO)"),
                  {{QStringLiteral("cari_kod"), user.CariKodu},
                   {QStringLiteral("islem_tarih"), today},
                   {QStringLiteral("stok_kodu"), row.stokKodu},
                   {QStringLiteral("siparis_no"), row.fisNo},
                   {QStringLiteral("kalan_miktar"), row.kalanMik},
                   {QStringLiteral("ACIKLAMA"), text::balanceRequestNote()},
                   {QStringLiteral("KAYITID"), rules::rowOwner(user)},
                   {QStringLiteral("TERMINALNO"), user.TerninalNo}});
        // exec returns the affected row count; with the conflict clause, 0 means a row for this
        // (cari_kodu, stok_kodu) pair already exists.
        const int inserted = conn.exec(
            QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,"
                           "plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT) values "
                           "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,"
                           ":terminal_no,0,:kayit_id,:sp_not,0) "
                           "on conflict (cari_kodu,stok_kodu) do nothing"),
            {{QStringLiteral("cari_kodu"), line.cariKodu},
             {QStringLiteral("stok_kodu"), line.stokKodu},
             {QStringLiteral("miktar"), line.miktar},
             {QStringLiteral("plasiyermi"), line.plasiyermi},
             {QStringLiteral("plasiyer_kodu"), line.plasiyerKodu},
             {QStringLiteral("terminal_no"), line.terminalNo},
             {QStringLiteral("kayit_id"), line.kayitId},
             {QStringLiteral("sp_not"), line.spNot}});
        // Rolling back here also undoes the TB_SIPARISBAKIYEISLEM insert above, so neither row
        // stays when the line was already there.
        if (inserted != 1) {
            transaction.rollback();
            return false;
        }
        transaction.commit();
        return true;
    });
}

} // namespace

BalanceToBasketEnd orderBalanceToBasket(db::Database& db, const shell::TProgramUser& user,
                                        Interaction& interaction, const Clock& clock,
                                        const std::optional<OrderBalanceRow>& row) {
    // Without a row the pre-check runs with an empty product code.
    const QString code = row ? row->stokKodu : QString();
    if (inBasket(db, user.CariKodu, code)) {
        interaction.inform(MessageKind::Caution, text::balanceAlreadyInBasket());
        return BalanceToBasketEnd::AlreadyInBasket;
    }
    // The question is asked even when there is no row; after "Evet" with no row, the result is
    // still NotConfirmed and nothing is written.
    if (!interaction.confirm(text::balanceToBasketQuestion()) || !row)
        return BalanceToBasketEnd::NotConfirmed;
    // clock.today() becomes islem_tarih; false here is the conflict case, reported with the same
    // caution as the pre-check.
    if (!writeBalance(db, user, clock.today(), *row)) {
        interaction.inform(MessageKind::Caution, text::balanceAlreadyInBasket());
        return BalanceToBasketEnd::AlreadyInBasket;
    }
    interaction.inform(MessageKind::Positive, text::balanceAdded(row->stokKodu, row->kalanMik));
    return BalanceToBasketEnd::Added;
}

} // namespace trelvanto::basket
