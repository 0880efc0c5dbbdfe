/*
 * Runs a sign-in. SignIn::KullaniciGirisTest reopens the shared site connection, calls
 * ap_LoginKontrol and fills the program user from its row, and signInOutcome maps the result to
 * how the dialog reacts. SignInForm drives one attempt: it blocks re-entry, applies the Local box,
 * runs the update check and then the test. Only on result 0 does it write the user code and
 * terminal to Ayarlar.ini and open the session flags. YetkiYukle separately reads a customer's
 * rights with ap_CariYetkiGetir, and close() stores the two boxes and keeps or forgets the
 * password in the secret store.
 */
#include "shell/SignIn.h"

#include "common/PasswordDigest.h"
#include "common/SiteTextEncoding.h"
#include "customer/RepresentativeRestriction.h"
#include "db/Database.h"
#include "shell/ConnectionFactory.h"
#include "shell/LocalSettings.h"
#include "shell/PortCheck.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SecretStore.h"
#include "site/SiteConnection.h"

#include <QCoreApplication>

namespace trelvanto::shell {

namespace {

// Frees the attempt flag however the attempt ends.
class AttemptGuard {
public:
    // The flag is set on construction and cleared in the destructor, so attempting_ returns to
    // false on every exit from attempt, including early returns and the exception handlers;
    // copying is deleted so that only one guard ever clears it.
    explicit AttemptGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~AttemptGuard() { flag_ = false; }
    AttemptGuard(const AttemptGuard&) = delete;
    AttemptGuard& operator=(const AttemptGuard&) = delete;

private:
    bool& flag_;
};

// The columns of the customer view the representatives' restriction is a condition over.
QSet<QString> customerViewColumns(db::Database& site) {
    QSet<QString> columns;
    // WHERE 1=0 returns no rows, so only the column names of VW_CARIBAKIYE come back; they are
    // upper-cased before going into the set handed to isSafeRestriction.
    const db::RecordSet none = site.query(QStringLiteral("SELECT * FROM VW_CARIBAKIYE WHERE 1=0"));
    for (const QString& column : none.columns())
        columns.insert(column.toUpper());
    return columns;
}

} // namespace

// Starts from a default outcome (no message, dialog closes, session closed) and changes only what
// each known result needs. For example, 7 adds the wrong-password message and keeps the dialog
// open, while 4 or 5 match no case and close the dialog silently with the session closed.
SignInOutcome signInOutcome(int result) {
    SignInOutcome outcome;
    outcome.result = result;
    switch (result) {
    case kSignInOk:
        outcome.sessionOpen = true;
        break;
    // Only results 1 and 7 keep the dialog open here; siteUnavailable can add a reason line to
    // this message.
    case kSiteUnavailable:
        outcome.message =
            QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
        outcome.dialogStaysOpen = true;
        break;
    case kDefinitionsProblem:
        outcome.message =
            QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
        break;
    case kHostUnreachable:
        outcome.message = QStringLiteral(
            "Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile "
            "görüşünüz..");
        break;
    case kUserRefused:
        outcome.message = QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
        break;
    case kWrongPassword:
        outcome.message = QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
        outcome.dialogStaysOpen = true;
        break;
    case kNoTerminal:
        outcome.message = QStringLiteral("Terminal Ayarları bulunamadı...");
        break;
    default: // any other SONUC, and the updater taking over: the dialog closes silently
        break;
    }
    return outcome;
}

namespace {

// Result 1, with the server's reason on a new line when it gave one.
SignInOutcome siteUnavailable(const QString& reason) {
    // For example, a refused schema gives the fixed message, then a newline, then the server's
    // text; an empty reason leaves the message exactly as signInOutcome(1) gives it.
    SignInOutcome outcome = signInOutcome(kSiteUnavailable);
    if (!reason.isEmpty()) {
        outcome.message += QLatin1Char('\n') + reason;
    }
    return outcome;
}

} // namespace

SignIn::SignIn(TProperties& properties, TProgramUser& user, std::unique_ptr<db::Database>& dbSirket,
               Ports ports)
    : properties_(properties), user_(user), dbSirket_(dbSirket), ports_(std::move(ports)) {
    // Each port the caller leaves unset falls back to the real implementation, so callers supply
    // only the ones they replace.
    if (!ports_.openSite) {
        ports_.openSite = [](const db::ConnectionSettings& settings) {
            return site::openSite(settings);
        };
    }
    if (!ports_.portOpen) {
        ports_.portOpen = [](const QString& host, int port) {
            // Ports outside 1..65535 are rejected before the narrowing cast to quint16, so 70000
            // reports closed instead of wrapping to 4464.
            return port > 0 && port <= 65535 && tcpPortOpen(host, static_cast<quint16>(port));
        };
    }
    if (ports_.programVersion.isEmpty()) {
        ports_.programVersion = programVersionText();
    }
}

int SignIn::KullaniciGirisTest(const QString& KullaniciKodu, const QString& KullaniciSifre,
                               int KullaniciTipi, bool Kontrol) {
    // The reachability test runs only when MakerHost is off and the backend is not SQLite.
    // databaseBackend() and Port() can throw SettingsError here, which attempt catches.
    if (!properties_.MakerHost && properties_.databaseBackend() != db::Backend::SQLite &&
        !ports_.portOpen(properties_.ServisHost(), properties_.Port())) {
        return kHostUnreachable;
    }

    // Once the installation terminal is set it wins, because fillRepresentative overwrites a
    // representative's TerninalNo with 1; installation terminal 5 keeps sending 5 on later
    // attempts.
    const int terminal = installationTerminal_ > 0 ? installationTerminal_ : user_.TerninalNo;
    applicationName_ = applicationName(KullaniciKodu, terminal, ports_.programVersion);
    // KDatabase is refreshed before siteConnection is given properties_.
    properties_.KDatabase = properties_.DataBase;
    const db::ConnectionSettings settings = siteConnection(properties_, applicationName_);
    // The old connection is dropped before the new one opens, so site() returns null until the
    // open succeeds. processEvents lets the GUI run meanwhile and is skipped when no application
    // object exists.
    dbSirket_.reset();
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
    // Per-attempt state is reset so that lastOpenError and restrictionRefused describe only this
    // attempt; a check (Kontrol true) keeps the session's presence token.
    openError_.clear();
    restrictionRefused_ = false;
    if (!Kontrol)
        presenceToken_.clear();
    try {
        dbSirket_ = ports_.openSite(settings);
    } catch (const db::DbError& error) {
        dbSirket_.reset();
        // A lost connection leaves openError_ empty, so the dialog shows no reason line; any other
        // error keeps the server's message for siteUnavailable.
        if (!error.connectionLost()) {
            openError_ = error.message();
        }
        return kSiteUnavailable;
    }
    // An opener that returns null without throwing is treated like a failed open.
    if (!dbSirket_) {
        return kSiteUnavailable;
    }

    const bool representative = KullaniciTipi == kRepresentativeSignIn;
    // A db::DbError from this call propagates with the new connection left open; attempt reports
    // it as result 1.
    const db::ProcResult answer = dbSirket_->call(QStringLiteral("ap_LoginKontrol"),
                                                  {{QStringLiteral("GIRISKODU"), KullaniciKodu},
                                                   {QStringLiteral("PASS"), KullaniciSifre},
                                                   {QStringLiteral("TERMINALNO"), terminal},
                                                   {QStringLiteral("ISPLASIYER"), representative},
                                                   {QStringLiteral("ISKONTROL"), Kontrol}});
    if (!Kontrol) // a check leaves the session's token as it is
        presenceToken_ = answer.outValue(QStringLiteral("OTURUM")).toString();
    // With no row the result is 8 and the user is not touched, though the token line above has
    // already run.
    if (answer.rows.isEmpty()) {
        return kNoTerminal;
    }
    const db::Row row = answer.rows.row(0);
    if (representative) {
        fillRepresentative(row, KullaniciKodu);
    } else {
        fillCustomer(row);
    }
    // SONUC is returned only after the user has been filled, so a wrong-password or refused row
    // still changes TProgramUser.
    return row.toInt(QStringLiteral("SONUC"));
}

void SignIn::fillCustomer(const db::Row& row) {
    // The representative fields (type, "H", code, extra discount) are reset so that a customer
    // attempt after a representative one leaves none of them set.
    user_.KullaniciTipi = kCustomerUser;
    user_.Plasiyermi = QStringLiteral("H");
    user_.PlasiyerKodu.clear();
    user_.CepIsk = false;
    user_.Durumu = row.text(QStringLiteral("CARIDURUM"));
    user_.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user_.KargoLimitAktif = row.toBool(QStringLiteral("IS_KARGOLIMIT"));
    user_.bYedek = row.toBool(QStringLiteral("BYEDEK"));
    user_.FYedek = row.toDouble(QStringLiteral("FYEDEK"));
    user_.SYedek = row.text(QStringLiteral("SYEDEK"));
    user_.IadeYetki = row.text(QStringLiteral("IADEYETKI"));
}

void SignIn::fillRepresentative(const db::Row& row, const QString& code) {
    user_.Plasiyermi = QStringLiteral("E");
    user_.PlasiyerKodu = code;
    // This is why KullaniciGirisTest prefers the installation terminal once it has been set.
    user_.TerninalNo = 1;
    user_.SiparisGecebilme = true;
    user_.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user_.TicarisetUser = row.text(QStringLiteral("NETSISADI"));
    // The credential column is stored in the site text encoding and is decoded here.
    user_.TicarisetPassword = decodeSiteText(row.text(QStringLiteral("NETSISFIFRE")));
    user_.KullaniciTipi = row.toInt(QStringLiteral("KULLANICITIPI"));
    const QString restriction = row.text(QStringLiteral("PLSKISIT"));
    // An unaccepted line is replaced by a restriction that matches no customer, and
    // restrictionRefused_ is set; attempt turns this into a caution while still opening the
    // session.
    if (customer::isSafeRestriction(restriction, customerViewColumns(*dbSirket_))) {
        user_.PlasiyerCariKisit.append(restriction);
    } else {
        user_.PlasiyerCariKisit.append(customer::noCustomersRestriction());
        restrictionRefused_ = true;
    }
    user_.CepIsk = row.toBool(QStringLiteral("ISK_ISACTIVE"));
    user_.CepIskKisit = row.toBool(QStringLiteral("ISKKISIT_ISACTIVE"));
    user_.SiparisMessage = row.toBool(QStringLiteral("SIPARIS_MESSAGE"));
    user_.PosMessage = row.toBool(QStringLiteral("POS_MESSAGE"));
    user_.IsOzelFiyat = row.toBool(QStringLiteral("ISOZELFIYAT"));
    user_.bYedek = row.toBool(QStringLiteral("BYEDEK"));
    user_.FYedek = row.toDouble(QStringLiteral("FYEDEK"));
    user_.SYedek = row.text(QStringLiteral("SYEDEK"));
    user_.IadeYetki = row.text(QStringLiteral("IADEYETKI"));
}

std::optional<CustomerRights> YetkiYukle(db::Database& db, TProgramUser& user,
                                         const QString& aCariKod, int aTerminalNo) {
    // Both rights are set to true before the call, so a missing row leaves the user able to order
    // and search; if the call throws, they stay true.
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    const db::ProcResult answer =
        db.call(QStringLiteral("ap_CariYetkiGetir"), {{QStringLiteral("CARIKOD"), aCariKod},
                                                      {QStringLiteral("TERMINALNO"), aTerminalNo}});
    if (answer.rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row row = answer.rows.row(0);
    CustomerRights rights;
    rights.siparisGecme = row.toBool(QStringLiteral("SIPARIS_GECME"));
    rights.aramaYapsin = row.toBool(QStringLiteral("ARAMA_YAPSIN"));
    rights.hareketGorme = row.toBool(QStringLiteral("HAREKET_GORME"));
    rights.yaslandirmaGorme = row.toBool(QStringLiteral("YASLANDIRMA_GORME"));
    rights.posKullanim = row.toBool(QStringLiteral("POS_KULLANIM"));
    rights.bekleyenEvrakGorme = row.toBool(QStringLiteral("BEKLEMEVRAK_GORME"));
    rights.enCokSatanGorme = row.toBool(QStringLiteral("ENCOKSATAN_GORME"));
    rights.markaSatisGorme = row.toBool(QStringLiteral("REPXPERT_GORME"));
    rights.resimGoster = row.toBool(QStringLiteral("RESIM_GOSTER"));
    rights.muadilGoster = row.toBool(QStringLiteral("MUADIL_GOSTER"));
    rights.miktarGosterme = row.toBool(QStringLiteral("MIKTAR_GOSTERME"));
    // Only these two rights go into TProgramUser; the rest reach the caller through the returned
    // value.
    user.SiparisGecebilme = rights.siparisGecme;
    user.Aramayapsin = rights.aramaYapsin;
    return rights;
}

SignInForm::SignInForm(SignIn& signIn, TProperties& properties, TProgramUser& user,
                       SessionFlags& flags, SecretStore& secrets, InstallationValues installation,
                       UpdateCheck updateCheck)
    : signIn_(signIn), properties_(properties), user_(user), flags_(flags), secrets_(secrets),
      installation_(std::move(installation)), updateCheck_(std::move(updateCheck)) {
    // The installation terminal goes both to the user and to SignIn, so it survives a
    // representative sign-in resetting TerninalNo to 1.
    user_.TerninalNo = installation_.terminalNo;
    signIn_.setInstallationTerminal(installation_.terminalNo);
}

SignInFormState SignInForm::show() {
    const LocalSettings& settings = properties_.localSettings();
    SignInFormState state;
    state.versionLabel = QStringLiteral("Versiyon: ") + programVersionText();
    state.terminalLabel = QStringLiteral("Terminal : ") + QString::number(user_.TerninalNo);
    state.localVisible = installation_.girisModu == kRepresentativeSignIn;
    // A saved code wins over the installation's default; a saved code of only whitespace counts as
    // empty after trimming.
    state.kullaniciKodu = settings.bayiKodu().trimmed();
    if (state.kullaniciKodu.isEmpty()) {
        state.kullaniciKodu = installation_.kullaniciKodu;
    }
    state.local = settings.local();
    state.sifreHatirla = settings.passChk();
    // The store is read only when remembering is on and a code exists; a missing key or an
    // unreadable store yields an empty password box.
    if (state.sifreHatirla && !state.kullaniciKodu.isEmpty()) {
        state.kullaniciSifre =
            secrets_.read(rememberedPasswordKey(state.kullaniciKodu)).value_or(QString());
    }
    return state;
}

std::optional<SignInOutcome> SignInForm::attempt(const QString& code, const QString& password,
                                                 bool local) {
    // Re-entry returns nullopt before the guard exists, so a nested call, for example from
    // processEvents inside KullaniciGirisTest, can neither start a second attempt nor clear the
    // running attempt's flag.
    if (attempting_) {
        return std::nullopt;
    }
    const AttemptGuard guard(attempting_);
    // Clearing this first means every failed or abandoned attempt leaves the session closed; it is
    // set again only at the end.
    flags_.GirisYapildi = false;
    const QString userCode = code.trimmed();
    try {
        properties_.setLocalConnection(local);
        // The update check runs after LocalConnection is set and before any connection is made;
        // kUpdating matches no case in signInOutcome, so the dialog closes silently.
        if (updateCheck_ && updateCheck_()) {
            return signInOutcome(kUpdating);
        }
        const int result =
            signIn_.KullaniciGirisTest(userCode, password, installation_.girisModu, false);
        // Result 1 carries the reason recorded by the failed open; other non-zero results go
        // straight through the table.
        if (result == kSiteUnavailable) {
            return siteUnavailable(signIn_.lastOpenError());
        }
        if (result != kSignInOk) {
            return signInOutcome(result);
        }
        user_.KullaniciKodu = userCode;
        // MusteriYukle runs only for customer installations with an open site; a db::DbError it
        // throws is caught below and reported as result 1.
        if (installation_.girisModu == kCustomerSignIn && signIn_.site() != nullptr) {
            user_.MusteriYukle(*signIn_.site(), userCode, user_.TerninalNo);
        }
    } catch (const SettingsError& error) {
        SignInOutcome outcome = signInOutcome(kSettingsProblem);
        outcome.message = error.message();
        outcome.dialogStaysOpen = true;
        return outcome;
    } catch (const db::DbError& error) {
        return siteUnavailable(error.connectionLost() ? QString() : error.message());
    }

    // Reached only on result 0: the code and terminal are saved and synced before the session flag
    // is set.
    LocalSettings& settings = properties_.localSettings();
    settings.setBayiKodu(userCode);
    settings.setTerminal(user_.TerninalNo);
    settings.sync();
    flags_.GirisYapildi = true;
    // SifreDegismeli is only ever set here, never cleared.
    if (password == initialPassword()) {
        flags_.SifreDegismeli = true;
    }
    SignInOutcome outcome = signInOutcome(kSignInOk);
    if (signIn_.restrictionRefused()) {
        outcome.message = customer::unsafeRestrictionMessage();
        outcome.kind = MessageKind::Caution;
    }
    return outcome;
}

bool SignInForm::close(const QString& code, const QString& password, bool local,
                       bool sifreHatirla) {
    // Both boxes are stored on every close, whatever the code or password.
    LocalSettings& settings = properties_.localSettings();
    settings.setLocal(local);
    settings.setPassChk(sifreHatirla);
    settings.sync();
    const QString userCode = code.trimmed();
    // With no code there is no key, so the result is true unless remembering was asked for, since
    // nothing could be kept.
    if (userCode.isEmpty()) {
        return !sifreHatirla;
    }
    const QString key = rememberedPasswordKey(userCode);
    // With remembering on, an empty password forgets the key rather than storing an empty secret
    // and returns true; a failed write returns false.
    if (sifreHatirla && !password.isEmpty()) {
        return secrets_.write(key, password);
    }
    secrets_.remove(key);
    return true;
}

} // namespace trelvanto::shell
