/*
 * Carries order balances through the balance-request dialog: requestLines copies each balance row
 * into a RequestLine with no operation or explanation, the user fills those in, shipTotal sums the
 * rows marked for shipping, and saveRequests writes each marked row as one request. requestTarget
 * maps a request's operation to what opening it shows. closeAllRequests hands each listed
 * request's key to closeBalanceRequest.
 */
#include "waybills/BalanceRequests.h"

#include "common/Clock.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "waybills/WaybillBuilder.h"
#include "waybills/WaybillMessages.h"

namespace trelvanto::waybills {

namespace {

QString str(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

std::vector<RequestLine> requestLines(const db::RecordSet& balances) {
    std::vector<RequestLine> out;
    // The operation and explanation stay empty here; the dialog sets them.
    for (const db::Row row : balances) {
        RequestLine line;
        line.fisno = row.text(str("fisno"));
        line.stokKodu = row.text(str("stok_kodu"));
        line.kalanMiktar = row.toDouble(str("kalanmik"));
        line.netTutar = row.toDouble(str("NETTUTAR"));
        out.push_back(line);
    }
    return out;
}

double shipTotal(const std::vector<RequestLine>& lines) {
    // An empty list, or one with no shipping rows, gives 0.
    double total = 0;
    for (const RequestLine& line : lines) {
        if (line.islem == QLatin1String(text::kShip))
            total += line.netTutar;
    }
    return total;
}

bool saveRequests(db::Database& site, const shell::TProgramUser& user, const Clock& clock,
                  Interaction& interaction, const std::vector<RequestLine>& lines) {
    // With no rows at all, validation is skipped, but the user is still asked and nothing is
    // inserted.
    if (!lines.empty()) {
        const RequestLine* first = nullptr;
        for (const RequestLine& line : lines) {
            if (!line.islem.isEmpty()) {
                first = &line;
                break;
            }
        }
        if (!first) {
            interaction.inform(MessageKind::Caution, text::operationMissing());
            return false;
        }
        if (first->aciklama.trimmed().isEmpty()) {
            interaction.inform(MessageKind::Caution, text::explanationMissing());
            return false;
        }
    }
    if (!interaction.confirm(text::confirmSaveRequests()))
        return false;
    // cari_kod is always the user's customer, while KAYITID records who entered the request: a
    // representative's code, otherwise the customer code itself.
    const QString kayitId = user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu;
    for (const RequestLine& line : lines) {
        if (line.islem.isEmpty())
            continue;
        // Each request starts in state 'A' and carries only the date part of the clock's time.
        // Each row is a separate insert.
        site.exec(str("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, "
                      "siparis_no, kalan_miktar, islem, durum, ACIKLAMA, KAYITID, TERMINALNO) "
                      "VALUES (:cari_kod, :islem_tarih, :stok_kodu, :siparis_no, :kalan_miktar, "
                      ":islem, 'A', :ACIKLAMA, :KAYITID, :TERMINALNO)"),
                  {{str("cari_kod"), user.CariKodu},
                   {str("islem_tarih"), clock.now().date()},
                   {str("stok_kodu"), line.stokKodu},
                   {str("siparis_no"), line.fisno},
                   {str("kalan_miktar"), line.kalanMiktar},
                   {str("islem"), line.islem},
                   {str("ACIKLAMA"), line.aciklama.left(200)},
                   {str("KAYITID"), kayitId},
                   {str("TERMINALNO"), user.TerninalNo}});
    }
    return true;
}

RequestTarget requestTarget(const QString& islem) {
    // The comparisons are exact and case-sensitive; anything else opens nothing.
    if (islem == QLatin1String(text::kShip))
        return RequestTarget::Waybill;
    if (islem == QLatin1String(text::kCancel))
        return RequestTarget::Closing;
    return RequestTarget::Nothing;
}

bool closeAllRequests(db::Database& site, const shell::TProgramUser& user, Interaction& interaction,
                      bool listed, const db::RecordSet& requests) {
    // Because of the short-circuit, the user is asked only when a list is shown and has rows.
    if (!listed || requests.isEmpty() || !interaction.confirm(text::confirmCloseRequests()))
        return false;
    // Every row is closed under the user's representative code, whatever the request's own
    // customer.
    for (const db::Row row : requests)
        closeBalanceRequest(site, row.toLongLong(str("inc_key_no")), user.PlasiyerKodu);
    interaction.inform(MessageKind::Positive, text::requestsClosed());
    return true;
}

} // namespace trelvanto::waybills
