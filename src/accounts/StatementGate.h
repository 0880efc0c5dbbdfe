#pragma once
// The password gate of "Cari Hareket" (TfrmNetsisSifre): customers who sign in themselves type
// their password again before the movements are shown, when the site asks for it
// (IsHesapPassword). The gate is passed once per visit of the finance area: entering the area
// with "Finans" and leaving it close it again. The typed password's digest is compared on the
// site with the stored one of the user's terminal (ap_HesapSifreKontrol), so no stored digest is
// read into the program. No widgets. GUI thread only.
#include <QString>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
class TProgramUser;
} // namespace trelvanto::shell

namespace trelvanto::accounts {

// "Gridiğiniz bilgiler yanlış tekrar deneyiniz.."
QString gateWrongPasswordMessage();

enum class GateCheck {
    NoAccount, // no customer row: the dialog stays open
    Wrong,     // the digest differs from sifre<terminal>: caution, the dialog stays open
    Passed,
};

// Compares passwordDigest(password) with sifre<terminal> of the customer. Throws db::DbError.
GateCheck checkStatementPassword(db::Database& site, const QString& cariKod, int terminal,
                                 const QString& password);

class StatementGate {
public:
    // Whether the page must ask now: a customer (Plasiyermi "H"), the site asks for it, and the
    // gate has not been passed since the finance area was entered.
    bool mustAsk(const shell::TProperties& properties, const shell::TProgramUser& user) const;
    void pass() { passed_ = true; }
    // Entering or leaving the finance area.
    void reset() { passed_ = false; }
    bool passed() const { return passed_; }

private:
    bool passed_ = false;
};

} // namespace trelvanto::accounts
