/*
 * Checks a customer's statement password through the stored procedure ap_HesapSifreKontrol and
 * tracks whether the gate has been passed. checkStatementPassword maps an empty result to
 * NoAccount and reads SONUC from the first row. StatementGate holds one flag: pass sets it and
 * reset clears it, and mustAsk reads it.
 */
#include "accounts/StatementGate.h"

#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::accounts {

QString gateWrongPasswordMessage() {
    return QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..");
}

GateCheck checkStatementPassword(db::Database& site, const QString& cariKod, int terminal,
                                 const QString& password) {
    const db::RecordSet rows = site.call(QStringLiteral("ap_HesapSifreKontrol"),
                                         {{QStringLiteral("CARIKOD"), cariKod},
                                          {QStringLiteral("TERMINAL"), terminal},
                                          {QStringLiteral("SIFRE"), password}})
                                   .rows;
    if (rows.isEmpty())
        return GateCheck::NoAccount;
    // Only a SONUC of exactly 1 passes; any other value counts as Wrong.
    return rows.row(0).toInt(QStringLiteral("SONUC")) == 1 ? GateCheck::Passed : GateCheck::Wrong;
}

bool StatementGate::mustAsk(const shell::TProperties& properties,
                            const shell::TProgramUser& user) const {
    // Representatives are never asked, whatever the site setting or the flag.
    return !user.isRepresentative() && properties.IsHesapPassword && !passed_;
}

} // namespace trelvanto::accounts
