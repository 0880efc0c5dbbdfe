#include "site/procedures/ShellProcedures.h"

#include "common/PasswordDigest.h"
#include "db/Database.h"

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
                             int terminal) {
    const QStringList columns{QStringLiteral("SONUC"),   QStringLiteral("CARIDURUM"),
                              QStringLiteral("PLSKODU"), QStringLiteral("IS_KARGOLIMIT"),
                              QStringLiteral("BYEDEK"),  QStringLiteral("FYEDEK"),
                              QStringLiteral("SYEDEK"),  QStringLiteral("IADEYETKI")};
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    const db::Params key{{QStringLiteral("KOD"), code}, {QStringLiteral("TERMINAL"), terminal}};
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
    result.rows.appendRow(
        {answer, row.value(QStringLiteral("CARI_DURUMU")),
         row.value(QStringLiteral("PLASIYER_KODU")), row.value(QStringLiteral("IS_KARGOLIMIT")),
         row.value(QStringLiteral("BYEDEK")), row.value(QStringLiteral("FYEDEK")),
         row.value(QStringLiteral("SYEDEK")), row.value(QStringLiteral("IADEYETKI"))});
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
db::ProcResult representativeLogin(db::Database& db, const QString& code, const QString& password) {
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
// ISKONTROL marks a check that is not a sign-in; it does not change the answer. The only write
// is the replacement of a matching older digest by the new form.
db::ProcResult loginKontrol(db::Database& db, const db::Params& params) {
    const QString code = params.text(QStringLiteral("GIRISKODU"));
    const QString password = params.text(QStringLiteral("PASS"));
    if (params.toBool(QStringLiteral("ISPLASIYER"))) {
        return representativeLogin(db, code, password);
    }
    return customerLogin(db, code, password, params.toInt(QStringLiteral("TERMINALNO")));
}

} // namespace

void addShellProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_CariYetkiGetir"), cariYetkiGetir);
    registry.add(QStringLiteral("ap_LoginKontrol"), loginKontrol);
}

} // namespace trelvanto::site
