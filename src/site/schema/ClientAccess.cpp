#include "site/schema/ClientAccess.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSet>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace trelvanto::site {

namespace {

// Columns the client reads but changes only through the check functions (an order's lock).
const QHash<QString, QStringList>& functionWrittenColumns() {
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("tb_siparis"),
         {QStringLiteral("kilitli"), QStringLiteral("kilit_aciklama"),
          QStringLiteral("kilit_kullanici")}},
    };
    return columns;
}

// Tables the client role gets no right on at all.
bool ownerOnlyTable(const QString& table) {
    return table == QLatin1String("tb_oturumanahtar") ||
           table == QLatin1String("tb_oturumkimlik") || table == QLatin1String("tb_baglantikimlik");
}

// Sign-in accounts: the client changes only the user's own grid column settings (kl_...);
// rights, types and restrictions are the office's, set with the owner's login.
bool settingsOnlyTable(const QString& table) {
    return table == QLatin1String("tb_carisabit") || table == QLatin1String("tb_plasiyer");
}

// The check functions the client calls (the rest of the site's functions are plain ones). The
// sign-in checks without an identity (site_customer_login, site_representative_login) are the
// owner's: the client signs in through the functions that also give the connection its identity.
const char* const kCheckFunctions[] = {
    "site_change_password(boolean, text, integer, text, text)",
    "site_statement_password(text, integer, text)",
    "site_lock_order(integer, text, text, text)",
    "site_unlock_order(integer, text)",
    "site_erp_user_check(text, text)",
    "site_customer_sign_in(text, text, integer, boolean)",
    "site_representative_sign_in(text, text, boolean)",
    "site_attach_session(text)",
    "site_visible_accounts()",
    "site_identity_code()",
    "site_identity_kind()",
    "site_order_of_visible(integer, text)",
    "site_customer_account(text)",
};

// A customer-owned table and the expression of its rows' account.
struct OwnedRows {
    const char* table;
    const char* account;        // the column naming the row's account
    const char* writer;         // a column holding the writer's own code, or empty
    const char* written;        // what a written row must meet besides, or empty
    const char* open = nullptr; // rows of no customer, which every sign-in reads
};

const OwnedRows kOwnedRows[] = {
    {"tb_sepet", "cari_kodu", "", ""},
    {"tb_siparis", "cari_kodu", "", ""},
    // An order line carries its order's account (the placement and the ERP write it); a written
    // line must belong to a visible order of that account.
    {"tb_siparisdetay", "cari_kodu", "", "site_order_of_visible(siparis_no, cari_kodu)"},
    {"tb_stoktakiplistesi", "cari_kodu", "", ""},
    {"tb_tahsilatlistesi", "tl_carikod", "", ""},
    // a request without a customer stays its writer's
    {"tb_isteksikayet", "cari_kod", "kayitid", ""},
    {"tb_odemeistek", "cari_kod", "", ""},
    {"tb_iadeistek", "cari_kod", "", ""},
    {"tblcahar", "cari_kod", "", ""},
    {"tblfatuirs", "cari_kodu", "", ""},
    // the customer cards, their terminals and what hangs on an account besides
    {"tb_carisabit", "cari_kod", "", ""},
    {"tb_cariyetki", "cari_kod", "", ""},
    {"tblcasabit", "cari_kod", "", ""},
    {"tb_ziyaret", "cari_kod", "", ""},
    {"tb_ebelge", "cari_kod", "", ""},
    {"tb_kargotakip", "cari_kod", "", ""},
    {"tb_sanalposodeme", "cari_kod", "", ""},
    {"tb_puan", "cari_kod", "", ""},
    {"tb_siparis_temp", "cari_kodu", "", ""},
    {"tb_siparisbakiyeislem", "cari_kod", "", ""},
    {"tblceksenet", "cari_kod", "", ""},
    // the ERP's customer orders and their lines; the distributor's own orders to suppliers are
    // no customer's (every stock state "on the way" reads them)
    {"tblsipamas", "cari_kodu", "", "", "ftirsip = '7'"},
    {"tblsipatra", "sthar_carikod", "", "", "sthar_gckod = 'G'"},
    // the stock movements: a customer's sales and returns are its own; purchases from suppliers
    // and movements of no account are every sign-in's (the representatives' movement windows
    // show the arrivals). The site-wide counts read VW_STOK_HAREKET_OZET, which has no account.
    {"tblsthar", "sthar_carikod", "", "",
     "sthar_carikod IS NULL OR sthar_carikod = '' OR sthar_gckod = 'G' AND NOT "
     "site_customer_account(sthar_carikod)"},
    // who is on line (the presence service writes it with the owner's login)
    {"tb_onlinekullanici", "kullanici_kodu", "", ""},
};

// Tables read by something else than an account: a condition's discount rates belong to the
// customers that have the condition on their cards, so a workstation reads the conditions of the
// customer cards it sees (an office user every condition).
struct DerivedRows {
    const char* table;
    const char* visible;
};

const DerivedRows kDerivedRows[] = {
    {"tb_kosuliskonto", "'*' = ANY ((SELECT site_visible_accounts())::text[]) OR kosul_kodu IN "
                        "(SELECT c.kosul_kodu FROM tb_carisabit c)"},
};

// Tables whose rows only a connection signed in as an office user changes; the others read them
// (within their accounts where kOwnedRows names the table).
struct OfficeWrites {
    const char* table;
    bool inserts; // inserts too, not only updates and deletes
};

const OfficeWrites kOfficeWrites[] = {
    // the ERP tables the transfer, the waybills and the closing write
    {"tblserino", true},
    {"tblsipamas", true},
    {"tblsipatra", true},
    {"tblfatuirs", true},
    {"tblfatuek", true},
    {"tblsthar", true},
    {"tblstokph", true},
    // placed orders: a customer or representative places them; approval, correction, locking
    // and transfer are the office's (the lock functions run as the owner)
    {"tb_siparis", false},
    {"tb_siparisdetay", false},
};

// Views over protected tables that carry no account (sums per product and day): they read every
// row with the owner's rights, as the site-wide pages need.
bool accountFreeView(const QString& view) {
    return view == QLatin1String("vw_stok_hareket_ozet");
}

bool isOwnedTable(const char* table) {
    for (const OwnedRows& rows : kOwnedRows)
        if (qstrcmp(rows.table, table) == 0)
            return true;
    return false;
}

// One call of site_visible_accounts() per statement (an init plan), then an array test per row:
// the row's account or "*" (every account) among the visible ones.
QString policyExpression(const OwnedRows& rows) {
    QString expression =
        QStringLiteral("ARRAY[CAST(%1 AS text), '*'] && (SELECT site_visible_accounts())::text[]")
            .arg(QString::fromLatin1(rows.account));
    if (*rows.writer != 0)
        expression += QStringLiteral(" OR %1 = (SELECT site_identity_code())")
                          .arg(QString::fromLatin1(rows.writer));
    if (rows.open != nullptr)
        expression += QStringLiteral(" OR (%1) AND (SELECT site_identity_code()) IS NOT NULL")
                          .arg(QString::fromLatin1(rows.open));
    return expression;
}

// The policy of the rows that a client writes.
QString checkExpression(const OwnedRows& rows) {
    if (*rows.written == 0)
        return policyExpression(rows);
    return QStringLiteral("(%1) AND %2")
        .arg(policyExpression(rows), QString::fromLatin1(rows.written));
}

// Enables row-level security on `table` and (re)creates its policy `name` with `body` (what
// follows the policy's name and table).
void replacePolicy(db::Database& owner, const QString& table, const QString& name,
                   const QString& body) {
    const bool exists = owner
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_policies WHERE "
                                                   "schemaname = current_schema() AND tablename = "
                                                   ":T AND policyname = :P"),
                                    {{QStringLiteral("T"), table}, {QStringLiteral("P"), name}})
                            .toInt() > 0;
    owner.execScript(
        QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY;%2"
                       "CREATE POLICY %3 ON %1 %4")
            .arg(table,
                 exists ? QStringLiteral("DROP POLICY %1 ON %2;").arg(name, table) : QString(),
                 name, body));
}

QString columnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(quotedIdentifier(column));
    return quoted.join(QStringLiteral(", "));
}

// The password as the server's own verifier (SCRAM), so the statement carries no password.
QString passwordVerifier(db::Database& owner, const QString& role, const QString& password) {
    const QVariant handle = owner.handle().driver()->handle();
    PGconn* connection = nullptr;
    // The driver hands out its libpq connection ("PGconn*", spelt "pg_conn*" by some builds).
    const QByteArray type(handle.isValid() ? handle.typeName() : "");
    if (type == "PGconn*" || type == "pg_conn*")
        connection = *static_cast<PGconn* const*>(handle.data());
    if (connection == nullptr)
        throw db::DbError(QStringLiteral("Şifre için sunucu bağlantısına erişilemedi (%1).")
                              .arg(QString::fromLatin1(handle.typeName())));
    char* verifier = PQencryptPasswordConn(connection, password.toUtf8().constData(),
                                           role.toUtf8().constData(), nullptr);
    if (verifier == nullptr)
        throw db::DbError(QStringLiteral("Rol şifresi hazırlanamadı: %1")
                              .arg(QString::fromUtf8(PQerrorMessage(connection)).trimmed()));
    QString text = QString::fromUtf8(verifier);
    PQfreemem(verifier);
    return text.replace(u'\'', QStringLiteral("''"));
}

} // namespace

void applyRowSecurity(db::Database& owner) {
    if (owner.backend() != db::Backend::PostgreSQL)
        return;
    QStringList names;
    for (const OwnedRows& rows : kOwnedRows) {
        const QString table = QString::fromLatin1(rows.table);
        const QString expression = policyExpression(rows);
        const QString check = checkExpression(rows);
        replacePolicy(owner, table, QStringLiteral("site_hesap"),
                      QStringLiteral("USING (%1) WITH CHECK (%2)").arg(expression, check));
        names.append(u'\'' + table + u'\'');
    }
    for (const DerivedRows& rows : kDerivedRows) {
        const QString table = QString::fromLatin1(rows.table);
        replacePolicy(
            owner, table, QStringLiteral("site_gorunen"),
            QStringLiteral("FOR SELECT USING (%1)").arg(QString::fromLatin1(rows.visible)));
        names.append(u'\'' + table + u'\'');
    }
    // The office's writes: restrictive policies, so they hold beside the account policy; a table
    // without one reads freely.
    const QString office = QStringLiteral("(SELECT site_identity_kind()) = 'O'");
    QSet<QString> existing; // "table.policy"
    for (const db::Row& row : owner.query(QStringLiteral(
             "SELECT lower(tablename) || '.' || policyname AS p FROM pg_policies WHERE "
             "schemaname = current_schema()")))
        existing.insert(row.text(QStringLiteral("p")));
    for (const OfficeWrites& writes : kOfficeWrites) {
        const QString table = QString::fromLatin1(writes.table);
        QString script = QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY;").arg(table);
        for (const char* policy :
             {"site_okuma", "site_ofis_ekle", "site_ofis_degistir", "site_ofis_sil"})
            if (existing.contains(table + u'.' + QString::fromLatin1(policy)))
                script +=
                    QStringLiteral("DROP POLICY %1 ON %2;").arg(QString::fromLatin1(policy), table);
        if (!isOwnedTable(writes.table))
            script += QStringLiteral("CREATE POLICY site_okuma ON %1 USING (true) WITH CHECK "
                                     "(true);")
                          .arg(table);
        if (writes.inserts)
            script += QStringLiteral("CREATE POLICY site_ofis_ekle ON %1 AS RESTRICTIVE FOR "
                                     "INSERT WITH CHECK (%2);")
                          .arg(table, office);
        script +=
            QStringLiteral("CREATE POLICY site_ofis_degistir ON %1 AS RESTRICTIVE FOR UPDATE "
                           "USING (%2);CREATE POLICY site_ofis_sil ON %1 AS RESTRICTIVE FOR DELETE "
                           "USING (%2)")
                .arg(table, office);
        owner.execScript(script);
    }
    // Views over those tables (and views over such views) read with the reader's rights, so
    // the policies hold through them.
    QSet<QString> done;
    for (;;) {
        const db::RecordSet views = owner.query(
            QStringLiteral(
                "SELECT DISTINCT lower(v.relname) AS name FROM pg_rewrite r "
                "JOIN pg_class v ON v.oid = r.ev_class "
                "JOIN pg_depend d ON d.objid = r.oid AND d.classid = 'pg_rewrite'::regclass "
                "AND d.refclassid = 'pg_class'::regclass "
                "JOIN pg_class t ON t.oid = d.refobjid "
                "WHERE v.relkind = 'v' AND t.oid <> v.oid "
                "AND v.relnamespace = to_regnamespace(current_schema()) "
                "AND t.relnamespace = v.relnamespace AND lower(t.relname) IN (%1)")
                .arg(names.join(u',')));
        bool added = false;
        for (const db::Row& row : views) {
            const QString view = row.text(QStringLiteral("name"));
            if (done.contains(view))
                continue;
            done.insert(view);
            if (accountFreeView(view)) {
                owner.execScript(QStringLiteral("ALTER VIEW %1 SET (security_invoker = false)")
                                     .arg(quotedIdentifier(view)));
                continue;
            }
            owner.execScript(QStringLiteral("ALTER VIEW %1 SET (security_invoker = true)")
                                 .arg(quotedIdentifier(view)));
            names.append(u'\'' + view + u'\'');
            added = true;
        }
        if (!added)
            break;
    }
}

bool attachSession(db::Database& site, const QString& token) {
    if (site.backend() != db::Backend::PostgreSQL)
        return true;
    return site
        .scalar(QStringLiteral("SELECT site_attach_session(:ANAHTAR)"),
                {{QStringLiteral("ANAHTAR"), token}})
        .toBool();
}

QString quotedIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString ownerSearchPath(db::Database& db, const QStringList& also) {
    QStringList path{
        quotedIdentifier(db.scalar(QStringLiteral("SELECT current_schema()")).toString())};
    for (const QString& schema : also)
        path.append(quotedIdentifier(schema));
    path.append(QStringLiteral("pg_temp"));
    return path.join(QStringLiteral(", "));
}

const std::vector<std::pair<QString, QString>>& secretColumns() {
    static const std::vector<std::pair<QString, QString>> columns = [] {
        std::vector<std::pair<QString, QString>> out;
        for (int terminal = 1; terminal <= 12; ++terminal)
            out.emplace_back(QStringLiteral("tb_carisabit"),
                             QStringLiteral("sifre") + QString::number(terminal));
        out.emplace_back(QStringLiteral("tb_plasiyer"), QStringLiteral("sifre"));
        out.emplace_back(QStringLiteral("tb_plasiyer"), QStringLiteral("netsisfifre"));
        out.emplace_back(QStringLiteral("tblkullanici"), QStringLiteral("sifre"));
        out.emplace_back(QStringLiteral("tb_ayarlar"), QStringLiteral("vtsunucu_password"));
        out.emplace_back(QStringLiteral("tb_siparis"), QStringLiteral("kilit_sifre"));
        return out;
    }();
    return columns;
}

const QStringList& clientWrittenTables() {
    static const QStringList tables{
        // catalogue: search log and index, corrections, equivalents, complementary groups
        QStringLiteral("tb_arama"),
        QStringLiteral("tb_aramakimlik"),
        QStringLiteral("tb_stokdegisim"),
        QStringLiteral("tb_robot"),
        QStringLiteral("tb_stoksabit"),
        QStringLiteral("tb_tamamlayici_urun"),
        QStringLiteral("tb_tamamlayici_urundetay"),
        // basket, orders, follow list, balance operations
        QStringLiteral("tb_sepet"),
        QStringLiteral("tb_siparis"),
        QStringLiteral("tb_siparisdetay"),
        QStringLiteral("tb_siparis_temp"),
        QStringLiteral("tb_siparisbakiyeislem"),
        QStringLiteral("tb_stoktakiplistesi"),
        // accounts, payments, requests, notices
        QStringLiteral("tb_tahsilatlistesi"),
        QStringLiteral("tb_ziyaret"),
        QStringLiteral("tb_odemeistek"),
        QStringLiteral("tb_odemeistekdetay"),
        QStringLiteral("tb_sanalposodeme"),
        QStringLiteral("tb_iadeistek"),
        QStringLiteral("tb_isteksikayet"),
        QStringLiteral("tb_reklamdetay"),
        // the ERP documents the transfer and the waybills write
        QStringLiteral("tblserino"),
        QStringLiteral("tblsipamas"),
        QStringLiteral("tblsipatra"),
        QStringLiteral("tblfatuirs"),
        QStringLiteral("tblfatuek"),
        QStringLiteral("tblsthar"),
        QStringLiteral("tblstokph"),
        // the users' own grid column settings (kl_ columns only)
        QStringLiteral("tb_carisabit"),
        QStringLiteral("tb_plasiyer"),
    };
    return tables;
}

void ensureClientRole(db::Database& owner, const QString& role, const QString& password) {
    if (owner.backend() != db::Backend::PostgreSQL)
        return;
    const bool exists =
        owner
            .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :ROL"),
                    {{QStringLiteral("ROL"), role}})
            .toInt() > 0;
    if (exists && password.isEmpty())
        return;
    if (password.isEmpty())
        throw db::DbError(
            QStringLiteral("'%1' rolü yok; oluşturmak için bir şifre gerekli.").arg(role));
    const QString verifier = passwordVerifier(owner, role, password);
    owner.execScript((exists ? QStringLiteral("ALTER ROLE %1 WITH LOGIN PASSWORD '%2'")
                             : QStringLiteral("CREATE ROLE %1 WITH LOGIN NOSUPERUSER NOCREATEDB "
                                              "NOCREATEROLE NOREPLICATION PASSWORD '%2'"))
                         .arg(quotedIdentifier(role), verifier));
}

QStringList clientRolesOf(db::Database& owner) {
    if (owner.backend() != db::Backend::PostgreSQL)
        return {};
    QStringList roles;
    const db::RecordSet rows = owner.query(QStringLiteral(
        "SELECT DISTINCT r.rolname FROM pg_namespace n CROSS JOIN aclexplode(n.nspacl) a "
        "JOIN pg_roles r ON r.oid = a.grantee WHERE n.nspname = current_schema() "
        "AND a.privilege_type = 'USAGE' AND a.grantee <> n.nspowner AND NOT r.rolsuper "
        "AND r.rolname NOT LIKE 'pg!_%' ESCAPE '!' ORDER BY r.rolname"));
    for (const db::Row& row : rows)
        roles.append(row.text(QStringLiteral("rolname")));
    return roles;
}

void grantClientAccess(db::Database& owner, const QString& role) {
    if (owner.backend() != db::Backend::PostgreSQL)
        return;
    const QString schema =
        quotedIdentifier(owner.scalar(QStringLiteral("SELECT current_schema()")).toString());
    const QString grantee = quotedIdentifier(role);
    QStringList statements{
        QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, grantee),
        // From nothing, so that a table leaving the written list loses its rights.
        QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(schema, grantee),
        QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, grantee),
    };
    // Functions too: a check that left the list (or was granted by an older version) is gone.
    statements.append(
        QStringLiteral("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %1 FROM %2").arg(schema, grantee));
    for (const char* function : kCheckFunctions)
        statements.append(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2")
                              .arg(QString::fromLatin1(function), grantee));

    QHash<QString, QSet<QString>> secrets;
    for (const auto& [table, column] : secretColumns())
        secrets[table].insert(column);
    QHash<QString, QStringList> columnsOf; // every table and view of the schema, in order
    const db::RecordSet columns = owner.query(QStringLiteral(
        "SELECT table_name, column_name FROM information_schema.columns "
        "WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position"));
    for (const db::Row& row : columns)
        columnsOf[row.text(QStringLiteral("table_name"))].append(
            row.text(QStringLiteral("column_name")));

    for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
        const QString& table = it.key();
        if (ownerOnlyTable(table))
            continue;
        const QString name = quotedIdentifier(table);
        const bool written = clientWrittenTables().contains(table);
        const QSet<QString> hidden = secrets.value(table);
        const QStringList fixed = functionWrittenColumns().value(table);
        if (hidden.isEmpty() && fixed.isEmpty() && !settingsOnlyTable(table)) {
            statements.append(QStringLiteral("GRANT %1 ON %2 TO %3")
                                  .arg(written ? QStringLiteral("SELECT, INSERT, UPDATE, DELETE")
                                               : QStringLiteral("SELECT"),
                                       name, grantee));
            continue;
        }
        QStringList readable;
        QStringList updatable;
        for (const QString& column : it.value()) {
            if (hidden.contains(column))
                continue;
            readable.append(column);
            if (fixed.contains(column))
                continue;
            if (!settingsOnlyTable(table) || column.startsWith(QLatin1String("kl_")))
                updatable.append(column);
        }
        statements.append(QStringLiteral("GRANT SELECT (%1) ON %2 TO %3")
                              .arg(columnList(readable), name, grantee));
        if (!written)
            continue;
        if (!updatable.isEmpty())
            statements.append(QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3")
                                  .arg(columnList(updatable), name, grantee));
        if (!settingsOnlyTable(table))
            statements.append(QStringLiteral("GRANT INSERT (%1), DELETE ON %2 TO %3")
                                  .arg(columnList(readable), name, grantee));
    }
    for (const QString& statement : statements)
        owner.execScript(statement);
    // The policy functions compare the caller's process start time, which the server shows
    // only to members of the caller's role.
    const bool seesStart =
        owner
            .scalar(QStringLiteral("SELECT rolsuper OR pg_has_role(current_user, :ROL, 'USAGE') "
                                   "FROM pg_roles WHERE rolname = current_user"),
                    {{QStringLiteral("ROL"), role}})
            .toBool();
    if (!seesStart)
        owner.execScript(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(grantee));
    applyRowSecurity(owner);
}

} // namespace trelvanto::site
