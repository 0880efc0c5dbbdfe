#include "site/procedures/ShellProcedures.h"

#include "common/LockPassword.h"
#include "common/PasswordDigest.h"
#include "db/Database.h"

#include <QRandomGenerator>

namespace trelvanto::site {

namespace {

// ap_CariYetkiGetir(CARIKOD, TERMINALNO): the rights of one customer workstation, one row, or
// no row when the workstation has none (the caller then keeps its defaults).
db::ProcResult cariYetkiGetir(db::Database& db, const db::Params& params) {
    db::ProcResult result;
    result.rows = db.query(
        QStringLiteral(
            "SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, "
            "BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, "
            "MIKTAR_GOSTERME FROM TB_CARIYETKI WHERE CARI_KOD = :CARIKOD AND TERMINAL_NO = "
            ":TERMINALNO"),
        {{QStringLiteral("CARIKOD"), params.text(QStringLiteral("CARIKOD"))},
         {QStringLiteral("TERMINALNO"), params.toInt(QStringLiteral("TERMINALNO"))}});
    return result;
}

// The answers of ap_LoginKontrol (column SONUC).
enum LoginResult : int {
    kLoginOk = 0,
    kLoginDefinitions = 2, // the account has no password for this workstation
    kLoginRefused = 6,     // the account or the workstation is switched off for sign-in
    kLoginWrong = 7,       // unknown code or wrong password
};

// Customer passwords are kept per workstation: sifre1 .. sifre12.
constexpr int kCustomerTerminals = 12;

// A new presence token for `code` on `terminal` (TB_OTURUMANAHTAR, see site/schema/ClientAccess.h);
// the workstation's earlier tokens end. 48 hexadecimal digits from the system's random source.
QString issuePresenceToken(db::Database& db, const QString& code, int terminal) {
    QByteArray bytes(24, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QString token = QString::fromLatin1(bytes.toHex());
    const db::Params key{{QStringLiteral("KOD"), code}, {QStringLiteral("TERMINAL"), terminal}};
    db.exec(
        QStringLiteral("DELETE FROM TB_OTURUMANAHTAR WHERE KOD = :KOD AND TERMINAL = :TERMINAL"),
        key);
    db::Params row = key;
    row.set(QStringLiteral("ANAHTAR"), token);
    db.exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, TERMINAL) VALUES "
                           "(:ANAHTAR, :KOD, :TERMINAL)"),
            row);
    return token;
}

// The out value that carries the presence token of a successful sign-in.
const QString kTokenOut = QStringLiteral("OTURUM");

// A password that matched its older MD5 form is stored in the new form, provided the row still
// holds that digest (a password changed meanwhile stays). `update` sets the column to :YENI where
// the key is :KOD and the column is :ESKI.
void upgradeLegacyPassword(db::Database& db, const QString& update, const QString& code,
                           const QVariant& stored, const QString& password) {
    if (!isLegacyDigest(stored.toString()))
        return;
    db.exec(update, {{QStringLiteral("YENI"), passwordHash(password)},
                     {QStringLiteral("KOD"), code},
                     {QStringLiteral("ESKI"), stored}});
}

// Customer sign-in. The code is a TB_CARISABIT account; the workstation needs its TB_CARIYETKI
// row. Rules, checked in this order:
//   * no account with this code: SONUC 7 with every other column NULL, the same answer as a
//     wrong password, so a mistyped code can be corrected in the open dialog;
//   * TERMINALNO outside 1..12, or no TB_CARIYETKI row for the account and terminal: no row
//     (the client reports that the terminal is not set up);
//   * no password stored for this terminal (sifre<n> NULL or empty): SONUC 2;
//   * the password does not match sifre<n>: SONUC 7 (a matching older MD5 digest is replaced by
//     the new form);
//   * the account (TB_CARISABIT.GIRIS_AKTIF) or the workstation (TB_CARIYETKI.AKTIF) is switched
//     off: SONUC 6; checked after the password so that only the account's owner learns it;
//   * otherwise SONUC 0.
// The account columns come back with every SONUC once the account is known.
db::ProcResult customerLogin(db::Database& db, const QString& code, const QString& password,
                             int terminal, bool issueToken) {
    const QStringList columns{QStringLiteral("SONUC"),   QStringLiteral("CARIDURUM"),
                              QStringLiteral("PLSKODU"), QStringLiteral("IS_KARGOLIMIT"),
                              QStringLiteral("BYEDEK"),  QStringLiteral("FYEDEK"),
                              QStringLiteral("SYEDEK"),  QStringLiteral("IADEYETKI")};
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    const db::Params key{{QStringLiteral("KOD"), code}, {QStringLiteral("TERMINAL"), terminal}};
    if (db.backend() == db::Backend::PostgreSQL) {
        // The client role cannot read the passwords: the owner's function answers, and on
        // success records who this connection is (the rows it may see).
        db::Params check = key;
        check.set(QStringLiteral("PASS"), password);
        check.set(QStringLiteral("ISSUE"), issueToken ? 1 : 0);
        const db::Row checked =
            db.query(QStringLiteral("SELECT sonuc, anahtar FROM site_customer_sign_in(:KOD, :PASS, "
                                    ":TERMINAL, :ISSUE = 1)"),
                     check)
                .row(0);
        const QVariant answer = checked.value(QStringLiteral("sonuc"));
        if (answer.isNull())
            return result;
        if (!checked.isNull(QStringLiteral("anahtar")))
            result.out.insert(kTokenOut, checked.text(QStringLiteral("anahtar")));
        const db::RecordSet account = db.query(
            QStringLiteral("SELECT CARI_DURUMU, PLASIYER_KODU, IS_KARGOLIMIT, BYEDEK, FYEDEK, "
                           "SYEDEK, IADEYETKI FROM TB_CARISABIT WHERE CARI_KOD = :KOD"),
            key);
        QVariantList values(columns.size());
        values[0] = answer.toInt();
        for (qsizetype i = 1; !account.isEmpty() && i < columns.size(); ++i)
            values[i] = account.at(0, static_cast<int>(i - 1));
        result.rows.appendRow(values);
        return result;
    }
    const db::RecordSet account = db.query(
        QStringLiteral("SELECT CARI_DURUMU, PLASIYER_KODU, IS_KARGOLIMIT, BYEDEK, FYEDEK, SYEDEK, "
                       "IADEYETKI, GIRIS_AKTIF, sifre1, sifre2, sifre3, sifre4, sifre5, sifre6, "
                       "sifre7, sifre8, sifre9, sifre10, sifre11, sifre12 FROM TB_CARISABIT "
                       "WHERE CARI_KOD = :KOD"),
        key);
    if (account.isEmpty()) {
        QVariantList values(columns.size());
        values[0] = int(kLoginWrong);
        result.rows.appendRow(values);
        return result;
    }
    if (terminal < 1 || terminal > kCustomerTerminals) {
        return result;
    }
    const db::RecordSet workstation = db.query(
        QStringLiteral("SELECT AKTIF FROM TB_CARIYETKI WHERE CARI_KOD = :KOD AND TERMINAL_NO = "
                       ":TERMINAL"),
        key);
    if (workstation.isEmpty()) {
        return result;
    }
    const db::Row row = account.row(0);
    const QString column = QStringLiteral("sifre") + QString::number(terminal);
    const QString stored = row.text(column);
    int answer = kLoginOk;
    if (stored.trimmed().isEmpty()) {
        answer = kLoginDefinitions;
    } else if (!passwordMatches(stored, password)) {
        answer = kLoginWrong;
    } else {
        // The column name comes from the terminal number checked against 1..12 above.
        upgradeLegacyPassword(db,
                              QStringLiteral("UPDATE TB_CARISABIT SET %1 = :YENI WHERE CARI_KOD = "
                                             ":KOD AND %1 = :ESKI")
                                  .arg(column),
                              code, row.value(column), password);
    }
    if (answer == kLoginOk && (!row.toBool(QStringLiteral("GIRIS_AKTIF")) ||
                               !workstation.row(0).toBool(QStringLiteral("AKTIF")))) {
        answer = kLoginRefused;
    }
    if (answer == kLoginOk && issueToken)
        result.out.insert(kTokenOut, issuePresenceToken(db, code, terminal));
    result.rows.appendRow(
        {answer, row.value(QStringLiteral("CARI_DURUMU")),
         row.value(QStringLiteral("PLASIYER_KODU")), row.value(QStringLiteral("IS_KARGOLIMIT")),
         row.value(QStringLiteral("BYEDEK")), row.value(QStringLiteral("FYEDEK")),
         row.value(QStringLiteral("SYEDEK")), row.value(QStringLiteral("IADEYETKI"))});
    return result;
}

// The representative's sign-in on PostgreSQL: the owner's function checks the password and gives
// the ERP password with a successful answer; the other columns are the client's to read.
db::ProcResult representativeLoginOnServer(db::Database& db, const QString& code,
                                           const QString& password, bool issueToken,
                                           const QStringList& columns) {
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    const db::Params key{{QStringLiteral("KOD"), code}};
    db::Params check = key;
    check.set(QStringLiteral("PASS"), password);
    check.set(QStringLiteral("ISSUE"), issueToken ? 1 : 0);
    const db::RecordSet answer =
        db.query(QStringLiteral("SELECT sonuc, erp_password, anahtar FROM "
                                "site_representative_sign_in(:KOD, :PASS, :ISSUE = 1)"),
                 check);
    const int sonuc = answer.row(0).toInt(QStringLiteral("sonuc"));
    if (!answer.row(0).isNull(QStringLiteral("anahtar")))
        result.out.insert(kTokenOut, answer.row(0).text(QStringLiteral("anahtar")));
    QVariantList values(columns.size());
    values[0] = sonuc;
    const db::RecordSet account = db.query(
        QStringLiteral("SELECT PLASIYER_KODU AS PLSKODU, NETSISADI, KULLANICITIPI, PLSKISIT, "
                       "ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, "
                       "ISOZELFIYAT, BYEDEK, FYEDEK, SYEDEK, IADEYETKI FROM tb_plasiyer "
                       "WHERE plasiyer_giris_kodu = :KOD"),
        key);
    if (!account.isEmpty()) {
        const db::Row row = account.row(0);
        for (qsizetype i = 1; i < columns.size(); ++i) {
            const QString& column = columns.at(i);
            if (column == QLatin1String("NETSISFIFRE"))
                values[i] = sonuc == kLoginOk ? answer.row(0).value(QStringLiteral("erp_password"))
                                              : QVariant();
            else if (column == QLatin1String("NETSISADI") && sonuc != kLoginOk)
                values[i] = QVariant();
            else
                values[i] = row.value(column);
        }
    }
    result.rows.appendRow(values);
    return result;
}

// Representative and office-user sign-in against tb_plasiyer (plasiyer_giris_kodu). The
// terminal number plays no part. Rules, checked in this order:
//   * no account with this code: SONUC 7 with every other column NULL (as for customers);
//   * no password stored (sifre NULL or empty): SONUC 2;
//   * the password does not match: SONUC 7 (a matching older MD5 digest is replaced by the new
//     form);
//   * the account is switched off (GIRIS_AKTIF 0): SONUC 6;
//   * otherwise SONUC 0.
// The account columns come back with every SONUC (PLSKISIT included: the client appends it on
// each attempt), except the ERP login NETSISADI and NETSISFIFRE, which only a successful sign-in
// receives. NETSISFIFRE stays in the site's text encoding; the client decodes it.
db::ProcResult representativeLogin(db::Database& db, const QString& code, const QString& password,
                                   bool issueToken) {
    const QStringList columns{
        QStringLiteral("SONUC"),           QStringLiteral("PLSKODU"),
        QStringLiteral("NETSISADI"),       QStringLiteral("NETSISFIFRE"),
        QStringLiteral("KULLANICITIPI"),   QStringLiteral("PLSKISIT"),
        QStringLiteral("ISK_ISACTIVE"),    QStringLiteral("ISKKISIT_ISACTIVE"),
        QStringLiteral("SIPARIS_MESSAGE"), QStringLiteral("POS_MESSAGE"),
        QStringLiteral("ISOZELFIYAT"),     QStringLiteral("BYEDEK"),
        QStringLiteral("FYEDEK"),          QStringLiteral("SYEDEK"),
        QStringLiteral("IADEYETKI")};
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    if (db.backend() == db::Backend::PostgreSQL)
        return representativeLoginOnServer(db, code, password, issueToken, columns);
    const db::RecordSet account = db.query(
        QStringLiteral("SELECT sifre, PLASIYER_KODU, NETSISADI, NETSISFIFRE, KULLANICITIPI, "
                       "PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, "
                       "ISOZELFIYAT, BYEDEK, FYEDEK, SYEDEK, IADEYETKI, GIRIS_AKTIF "
                       "FROM tb_plasiyer WHERE plasiyer_giris_kodu = :KOD"),
        {{QStringLiteral("KOD"), code}});
    if (account.isEmpty()) {
        QVariantList values(columns.size());
        values[0] = int(kLoginWrong);
        result.rows.appendRow(values);
        return result;
    }
    const db::Row row = account.row(0);
    const QString stored = row.text(QStringLiteral("sifre"));
    int answer = kLoginOk;
    if (stored.trimmed().isEmpty()) {
        answer = kLoginDefinitions;
    } else if (!passwordMatches(stored, password)) {
        answer = kLoginWrong;
    } else {
        upgradeLegacyPassword(db,
                              QStringLiteral("UPDATE tb_plasiyer SET sifre = :YENI WHERE "
                                             "plasiyer_giris_kodu = :KOD AND sifre = :ESKI"),
                              code, row.value(QStringLiteral("sifre")), password);
        if (!row.toBool(QStringLiteral("GIRIS_AKTIF")))
            answer = kLoginRefused;
    }
    if (answer == kLoginOk && issueToken)
        result.out.insert(kTokenOut, issuePresenceToken(db, code, 1));
    QVariantList values;
    values.reserve(columns.size());
    values.append(answer);
    for (qsizetype i = 1; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        const bool erpLogin =
            column == QLatin1String("NETSISADI") || column == QLatin1String("NETSISFIFRE");
        if (erpLogin && answer != kLoginOk) {
            values.append(QVariant());
        } else {
            values.append(row.value(
                column == QLatin1String("PLSKODU") ? QStringLiteral("PLASIYER_KODU") : column));
        }
    }
    result.rows.appendRow(values);
    return result;
}

// ap_LoginKontrol(GIRISKODU, PASS, TERMINALNO, ISPLASIYER, ISKONTROL): checks a sign-in and
// returns one row with SONUC and the account's columns, or no row when a customer's workstation
// is not set up. PASS is the typed password itself (see common/PasswordDigest.h). ISPLASIYER
// chooses the representative accounts (tb_plasiyer) over the customer accounts (TB_CARISABIT).
// ISKONTROL marks a check that is not a sign-in; it does not change the answer. A successful
// sign-in (not a check) issues a presence token for the code and terminal (terminal 1 for
// representatives), returned as the out value OTURUM: the presence service accepts the
// workstation's identity line only with it. Besides that token, the only write is the
// replacement of a matching older digest by the new form.
db::ProcResult loginKontrol(db::Database& db, const db::Params& params) {
    const QString code = params.text(QStringLiteral("GIRISKODU"));
    const QString password = params.text(QStringLiteral("PASS"));
    const bool issueToken = !params.toBool(QStringLiteral("ISKONTROL"));
    if (params.toBool(QStringLiteral("ISPLASIYER"))) {
        return representativeLogin(db, code, password, issueToken);
    }
    return customerLogin(db, code, password, params.toInt(QStringLiteral("TERMINALNO")),
                         issueToken);
}

db::ProcResult oneAnswer(const QVariant& answer) {
    db::ProcResult result;
    result.rows = db::RecordSet({QStringLiteral("SONUC")});
    result.rows.appendRow({answer});
    return result;
}

// ap_SifreDegistir(ISPLASIYER, KOD, TERMINAL, ESKI, YENI): one's own password change. SONUC 1 when
// ESKI was the stored password and YENI is stored now (in the new form, written only over the
// value just checked), else 0: wrong old password, unknown account, a customer terminal outside
// 1..12, an empty new password, or a password changed meanwhile.
db::ProcResult sifreDegistir(db::Database& db, const db::Params& params) {
    const bool representative = params.toBool(QStringLiteral("ISPLASIYER"));
    const QString code = params.text(QStringLiteral("KOD"));
    const int terminal = params.toInt(QStringLiteral("TERMINAL"));
    const QString oldPassword = params.text(QStringLiteral("ESKI"));
    const QString newPassword = params.text(QStringLiteral("YENI"));
    if (db.backend() == db::Backend::PostgreSQL) {
        const bool changed =
            db.scalar(QStringLiteral("SELECT site_change_password(:ISPLASIYER = 1, :KOD, "
                                     ":TERMINAL, :ESKI, :YENI)"),
                      {{QStringLiteral("ISPLASIYER"), representative ? 1 : 0},
                       {QStringLiteral("KOD"), code},
                       {QStringLiteral("TERMINAL"), terminal},
                       {QStringLiteral("ESKI"), oldPassword},
                       {QStringLiteral("YENI"), newPassword}})
                .toBool();
        return oneAnswer(changed ? 1 : 0);
    }
    if (newPassword.isEmpty())
        return oneAnswer(0);
    QString read;
    QString write;
    if (representative) {
        read = QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = :KOD");
        write = QStringLiteral("UPDATE tb_plasiyer SET sifre = :SIFRE WHERE plasiyer_giris_kodu = "
                               ":KOD AND sifre = :OKUNAN");
    } else if (terminal >= 1 && terminal <= kCustomerTerminals) {
        // The column name comes from the terminal number checked against 1..12.
        const QString column = QStringLiteral("sifre") + QString::number(terminal);
        read = QStringLiteral("SELECT %1 FROM TB_CARISABIT WHERE CARI_KOD = :KOD").arg(column);
        write = QStringLiteral("UPDATE TB_CARISABIT SET %1 = :SIFRE WHERE CARI_KOD = :KOD AND "
                               "%1 = :OKUNAN")
                    .arg(column);
    } else {
        return oneAnswer(0);
    }
    const db::RecordSet stored = db.query(read, {{QStringLiteral("KOD"), code}});
    const QVariant storedValue = stored.isEmpty() ? QVariant() : stored.at(0, 0);
    if (storedValue.isNull() || !passwordMatches(storedValue.toString(), oldPassword))
        return oneAnswer(0);
    const int rows = db.exec(write, {{QStringLiteral("KOD"), code},
                                     {QStringLiteral("SIFRE"), passwordHash(newPassword)},
                                     {QStringLiteral("OKUNAN"), storedValue.toString()}});
    return oneAnswer(rows == 1 ? 1 : 0);
}

// ap_SiparisKilitle(SIPARISNO, SIFRE, ACIKLAMA, KULLANICI): locks a waiting order ('H' or 'X',
// not locked) under a password kept only as its digest (common/LockPassword.h). SONUC 1 locked,
// 0 not (an empty password locks nothing).
db::ProcResult siparisKilitle(db::Database& db, const db::Params& params) {
    const QString password = params.text(QStringLiteral("SIFRE"));
    db::Params bound{{QStringLiteral("SIPARISNO"), params.toInt(QStringLiteral("SIPARISNO"))},
                     {QStringLiteral("SIFRE"), password},
                     {QStringLiteral("ACIKLAMA"), params.text(QStringLiteral("ACIKLAMA"))},
                     {QStringLiteral("KULLANICI"), params.text(QStringLiteral("KULLANICI"))}};
    if (db.backend() == db::Backend::PostgreSQL)
        return oneAnswer(db.scalar(QStringLiteral("SELECT site_lock_order(:SIPARISNO, :SIFRE, "
                                                  ":ACIKLAMA, :KULLANICI)"),
                                   bound)
                                 .toBool()
                             ? 1
                             : 0);
    if (password.isEmpty())
        return oneAnswer(0);
    bound.set(QStringLiteral("SIFRE"), hashLockPassword(password));
    const int rows =
        db.exec(QStringLiteral("UPDATE tb_siparis SET kilitli = 'E', kilit_sifre = :SIFRE, "
                               "kilit_aciklama = :ACIKLAMA, kilit_kullanici = :KULLANICI "
                               "WHERE siparis_no = :SIPARISNO AND kilitli <> 'E' AND "
                               "onaylanmis IN ('H', 'X')"),
                bound);
    return oneAnswer(rows == 1 ? 1 : 0);
}

// ap_SiparisKilitAc(SIPARISNO, SIFRE): SONUC 2 unlocked, 1 wrong password (nothing changes),
// 0 the order is not locked (or no longer: unlocked by someone else meanwhile).
db::ProcResult siparisKilitAc(db::Database& db, const db::Params& params) {
    const db::Params bound{{QStringLiteral("SIPARISNO"), params.toInt(QStringLiteral("SIPARISNO"))},
                           {QStringLiteral("SIFRE"), params.text(QStringLiteral("SIFRE"))}};
    if (db.backend() == db::Backend::PostgreSQL)
        return oneAnswer(
            db.scalar(QStringLiteral("SELECT site_unlock_order(:SIPARISNO, :SIFRE)"), bound)
                .toInt());
    const db::RecordSet stored = db.query(
        QStringLiteral("SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = :SIPARISNO AND "
                       "kilitli = 'E'"),
        {{QStringLiteral("SIPARISNO"), bound.value(QStringLiteral("SIPARISNO"))}});
    if (stored.isEmpty())
        return oneAnswer(0);
    const QString digest = stored.row(0).text(QStringLiteral("kilit_sifre"));
    if (!lockPasswordMatches(params.text(QStringLiteral("SIFRE")), digest))
        return oneAnswer(1);
    const int rows =
        db.exec(QStringLiteral("UPDATE tb_siparis SET kilitli = 'H', kilit_sifre = '' WHERE "
                               "siparis_no = :SIPARISNO AND kilitli = 'E' AND "
                               "COALESCE(kilit_sifre, '') = :SIFRE"),
                {{QStringLiteral("SIPARISNO"), bound.value(QStringLiteral("SIPARISNO"))},
                 {QStringLiteral("SIFRE"), digest}});
    return oneAnswer(rows == 1 ? 2 : 0);
}

} // namespace

void addShellProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_CariYetkiGetir"), cariYetkiGetir);
    registry.add(QStringLiteral("ap_LoginKontrol"), loginKontrol);
    registry.add(QStringLiteral("ap_SifreDegistir"), sifreDegistir);
    registry.add(QStringLiteral("ap_SiparisKilitle"), siparisKilitle);
    registry.add(QStringLiteral("ap_SiparisKilitAc"), siparisKilitAc);
}

} // namespace trelvanto::site
