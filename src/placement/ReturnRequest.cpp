/*
 * Records a return request with ap_IadeIstekKaydet for the user's customer and turns the IADENO it
 * returns into the address of the returns page.
 */
#include "placement/ReturnRequest.h"

#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::placement {

QUrl returnUrl(const QString& iadeUrl, int iadeNo) {
    // The number is appended to IadeUrl with no separator added; for example, iadeNo 7 ends the
    // address with ?iadegirisid=7.
    return QUrl(iadeUrl + QStringLiteral("?iadegirisid=") + QString::number(iadeNo));
}

QUrl iadeIstekKaydet(db::Database& site, const shell::TProperties& properties,
                     const shell::TProgramUser& user) {
    const bool representative = user.isRepresentative();
    // A customer's terminal number is sent as text in KULLID, the same field a representative
    // fills with PlasiyerKodu.
    const db::ProcResult result =
        site.call(QStringLiteral("ap_IadeIstekKaydet"),
                  {{QStringLiteral("CARIKOD"), user.CariKodu},
                   {QStringLiteral("ROLE"), user.IadeYetki},
                   {QStringLiteral("KULLID"),
                    representative ? user.PlasiyerKodu : QString::number(user.TerninalNo)},
                   {QStringLiteral("KULLISIM"), representative ? QString() : user.Cariisim},
                   {QStringLiteral("PLASIYERMI"), representative}});
    return returnUrl(properties.IadeUrl, result.outValue(QStringLiteral("IADENO")).toInt());
}

} // namespace trelvanto::placement
